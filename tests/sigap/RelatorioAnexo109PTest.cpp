// The report of the consolidated tables over hand-written stores: the sections in
// order with their headings, the group headers' totals, the unsigned "CANCELADO"
// columns, an empty table, and one PDF read back with pdftotext.
#include "platform/report/Paginator.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportOutput.h"
#include "sigap/Armazens109P.h"
#include "sigap/RelatorioAnexo109P.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::anexo109p;

namespace {

// NORDE is the key that later decides which section prints the line, and SEQ numbers the lines
// under it. Amounts left out are zero, so a case spells out just the columns it needs.
LinhaQuadro linhaRelatorioAnexo109P(const char *norde, int seq, const char *nocat, double v0, double v1 = 0, double v2 = 0,
                  double v3 = 0)
{
    LinhaQuadro l;
    l.NORDE = QString::fromLatin1(norde);
    l.SEQ = seq;
    l.NOCAT = QString::fromUtf8(nocat);
    l.VALOR = Currency::fromDouble(v0);
    l.VALOR1 = Currency::fromDouble(v1);
    l.VALOR2 = Currency::fromDouble(v2);
    l.VALOR3 = Currency::fromDouble(v3);
    return l;
}

LinhaQuadro despesa(const char *norde, int seq, const char *catec, const char *nome, double v0, double v1,
                    double v2, double v3 = 0)
{
    LinhaQuadro l = linhaRelatorioAnexo109P(norde, seq, nome, v0, v1, v2, v3);
    const QString c = QString::fromLatin1(catec);  // "3.3.90.39.00"
    l.CODIGO = c.left(1);
    l.CODIGO1 = c.left(3);
    l.CODIGO2 = c.left(6);
    l.CODIGO3 = c.left(9);
    l.CODIGO4 = c;
    l.CATEGORIA = QStringLiteral("DESPESAS CORRENTES");
    // The digit at position 2 is the expense group: "3.1.90.11.00" has 1 there and becomes
    // PESSOAL, while "3.3.90.39.00" falls into the other name.
    l.GRUPO = c.mid(2, 1) == QLatin1String("1") ? QStringLiteral("PESSOAL") : QStringLiteral("OUTRAS DESPESAS");
    l.MODALIDADE = QStringLiteral("APLICACOES DIRETAS");
    // Positions 7 and 8 hold the element, so "3.3.90.39.00" yields "ELEMENTO 39".
    l.ELEMENTO = QStringLiteral("ELEMENTO ") + c.mid(7, 2);
    return l;
}

// Writes small stores to a temporary folder, loads them back into a report and lays it out, so the
// tests read what would be printed and not the report's inner state. Each test gets its own folder
// and report.
class Relatorio109P : public ::testing::Test {
protected:
    void SetUp() override
    {
        LinhaQuadro receita = linhaRelatorioAnexo109P("300", 1, "RECEITAS CORRENTES", 387.25);
        receita.CODIGO = QStringLiteral("1000.00.00");
        LinhaQuadro funcao = linhaRelatorioAnexo109P("302", 1, "ADMINISTRACAO GERAL", 1000, 600, 400);
        funcao.CODIGO = QStringLiteral("04");
        funcao.CODIGO1 = QStringLiteral("04.122");
        funcao.CATEGORIA = QStringLiteral("ADMINISTRACAO");
        // Lines of several sections share one store: "300" is revenue, "301" expense by category
        // and "303" unpaid commitments. The "302" line goes to another store, so the report has to
        // gather its sections across files.
        const Quadro a1 = {receita,
                           despesa("301", 1, "3.1.90.11.00", "VENCIMENTOS", 100, 100, 100),
                           despesa("301", 2, "3.3.90.39.00", "SERVICOS", 50.5, 20, 10),
                           despesa("303", 1, "3.3.90.39.00", "SERVICOS", -30, -250, 250, -100)};
        // No line of "304": its section prints only its header and footer.
        const Quadro a3 = {linhaRelatorioAnexo109P("310", 1, "ATIVO", 1505), linhaRelatorioAnexo109P("310", 2, "  ATIVO FINANCEIRO", 108),
                           linhaRelatorioAnexo109P("311", 201, "PASSIVO", 1842)};
        // An empty result means the stores were written. A failure here ends SetUp, and the test
        // body does not run on a report without data.
        ASSERT_TRUE(GravaArmazens(pasta.path(), {{A1Receita, a1}, {A1Despesa, {funcao}}, {A3Balanco, a3}}).isEmpty());
        r.Carrega(pasta.path());
        r.Cabecalho({QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("GO"), QStringLiteral("TESTE"),
                     QStringLiteral("2026")});
    }

    // The texts of each section's pages, by component name.
    std::vector<std::vector<std::pair<QString, QString>>> secoes()
    {
        // Consecutive pages of the same section are joined into one entry. Starting from -1 makes
        // the first page open an entry before any text is pushed. A section without pages would
        // leave no entry and shift the later indexes, which is why the tests check for seven
        // entries before indexing.
        const report::Document d = report::layoutReport(r.Relatorio);
        std::vector<std::vector<std::pair<QString, QString>>> s;
        int atual = -1;
        for (const report::Page &p : d.pages) {
            if (p.section != atual) {
                s.emplace_back();
                atual = p.section;
            }
            for (const report::PageItem &i : p.items)
                if (i.kind == report::PageItem::Kind::Text) s.back().push_back({i.component, i.text});
        }
        return s;
    }

