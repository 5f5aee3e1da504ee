/*
 * Runs annex II from one dataset: the builder fills it, and the report, the workbook cells and the
 * publication text file all read it, so the build has to come first. Collecting the workbook cells
 * also notes the functions that have no sheet row, and the message shown afterwards uses that
 * list. The dialog owns the annex object and lends it a progress bar.
 */
#include "rreo/anexo02/UnitRel02.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "anexos/RegistrosTexto.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "shell/BaseDados.h"

#include <QLabel>
#include <QVBoxLayout>

namespace q582 {

namespace {

DescricaoAnexo descricaoAnexo02()
{
    DescricaoAnexo d;
    d.numero = 2;
    d.codigoPortal = QStringLiteral("RREO_ANX2");
    d.tituloPortal = QStringLiteral("Anexo 02 - Despesa por Função e SubFunção");
    d.planilha = QStringLiteral("Anexo II - Função");
    d.celulaRodape = QStringLiteral("A78");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoII;
    // These labels are component names: they must match the "cli1" and "peri" that the report's
    // constructor gives its titles.
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("peri")};
    return d;
}

// (sheet column, dataset field) of a row with a sheet row.
const std::pair<const char *, const char *> ColunasPlanilha[] = {
    {"B", "DOT_INICIAL"}, {"C", "DOT_ATUAL"}, {"D", "DEMP_PER"},   {"E", "DEMP_ACUM"}, {"F", "DLIQ_PER"},
    {"G", "DLIQ_ACUM"},   {"H", "DLIQ_TPERC"}, {"I", "DLIQ_PERC"}, {"J", "SALDO"}};

// A subfunction row: its caption begins with three blanks.
bool linhaDeSubfuncao(ClientDataSet &cds)
{
    return cds.FieldByName(QStringLiteral("NOME")).AsString().startsWith(QStringLiteral("   "));
}

// "AN02-560.TXT": one record per subfunction row, those of the section without the
// intra-budget expenditure ("Des") before those of the intra-budget section ("Dio"),
// keyed by the function and the subfunction with zeros on their left; then the closing
// record, the surplus, always zero.
const LeiauteTexto &LeiauteTextoAnexo2()
{
    using namespace registro;
    using D = TRREO_ANX2_DESPESA;
    // The function rows share GRUPO with their subfunctions, so the caption pattern is what keeps
    // them out. Function 4 with subfunction 122 is keyed "04" and "122". The parameter hides the
    // function of the same name, hence the `registro::` prefix.
    const auto subfuncoes = [](const char *tipo, int grupo) {
        // A subfunction row's caption begins with three blanks.
        return registro::grupo(0, QStringLiteral("GRUPO = %1 AND NOME = '   *'").arg(grupo),
                               {constante("02"), constante(tipo), zeros("FUNCAO", 2), zeros("CODIGO", 3), ano(), mes(),
                                primeiro("DOT_INICIAL"), valor({QStringLiteral("CRED_ADD")}),
                                valor({QStringLiteral("DLIQ_PER")}), valor({QStringLiteral("DEMP_ACUM")}), brancos(47)});
    };
    // Built once and reused by later runs; it can be static because the period is handed over only
    // when the records are written.
    static const LeiauteTexto leiaute{QStringLiteral("RREO II"),
                                      QStringLiteral("AN02-560.TXT"),
                                      {subfuncoes("Des", D::GrupoDespesas), subfuncoes("Dio", D::GrupoIntra),
                                       linhaFixa("02", "Con", "SUPERAVIT", 15, {zero(), zero(), zero()})}};
    return leiaute;
}

}  // namespace

Anexo02::Anexo02(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo02()) {}

