/*
 * Turns the summary rows that other annexes left in the data folder into the simplified statement,
 * adding limits and percentages over the RCL. ExecutaConstrutores keeps a fixed order: fetch the
 * RCL, question rows of another period or unit, write limits and then percentages to the shared
 * summary, and only then load it. Both early exits come before those writes. cdsPrint stays in
 * reais and goes to the data file, which ArquivoDadosMS reopens to replace row 12; cdsImpressao is
 * the copy in the printed unit and also fills the workbook.
 */
#include "rgf/anexo07/Unit559Rel07.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo07/LeiautesAnexo7RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo07() { return ConstantesDe(u"TFGF_Anx07"); }

DescricaoAnexo descricaoAnexo07()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo07());
    // Its MA file is the summary rows themselves, written by the run, not staging rows.
    d.arquivoEstagio.clear();
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

// The annex that writes each summary row this window prints as it stands (0: no more).
struct FonteResumo {
    const char *anexo;
    // Shorter lists are padded with zeros, so {4} is really {4, 0, 0}. FontesForaDoPeriodo
    // therefore skips ORDEM 0 before it searches; otherwise such a row would match the padding.
    int ordens[3];
};
// Only the orders listed here are checked for period and unit; one left out, such as 5 or 7,
// raises no warning. The texts are shown to the user at the head of each warning line.
const FonteResumo FontesResumo[] = {
    {"Anexo I (Despesa com Pessoal)", {1, 2, 3}},
    {"Anexo II (Dívida Consolidada Líquida)", {4}},
    {"Anexo III (Garantias de Valores)", {6}},
    {"Anexo IV (Operações de Crédito)", {8, 9}},
    {"Anexo VI (Restos a Pagar)", {12}},
};

QString textoUnidade(int unidade)
{
    return unidade == 1000 ? QStringLiteral("em milhares de reais") : QStringLiteral("na unidade de %1 reais").arg(unidade);
}

Currency soma(db::Connection &conexao, const QString &sql)
{
    db::Query q(conexao, sql);
    q.open();
    // A SUM over no rows still returns one row holding null, so the null test is needed beside
    // eof; both give zero.
    return q.eof() || q.value(0).isNull() ? Currency() : q.value(0).value<Currency>();
}

}  // namespace

Anexo07RGF::Anexo07RGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo07(), descricaoAnexo07()) {}

// Rewrites VALOR01 of the rows named in Limites as a share of the RCL: with 1,000,000 and a
// percentage of 60 the row gets 600,000. The RCL must come in reais, as the stored amounts are.
void Anexo07RGF::CALCULO_LIMITES_RCL(const QString &pasta, Currency rcl, const OrigemResumo &origem)
{
    ResumoLimite::Edita(pasta, [&](ClientDataSet &cds) {
        // A zero or negative RCL leaves the limit rows with the amounts they had.
        if (rcl <= Currency()) return;
        for (const auto &[ordem, percentual] : Limites) {
            // Limits are only updated: an order missing from the summary is skipped, not added.
            if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) continue;
            cds.Edit();
            cds.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(Currency::fromDouble(rcl.toDouble() * percentual / 100));
            // The stamp goes into the same edit as the amount, so the row never carries a new
            // limit with the former run's origin.
            ResumoLimite::Carimba(cds, origem);
            cds.Post();
        }
    });
}

// Fills VALOR02 with VALOR01 as a percentage of the RCL: 450,000 over 1,000,000 gives 45. Whatever
// VALOR02 held in the rows below 12 is overwritten.
void Anexo07RGF::Perc_RCL(const QString &pasta, Currency rcl)
{
    ResumoLimite::Edita(pasta, [rcl](ClientDataSet &cds) {
        // Also guards the division below; the percentages then stay as they were.
        if (rcl <= Currency()) return;
        // Row 12 keeps annex VI's cash amount.
        for (cds.First(); !cds.Eof(); cds.Next()) {
            if (cds.FieldByName(QStringLiteral("ORDEM")).AsInteger() >= 12) continue;
            cds.Edit();
            cds.FieldByName(QStringLiteral("VALOR02"))
                .SetAsFloat(cds.FieldByName(QStringLiteral("VALOR01")).AsCurrency().toDouble() / rcl.toDouble() * 100);
            cds.Post();
        }
    });
}

