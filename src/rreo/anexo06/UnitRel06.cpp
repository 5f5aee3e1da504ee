/*
 * Runs the nominal-result annex and its window. ExecutaConstrutores computes the lines into one
 * dataset, splits it into three filtered views and stages their amounts by sheet row;
 * TrabalhoEspecifico then adds the fiscal goal and sets the captions, and the spreadsheet and text
 * steps read what those two left behind. That order matters: the goal needs the run's divisor, the
 * sheet needs the captions, and the text file needs the scaled goal. The goal itself lives in a
 * small file in the data folder, edited through a panel of the window, which mirrors the annex
 * object's state.
 */
#include "rreo/anexo06/UnitRel06.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/report/ReportPreview.h"
#include "anexos/RegistrosTexto.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Formatadores.h"
#include "shell/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <map>

namespace q582 {

namespace {

// "AN06-560.TXT": the privatisations' revenue record, the nominal result's goal (`meta`,
// typed in), then a "Con" record per other published line in SEQ order, all with the
// bimester's amount; right after each year's processed unpaid commitments (RESTOS_ANO,
// RESTOANOPS) a record of those at the opening (RESTOSPGAR, RESTPGARPS). No first-amount
// rule.
LeiauteTexto LeiauteTextoAnexo6(Currency meta)
{
    using namespace registro;
    using A = TRREO_ANX6;
    // Named once because it is used twice: for the "Rec" record of its own and to keep that line
    // out of the "Con" records.
    const QString privatizacoes = QStringLiteral("RECPRIVATI");
    const auto con = [](const QString &filtro, CampoTexto chave, const char *campo) {
        return grupo(0, filtro,
                     {constante("06"), constante("Con"), std::move(chave), ano(), mes(), zero(), zero(),
                      valor({QString::fromLatin1(campo)}), zero()});
    };
    // The other published lines with SEQ in (depois, ate].
    const auto publicadas = [&](int depois, int ate) {
        // The lower bound is exclusive and the upper inclusive, so the three consecutive calls
        // below cover every positive SEQ without writing a line twice. Lines with an empty
        // EXPORTAR are not published.
        return con(QStringLiteral("EXPORTAR <> '' AND EXPORTAR <> '%1' AND SEQ > %2 AND SEQ <= %3")
                       .arg(privatizacoes)
                       .arg(depois)
                       .arg(ate),
                   textoDe({QStringLiteral("EXPORTAR")}, 10), "BIM_ATUAL");
    };
    // Reads the same line as the commitments record before it but takes EXER_ANT, the opening
    // balance, under a key of its own.
    const auto abertura = [&](const char *linha, const char *chave) {
        return con(QStringLiteral("EXPORTAR = '%1'").arg(QString::fromLatin1(linha)),
                   textoFixo(EspacosDireita(10, QString::fromLatin1(chave))), "EXER_ANT");
    };
    // The order of this list is the order of the records. Each publicadas range ends on a
    // commitments line so that its opening record can follow at once; moving a bound would
    // separate the pair.
    return {QStringLiteral("RREO VI"),
            QStringLiteral("AN06-560.TXT"),
            {grupo(0, QStringLiteral("EXPORTAR = '%1'").arg(privatizacoes),
                   {constante("06"), constante("Rec"), textoFixo(privatizacoes), ano(), mes(), zero(),
                    valor({QStringLiteral("BIM_ATUAL")}), brancos(32)}),
             linhaFixa("06", "Rec", "META_RN", 10, {zero(), textoFixo(FormataValor(meta)), brancos(32)}),
             publicadas(0, A::LinhaRestos), abertura("RESTOS_ANO", "RESTOSPGAR"),
             publicadas(A::LinhaRestos, A::LinhaRestosPrevidencia), abertura("RESTOANOPS", "RESTPGARPS"),
             publicadas(A::LinhaRestosPrevidencia, std::numeric_limits<int>::max())}};
}

const QString NomeMeta = QStringLiteral(
    "META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA");

DescricaoAnexo descricaoAnexo06()
{
    DescricaoAnexo d;
    d.numero = 6;
    // Nothing is configured for Tag 1 here; what it changes in this annex is done in FormShow.
    d.efeitosTag[1] = {};
    d.efeitosTag[2] = EfeitoTag::lote();
    d.codigoPortal = QStringLiteral("RREO_ANX6");
    d.tituloPortal = QStringLiteral("Anexo 06 - Resultado Nominal");
    // The staging rows are this window's own (their fields and the goal row), written
    // before the preview; the protocol keeps none.
    d.planilha = QStringLiteral("Anexo VI - Nominal");
    d.avisaPlanilhaVazia = true;
    d.celulaRodape = QStringLiteral("A48");
    d.celulaUnidade = QStringLiteral("G10");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoVI;
    d.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX6;
    return d;
}

// `mes` is used directly as the index into the month names; the callers pass even months, from 2
// to 12.
QString mesCurto(int mes) { return QString(NOMES_MESES[mes]).left(3); }

QString mensagemDe(const std::exception &e)
{
    // The application's own error carries its text as a QString; for other exceptions what() is
    // read as UTF-8.
    if (const auto *erro = dynamic_cast<const ErroAplicacao *>(&e)) return erro->mensagem();
    return QString::fromUtf8(e.what());
}

QString topicoAjuda(Tdm &dm)
{
    // Takes the data module rather than the annex object, because the window calls it while
    // building its base class, before its annex member exists.
    return dm.Estado().USA_PLANO_TCE.trimmed().toUpper() == u"S" ? QStringLiteral("::/RREO_577_ANEXO_VI_AUDESP.htm")
                                                                  : QStringLiteral("::/RREO_577_ANEXO_VI.htm");
}

}  // namespace

Anexo06::Anexo06(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo06())
{
    relatorio.Relatorio.previewFormCreate = [](report::ReportPreview &preview) {
        preview.setZoom(95);
    };
}

QString Anexo06::arquivoNaPastaDados(const char *nome) const
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(nome));
}