void Anexo02::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Starts from defaults so that no option of an earlier run survives; the values stay readable
    // through `parametros()`.
    m_parametros = {};
    m_parametros.DATAI = periodo.inicio;
    m_parametros.DATAF = periodo.fim;
    m_parametros.DIVISOR = periodo.DIVISOR;
    // When set, the builder repeats the commitment figures in the liquidation columns, and the
    // balance follows them.
    m_parametros.EMPENHADO_LIQUIDADO = periodo.EMPENHADO_LIQUIDADO == 1;
    progressoDES->setPosicao(0);
    // The builder saves the annex data file itself, once its rows are complete.
    TRREO_ANX2_DESPESA::GeraQuadro(cdsRREO_ANX2_DES, *progressoDES, m_parametros, dm());
}

void Anexo02::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    // Tests the same condition as the builder's option, so the note accompanies figures that take
    // commitments as liquidated. Both legends must be set before printing, when the handlers read
    // them.
    relatorio.legendas.nota = periodo.EMPENHADO_LIQUIDADO == 1;
    relatorio.legendas.formatoValor = FormatoValor();
}

QList<CelulaPlanilha> Anexo02::CelulasPlanilha()
{
    QList<CelulaPlanilha> celulas;
    // Without this, a second run would name the same functions again.
    m_semLinha.clear();
    ClientDataSet cds;  // leaves the window's cursor alone
    cds.CloneCursor(cdsRREO_ANX2_DES, true);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const Field &linhaMA = cds.FieldByName(QStringLiteral("LINHAMA"));
        // Empty and 0 mean different things: the intra-budget rows below their total have an empty
        // LINHAMA and are skipped silently, while a 0 may still have to be reported.
        if (linhaMA.IsNull()) continue;
        const int linha = linhaMA.AsInteger();
        // Function 10 has sheet row 14 + 2 x 10 = 34 and fills B34 to J34. A 0 belongs either to a
        // subfunction, which is normal, or to a function code outside 1 to 28 and 99, which goes
        // on the list.
        if (linha >= 1) {
            for (const auto &[coluna, campo] : ColunasPlanilha)
                celulas.append({QString::fromLatin1(coluna) + QString::number(linha),
                                ValorCelula::numero(cds.FieldByName(QString::fromLatin1(campo)).AsCurrency())});
        } else if (!linhaDeSubfuncao(cds)) {
            m_semLinha << cds.FieldByName(QStringLiteral("FUNCAO")).AsString() + QStringLiteral(" - ") +
                              cds.FieldByName(QStringLiteral("NOME")).AsString();
        }
    }
    return celulas;
}

void Anexo02::PlanilhaGravada()
{
    // Relies on the list left by the last `CelulasPlanilha` call; when every function had its row,
    // no dialog appears.
    if (m_semLinha.isEmpty()) return;
    QString texto = QStringLiteral("Solicite ao Suporte a Inclusão da Linha:");
    for (const QString &funcao : m_semLinha) texto += u'\r' + funcao;
    MensagemDlg(texto, TipoDialogo::Informacao, BotaoOk, QStringLiteral("Atenção"));
}

void Anexo02::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo2(), texto, {&cdsRREO_ANX2_DES}, periodo.inicio, periodo.fim);
}

// ---- The window ----------------------------------------------------------------------------

TForm02::TForm02(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo II"), QStringLiteral("::/RREO_557_ANEXO_II.htm"),
                  {QStringLiteral("ANEXO 2 STN"), QStringLiteral("ANEXO 26 TCE-PI")}, pai),
      m_anexo(dm)
{
    setObjectName(QStringLiteral("Form02"));
    auto *titulo = new QLabel(QStringLiteral("Demonstrativo das Depesas Função/ Subfunção"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    areaPropria()->insertWidget(0, titulo);
    // Replaces the null progress object the annex starts with, so the builder's steps show in this
    // window.
    m_anexo.progressoDES = &acrescentaProgresso(QStringLiteral("progressoDES"));
    // Called last, once the annex exists and its progress bar is connected.
    FormCreate();
}

TForm02::~TForm02() = default;

}  // namespace q582