QString Anexo07RGF::Titulo(bool consolidado)
{
    return consolidado ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL")
                       : QStringLiteral("DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL");
}

// Gives one line per annex and distinct reason, in the order of FontesResumo; an empty list means
// there is nothing to ask. It reads rows already loaded and changes nothing.
QStringList Anexo07RGF::FontesForaDoPeriodo(const std::vector<LinhaResumoLida> &linhas, const PeriodoRGF &periodo,
                                            int unidade)
{
    QStringList fora;
    for (const FonteResumo &fonte : FontesResumo) {
        QStringList motivos;
        for (const LinhaResumoLida &l : linhas) {
            if (l.ORDEM == 0 || std::find(std::begin(fonte.ordens), std::end(fonte.ordens), l.ORDEM) == std::end(fonte.ordens))
                continue;
            if (l.ORDEM == 12 && !periodo.ultimoDoAno()) continue;  // not printed
            QString motivo;
            // A row without a valid end date cannot be placed in any period. It is passed over
            // when both values are zero, since it then shows nothing misleading, and named when
            // either holds an amount.
            if (!l.origem.fim.isValid()) {
                // Never written, or written before the rows said their period.
                if (l.VALOR01 == Currency() && l.VALOR02 == 0) continue;
                motivo = QStringLiteral("sem registro do período para o qual foi calculado");
            } else {
                QStringList partes;
                if (l.origem.fim != periodo.fim) partes << QStringLiteral("calculado para o ") + l.origem.periodo;
                // Only a coarser unit counts: rows left by a run in thousands are named when this
                // run prints in reais, but not the reverse. "calculado" is added only when no
                // period part comes before it, so the joined reason reads as one phrase.
                if (l.origem.unidade > unidade)
                    partes << (partes.isEmpty() ? QStringLiteral("calculado ") : QString()) + textoUnidade(l.origem.unidade);
                motivo = partes.join(QStringLiteral(", "));
            }
            // Rows of one annex usually share their reason; three rows with the same one give a
            // single line.
            if (!motivo.isEmpty() && !motivos.contains(motivo)) motivos << motivo;
        }
        for (const QString &motivo : motivos) fora << QString::fromUtf8(fonte.anexo) + QStringLiteral(": ") + motivo;
    }
    return fora;
}

// arg applies to the last literal alone, so the annex lines joined before it are never searched
// for placeholders. One call fills both %1 with the same period.
QString Anexo07RGF::AvisoForaDoPeriodo(const QStringList &fontes, const PeriodoRGF &periodo)
{
    const QString doPeriodo = OrigemResumo::DoPeriodo(periodo, 1).periodo;
    return QStringLiteral("Os anexos abaixo deixaram no resumo valores de outro período ou de outra unidade:\r\n") +
           fontes.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nO demonstrativo do %1 os mostraria como estão, com seus percentuais sobre a RCL "
                          "deste período. Recalcule esses anexos para o %1 ou confirme para continuar. Deseja "
                          "continuar?")
               .arg(doPeriodo);
}

QString Anexo07RGF::ReferenciaPiaui() const { return ReferenciaJaneiroA(periodoDaExecucao(), anoRelatorio()); }

QString Anexo07RGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    const PeriodoRGF &p = periodoDaExecucao();
    const bool semestre = p.tipo == Semestre;
    // A semester's ordinal comes from whether the period closes the year, 2 if so and 1 if not; a
    // four-month period uses its own number.
    const int ordinal = semestre ? (p.ultimoDoAno() ? 2 : 1) : p.numero;
    return QStringLiteral("PERIODO: ATÉ O %1º %2 DE ")
               .arg(ordinal)
               .arg(semestre ? QStringLiteral("SEMESTRE") : QStringLiteral("QUADRIMESTRE")) +
           anoRelatorio();
}