void Anexo06::FormShow()
{
    // The base class goes first, so that the settings below have the last word.
    ProtocoloAnexo::FormShow();
    // The export mark is read, never shown.
    ckmsVisivel = false;
    if (Tag == 1) {
        combomesHabilitado = false;
        // A negative varMes means no month was handed over, and the combo keeps its choice
        // although it is disabled.
        if (varMes >= 0) combomesIndice = varMes;
    }
    ClientDataSet &cab = dm().cdsCabRel;
    if (!cab.Active()) cab.Open();
    // The bond fields are offered from exercise 2006 on. An empty or non-numeric MEXER converts to
    // 0 and hides them.
    PAINELVINCULOVisivel = cab.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt() >= 2006;
    m_estagio = arquivoNaPastaDados(ArquivoEstagioMA);
    const QString meta = arquivoNaPastaDados(ArquivoMeta);
    if (!QFile::exists(meta)) CriaMeta(meta);
}

QString Anexo06::VinculoRpps() const { return VinculoRpps(VINGRUPO, VINCODIGO); }

QString Anexo06::VinculoRpps(const QString &grupo, const QString &codigo)
{
    // Fewer than six characters are taken as a prefix: "100" with an empty code gives "100%",
    // while "100" and "001" give "100001" unchanged. Blank input gives an empty string instead of
    // a lone "%", which would match every bond.
    QString vinculo = grupo + codigo;
    if (!vinculo.trimmed().isEmpty() && vinculo.size() < 6) vinculo += u'%';
    return vinculo.trimmed().isEmpty() ? QString() : vinculo;
}

void Anexo06::CriaMeta(const QString &arquivo, Currency valor)
{
    // Builds the file with its single row. NomeMeta has 94 characters and has to fit the field's
    // 100; the readers look for these two column names.
    ClientDataSet meta;
    meta.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 100);
    meta.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
    meta.CreateDataSet();
    meta.Append();
    meta.FieldByName(QStringLiteral("NOME")).SetAsString(NomeMeta);
    meta.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
    meta.Post();
    meta.SaveToFile(arquivo);
}

void Anexo06::BitBtn1Click()
{
    const QString arquivo = arquivoNaPastaDados(ArquivoMeta);
    // Repeated from FormShow, since the file may have gone missing while the window was open.
    if (!QFile::exists(arquivo)) CriaMeta(arquivo);
    Panel4Visivel = !Panel4Visivel;
    // The dataset is closed whichever way the panel toggles, so hiding it with this button drops
    // what was typed; only BitBtn2Click writes the file.
    cdsMetas.Close();
    if (!Panel4Visivel) return;
    cdsMetas.FieldDefs().Clear();
    try {
        cdsMetas.LoadFromFile(arquivo);
        // The returned field is not used: the call makes a file without this column fail here,
        // inside the try, rather than later in the grid.
        cdsMetas.FieldByName(QStringLiteral("VALOR"));
    } catch (const std::exception &e) {
        // Panel and dataset are put back to closed before the error leaves, so the window can
        // refresh to a consistent state after showing it.
        Panel4Visivel = false;
        cdsMetas.Close();
        throw ErroAplicacao(QStringLiteral("Não foi possível ler a meta fiscal do arquivo %1: %2")
                                .arg(QDir::toNativeSeparators(arquivo), mensagemDe(e)));
    }
}

