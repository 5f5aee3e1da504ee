#include "rgf/anexo03/Unit559Rel03.h"

#include "figures/Limites_SF.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/LimitesSenado.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "anexos/ConstrutorAnexo.h"
#include "anexos/RegistrosTexto.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo03/LeiautesAnexo3RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLabel>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo03() { return ConstantesDe(u"TFGF_Anx03"); }

DescricaoAnexo descricaoAnexo03()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo03());
    // Its MS file is the annex lines themselves, saved by the run, not staging rows.
    d.arquivoEstagio.clear();
    return d;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

const QStringList ColunasValor = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                                  QStringLiteral("QUADR3")};

// The position of a value column (EXER_ANT 0, QUADR1 1, ...); -1 for none.
qsizetype indiceColuna(const QString &coluna) { return ColunasValor.indexOf(coluna); }

ColunasRGF colunasDe(ClientDataSet &cds, int seq)
{
    ColunasRGF c;
    if (!cds.Locate(QStringLiteral("SEQ"), seq)) return c;
    c.EXER_ANT = cds.FieldByName(QStringLiteral("EXER_ANT")).AsCurrency();
    for (int k = 0; k < 3; ++k) c.QUADR[std::size_t(k)] = cds.FieldByName(ColunasValor[k + 1]).AsCurrency();
    return c;
}

void gravaColunas(ClientDataSet &cds, int seq, const ColunasRGF &c)
{
    if (!cds.Locate(QStringLiteral("SEQ"), seq)) return;
    cds.Edit();
    cds.FieldByName(QStringLiteral("EXER_ANT")).SetAsCurrency(c.EXER_ANT);
    for (int k = 0; k < 3; ++k) cds.FieldByName(ColunasValor[k + 1]).SetAsCurrency(c.QUADR[std::size_t(k)]);
    cds.Post();
}

}  // namespace

Anexo03RGF::Anexo03RGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo03(), descricaoAnexo03()) {}

QString Anexo03RGF::ArquivoTabela()
{
    return QDir(pastaDados()).filePath(QString::fromLatin1(GarantiasAnx03::Arquivo));
}

QString Anexo03RGF::uf()
{
    db::Query q(dm().Conexao, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

void Anexo03RGF::FormShow()
{
    ProtocoloRGF::FormShow();
    LimitesSenado::PreparaArmazem(pastaDados(), RetornaCaminho(QStringLiteral("DA")),
                                  QString::fromLatin1(Limites_SF::ArquivoQ516));
    // Every showing starts from the fixed lines with zero amounts.
    cdsDGC.Close();
    cdsDGC.SetFileName({});
    QFile::remove(ArquivoTabela());
    GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, ArquivoTabela(), OPIndice == Semestre ? QStringLiteral("S") : QStringLiteral("Q"),
                                          dm().Estado().MODO_SIGAP || uf() == u"PR");
}

QString Anexo03RGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    return PeriodoJaneiroA(periodoDaExecucao(), anoRelatorio());
}

QString Anexo03RGF::ReferenciaPiaui() const { return ReferenciaDoPeriodo(periodoDaExecucao(), anoRelatorio()); }

void Anexo03RGF::ExecutaConstrutores(const PeriodoAnexo &p)
{
    const EstadoExecucao &estado = dm().Estado();
    const PeriodoRGF &periodo = periodoDaExecucao();
    const int ano = anoRelatorio().toInt();
    const int unidade = p.DIVISOR;
    CabecalhoDaCamara(relatorio.Relatorio);

    // Asked before the ledger: without the period's RCL the user has been told, and the
    // run ends before anything is computed or written.
    const std::optional<TotaisRCL> rcl = RCLPeriodo::RCL(periodo, pastaDados(), ano, estado.NUM_PORTARIA, true);
    if (!rcl) throw AbortoSilencioso();

    if (!cdsDGC.Active()) {
        if (QFile::exists(ArquivoTabela())) {
            cdsDGC.SetFileName({});
            cdsDGC.LoadFromFile(ArquivoTabela());
            cdsDGC.SetFileName(ArquivoTabela());
            cdsDGC.SetIndexFieldNames(QStringLiteral("SEQ"));
        } else {
            GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, ArquivoTabela(), periodo.tipo == Semestre ? QStringLiteral("S") : QStringLiteral("Q"),
                                                  estado.MODO_SIGAP || uf() == u"PR");
        }
    }

    ParametrosConstrutor parametros;
    parametros.DATAI = periodo.inicio;
    parametros.DATAF = periodo.fim;
    parametros.DIVISOR = unidade;
    parametros.ANO_REF = anoRelatorio();
    parametros.UF_ENTE = uf();
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("S") : QStringLiteral("Q");
    // An error here is shown by the frame and the run stops: never zeros printed as figures.
    m_garantiasEmReais = GarantiasAnx03::Gera_Despesa(cdsDGC, tipo, periodo.indiceColuna(), parametros, dm());
    m_limiteEmReais = {};

    // Line 8: the RCL of each column up to the period (the opening column when typed).
    ColunasRGF linhaRCL = colunasDe(cdsDGC, GarantiasAnx03::LinhaRCL);
    ColunasRGF rclEmReais;
    if (rcl->SALD_ANT > Currency()) {
        rclEmReais.EXER_ANT = rcl->SALD_ANT;
        linhaRCL.EXER_ANT = RCLPeriodo::NaUnidade(rcl->SALD_ANT, unidade);
    }
    const auto colunas = periodo.colunasAte();
    for (int k = 0; k < colunas.size(); ++k) {
        rclEmReais.QUADR[std::size_t(k)] = rcl->campo(colunas[k].second);
        linhaRCL.QUADR[std::size_t(k)] = RCLPeriodo::NaUnidade(rcl->campo(colunas[k].second), unidade);
    }
    gravaColunas(cdsDGC, GarantiasAnx03::LinhaRCL, linhaRCL);

    // Line 10: the typed Senate limit, a percentage of each column's RCL (and in reais
    // for the summary row).
    if (const std::optional<LinhaLimite> limite = limitesSenado.LeTipo(QStringLiteral("DGC"))) {
        m_limiteEmReais = LimitesSenado::Aplica(*limite, rclEmReais);
        gravaColunas(cdsDGC, GarantiasAnx03::LinhaLimite, LimitesSenado::Aplica(*limite, linhaRCL));
        relatorio.Relatorio.setCaption(QStringLiteral("PERC"), LimitesSenado::RotuloPercentual(*limite));
    }
    GarantiasAnx03::Totaliza(cdsDGC);
}

