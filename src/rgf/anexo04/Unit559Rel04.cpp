/*
 * Runs annex IV from computation to exports. ExecutaConstrutores has TRGF_ANX4 fill cdsOPC, clones
 * it as cdsAPURACAO and writes the RCL and the limits through the clone; TrabalhoEspecifico then
 * stores the summary rows and readies the report. The two datasets are views of the same rows,
 * each with its own filter, so an amount written through one is read through the other. Methods
 * that lift the filter on cdsOPC put it back, because the report expects GRUPO 1 alone there.
 */
#include "rgf/anexo04/Unit559Rel04.h"

#include "figures/Limites_SF.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/LimitesSenado.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "anexos/RegistrosTexto.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo04/LeiautesAnexo4RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo04() { return ConstantesDe(u"TFGF_Anx04"); }

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

const QString GRUPO = QStringLiteral("GRUPO");
const QString PERIODO = QStringLiteral("PERIODO");
const QString ACUMULADO = QStringLiteral("ACUMULADO");

// Share of the RCL in percent: 30 of 200 gives 15. A zero or negative RCL gives 0 instead of a
// division.
Currency percentualDe(Currency valor, Currency rcl)
{
    return rcl > Currency() ? Currency::fromDouble(valor.toDouble() / rcl.toDouble() * 100) : Currency();
}

// Writes both amounts of the row found for the group; a group absent from the dataset is skipped
// without notice. The cursor ends on that row, so callers locate again before reading another.
void grava(ClientDataSet &cds, int grupo, Currency periodo, Currency acumulado)
{
    if (!cds.Locate(GRUPO, grupo)) return;
    cds.Edit();
    cds.FieldByName(PERIODO).SetAsCurrency(periodo);
    cds.FieldByName(ACUMULADO).SetAsCurrency(acumulado);
    cds.Post();
}

}  // namespace

Anexo04RGF::Anexo04RGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo04()) {}

void Anexo04RGF::FormShow()
{
    ProtocoloRGF::FormShow();
    LimitesSenado::PreparaArmazem(pastaDados(), RetornaCaminho(QStringLiteral("DA")),
                                  QString::fromLatin1(Limites_SF::ArquivoQ913));
}

void Anexo04RGF::OPClick(int indice)
{
    ProtocoloRGF::OPClick(indice);
    // Read after the base handler, so the panel follows the period kind as that handler leaves it.
    limitesSenado.AcertaPeriodo(OPIndice == Semestre);
}

QString Anexo04RGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    return PeriodoJaneiroA(periodoDaExecucao(), anoRelatorio());
}

QString Anexo04RGF::ReferenciaPiaui() const { return ReferenciaDoPeriodo(periodoDaExecucao(), anoRelatorio()); }

void Anexo04RGF::Limites(ClientDataSet &cdsOPC, ClientDataSet &cdsAPURACAO, std::optional<double> limiteGeral,
                         std::optional<double> limiteAntecipacao)
{
    const Currency rcl = cdsAPURACAO.Locate(GRUPO, 2) ? cdsAPURACAO.FieldByName(PERIODO).AsCurrency() : Currency();
    if (cdsOPC.Locate(QStringLiteral("ORDEM"), 1)) {
        const Currency linhaI = cdsOPC.FieldByName(ACUMULADO).AsCurrency();
        grava(cdsAPURACAO, 4, linhaI, percentualDe(linhaI, rcl));
    }
    const auto limite = [&](int grupo, std::optional<double> percentual) {
        if (!percentual) return;
        grava(cdsAPURACAO, grupo, Currency::fromDouble(*percentual * rcl.toDouble() / 100), Currency::fromDouble(*percentual));
    };
    // GRUPO 6, the revenue-anticipation operations themselves, is the builder's.
    limite(5, limiteGeral);
    limite(7, limiteAntecipacao);
    if (cdsAPURACAO.Locate(GRUPO, 4)) {
        const Currency total = cdsAPURACAO.FieldByName(PERIODO).AsCurrency();
        grava(cdsAPURACAO, 8, total, percentualDe(total, rcl));
    }
}