void Anexo06::BitBtn2Click()
{
    if (cdsMetas.Active()) {
        // A cell still being edited is not yet part of the record; posting it first gets the last
        // typed amount into the file.
        if (cdsMetas.State() != DataSetState::Browse) cdsMetas.Post();
        cdsMetas.SaveToFile(arquivoNaPastaDados(ArquivoMeta));
        cdsMetas.Close();
    }
    Panel4Visivel = false;
}

void Anexo06::BitBtn3Click()
{
    if (cdsMetas.Active()) {
        // Leaves the file as it was: the pending edit is cancelled and nothing is saved.
        if (cdsMetas.State() != DataSetState::Browse) cdsMetas.Cancel();
        cdsMetas.Close();
    }
    Panel4Visivel = false;
}

void Anexo06::CRIA_XML_PLA()
{
    // Closed and stripped of its definitions first, so that a second run in the same window starts
    // from an empty table instead of adding the fields again.
    cdsXMLPLA.Close();
    cdsXMLPLA.FieldDefs().Clear();
    cdsXMLPLA.FieldDefs().Add(QStringLiteral("LINHA"), FieldType::Integer);
    // These letters are staging columns, not the sheet's own; CelulasPlanilha maps C, E and G to
    // the sheet's B, D and F for ordinary lines.
    for (const char *letra : {"C", "D", "E", "G"}) cdsXMLPLA.FieldDefs().Add(QString::fromLatin1(letra), FieldType::Currency);
    cdsXMLPLA.FieldDefs().Add(QStringLiteral("SIGAPLRF_RO"), FieldType::String, 30);
    cdsXMLPLA.FieldDefs().Add(QStringLiteral("DESCRLRF_RO"), FieldType::String, 255);
    cdsXMLPLA.CreateDataSet();
    // Covers a run started without FormShow, where the path is otherwise set.
    if (m_estagio.isEmpty()) m_estagio = arquivoNaPastaDados(ArquivoEstagioMA);
    // Saved while still empty, which replaces the previous run's rows even if the computation
    // below fails.
    cdsXMLPLA.SaveToFile(m_estagio);
}

void Anexo06::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Reset as a whole so that no value of an earlier run survives. DIVISOR is read again by
    // ANX6_Meta_Fiscal, which therefore depends on this method having run.
    m_par = {};
    m_par.DATAI = periodo.inicio;
    m_par.DATAF = periodo.fim;
    m_par.DIVISOR = periodo.DIVISOR;
    m_par.ANO_REF = anoRelatorio();
    m_par.VINCULO_RPPS = VinculoRpps();
    ClientDataSet &cliente = dm().cdsCliente;
    if (!cliente.Active()) cliente.Open();
    m_par.UF_ENTE = cliente.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();

    CRIA_XML_PLA();
    progresso->setMaximo(20);
    progresso->setPosicao(0);
    // After a first run these two are clones of cdsNominal and cdsNominal is filtered on group 1.
    // The clones are closed and the filter lifted before the rebuild, so that GeraQuadro and the
    // saved data file work with all groups.
    cdsResult.Close();
    cdsNominalPR.Close();
    cdsNominal.SetFiltered(false);
    TRREO_ANX6::GeraQuadro(cdsNominal, *progresso, QString::number(periodo.bimestre), periodo.DIVISOR, m_par, dm());
    SalvaArquivoDados(cdsNominal, QString::fromLatin1(ArquivoDados));

    // The three views of the lines, each staged in its SEQ order.
    cdsResult.CloneCursor(cdsNominal);
    cdsNominalPR.CloneCursor(cdsNominal);
    // The order of these calls decides the order of the staging rows, and where two rows share a
    // sheet line the sheet keeps the first.
    estagia(cdsNominal, 1);
    estagia(cdsResult, 2);
    estagia(cdsNominalPR, 3);
    cdsXMLPLA.SaveToFile(m_estagio);
    cdsXMLPLA.SetIndexFieldNames(QStringLiteral("LINHA"));

    EstadoExecucao &estado = dm().Estado();
    // Saved at this point, the SIGAP copy holds the computed lines only; the goal row is added to
    // the staging table later and goes just to m_estagio.
    if (estado.MODO_SIGAP) cdsXMLPLA.SaveToFile(arquivoNaPastaDados(ArquivoSigap));
}

