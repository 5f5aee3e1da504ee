/*
 * Checks the workbook layer from cell addresses and values up to whole files. The workbook tests
 * start from a package that the fixture writes into a temporary folder, select a sheet, and read
 * cells or change them in memory until grava puts them on disk. Saved results are checked by
 * reopening the file with Planilha, by reading the zip parts directly, or both, so that an error
 * shared by its reader and writer can still show. The last test replaces the program that opens
 * spreadsheets with a fake and scripts the dialog answers.
 */
#include "PastaTeste.h"

#include "platform/planilha/AbridorPlanilha.h"
#include "platform/planilha/Planilha.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace q582;
using namespace q582::teste;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Both names must match the sheet elements in the workbook part of partesPadrao.
const QString kAba1 = QStringLiteral("Anexo I - BO");
const QString kAba2 = QStringLiteral("Anexo III - RCL");

// The parse result is dereferenced unchecked, so the text has to be a valid amount; it is meant
// for literals.
Currency dinheiro(const char *texto) { return *Currency::parse(QString::fromLatin1(texto)); }

// One cell as it stands in a saved sheet.
struct CelulaXml {
    // Raw attribute text: the address, the style index and the type. An attribute the cell lacks
    // becomes an empty string.
    QString r, s, t;
};

// Rows in file order, each with its cells in file order.
std::vector<std::pair<QString, std::vector<CelulaXml>>> linhasXml(const QByteArray &xml)
{
    std::vector<std::pair<QString, std::vector<CelulaXml>>> linhas;
    QXmlStreamReader l(xml);
    while (!l.atEnd()) {
        l.readNext();
        if (!l.isStartElement()) continue;
        const auto a = l.attributes();
        if (l.name() == u"row") linhas.push_back({a.value("r").toString(), {}});
        // A cell goes to the row opened last, so the input must be a sheet part. The calculation
        // chain also has c elements, but no row to put them in.
        if (l.name() == u"c")
            linhas.back().second.push_back({a.value("r").toString(), a.value("s").toString(), a.value("t").toString()});
    }
    // Malformed XML also ends the loop, because atEnd turns true on an error; without this check a
    // truncated sheet would look like a short one.
    EXPECT_FALSE(l.hasError()) << l.errorString().toStdString();
    return linhas;
}

QStringList enderecos(const std::vector<CelulaXml> &celulas)
{
    QStringList r;
    for (const auto &c : celulas) r << c.r;
    return r;
}

// Attribute of the first element with that local name.
QString atributo(const QByteArray &xml, QStringView elemento, QStringView nome)
{
    QXmlStreamReader l(xml);
    while (!l.atEnd())
        if (l.readNext() == QXmlStreamReader::StartElement && l.name() == elemento)
            return l.attributes().value(nome.toString()).toString();
    // Tells a missing element from a missing attribute, which gives an empty string.
    return QStringLiteral("<ausente>");
}

class PlanilhaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        gravaZip(caminho, partesPadrao());
    }

    // Declared before caminho, whose initializer asks it for a path. The folder and the files in
    // it are removed when the fixture is destroyed, after the test body and its Planilha objects
    // are gone.
    QTemporaryDir pasta;
    QString caminho = pasta.filePath(QStringLiteral("tce-ma.xlsx"));
};

}  // namespace

// Column letters count in base 26 without a zero: AA is 26 + 1 = 27, AAA is 676 + 26 + 1 = 703,
// and the last column XFD is 24 * 676 + 6 * 26 + 4 = 16384.
TEST(EnderecoCelula, ParsesAndFormatsCellReferences)
{
    struct Caso { const char *texto; int linha, coluna; };
    for (const Caso &c : {Caso{"A1", 1, 1}, {"b12", 12, 2}, {"$AA$100", 100, 27}, {"XFD1048576", 1048576, 16384},
                          {"AAA7", 7, 703}}) {
        const auto e = EnderecoCelula::interpreta(QString::fromLatin1(c.texto));
        ASSERT_TRUE(e) << c.texto;
        EXPECT_EQ(e->linha, c.linha) << c.texto;
        EXPECT_EQ(e->coluna, c.coluna) << c.texto;
        // Writing an address back gives capitals and drops the $ marks, so $AA$100 returns as
        // AA100.
        EXPECT_EQ(e->texto(), QString::fromLatin1(c.texto).remove(u'$').toUpper());
    }
    // Several of these sit just past a limit: row 0, row 1048577, and XFE, which would be column
    // 16385.
    for (const char *ruim : {"", "A", "12", "A0", "XFE1", "A1048577", "1A", "A1B", "A-1", "ABCD1"})
        EXPECT_FALSE(EnderecoCelula::interpreta(QString::fromLatin1(ruim))) << ruim;
}