void Anexo04RGF::ExecutaConstrutores(const PeriodoAnexo &p)
{
    const EstadoExecucao &estado = dm().Estado();
    const PeriodoRGF &periodo = periodoDaExecucao();
    CabecalhoDaCamara(relatorio.Relatorio);

    ParametrosConstrutor parametros;
    parametros.DATAI = periodo.inicio;
    parametros.DATAF = periodo.fim;
    parametros.DIVISOR = p.DIVISOR;
    parametros.ANO_REF = anoRelatorio();
    // The clone is closed before its source is rebuilt, and its old field definitions go too, so
    // that CloneCursor starts afresh. The builder gets cdsOPC closed, unfiltered and with an empty
    // file name.
    cdsAPURACAO.Close();
    cdsAPURACAO.FieldDefs().Clear();
    cdsOPC.Close();
    cdsOPC.SetFileName({});
    cdsOPC.SetFiltered(false);
    ProgressoNulo semProgresso;
    TRGF_ANX4::GeraQuadro(cdsOPC, semProgresso, periodo.tipo == Semestre ? QStringLiteral("S") : QStringLiteral("Q"),
                          parametros, dm());
    // The clone shares the rows but keeps its own filter, so one dataset shows GRUPO 1 and the
    // other the rest, and what Limites writes here reaches LinhasResumo through cdsOPC.
    cdsAPURACAO.CloneCursor(cdsOPC, true);
    cdsOPC.SetFilter(QStringLiteral("GRUPO = 1"));
    cdsOPC.SetFiltered(true);
    cdsAPURACAO.SetFilter(QStringLiteral("GRUPO > 1"));
    cdsAPURACAO.SetFiltered(true);

    // Without the period's RCL the user has been told: nothing prints, the summary rows
    // keep their figures.
    const std::optional<TotaisRCL> rcl =
        RCLPeriodo::RCL(periodo, pastaDados(), anoRelatorio().toInt(), estado.NUM_PORTARIA);
    if (!rcl) throw AbortoSilencioso();
    // Goes in before Limites, which takes its percentages and limit amounts from this row. It is
    // scaled by the same DIVISOR the builder was given, so the ratios hold.
    grava(cdsAPURACAO, 2, RCLPeriodo::NaUnidade(rcl->doPeriodo(periodo), p.DIVISOR), Currency(100));

    // The limit column of the period: quadrimester k QUADk, semester 1 QUAD2, semester 2 QUAD3.
    const int coluna = periodo.tipo == Semestre ? (periodo.ultimoDoAno() ? 3 : 2) : periodo.numero;
    QStringList ausentes;
    const auto valor = [&](int seq) -> std::optional<double> {
        const std::optional<LinhaLimite> l = limitesSenado.LeSeq(seq);
        if (!l) {
            ausentes << QStringLiteral("SEQ %1 (%2)").arg(seq).arg(Limites_SF::DISCRICAO_PADRAO(seq));
            return std::nullopt;
        }
        // QUAD counts from 0: the third quadrimester and the second semester both read QUAD[2],
        // the first semester QUAD[1].
        return l->QUAD[std::size_t(coluna - 1)];
    };
    const std::optional<double> geral = valor(3), antecipacao = valor(4);
    // A store without a limit's row: that limit prints 0, and the user is told once.
    if (!ausentes.isEmpty())
        MensagemDlg(QStringLiteral("O arquivo de limites %1 não tem %2 %3.\r\n%4")
                        .arg(QDir::toNativeSeparators(limitesSenado.Caminho()),
                             ausentes.size() > 1 ? QStringLiteral("as linhas") : QStringLiteral("a linha"),
                             ausentes.join(QStringLiteral(" e ")),
                             ausentes.size() > 1 ? QStringLiteral("Os limites dessas linhas saem zerados neste relatório.")
                                                 : QStringLiteral("O limite dessa linha sai zerado neste relatório.")),
                    TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
    Limites(cdsOPC, cdsAPURACAO, geral, antecipacao);
}

std::vector<LinhaResumo> Anexo04RGF::LinhasResumo(ClientDataSet &cdsOPC, int divisor)
{
    // The GRUPO 1 filter hides groups 2, 5, 6 and 7, so it is lifted for the searches and set back
    // at the end as it was found.
    const bool filtrado = cdsOPC.Filtered();
    cdsOPC.SetFiltered(false);
    const Currency rcl = cdsOPC.Locate(GRUPO, 2) ? cdsOPC.FieldByName(PERIODO).AsCurrency() : Currency();
    std::vector<LinhaResumo> linhas;
    // Summary row `ordem` := the amount in `coluna` of the row whose `campo` is `valor`, in
    // R$, and its share of the RCL; nothing when the chart has no such row.
    const auto linha = [&](int ordem, const QString &campo, int valor, const QString &coluna) {
        if (!cdsOPC.Locate(campo, valor)) return;
        const Currency v = cdsOPC.FieldByName(coluna).AsCurrency();
        linhas.push_back({ordem, ResumoLimite::EmReais(v, divisor), percentualDe(v, rcl).toDouble()});
    };
    // The operations subject to the limit up to the period's end (line I's accumulated,
    // the amount the limit is measured on), the revenue-anticipation operations, then the
    // two limits: found by GRUPO, so both charts give the same rows.
    linha(8, QStringLiteral("ORDEM"), 1, ACUMULADO);
    linha(9, GRUPO, 6, PERIODO);
    linha(10, GRUPO, 5, PERIODO);
    linha(11, GRUPO, 7, PERIODO);
    cdsOPC.SetFiltered(filtrado);
    return linhas;
}

void Anexo04RGF::TrabalhoEspecifico(const PeriodoAnexo &p)
{
    // The summary rows of annex VII, after a completed computation only.
    ResumoLimite::Grava(pastaDados(), OrigemResumo::DoPeriodo(periodoDaExecucao(), p.DIVISOR),
                        LinhasResumo(cdsOPC, p.DIVISOR));

    relatorio.formatoValor = FormatoValor();
    const bool planoTce = dm().Estado().USA_PLANO_TCE.trimmed() == u"S";
    relatorio.Relatorio.setVisible(QStringLiteral("ppAudesp"), planoTce);
    relatorio.Relatorio.setVisible(QStringLiteral("ppAudesp1"), planoTce);
    relatorio.MostraPeriodo(periodoDaExecucao().tipo == Semestre);
    // The searches above and in Limites leave the cursors on whatever row came last; both go back
    // to their first visible row.
    cdsOPC.First();
    cdsAPURACAO.First();
}

QList<CelulaPlanilha> Anexo04RGF::CelulasPlanilha()
{
    // Both filters must be on here: the map's rules run to the end of each dataset, and only the
    // filters keep the two blocks apart.
    return CelulasDoMapa(MapaPlanilhaAnexo4RGF(), {&cdsOPC, &cdsAPURACAO});
}

void Anexo04RGF::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // The layout selects rows by EXPORTAR, so the GRUPO 1 filter comes off. Its text is set again
    // afterwards, not just switched on, which holds even if the writer put the layout's filter on
    // cdsOPC.
    cdsOPC.SetFiltered(false);
    EscreveRegistros(LeiauteTextoAnexo4RGF(), texto, {&cdsOPC}, periodo.inicio, periodo.fim);
    cdsOPC.SetFilter(QStringLiteral("GRUPO = 1"));
    cdsOPC.SetFiltered(true);
}