void Anexo06::estagia(ClientDataSet &visao, int grupo)
{
    // The filter is left on after staging: it is what makes this dataset the view of a single
    // group from here on.
    visao.SetFilter(QStringLiteral("GRUPO=%1").arg(grupo));
    visao.SetFiltered(true);
    for (visao.First(); !visao.Eof(); visao.Next()) {
        const int linha = visao.FieldByName(QStringLiteral("LINHAMA")).AsInteger();
        // LINHAMA 0 marks a line with no place in the staging table; it remains in the view and in
        // the data file.
        if (linha == 0) continue;
        cdsXMLPLA.Append();
        cdsXMLPLA.FieldByName(QStringLiteral("LINHA")).SetAsInteger(linha);
        const auto copia = [&](const char *letra, const char *campo) {
            cdsXMLPLA.FieldByName(QString::fromLatin1(letra))
                .SetAsCurrency(visao.FieldByName(QString::fromLatin1(campo)).AsCurrency());
        };
        // The result table has no previous-year column, so group 2 fills D and G where the debt
        // tables fill C, E and G. Letters not written stay null and become empty cells, not zeros.
        if (grupo == 2) {
            copia("D", "BIM_ANT");
        } else {
            copia("C", "EXER_ANT");
            copia("E", "BIM_ANT");
        }
        copia("G", "BIM_ATUAL");
        cdsXMLPLA.FieldByName(QStringLiteral("SIGAPLRF_RO")).SetAsString(visao.FieldByName(QStringLiteral("SIGAPLRF_RO")).AsString());
        cdsXMLPLA.FieldByName(QStringLiteral("DESCRLRF_RO")).SetAsString(visao.FieldByName(QStringLiteral("NOME")).AsString());
        cdsXMLPLA.Post();
    }
    // Rewound, because the loop leaves the view at its end.
    visao.First();
}

void Anexo06::ANX6_Meta_Fiscal(bool aviso)
{
    const QString arquivo = arquivoNaPastaDados(ArquivoMeta);
    // Goal and report table are emptied before the file is looked at, so a failure cannot leave
    // the last run's goal in use.
    m_meta = {};
    cdsMetaRelatorio.Close();
    cdsMetaRelatorio.FieldDefs().Clear();
    cdsMetaRelatorio.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 100);
    cdsMetaRelatorio.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
    cdsMetaRelatorio.CreateDataSet();
    if (!QFile::exists(arquivo)) {
        // A file created just now holds nothing the user typed: the run goes on with no goal row
        // in the report or the staging table, m_meta stays at zero and no warning is shown.
        CriaMeta(arquivo);
        return;
    }
    ClientDataSet metas;
    try {
        metas.LoadFromFile(arquivo);
        // Both columns are probed inside the try, so that a file of another shape is reported with
        // its path.
        metas.FieldByName(QStringLiteral("NOME"));
        metas.FieldByName(QStringLiteral("VALOR"));
    } catch (const std::exception &e) {
        throw ErroAplicacao(QStringLiteral("Não foi possível ler a meta fiscal do arquivo %1: %2")
                                .arg(QDir::toNativeSeparators(arquivo), mensagemDe(e)));
    }
    // Typed in reais; the report, the staging row and the text file take it in the
    // run's unit, rounded like the annex's lines.
    bool primeira = true;
    for (metas.First(); !metas.Eof(); metas.Next()) {
        // With a divisor of 1000, a goal typed as 1,500,000.00 becomes 1,500 everywhere it is
        // shown.
        const Currency valor = ConstrutorAnexo::DivideArredonda(metas.FieldByName(QStringLiteral("VALOR")).AsCurrency(),
                                                                m_par.DIVISOR);
        // Only the first row feeds m_meta, and with it the text file; every row goes to the report
        // and the staging table.
        if (primeira) m_meta = valor;
        primeira = false;
        cdsXMLPLA.Append();
        cdsXMLPLA.FieldByName(QStringLiteral("LINHA")).SetAsInteger(LinhaMeta);
        cdsXMLPLA.FieldByName(QStringLiteral("G")).SetAsCurrency(valor);
        cdsXMLPLA.Post();
        cdsMetaRelatorio.Append();
        cdsMetaRelatorio.FieldByName(QStringLiteral("NOME")).SetAsString(metas.FieldByName(QStringLiteral("NOME")).AsString());
        cdsMetaRelatorio.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
        cdsMetaRelatorio.Post();
    }
    // Second save of the staging file, now with the goal rows added to the computed lines.
    cdsXMLPLA.SaveToFile(m_estagio);
    // `primeira` is still true when the file had no rows, so the warning is limited to a goal that
    // was read and came out as zero in the run's unit.
    if (aviso && !primeira && m_meta.isZero())
        MensagemDlg(QStringLiteral("Atenção : Meta de Resultado Nominal ainda não definida ou igual a Zero. Verifique!!!"),
                    TipoDialogo::Aviso, BotaoOk);
}