// The first case cannot survive a trip through a double: near 1.2e12 neighbouring doubles lie
// about 0.00024 apart, too coarse for the fourth decimal. Trailing zeros go, so 12.5000 is written
// as 12.5.
TEST(ValorCelula, AnExactNumberIsWrittenAsDecimalText)
{
    struct Caso { const char *valor; const char *gravado; };
    for (const Caso &c : {Caso{"1234567890123.4567", "1234567890123.4567"}, {"-0.5", "-0.5"}, {"12.5000", "12.5"},
                          {"3", "3"}, {"0", "0"}, {"-0.0001", "-0.0001"}}) {
        const ValorCelula v = ValorCelula::numero(dinheiro(c.valor));
        EXPECT_EQ(v.conteudo(), QString::fromLatin1(c.gravado));
        EXPECT_EQ(v.numero(), dinheiro(c.valor));
    }
}

TEST_F(PlanilhaTest, ReadsSheetsTextsNumbersAndFormulas)
{
    Planilha p(caminho);
    EXPECT_EQ(p.abas(), QStringList({kAba1, kAba2}));
    EXPECT_THROW(p.le(QStringLiteral("A1")), ErroAplicacao);  // no sheet selected yet

    p.selecionaAba(kAba1);
    EXPECT_EQ(p.le(QStringLiteral("A1")).conteudo(), QStringLiteral("RECEITAS"));
    EXPECT_EQ(p.le(QStringLiteral("A5")).conteudo(), QStringLiteral("Total geral"));  // rich shared string
    EXPECT_EQ(p.le(QStringLiteral("B5")).formula(), QStringLiteral("SUM(B3:D3)"));
    // The number is the result stored beside the formula in the file.
    EXPECT_EQ(p.le(QStringLiteral("B5")).numero(), Currency(10));
    // A cell that does not exist in the sheet reads as an empty value and is no error.
    EXPECT_TRUE(p.le(QStringLiteral("C9")).vazia());

    p.selecionaAba(QStringLiteral("anexo iii - rcl"));  // as the spreadsheet program: case ignored
    EXPECT_EQ(p.abaSelecionada(), kAba2);
    EXPECT_EQ(p.le(QStringLiteral("B2")).numero(), dinheiro("0.0015"));  // stored with an exponent
    EXPECT_EQ(p.le(QStringLiteral("C2")).tipo(), ValorCelula::Tipo::Logico);

    try {
        p.selecionaAba(QStringLiteral("Anexo IX - RP"));
        FAIL() << "aba inexistente aceita";
    } catch (const ErroAplicacao &e) {
        EXPECT_THAT(e.mensagem().toStdString(), HasSubstr("Anexo IX - RP"));
        // A failed selection leaves the previous sheet selected.
        EXPECT_EQ(p.abaSelecionada(), kAba2);
    }
}

