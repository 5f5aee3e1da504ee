/*
 * Runs annex III from the window to its outputs. ExecutaConstrutores settles the FUNDEB code and
 * fills cdsRCLant and cdsRCL from the two exercises' databases; TrabalhoEspecifico turns them into
 * the print file, loads it for the report and keeps the two totals, which AoFecharVisualizacao
 * stores after the preview. The sheet is filled from the print file, so it follows the chosen unit
 * and the typed-in figures, while the text records come straight from cdsRCL. TForm03 only carries
 * the FUNDEB mark between the check box and the annex.
 */
#include "rreo/anexo03/UnitRel03.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/ArquivoAnexo.h"
#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "anexos/RegistrosTexto.h"
#include "rreo/anexo03/ImpressaoRCL.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QLabel>

namespace q582 {

namespace {

// "AN03-560.TXT", the records of one month: each published line (EXPORTAR), keyed by it
// with a blank kind, with the updated forecast (in January only) and the line's amount
// of that month (VALOR1 to VALOR12).
const LeiauteTexto &LeiauteTextoAnexo3(int numeroMes)
{
    using namespace registro;
    // Built on the first call and kept: twelve layouts that differ only in the amount field, so
    // March is at index 2 and reads VALOR3.
    static const std::vector<LeiauteTexto> leiautes = [] {
        std::vector<LeiauteTexto> l;
        for (int m = 1; m <= 12; ++m)
            l.push_back({QStringLiteral("RREO III"),
                         QStringLiteral("AN03-560.TXT"),
                         {grupo(0, QStringLiteral("EXPORTAR <> ''"),
                                {constante("03"), constante("   "), textoDe({QStringLiteral("EXPORTAR")}, 10), ano(),
                                 mes(), primeiro("PREV_ATUAL"), valor({QStringLiteral("VALOR%1").arg(m)}),
                                 brancos(5)})}});
        return l;
    }();
    // at() throws for a month outside 1 to 12 instead of reading past the list.
    return leiautes.at(std::size_t(numeroMes - 1));
}

DescricaoAnexo descricaoAnexo03()
{
    DescricaoAnexo d;
    d.numero = 3;
    // The portal has always listed this annex under these names.
    d.codigoPortal = QStringLiteral("RREO_ANX4");
    d.tituloPortal = QStringLiteral("Anexo 04 - Receita Corrente Líquida");
    d.planilha = QStringLiteral("Anexo III - RCL");
    d.celulaRodape = QStringLiteral("A41");
    d.celulaUnidade = QStringLiteral("O10");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoIII;
    // The main part's labels, then the summary's.
    d.rotulosEntidade = {QStringLiteral("ppcli4"), QStringLiteral("ppcli5")};
    // Spelled as in the RelatorioAnexo3 constructor, capitals included, since the labels are found
    // by name.
    d.rotulosPeriodo = {QStringLiteral("pperi4"), QStringLiteral("PPERI5")};
    return d;
}

const QString PerguntaFundeb = QStringLiteral(
    u"De acordo com o TCE-SP e conforme layout do Projeto Audesp,\r"
    u"a dedução do FUNDEB deve ser calculada sempre pelo menor valor\r"
    u"entre as receitas \"1724%\" e \"9510%\",\r"
    u"portanto é recomendável marcar o parâmetro\r"
    u"\r"
    u"     \"[x] Dedução do FUNDEB Conforme Layout AUDESP\"\r"
    u"\r"
    u"      Deseja marcar esse parâmetro?");

// The FUNDEB receipts and the deductions booked for the FUNDEB, in the months after
// (`depois`) or up to `mes`.
const QString SqlFundeb = QStringLiteral(
    "SELECT SUM(CASE WHEN RECDIS.CODRE LIKE '1724%' THEN RECEIT.VAREC END), "
    "SUM(CASE WHEN (RECDIS.CODRE LIKE '97%' OR RECDIS.CODRE LIKE '95%') THEN RECEIT.VAREC END) "
    "FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) %1 :MES");

// A null, which SUM gives when no row matches, counts as zero. Currency and Decimal values are
// converted directly; only other types pass through a double.
Currency valorDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toCurrency();
    return Currency::fromDouble(v.toDouble());
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

}  // namespace

Anexo03::Anexo03(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo03())
{
    // Opens on page 1, as every other annex: the months' second half and the totals follow.
    relatorio.Relatorio.previewFormCreate = [](report::ReportPreview &preview) { preview.setZoom(95); };
}

void Anexo03::FormShow()
{
    ProtocoloAnexo::FormShow();
    ClientDataSet &cab = dm().cdsCabRel;
    if (!cab.Active()) cab.Open();
    const QString uf = cab.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();

    // The line configuration comes back to its defaults on every show.
    db::Query &atualiza = dm().qrAtualiza;
    atualiza.close();
    atualiza.setSql(QStringLiteral("SELECT FIRST 1 FICHA FROM RECDIS WHERE CODRE LIKE '1210.29.01%'"));
    atualiza.open();
    // Only the existence of such a row matters; it is handed on as a flag to the line
    // configuration below.
    const bool temPatronal = !atualiza.eof();
    atualiza.close();
    const QString pasta = pastaDados();
    {
        ClientDataSet conf;
        Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(conf, pasta, uf, temPatronal);
    }
    // Created only when missing, because this store holds figures typed in by the user that a new
    // file would wipe out.
    if (!QFile::exists(armazem::Caminho(pasta, QLatin1String(Anexo3_RCL_Q204::ArquivoDados)))) {
        ClientDataSet dados;
        Anexo3_RCL_Q204::CRIA_ARQUIVO_DADOS(dados, pasta);
    }

    db::Query &aux = dm().QrAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT RREO_RCL_FUNDEB, EST FROM CADCLI"));
    aux.open();
    // Both values are taken out before the shared query is closed; without a row in CADCLI they
    // are empty.
    const QString fundeb = aux.eof() ? QString() : aux.value(0).toString().trimmed();
    const QString est = aux.eof() ? QString() : aux.value(1).toString().trimmed().toUpper();
    aux.close();
    chFundebVisivel = est == u"SP";
    if (chFundebVisivel) {
        // A mark never stored counts as checked; any value other than S or empty leaves the box
        // clear.
        chFundebMarcado = fundeb == u"S" || fundeb.isEmpty();
        if (fundeb.isEmpty()) gravaFundeb(QStringLiteral("S"));
    }
    gravaFundeb(QStringLiteral("N"));
}

void Anexo03::gravaFundeb(const QString &valor)
{
    // There is no WHERE, so every row of CADCLI gets the mark, while the readers here look at the
    // first row only.
    db::Query q(dm().Conexao, QStringLiteral("UPDATE CADCLI SET RREO_RCL_FUNDEB = :VALOR"));
    q.setParam(QStringLiteral("VALOR"), valor);
    q.execute();
}

QString Anexo03::CodigoDeducaoFundeb(int bimestre)
{
    // With the box clear the code is fixed and neither database is queried.
    if (!chFundebMarcado) return QStringLiteral("9795");
    const int mes = 2 * bimestre;
    Currency receitas, deducoes;
    const auto soma = [&](db::Connection &conexao, const QString &comparacao) {
        // The %1 in the text takes the comparison. The percent signs of the LIKE patterns are
        // followed by a quote, not a digit, so arg() leaves them alone.
        db::Query q(conexao, SqlFundeb.arg(comparacao));
        q.setParam(QStringLiteral("MES"), mes);
        q.open();
        if (!q.eof()) {
            receitas += valorDe(q.value(0));
            deducoes -= valorDe(q.value(1));  // booked negative
        }
        q.close();
    };
    // The window's months of the previous exercise, then those of the current one.
    if (dm().Estado().EXISTE_BASE_ANTERIOR) soma(dm().ConexaoAnt, QStringLiteral(">"));
    // Together the two calls cover the report's twelve months: for bimester 2, May to December of
    // the previous database and January to April of this one. For bimester 6 the first adds
    // nothing, as no month is above 12.
    soma(dm().Conexao, QStringLiteral("<="));
    // Picks the code of the smaller side, with a tie going to the deductions. Receipts of 900
    // against deductions booked as -1000 compare 900 with 1000 and give 1724.
    return receitas >= deducoes ? QStringLiteral("9795") : QStringLiteral("1724");
}

QString Anexo03::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    // For bimester 2 of 2026 this reads "MAI/2025 A ABR/2026".
    const QStringList meses = ImpressaoRCL::MesesJanela(periodo.bimestre, anoRelatorio().toInt());
    return (meses.first() + QStringLiteral(" A ") + meses.last()).toUpper();
}