void Anexo06::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    // Needs the staging table and the divisor of ExecutaConstrutores, and an unreadable goal file
    // stops the run here, before any caption is changed.
    ANX6_Meta_Fiscal(true);
    const int ano = anoRelatorio().toInt();
    const int b = periodo.bimestre;
    report::Report &r = relatorio.Relatorio;
    const QString anoTexto = QString::number(ano);
    const QString inicio = QStringLiteral("Em 31 Dez ") + QString::number(ano - 1);
    // For bimester b the months are 2b - 2 and 2b. In bimester 3 of 2024 the columns end on 30
    // April and 30 June 2024, and the running total reads "JAN A JUN 2024". In bimester 1 the
    // previous month number would be 0, hence the fixed text. DiasNoMes takes the year because
    // February varies.
    const QString anterior = b == 1 ? QStringLiteral("Bim Anterior")
                                    : QStringLiteral("Em %1 %2 %3").arg(DiasNoMes(2 * b - 2, ano)).arg(mesCurto(2 * b - 2), anoTexto);
    const QString atual = QStringLiteral("Em %1 %2 %3").arg(DiasNoMes(2 * b, ano)).arg(mesCurto(2 * b), anoTexto);
    const QString ateOBimestre = (QStringLiteral("Jan a ") + mesCurto(2 * b) + u' ' + anoTexto).toUpper();
    r.setCaption(QStringLiteral("ppLabel46"), inicio);
    r.setCaption(QStringLiteral("ppLabel27"), inicio);
    r.setCaption(QStringLiteral("ppLabel3"), anterior);
    r.setCaption(QStringLiteral("ppLabel22"), anterior);
    r.setCaption(QStringLiteral("ppLabel17"), atual);
    r.setCaption(QStringLiteral("ppLabel7"), ateOBimestre);
    // The pension table's column (c) is a balance at the bimester's end, as the debt's.
    r.setCaption(QStringLiteral("ppLabel21"), atual);
    r.setCaption(QStringLiteral("ppLabel8"), QStringLiteral("No Bimestre"));
    // Set before printing, since the report's handler reads it amount by amount.
    relatorio.formatoValor = FormatoValor();
    // The same threshold as the bond panel's "2006 or later", though here it is the report's year
    // that decides.
    r.setVisible(QStringLiteral("SUBNOMINALPR"), ano > 2005);
    r.setVisible(QStringLiteral("ppAudesp"), dm().Estado().USA_PLANO_TCE.trimmed().toUpper() == u"S");
    cdsNominal.First();
    cdsResult.First();
    cdsNominalPR.First();
    // The goal loop leaves this table on its last row; without the rewind the goal subreport might
    // not start at the first.
    cdsMetaRelatorio.First();
}