TEST_F(PlanilhaTest, SavesAndReopensKeepingValuesStylesAndCellOrder)
{
    // Holds characters that XML must escape as well as accented letters, so a slip in escaping or
    // encoding changes the text that comes back.
    const QString municipio = QStringLiteral("Município de São João <&> \"Centro\"");
    const std::vector<std::pair<QString, ValorCelula>> escritas = {
        {"B3", ValorCelula::numero(dinheiro("1234567890.1234"))},  // existing, styled
        {"D3", ValorCelula::numero(dinheiro("-0.5"))},
        {"C3", ValorCelula::texto(municipio)},                       // new, between B3 and D3
        {"A3", ValorCelula()},                                       // existing, unstyled: cleared away
        {"B1", ValorCelula::texto(QStringLiteral("R$ 1.000,00"))},   // new, between A1 and D1
        {"A4", ValorCelula::numero(Currency(2026))},                 // new row between 3 and 5
        {"A2", ValorCelula::texto(QStringLiteral("linha 2"))},       // new row between 1 and 3
        {"C7", ValorCelula::numero(dinheiro("0.01"))},               // new row after the last
    };
    {
        // This object lives in its own block, so the file is reopened after the writing one is
        // gone and the values compared come from disk.
        Planilha p(caminho);
        p.selecionaAba(kAba1);
        for (const auto &[endereco, valor] : escritas) p.escreve(endereco, valor);
        EXPECT_EQ(p.le(QStringLiteral("C3")).conteudo(), municipio);  // pending values read back
        p.grava();
        EXPECT_FALSE(p.alterada());
    }

    Planilha relida(caminho);
    relida.selecionaAba(kAba1);
    // The cleared A3 is part of this loop: a cell that was removed has to equal a default
    // ValorCelula.
    for (const auto &[endereco, valor] : escritas) EXPECT_EQ(relida.le(endereco), valor) << endereco.toStdString();
    EXPECT_EQ(relida.le(QStringLiteral("D1")).conteudo(), QStringLiteral(" "));  // whitespace-only text kept
    EXPECT_EQ(relida.le(QStringLiteral("B5")).formula(), QStringLiteral("SUM(B3:D3)"));

    const QByteArray xml = parte(leZip(caminho), QStringLiteral("xl/worksheets/sheet1.xml"));
    const auto linhas = linhasXml(xml);
    // Rows 1, 3 and 5 were there; the writes add 2, 4 and 7.
    ASSERT_EQ(linhas.size(), 6u);
    QStringList ordemLinhas;
    for (const auto &l : linhas) ordemLinhas << l.first;
    EXPECT_EQ(ordemLinhas, QStringList({"1", "2", "3", "4", "5", "7"}));
    EXPECT_EQ(enderecos(linhas[0].second), QStringList({"A1", "B1", "D1"}));
    EXPECT_EQ(enderecos(linhas[2].second), QStringList({"B3", "C3", "D3"}));
    // The written cells keep their style; a new cell in a styled column takes the column's.
    EXPECT_EQ(linhas[2].second[0].s, QStringLiteral("2"));
    EXPECT_EQ(linhas[2].second[1].s, QStringLiteral("2"));
    EXPECT_EQ(linhas[2].second[2].s, QStringLiteral("2"));
    // The range grows from A1:D5 because C7 lies below it; column D is still the rightmost.
    EXPECT_EQ(atributo(xml, u"dimension", u"ref"), QStringLiteral("A1:D7"));
}

// The shared strings stay untouched although two new texts are written, so new texts must not be
// added to that table. The calculation chain stays as well, since no formula is replaced.
TEST_F(PlanilhaTest, UntouchedPartsStayByteForByte)
{
    const PartesZip antes = leZip(caminho);
    {
        Planilha p(caminho);
        p.selecionaAba(kAba1);
        p.escreve(QStringLiteral("A4"), ValorCelula::texto(QStringLiteral("Prefeitura")));
        // Row 10, column 10 is J10, outside the sheet's former range in both directions.
        p.escreve(EnderecoCelula{10, 10}, ValorCelula::texto(QStringLiteral("R$ 1,00")));
        p.grava();
    }
    const PartesZip depois = leZip(caminho);
    ASSERT_EQ(depois.size(), antes.size());
    // Comparing by index also fixes the order of the entries in the zip, not just their contents.
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(depois[i].first, antes[i].first);
        const bool tocada = antes[i].first == u"xl/worksheets/sheet1.xml" || antes[i].first == u"xl/workbook.xml";
        if (!tocada) {
            EXPECT_EQ(depois[i].second, antes[i].second) << antes[i].first.toStdString();
        }
    }
    // The workbook asks for recalculation and keeps the rest of its settings and names.
    const QByteArray workbook = parte(depois, QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(atributo(workbook, u"calcPr", u"fullCalcOnLoad"), QStringLiteral("1"));
    EXPECT_EQ(atributo(workbook, u"calcPr", u"calcId"), QStringLiteral("191029"));
    EXPECT_THAT(workbook.toStdString(), HasSubstr("<definedName name=\"Total\">'Anexo I - BO'!$B$5</definedName>"));
    EXPECT_THAT(workbook.toStdString(), HasSubstr("standalone=\"yes\""));
}