void Anexo03::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Kept for CelulasPlanilha, which gets no period of its own.
    m_bimestre = periodo.bimestre;
    db::Query &aux = dm().QrAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT RREO_RCL_FUNDEB, EST FROM CADCLI"));
    aux.open();
    const QString uf = aux.eof() ? QString() : aux.value(1).toString().trimmed().toUpper();
    aux.close();
    // Asked before the code is worked out, so a yes already counts for this run and is stored with
    // the mark below.
    if (uf == u"SP" && !chFundebMarcado &&
        MensagemDlg(PerguntaFundeb, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção")) ==
            BotaoSim)
        chFundebMarcado = true;

    m_parametros = {};
    m_parametros.UF_ENTE = uf;
    m_parametros.DATAI = periodo.inicio;
    m_parametros.DATAF = periodo.fim;
    m_parametros.DIVISOR = 1;  // the unit is applied once, to the print file
    m_parametros.COD_DEDUCAO_FUNDEB = CodigoDeducaoFundeb(periodo.bimestre);
    gravaFundeb(chFundebMarcado ? QStringLiteral("S") : QStringLiteral("N"));

    progressoREC->setMaximo(50);
    progressoREC->setPosicao(0);
    const int ano = anoRelatorio().toInt();
    if (dm().Estado().EXISTE_BASE_ANTERIOR) {
        dm().LigaCadeiaClasse(dm().ConexaoAnt);
        // Both builders share one set of parameters; between them only the reference year changes,
        // along with the connection.
        m_parametros.ANO_REF = QString::number(ano - 1);
        TRREO_ANX3_RCL::GeraQuadro(cdsRCLant, *progressoREC, m_parametros, dm());
    } else if (cdsRCLant.Active()) {
        // Lines left from an earlier run with a previous database must not pass for this one's.
        cdsRCLant.EmptyDataSet();
    }
    // Back to the current database, as the branch above may have left the chain on the previous
    // one; the second builder must not start before this.
    dm().LigaCadeiaClasse(dm().Conexao);
    m_parametros.ANO_REF = QString::number(ano);
    TRREO_ANX3_RCL::GeraQuadro(cdsRCL, *progressoREC, m_parametros, dm());
}