void Anexo07RGF::ExecutaConstrutores(const PeriodoAnexo &)
{
    const EstadoExecucao &estado = dm().Estado();
    // The summary only reads what the other annexes left: a chamber names the report, the
    // run's mode stays as those annexes and the main window set it.
    NomeDaCamara(relatorio.Relatorio);

    const PeriodoRGF &periodo = periodoDaExecucao();
    // Without the period's RCL the user has been told: nothing prints, nothing is written.
    const std::optional<TotaisRCL> rcl = RCLPeriodo::RCL(periodo, pastaDados(), anoRelatorio().toInt(), estado.NUM_PORTARIA);
    if (!rcl) throw AbortoSilencioso();
    RCL_PERIODO = rcl->doPeriodo(periodo);

    // Rows another period's (or a coarser unit's) run left are named before anything is
    // written; the safe answer is the default.
    const int unidade = grunidIndice != 0 ? 1000 : 1;
    const QStringList fora = FontesForaDoPeriodo(ResumoLimite::Le(pastaDados()), periodo, unidade);
    // Anything but BotaoSim stops the run, while the shared summary still holds what the annexes
    // wrote.
    if (!fora.isEmpty() && MensagemDlg(AvisoForaDoPeriodo(fora, periodo), TipoDialogo::Confirmacao, BotaoSim | BotaoNao,
                                       QStringLiteral("Atenção"), {}, BotaoNao) != BotaoSim)
        throw AbortoSilencioso();

    // The limits are this run's own figures, from the RCL in reais.
    CALCULO_LIMITES_RCL(pastaDados(), RCL_PERIODO, OrigemResumo::DoPeriodo(periodo, 1));
    // Must follow the limits: a limit row below 12 takes its percentage from VALOR01, which would
    // otherwise still be the previous run's amount.
    Perc_RCL(pastaDados(), RCL_PERIODO);

    // The dataset is reused from run to run, so the former definitions are dropped and the fields
    // come from the file about to be loaded.
    cdsPrint.Close();
    cdsPrint.SetFileName({});
    cdsPrint.FieldDefs().Clear();
    cdsPrint.LoadFromFile(QDir(pastaDados()).filePath(QString::fromLatin1(ResumoLimite::Arquivo)));
    cdsPrint.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));

    // The report's copy in its unit: the amounts (row 12's cash too) divided, the
    // percentages as they are.
    cdsImpressao.Close();
    cdsImpressao.FieldDefs().Clear();
    // Copying through XML gives separate rows, unlike a cloned cursor, so the division below does
    // not reach cdsPrint.
    cdsImpressao.SetXMLData(cdsPrint.XMLData());
    if (grunidIndice != 0)
        for (cdsImpressao.First(); !cdsImpressao.Eof(); cdsImpressao.Next()) {
            cdsImpressao.Edit();
            Field &valor = cdsImpressao.FieldByName(QStringLiteral("VALOR01"));
            // An amount of 1,234,500 becomes 1,234.5 here. Dividing VALOR02 in the rows before 12
            // would turn 45% into 0.045%, hence the test on ORDEM.
            valor.SetAsCurrency(Currency::fromDouble(valor.AsCurrency().toDouble() / 1000));
            if (cdsImpressao.FieldByName(QStringLiteral("ORDEM")).AsInteger() == 12) {
                Field &caixa = cdsImpressao.FieldByName(QStringLiteral("VALOR02"));
                caixa.SetAsFloat(caixa.AsFloat() / 1000);
            }
            cdsImpressao.Post();
        }
    cdsImpressao.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));
    cdsImpressao.First();

    // The same condition makes FontesForaDoPeriodo skip row 12. The two must agree, or the user
    // would be asked about a row that does not print, or not asked about one that does.
    relatorio.grupo5Visivel = periodo.ultimoDoAno();
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel13"), Titulo(opConsolidado));
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel1"), Titulo(opConsolidado));
}

void Anexo07RGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    relatorio.formatoValor = FormatoValor();
    // Saves cdsPrint, not the printed copy, so the file's amounts are in reais whatever unit was
    // chosen.
    SalvaArquivoDados(cdsPrint, QString::fromLatin1(ArquivoMS));
}