void Anexo04RGF::ArquivosSigap(const PeriodoAnexo &) { TRGF_ANX4::GravaSigap(cdsOPC); }

QStringList Anexo04RGF::ArmazensSigap() const { return {QString::fromLatin1(TRGF_ANX4::ArquivoSigap)}; }

void Anexo04RGF::ArquivoDadosMS(const PeriodoAnexo &)
{
    // The MS export reads every row, the apuração complete.
    const bool filtrado = cdsOPC.Filtered();
    cdsOPC.SetFiltered(false);
    SalvaArquivoDados(cdsOPC, QString::fromLatin1(TRGF_ANX4::Arquivo));
    cdsOPC.SetFiltered(filtrado);
}

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx04::TFGF_Anx04(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo IV"),
                  TopicoAjuda(constantesAnexo04(), dm.Estado().USA_PLANO_TCE.trimmed() == u"S"),
                  constantesAnexo04().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo04().formulario);
    // The lambda looks up the period kind each time it is called, so a later choice is seen. The
    // panel is made first because the next lines place its button and then the panel itself.
    Panel4 = new QuadroLimitesSenado(m_anexo.limitesSenado, [this] { return m_anexo.OPIndice == Semestre; }, this);
    areaPropria()->addWidget(Panel4->BitBtn3);
    colocaPainel(Panel4, Panel4->BitBtn3);
    FormCreate();
}

TFGF_Anx04::~TFGF_Anx04() = default;

}  // namespace q582