TEST_F(PlanilhaTest, RecalculationIsRequestedWhereTheFormatPutsIt)
{
    // A workbook without calcPr gets one before the elements that must follow it.
    PartesZip partes = partesPadrao();
    QByteArray workbook = parte(partes, QStringLiteral("xl/workbook.xml"));
    // The replacement elements come after calcPr in the order the format prescribes, so appending
    // calcPr at the end of the workbook would be wrong. The search text has to match partesPadrao
    // exactly, or nothing is replaced.
    workbook.replace("<calcPr calcId=\"191029\"/>", "<fileRecoveryPr repairLoad=\"1\"/><extLst/>");
    trocaParte(partes, QStringLiteral("xl/workbook.xml"), workbook);
    gravaZip(caminho, partes);

    // Opened after the package is rewritten, so it reads the altered workbook and not the one from
    // SetUp.
    Planilha p(caminho);
    p.selecionaAba(kAba2);
    p.escreve(QStringLiteral("D2"), ValorCelula::numero(Currency(1)));
    p.grava();
    EXPECT_THAT(parte(leZip(caminho), QStringLiteral("xl/workbook.xml")).toStdString(),
                HasSubstr("</definedNames><calcPr fullCalcOnLoad=\"1\"/><fileRecoveryPr repairLoad=\"1\"/><extLst/>"));
}

TEST_F(PlanilhaTest, AReplacedFormulaDropsTheCalculationChain)
{
    {
        Planilha p(caminho);
        p.selecionaAba(kAba1);
        p.escreve(QStringLiteral("B5"), ValorCelula::numero(Currency(5)));
        p.grava();
    }
    const PartesZip depois = leZip(caminho);
    // B5 is the one cell the chain lists, and it no longer has a formula. The part is named in
    // three places, which must go together: the zip entry, its relationship and its content type.
    // The checks on the shared strings make sure that the neighbouring entries survive.
    for (const auto &[nome, dados] : depois) EXPECT_NE(nome, u"xl/calcChain.xml");
    const std::string rels = parte(depois, QStringLiteral("xl/_rels/workbook.xml.rels")).toStdString();
    const std::string tipos = parte(depois, QStringLiteral("[Content_Types].xml")).toStdString();
    EXPECT_THAT(rels, ::testing::Not(HasSubstr("calcChain")));
    EXPECT_THAT(rels, HasSubstr("sharedStrings.xml"));
    EXPECT_THAT(tipos, ::testing::Not(HasSubstr("calcChain")));
    EXPECT_THAT(tipos, HasSubstr("/xl/sharedStrings.xml"));

    Planilha relida(caminho);
    relida.selecionaAba(kAba1);
    EXPECT_FALSE(relida.le(QStringLiteral("B5")).temFormula());
    EXPECT_EQ(relida.le(QStringLiteral("B5")).numero(), Currency(5));
}

TEST_F(PlanilhaTest, CellsOfMultiCellFormulasAreRefused)
{
    Planilha p(caminho);
    p.selecionaAba(kAba2);
    // B3 holds the formula text that B4 reuses, so overwriting it would leave B4 without one. C6
    // has no formula element of its own; it is recognised by lying inside the range B6:C6 declared
    // in B6.
    for (const char *celula : {"B3", "B6", "C6"})  // head of a shared formula; inside an array formula
        EXPECT_THROW(p.escreve(QString::fromLatin1(celula), ValorCelula::numero(Currency(1))), ErroAplicacao) << celula;
    // The refused writes leave nothing pending.
    EXPECT_FALSE(p.alterada());
    // B4 merely points at the shared formula, and no other cell depends on it.
    p.escreve(QStringLiteral("B4"), ValorCelula::numero(Currency(1)));  // a follower may be replaced
    EXPECT_TRUE(p.alterada());
}

TEST_F(PlanilhaTest, AFileThatIsNotXlsxIsRefusedAndLeftIntact)
{
    const QString soTexto = pasta.filePath(QStringLiteral("so-texto.zip"));
    // A well-formed zip that holds no workbook: being a readable archive is not enough to be
    // accepted.
    gravaZip(soTexto, {{QStringLiteral("leiame.txt"), QByteArray("nada")}});
    const QByteArray zipSemPasta = leArquivo(soTexto);

    struct Caso { const char *nome; QByteArray conteudo; const char *trecho; };
    const std::vector<Caso> casos = {
        {"antiga.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), "formato antigo (.xls)"},
        {"lixo.xlsx", QByteArray("isto não é uma planilha"), ".xlsx"},
        {"vazia.xlsx", QByteArray(), ".xlsx"},
        {"outro.xlsx", zipSemPasta, ".xlsx"},
    };
    for (const Caso &c : casos) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome));
        gravaArquivo(arquivo, c.conteudo);
        try {
            Planilha p(arquivo);
            // Records the failure without leaving the test, so the remaining cases still run; FAIL
            // would return here.
            ADD_FAILURE() << c.nome << " aceito";
        } catch (const ErroAplicacao &e) {
            EXPECT_THAT(e.mensagem().toStdString(), HasSubstr(c.trecho)) << c.nome;
            // Not redundant for the .xls case: its expected fragment does not contain .xlsx, and
            // the message must name the accepted format too.
            EXPECT_THAT(e.mensagem().toStdString(), HasSubstr(".xlsx")) << c.nome;
        }
        EXPECT_EQ(leArquivo(arquivo), c.conteudo) << c.nome;
    }

    try {
        Planilha p(pasta.filePath(QStringLiteral("nao-existe.xlsx")));
        FAIL() << "arquivo inexistente aceito";
    } catch (const ErroAplicacao &e) {
        // The whole message is compared, so its wording and spacing are fixed.
        EXPECT_EQ(e.mensagem(), QStringLiteral("O Caminho da Planilha informado não existe !"));
    }
}