QList<CelulaPlanilha> Anexo07RGF::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo7RGF(), {&cdsImpressao}); }

void Anexo07RGF::ArquivoDadosMS(const PeriodoAnexo &)
{
    // Opens with AND because it extends a WHERE; the second query has none and brings its own.
    // Consolidated runs add neither and sum over all entities. The subquery is used as a single
    // value, so CADCLI must not return more than one row.
    const QString porEntidade = opConsolidado ? QString() : QStringLiteral("AND B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) ");
    const Currency restos = soma(
        dm().Conexao,
        QStringLiteral("SELECT CAST(COALESCE(SUM(A.VADEM),0) AS NUMERIC(14,2)) AS VALOR FROM DESPES A INNER JOIN DESDIS B "
                       "ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' AND (B.RPROC = 'N' OR B.RPROC IS NULL)  AND "
                       "A.VADEM > 0 ") + porEntidade);
    const Currency saldos =
        soma(dm().Conexao, QStringLiteral("select sum(saldoinicial) as valor from descon") +
                               (opConsolidado ? QString() : QStringLiteral(" where empresa = (select cadcli.empresa from cadcli) ")));

    // Works on the file TrabalhoEspecifico saves under this name, so that step has to come first.
    const QString arquivo = QDir(pastaDados()).filePath(QString::fromLatin1(ArquivoMS));
    ClientDataSet ms;
    ms.LoadFromFile(arquivo);
    // Edit and Append both leave the row open for the assignments below. GRUPO and ORDEM matter
    // for the appended row, which starts without them.
    if (ms.Locate(QStringLiteral("ORDEM"), 12)) ms.Edit();
    else ms.Append();
    ms.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(5);
    ms.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(12);
    ms.FieldByName(QStringLiteral("DISCRICAO")).SetAsString(QStringLiteral("VALOR TOTAL"));
    ms.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(restos);
    ms.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(saldos.toDouble());
    ms.Post();
    // Row 12 changes in this file only; cdsPrint, the printed copy and the shared summary keep
    // annex VI's figures.
    ms.SaveToFile(arquivo);
}

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx07::TFGF_Anx07(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("ANEXO VII - Demonstrativo Simplificado do Relatório de Gestão Fiscal"),
                  TopicoAjuda(constantesAnexo07(), false), constantesAnexo07().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo07().formulario);
    auto *Memo1 = new QLabel(QStringLiteral("ATENÇÃO: As informações deste demonstrativo vêm dos Anexos I a VI do RGF. "
                                            "Havendo divergências, recalcule esses anexos para o período escolhido."),
                             this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setWordWrap(true);
    areaPropria()->addWidget(Memo1);
    auto *como = new QGroupBox(QStringLiteral("Como Gerar os Anexos Citados Acima?"), this);
    auto *opcoes = new QHBoxLayout(como);
    // Both buttons have the group box as parent, which makes Qt treat them as exclusive: checking
    // one clears the other.
    opConsolidado = new QRadioButton(QStringLiteral("Consolidado"), como);
    opConsolidado->setObjectName(QStringLiteral("opConsolidado"));
    opEntidade = new QRadioButton(QStringLiteral("Por Entidade"), como);
    opEntidade->setObjectName(QStringLiteral("opEntidade"));
    opcoes->addWidget(opConsolidado);
    opcoes->addWidget(opEntidade);
    areaPropria()->addWidget(como);
    // Called once the buttons exist, since mostraProprio and leProprio use them without a null
    // test.
    FormCreate();
}

TFGF_Anx07::~TFGF_Anx07() = default;

void TFGF_Anx07::mostraProprio() { (m_anexo.opConsolidado ? opConsolidado : opEntidade)->setChecked(true); }

// One button is enough to read: when "Consolidado" is not checked, the run is per entity.
void TFGF_Anx07::leProprio() { m_anexo.opConsolidado = opConsolidado->isChecked(); }

}  // namespace q582