void Anexo03::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    ImpressaoRCL impressao(pastaDados());
    // Without a previous database a null goes in, and the previous exercise's columns keep just
    // what was typed in.
    impressao.CalcDig(dm().Estado().EXISTE_BASE_ANTERIOR ? &cdsRCLant : nullptr, cdsRCL);
    impressao.CamposCalculados();
    SALDO_RCL_ANTERIOR = impressao.Calcula_RCL();
    COLUNA_FINAL = ImpressaoRCL::ColunaFinal(periodo.bimestre);
    // Before the unit: the totals store keeps reais.
    TOTAL_RCL = impressao.CALCULA_RCL_TOT(periodo.bimestre);
    // Index 1 is the choice of thousands. From here on the file itself is in that unit, so the
    // report and the sheet must not divide again.
    if (grunidIndice == 1) impressao.Acerto_Valores();
    cdsPrint.Close();
    cdsPrint.LoadFromFile(impressao.caminho());
    cdsPrint.SetFileName({});  // a read-only copy: closing it writes nothing back
    cdsPrint.SetIndexFieldNames(QStringLiteral("SEQ"));
    relatorio.Janela(ImpressaoRCL::ColunasJanela(periodo.bimestre),
                     ImpressaoRCL::MesesJanela(periodo.bimestre, anoRelatorio().toInt()), FormatoValor());
    progressoREC->setPosicao(0);
}

void Anexo03::AoFecharVisualizacao(const PeriodoAnexo &periodo)
{
    const QString pasta = pastaDados();
    try {
        // Uses the totals kept by TrabalhoEspecifico, still in reais even if the preview was in
        // thousands.
        ImpressaoRCL::GravaTotais(pasta, anoRelatorio().toInt(), periodo.bimestre, TOTAL_RCL, SALDO_RCL_ANTERIOR);
    } catch (const AbortoSilencioso &) {
        // The store has told the user already.
        MensagemDlg(QStringLiteral(u"A Receita Corrente Líquida do período não foi gravada."), TipoDialogo::Aviso,
                    BotaoOk);
    } catch (const std::exception &) {
        // Other failures have not been shown yet, so the message names the store before saying
        // what was not saved. Neither handler lets the exception out of the closing preview.
        MensagemDlg(MensagemErroArmazem(armazem::Caminho(pasta, QLatin1String(Anexo3_RCL_Q204::ArquivoTot))) +
                        QStringLiteral(u"\n\nA Receita Corrente Líquida do período não foi gravada."),
                    TipoDialogo::Erro, BotaoOk);
    }
}