TEST_F(PlanilhaTest, AFailedSaveLeavesTheOriginalAndKeepsTheChangePending)
{
    const QByteArray original = leArquivo(caminho);
    Planilha p(caminho);
    p.selecionaAba(kAba1);
    p.escreve(QStringLiteral("B3"), ValorCelula::numero(Currency(99)));

    // A file size limit makes every write past a few bytes fail, even for root.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code under test can report.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    // Just the soft limit is lowered; with the hard limit unchanged, the old value can be restored
    // without special rights.
    limite.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limite);
    bool falhou = false;
    try {
        p.grava();
    } catch (const ErroAplicacao &e) {
        falhou = true;
        EXPECT_THAT(e.mensagem().toStdString(), HasSubstr("Não foi possível gravar a planilha"));
    }
    // The limit applies to the whole process, so it must be lifted before the second grava below,
    // which has to succeed.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);

    EXPECT_TRUE(falhou);
    // The 64-byte limit lets a write begin, so a save that wrote straight over the original would
    // have damaged it by now.
    EXPECT_EQ(leArquivo(caminho), original);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({"tce-ma.xlsx"}));  // no leftovers
    EXPECT_TRUE(p.alterada());
    p.grava();  // the value is still pending and saves once writing works again
    Planilha relida(caminho);
    relida.selecionaAba(kAba1);
    EXPECT_EQ(relida.le(QStringLiteral("B3")).numero(), Currency(99));
}

namespace {
// Stands in for the real opener: it installs itself on construction and uninstalls on destruction,
// so it must outlive the calls it is to catch. Each path is recorded before the result is
// returned, even when consegue makes the attempt fail.
class AbridorFalso : public AbridorPlanilha {
public:
    AbridorFalso() { AbridorPlanilha::instala(this); }
    ~AbridorFalso() override { AbridorPlanilha::instala(nullptr); }
    bool abre(const QString &caminho) override
    {
        abertos << caminho;
        return consegue;
    }
    QStringList abertos;
    bool consegue = true;
};
}  // namespace

TEST(OfereceAbrirPlanilha, OpensOnlyWhenTheUserAccepts)
{
    DialogoRoteiro dialogo;
    AbridorFalso abridor;
    const QString caminho = QStringLiteral("/tmp/tce-ma.xlsx");

    // The answer is set before the call, because the question is asked inside it.
    dialogo.responde(BotaoNao);
    EXPECT_FALSE(OfereceAbrirPlanilha(caminho));
    EXPECT_TRUE(abridor.abertos.isEmpty());

    dialogo.responde(BotaoSim);
    EXPECT_TRUE(OfereceAbrirPlanilha(caminho));
    EXPECT_EQ(abridor.abertos, QStringList({caminho}));
    // Fatal on purpose of safety for the next lines, which index the second dialog.
    ASSERT_EQ(dialogo.mostrados.size(), 2u);
    EXPECT_EQ(dialogo.mostrados[1].botoes, Botoes(BotaoSim | BotaoNao));
    EXPECT_THAT(dialogo.mostrados[1].texto.toStdString(), HasSubstr(caminho.toStdString()));

    // A refusal by the user returns false, but an accepted offer that the opener cannot carry out
    // throws.
    abridor.consegue = false;
    dialogo.responde(BotaoSim);
    EXPECT_THROW(OfereceAbrirPlanilha(caminho), ErroAplicacao);
}