QList<CelulaPlanilha> Anexo06::CelulasPlanilha()
{
    report::Report &r = relatorio.Relatorio;
    // Takes the captions from the report components, so the sheet repeats the period texts of
    // TrabalhoEspecifico, which must have run before.
    const auto legenda = [&](const char *nome) { return ValorCelula::texto(r.component(QString::fromLatin1(nome)).caption); };
    QList<CelulaPlanilha> celulas{
        {QStringLiteral("B12"), legenda("ppLabel46")}, {QStringLiteral("D12"), legenda("ppLabel3")},
        {QStringLiteral("F12"), legenda("ppLabel17")}, {QStringLiteral("C25"), legenda("ppLabel8")},
        {QStringLiteral("F25"), legenda("ppLabel7")},  {QStringLiteral("B35"), legenda("ppLabel27")},
        {QStringLiteral("D35"), legenda("ppLabel22")}, {QStringLiteral("F35"), legenda("ppLabel21")},
    };
    // Each sheet row once, from its first staging row: the three pension debt lines share
    // row 35, which takes their total (staged first), never a part written over it.
    struct Colunas {
        ValorCelula C, D, E, G;
    };
    std::map<int, Colunas> linhas;
    // A null amount gives an empty cell; a stored zero gives a zero.
    const auto valor = [](const Field &f) { return f.IsNull() ? ValorCelula() : ValorCelula::numero(f.AsCurrency()); };
    ClientDataSet estagio;  // the rows as staged, leaving the window's cursor alone
    estagio.CloneCursor(cdsXMLPLA, true);
    for (estagio.First(); !estagio.Eof(); estagio.Next()) {
        const int linha = estagio.FieldByName(QStringLiteral("LINHA")).AsInteger();
        // LinhaMeta has to stay below LinhaInvestimentosSigap, or this test would drop the goal as
        // well.
        if (linha >= TRREO_ANX6::LinhaInvestimentosSigap || linhas.contains(linha)) continue;  // SIGAP-only lines
        linhas[linha] = {valor(estagio.FieldByName(QStringLiteral("C"))), valor(estagio.FieldByName(QStringLiteral("D"))),
                         valor(estagio.FieldByName(QStringLiteral("E"))), valor(estagio.FieldByName(QStringLiteral("G")))};
    }
    for (const auto &[linha, v] : linhas) {
        const QString n = QString::number(linha);
        if (linha == 21) {  // the nominal result
            celulas.append({QStringLiteral("B27"), v.D});
            celulas.append({QStringLiteral("E27"), v.G});
        } else if (linha == LinhaMeta) {
            celulas.append({QStringLiteral("E31"), v.G});
        } else {
            celulas.append({QStringLiteral("B") + n, v.C});
            celulas.append({QStringLiteral("D") + n, v.E});
            celulas.append({QStringLiteral("F") + n, v.G});
        }
    }
    return celulas;
}

void Anexo06::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    ClientDataSet linhas;  // every group, in SEQ order
    // cdsNominal is still filtered on group 1; the `true` starts the clone without that filter,
    // and cdsNominal keeps its own filter and position.
    linhas.CloneCursor(cdsNominal, true);
    linhas.SetIndexFieldNames(QStringLiteral("SEQ"));
    // m_meta is already in the run's unit, as are the lines, so the text file needs no further
    // division.
    EscreveRegistros(LeiauteTextoAnexo6(m_meta), texto, {&linhas}, periodo.inicio, periodo.fim);
}

QStringList Anexo06::ArmazensSigap() const { return {QString::fromLatin1(ArquivoSigap)}; }

// ---- The window ----------------------------------------------------------------------------