void Anexo03RGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    const PeriodoRGF &periodo = periodoDaExecucao();
    GarantiasAnx03::GravaCopiaMS(cdsDGC);

    // The summary rows of annex VII, in R$, after a completed computation only.
    // Kept exact in reais whatever the unit printed, so the rows are recorded in R$1.
    const qsizetype k = indiceColuna(periodo.colunaDoPeriodo());
    ResumoLimite::Grava(pastaDados(), OrigemResumo::DoPeriodo(periodo, 1),
                        {{6, k >= 0 ? m_garantiasEmReais[std::size_t(k)] : Currency(), {}},
                         {7, k >= 1 ? m_limiteEmReais.QUADR[std::size_t(k - 1)] : Currency(), {}}});
    cdsDGC.SaveToFile(ArquivoTabela());

    relatorio.formatoValor = FormatoValor();
    relatorio.MostraColunas(periodo, anoRelatorio());
    cdsDGC.SetIndexFieldNames(QStringLiteral("SEQ"));
    cdsDGC.First();
}

QList<CelulaPlanilha> Anexo03RGF::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo3RGF(), {&cdsDGC}); }

void Anexo03RGF::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo3RGF(), texto, {&cdsDGC}, periodo.inicio, periodo.fim, {},
                     periodoDaExecucao().indiceColuna());
}

// The annex table is the SIGAP store: rebuilt whenever the window shows, so a store that
// another opening left behind carries no mark.
QStringList Anexo03RGF::ArmazensSigap() const { return {QString::fromLatin1(GarantiasAnx03::Arquivo)}; }

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx03::TFGF_Anx03(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo III"),
                  TopicoAjuda(constantesAnexo03(), dm.Estado().USA_PLANO_TCE.trimmed() == u"S"),
                  constantesAnexo03().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo03().formulario);
    // The notice's lines as the users know them, spacing included.
    auto *Memo1 = new QLabel(QStringList{QStringLiteral("ATENÇÃO: "), QString(),
                                         QStringLiteral("As Informações deste relatório são calculadas a partir dos "),
                                         QStringLiteral("Lançamentos   do  Diário  Razão,  e  do  Calculo  da Receita Corrente "),
                                         QStringLiteral("Líquida (LRF, Art. 53, inciso I - Anexo III - RREO) portanto  caso houver"),
                                         QStringLiteral("divergências nos valores aqui demonstrados - Recalcule  o 1º e o 6º Bimestre  "),
                                         QStringLiteral("do Anexo III da RREO ->\"Receita Corrente Líquida\".")}
                                 .join(u'\n'),
                             this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setWordWrap(true);
    areaPropria()->addWidget(Memo1);
    auto *Label2 = new QLabel(QStringLiteral("PRAZO DE ENTREGA: QUADRIMESTRAL - SEMESTRAL\nAté 30 dias após o quadrimestre "
                                             "de referência\nAté 30 dias após o semestre de referência"),
                              this);
    Label2->setObjectName(QStringLiteral("Label2"));
    areaPropria()->addWidget(Label2);
    Panel4 = new QuadroLimitesSenado(m_anexo.limitesSenado, [this] { return m_anexo.OPIndice == Semestre; }, this);
    areaPropria()->addWidget(Panel4->BitBtn3);
    colocaPainel(Panel4, Panel4->BitBtn3);
    FormCreate();
}

TFGF_Anx03::~TFGF_Anx03() = default;

}  // namespace q582