QList<CelulaPlanilha> Anexo03::CelulasPlanilha()
{
    QList<CelulaPlanilha> celulas;
    const int ano = anoRelatorio().toInt();
    const QStringList meses = ImpressaoRCL::MesesJanela(m_bimestre, ano);
    const QStringList colunas = ImpressaoRCL::ColunasJanela(m_bimestre);
    const QString letras = QStringLiteral("BCDEFGHIJKLM");
    // Row 13 holds the headings: the twelve months in B to M and the year in O.
    for (int i = 0; i < 12; ++i) celulas.append({letras.at(i) + QStringLiteral("13"), ValorCelula::texto(meses[i])});
    celulas.append({QStringLiteral("O13"), ValorCelula::numero(Currency(ano))});

    // The amounts of the print file in the printed unit, each line on its own sheet row.
    ClientDataSet impressao;
    // Loaded from disk into a set of its own, so the cursor of cdsPrint does not move.
    impressao.LoadFromFile(ImpressaoRCL(pastaDados()).caminho());
    impressao.SetFileName({});
    impressao.SetIndexFieldNames(QStringLiteral("SEQ"));
    for (impressao.First(); !impressao.Eof(); impressao.Next()) {
        // TIPO gives the row on the sheet: a line with "20" fills B20 to M20, its total N20 and
        // its forecast O20. An empty or non-numeric text converts to 0 and the line is left out.
        const int linha = impressao.FieldByName(QStringLiteral("TIPO")).AsString().trimmed().toInt();
        if (linha <= 0) continue;
        const QString n = QString::number(linha);
        Currency total;
        for (int i = 0; i < 12; ++i) {
            const Currency v = impressao.FieldByName(colunas[i]).AsCurrency();
            total += v;
            celulas.append({letras.at(i) + n, ValorCelula::numero(v)});
        }
        celulas.append({QStringLiteral("N") + n, ValorCelula::numero(total)});
        celulas.append({QStringLiteral("O") + n,
                        ValorCelula::numero(impressao.FieldByName(QStringLiteral("PREV_ATUAL")).AsCurrency())});
    }
    return celulas;
}

void Anexo03::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // Two walks over the published lines: the month the period starts in (with the
    // forecast, in January only), then the month it ends in. No closing record.
    ClientDataSet linhas;
    // The builder's amounts in reais, before the typed-in figures and the unit: the records stay
    // the same whichever unit is printed. The clone has its own order and position, so cdsRCL
    // keeps its own.
    linhas.CloneCursor(cdsRCL, true);
    linhas.SetIndexFieldNames(QStringLiteral("SEQ"));
    // For March and April the first walk writes VALOR3 and the second VALOR4.
    for (const QDate &data : {periodo.inicio, periodo.fim})
        EscreveRegistros(LeiauteTextoAnexo3(data.month()), texto, {&linhas}, data,
                         QDate(periodo.fim.year(), data.month(), 1));
}

// ---- The window ----------------------------------------------------------------------------

TForm03::TForm03(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo III"), QStringLiteral("::/RREO_577_ANEXO_III.htm"),
                  {QStringLiteral("ANEXO 3 STN"), QStringLiteral("ANEXO 27 TCE-PI")}, pai),
      m_anexo(dm)
{
    setObjectName(QStringLiteral("Form03"));
    auto *titulo = new QLabel(QStringLiteral(u"Receita Corrente Líquida"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    areaPropria()->insertWidget(0, titulo);
    chFundeb = new QCheckBox(QStringLiteral(u"Dedução do FUNDEB\nConforme Layout AUDESP"), this);
    chFundeb->setObjectName(QStringLiteral("chFundeb"));
    // Stays hidden until mostraProprio learns from FormShow's reading whether the state calls for
    // it.
    chFundeb->setVisible(false);
    areaPropria()->addWidget(chFundeb);
    // The annex uses this bar without checking it, so it must be set before anything is run.
    m_anexo.progressoREC = &acrescentaProgresso(QStringLiteral("progressoREC"));
    FormCreate();
}

TForm03::~TForm03() = default;

// Copies the annex's state to the box. A mark changed by the question in ExecutaConstrutores shows
// there only once this runs again.
void TForm03::mostraProprio()
{
    chFundeb->setVisible(m_anexo.chFundebVisivel);
    chFundeb->setChecked(m_anexo.chFundebMarcado);
}

// The way back: the user's choice reaches CodigoDeducaoFundeb only through this, so it has to come
// before the builders run.
void TForm03::leProprio() { m_anexo.chFundebMarcado = chFundeb->isChecked(); }

}  // namespace q582