    // Returns the first match, so for a component repeated on every line this is the first line's
    // text. The marker for a missing component keeps it apart from one that printed an empty text.
    static QString texto(const std::vector<std::pair<QString, QString>> &itens, const QString &componente)
    {
        for (const auto &[c, t] : itens)
            if (c == componente) return t;
        return QStringLiteral("(ausente)");
    }

    QTemporaryDir pasta;
    RelatorioAnexo109P r;
};

}  // namespace

TEST_F(Relatorio109P, SevenSectionsInOrderWithTheirHeadings)
{
    const auto s = secoes();
    ASSERT_EQ(s.size(), 7u);
    // The three expense tables share "ANEXO I-D", so the component prefixes below are what tell
    // those sections apart.
    const char *const anexos[] = {"ANEXO I-A", "ANEXO I-B", "ANEXO I-C", "ANEXO I-D", "ANEXO I-E", "ANEXO I-D", "ANEXO I-D"};
    const char *const pipes[] = {"ppDBPipPatrimonial", "ppDBPipPatrimonialPassivo", "ppDBPipReceita", "ppDBPipDespesa",
                                 "ppDBPipFuncao", "ppDBPipDespCatRP", "ppDBPipDespFunRP"};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(pipes[i]);
        const QString p = QString::fromLatin1(pipes[i]);
        EXPECT_EQ(texto(s[i], p + QStringLiteral("Anexo")), QString::fromLatin1(anexos[i]));
        EXPECT_EQ(texto(s[i], p + QStringLiteral("Entidade")), QStringLiteral("PREFEITURA DE TESTE"));
        EXPECT_EQ(texto(s[i], p + QStringLiteral("UF")), QStringLiteral("UF: GO"));
        EXPECT_EQ(texto(s[i], p + QStringLiteral("Periodo")), QStringLiteral("Exercício de 2026"));
        EXPECT_EQ(texto(s[i], p + QStringLiteral("Fonte")), QStringLiteral("FONTE: QORA - Contabilidade"));
        // The two sections of unpaid commitments, indexes 5 and 6, carry the budgets' heading
        // where the others name the municipality.
        EXPECT_EQ(texto(s[i], p + QStringLiteral("Municipio")),
                  i < 5 ? QStringLiteral("Municipio: TESTE") : QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"));
    }
    // Section 7 has no lines: only its header and footer, and a zero total.
    for (const auto &[c, t] : s[6]) EXPECT_FALSE(c.contains(QStringLiteral("Det"))) << qPrintable(c);
}

TEST_F(Relatorio109P, GroupHeadersCarryTheirTotalsAndCancelledAmountsPrintWithoutSign)
{
    const auto s = secoes();
    ASSERT_EQ(s.size(), 7u);
    // "ANEXO I-D": the category's header sums both lines before printing them.
    EXPECT_EQ(texto(s[3], QStringLiteral("CategoriaVALOR")), QStringLiteral("150,50"));
    // Both expense lines start with "3", so they fall under one category header: 100,00 + 50,50 =
    // 150,50.
    EXPECT_EQ(texto(s[3], QStringLiteral("CategoriaCodigo")), QStringLiteral("3"));
    // Unpaid commitments: -250,00 cancelled prints 250,00; -30,00 paid keeps its sign.
    EXPECT_EQ(texto(s[5], QStringLiteral("ppDBPipDespCatRPDet3")), QStringLiteral("-30,00"));
    EXPECT_EQ(texto(s[5], QStringLiteral("ppDBPipDespCatRPDet4")), QStringLiteral("250,00"));
    // The fourth amount, stored as -100, is a cancelled column too and loses its sign.
    EXPECT_EQ(texto(s[5], QStringLiteral("ppDBPipDespCatRPDet6")), QStringLiteral("100,00"));
    // The sign is dropped in the totals as well, in the group header here and in the section's
    // footer below.
    EXPECT_EQ(texto(s[5], QStringLiteral("CategoriaVALOR1")), QStringLiteral("250,00"));
    EXPECT_EQ(texto(s[5], QStringLiteral("ppDBPipDespCatRPSomaVALOR3")), QStringLiteral("100,00"));
    EXPECT_EQ(texto(s[4], QStringLiteral("ppDBPipFuncaoSomaVALOR")), QStringLiteral("1.000,00"));
}

TEST_F(Relatorio109P, PdfShowsTheTablesOnLetterPages)
{
    const QString pdf = pasta.filePath(QStringLiteral("Report.pdf"));
    ExportaRelatorio(r.Relatorio, QStringLiteral("PDF"), pdf);
    QProcess pdftotext;
    // The last argument, "-", sends the text to standard output, and -layout keeps the columns
    // side by side. The tool must be installed: if it cannot start, the wait below returns false
    // and the test fails.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString t = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char *esperado : {"ANEXO I-A", "BALANÇO PATRIMONIAL - ATIVO", "1.505,00", "ANEXO I-E", "DESPESAS POR FUNÇÃO",
                                 "Quadro dos Dados Contábeis Consolidados Municipais", "FONTE: QORA - Contabilidade"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(t);
    // pdftotext ends every page with a form feed, so counting them counts the pages.
    EXPECT_EQ(t.count(u'\f'), 7);  // one page per section here

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // Letter is 8.5 x 11 inches, which at 72 points per inch is 612 x 792. The pattern lets the
    // width carry decimals.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("612(\\.\\d+)? x 792"))));
}