TForm06::TForm06(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo VI"), topicoAjuda(dm), {QStringLiteral("ANEXO 6 STN"), QStringLiteral("ANEXO 29 TCE-PI")},
                  pai),
      m_anexo(dm)
{
    // The annex member is built after the base class, which was given a mere reference to it; from
    // this body on it can be used.
    setObjectName(QStringLiteral("Form06"));
    auto *titulo = new QLabel(QStringLiteral("Resultado Nominal"), this);
    titulo->setObjectName(QStringLiteral("PanelTitulo"));
    areaPropria()->addWidget(titulo);

    PAINELVINCULO = new QWidget(this);
    PAINELVINCULO->setObjectName(QStringLiteral("PAINELVINCULO"));
    auto *vinculo = new QHBoxLayout(PAINELVINCULO);
    vinculo->setContentsMargins(0, 0, 0, 0);
    vinculo->addWidget(new QLabel(QStringLiteral("Vinculo:\nPREVIDENCIÁRIO:"), PAINELVINCULO));
    VINGRUPO = new QLineEdit(PAINELVINCULO);
    VINGRUPO->setObjectName(QStringLiteral("VINGRUPO"));
    // Three characters in each field make up the six that VinculoRpps treats as a complete bond.
    VINGRUPO->setMaxLength(3);
    VINCODIGO = new QLineEdit(PAINELVINCULO);
    VINCODIGO->setObjectName(QStringLiteral("VINCODIGO"));
    VINCODIGO->setMaxLength(3);
    vinculo->addWidget(VINGRUPO);
    vinculo->addWidget(VINCODIGO);
    areaPropria()->addWidget(PAINELVINCULO);
    auto *aviso = new QLabel(QStringLiteral("PARTE PREVIDENCIÁRIA:\nEste quadro irá calcular, do diário razão, informações "
                                            "pelo vinculo \ninformado como sendo o vinculo da previdencia ou pelo tipo da \n"
                                            "Entidade sendo que \"tipo = 8\" igual a Previdenciário"),
                             this);
    aviso->setObjectName(QStringLiteral("PanelPrevidencia"));
    areaPropria()->addWidget(aviso);
    BitBtn1 = new QPushButton(QStringLiteral("Parâmetros"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    areaPropria()->addWidget(BitBtn1);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *meta = new QVBoxLayout(Panel4);
    meta->addWidget(new QLabel(QStringLiteral("META DE RESULTADO NOMINAL FIXADA NO ANEXO DE \n"
                                              "METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"),
                               Panel4));
    DBGrid1 = new QTableView(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modeloMetas = new DataSetGridModel(m_anexo.cdsMetas, this);
    // Only the amount is offered for typing; the goal's name stays in the dataset and is saved
    // along with it.
    m_modeloMetas->SetColumns({QStringLiteral("VALOR")});
    m_modeloMetas->SetTitles({QStringLiteral("Informe o Valor Para  Meta  Fiscal")});
    DBGrid1->setModel(m_modeloMetas);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    meta->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), Panel4);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Fechar"), Panel4);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    meta->addLayout(botoes);
    colocaPainel(Panel4, BitBtn1);
    Panel4->hide();
    connect(m_modeloMetas, &DataSetGridModel::errorOccurred, this,
            [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });

    // The goal buttons: a store that cannot be read or written is named to the user.
    const auto acao = [this](void (Anexo06::*passo)()) {
        // The lambda copies `this` and the member pointer, since it runs long after `acao` has
        // returned.
        return [this, passo] {
            try {
                (m_anexo.*passo)();
            } catch (const ErroAplicacao &e) {
                MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
            }
            // Reached after an error too, so a panel that BitBtn1Click closed on failure is also
            // hidden on screen.
            mostraMetas();
        };
    };
    connect(BitBtn1, &QPushButton::clicked, this, acao(&Anexo06::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, acao(&Anexo06::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, acao(&Anexo06::BitBtn3Click));
    // Enter or Down moves to the next control, Up to the previous (VINGRUPOKeyDown).
    for (QLineEdit *campo : {VINGRUPO, VINCODIGO}) campo->installEventFilter(this);
    // The annex starts with another progress target and is pointed at the window's bar here; it
    // does not own it.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    // Comes last, once the widgets exist and the progress bar is connected.
    FormCreate();
}

TForm06::~TForm06()
{
    // The grid's model watches the goal dataset, which goes with this window's members
    // before the base class frees its child widgets.
    DBGrid1->setModel(nullptr);
    // Deleting the model also takes it off this window's list of children, so Qt does not free it
    // a second time.
    delete m_modeloMetas;
}

bool TForm06::eventFilter(QObject *objeto, QEvent *evento)
{
    // True swallows the key, which would otherwise reach the edit field as well.
    if (NavegaComSetas(objeto, evento, {VINGRUPO, VINCODIGO})) return true;
    return JanelaAnexo::eventFilter(objeto, evento);
}

void TForm06::mostraMetas()
{
    Panel4->setVisible(m_anexo.Panel4Visivel);
    // Set again on each refresh, because the goal buttons close and reload the dataset under the
    // model.
    m_modeloMetas->SetColumns({QStringLiteral("VALOR")});
}

void TForm06::mostraProprio()
{
    // Copies the annex's state to the widgets; leProprio is the way back for the two typed codes,
    // and a run sees them only after it has been called.
    PAINELVINCULO->setVisible(m_anexo.PAINELVINCULOVisivel);
    VINGRUPO->setText(m_anexo.VINGRUPO);
    VINCODIGO->setText(m_anexo.VINCODIGO);
    mostraMetas();
    m_anexo.progresso->setPosicao(0);
}

void TForm06::leProprio()
{
    m_anexo.VINGRUPO = VINGRUPO->text();
    m_anexo.VINCODIGO = VINCODIGO->text();
}

}  // namespace q582
