/*
 * Runs the page generator over a temporary folder, with templates under TABDEF and the site under
 * DADOS/PAGINA, and judges it by the files left on disk and the message boxes recorded. The
 * fixture writes the templates before a test starts, and every press builds a new generator from
 * the same folder values, so what one press hands to the next lies on disk. Two tests need no
 * folder: one checks which templates a year selects, the other which bytes a page gets for its
 * declared charset.
 */
#include "shell/PaginasTransparencia.h"

#include "generator/ModelosPaginas.h"
#include "support/DialogoRoteiro.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// Expected names such as STN_2024.htm and PAGINA/2024/ spell this year out, and the
// missing-template test names the templates of its set (407 and 462), so changing it means
// changing those literals too.
constexpr int kAno = 2024;
const QString kSite = QStringLiteral("www.exemplo.com.br");

// The demo's templates in a TABDEF folder of their own, the site under DADOS/PAGINA/.
class Paginas : public ::testing::Test {
protected:
    // PAGINA itself is not created here: one test expects it to be absent after a stopped run, and
    // another puts a plain file in its place.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        gerador::EscreveModelosPaginas(tabdef(), kAno);
        QDir().mkpath(publica());
    }
    // The folder helpers end in a slash because callers append file names directly.
    QString tabdef() const { return pasta.filePath(QStringLiteral("TABDEF")) + u'/'; }
    QString publica() const { return pasta.filePath(QStringLiteral("DADOS")) + u'/'; }
    QString site() const { return publica() + QStringLiteral("PAGINA/"); }
    QString doAno() const { return site() + QString::number(kAno) + u'/'; }
    PaginasTransparencia paginas() const
    {
        return PaginasTransparencia({QString::number(kAno), tabdef(), publica(), kSite});
    }
    // A file that can't be opened reads as the marker text, so an equality or a positive search on
    // it fails. A check that some text is absent passes on the marker as well.
    static QString le(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
    }
    // Opening for writing truncates, so this also replaces an existing file. The folder must exist
    // already. A failed ASSERT leaves this helper but not the test that called it.
    static void cria(const QString &arquivo, const QByteArray &conteudo = "%PDF-1.4\n")
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    QTemporaryDir pasta;
    // Boxes pile up here across runs, so a test that counts them for a second run clears the list
    // first.
    teste::DialogoRoteiro dialogos;
};

// Just two PDFs exist at first: RGF annex 01 for its first period and RREO annex 03 for period 3.
// In STN_RREO_ANX033.PDF the annex is 03 and the last digit is the period.
TEST_F(Paginas, AnnexMenusLinkTheSavedPdfsAndMarkTheFirstMissingPeriodNotAvailable)
{
    QDir().mkpath(doAno());
    cria(doAno() + QStringLiteral("STN_RGF_ANX01_1QUAD.PDF"));
    cria(doAno() + QStringLiteral("STN_RREO_ANX033.PDF"));
    ASSERT_TRUE(paginas().Gera());
    EXPECT_TRUE(dialogos.mostrados.empty());

    // This page is compared whole with a stored copy; the table below looks for single lines in
    // the others.
    EXPECT_GOLDEN(QStringLiteral("RGF_ANX01-1quad.htm"), le(doAno() + QStringLiteral("RGF_ANX01.htm")));

    // Every published annex gets its menu; a period line stays only with its PDF.
    struct Caso {
        const char *pagina;
        const char *linha;
        bool presente;
    };
    // RREO annex 03 shows both effects at once: with only file 3 saved, its line stays, the line
    // of file 1 is dropped and the not-available entry is present. RREO annex 17 has no PDF, yet
    // its page is still written with that entry.
    const Caso casos[] = {
        {"RGF_ANX02.htm", "<option value=\"RGF_MENUP.htm\">Não Disponivel</option>", true},
        {"RGF_ANX02.htm", "STN_RGF_ANX02_1QUAD.PDF", false},
        {"RGF_ANX07.htm", "STN_RGF_ANX07_7SEM.PDF", false},
        {"RREO_ANX03.htm", "STN_RREO_ANX033.PDF", true},
        {"RREO_ANX03.htm", "STN_RREO_ANX031.PDF", false},
        {"RREO_ANX03.htm", "<option value=\"RREO_MENUP.htm\">Não Disponivel</option>", true},
        {"RREO_ANX17.htm", "<option value=\"RREO_MENUP.htm\">Não Disponivel</option>", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(le(doAno() + QLatin1String(c.pagina)).contains(QString::fromUtf8(c.linha)), c.presente)
            << c.pagina << " " << c.linha;
    // Annexes the municipality does not publish get no page.
    for (const char *ausente : {"RGF_ANX05.htm", "RGF_ANX06.htm", "RREO_ANX04.htm", "RREO_ANX08.htm",
                                "RREO_ANX12.htm", "RREO_ANX15.htm"})
        EXPECT_FALSE(QFile::exists(doAno() + QLatin1String(ausente))) << ausente;

    // A PDF saved later shows up at the next press.
    cria(doAno() + QStringLiteral("STN_RREO_ANX031.PDF"));
    // Files 1 and 3 of the annex exist by now, which is enough for the not-available entry to
    // disappear.
    ASSERT_TRUE(paginas().Gera());
    EXPECT_TRUE(le(doAno() + QStringLiteral("RREO_ANX03.htm")).contains(QStringLiteral("STN_RREO_ANX031.PDF")));
    EXPECT_FALSE(le(doAno() + QStringLiteral("RREO_ANX03.htm")).contains(QStringLiteral("Não Disponivel")));
}

// The list comes from the folders, not from the year pages: 2019 is listed because its folder was
// made by hand, while 2020 is left out although STN_2020.htm is written for it.
TEST_F(Paginas, YearListFollowsTheYearFoldersAndYearPagesLinkTheirMenus)
{
    QDir().mkpath(site() + QStringLiteral("2019"));
    ASSERT_TRUE(paginas().Gera());
    const QString anos = le(site() + QStringLiteral("STN_ANOS.htm"));
    EXPECT_TRUE(anos.contains(QStringLiteral("STN_2019.htm")));
    EXPECT_TRUE(anos.contains(QStringLiteral("STN_2024.htm")));  // made by the run itself
    EXPECT_FALSE(anos.contains(QStringLiteral("STN_2020.htm")));

    // A year page for each of the eight years, its two entries leading to that year's menus.
    for (int b = kAno - 7; b <= kAno; ++b) {
        const QString pagina = le(site() + QStringLiteral("STN_%1.htm").arg(b));
        EXPECT_TRUE(pagina.contains(QStringLiteral("<p><a href=\"%1/RGF_MENUP.htm\" title=\"Portaria STN\" "
                                                   "target=\"_top\">Portaria STN").arg(b)))
            << b;
        EXPECT_TRUE(pagina.contains(QStringLiteral("<p><a href=\"%1/RREO_MENUP.htm\"").arg(b))) << b;
    }

    // With the folder gone, the next run must drop the year from a list page that already exists,
    // so the page can't be one of those written once.
    ASSERT_TRUE(QDir(site() + QStringLiteral("2019")).removeRecursively());
    ASSERT_TRUE(paginas().Gera());
    EXPECT_FALSE(le(site() + QStringLiteral("STN_ANOS.htm")).contains(QStringLiteral("STN_2019.htm")));
}

TEST_F(Paginas, StaticPagesAndPicturesAreWrittenOnceAndLivePagesAtEveryPress)
{
    ASSERT_TRUE(paginas().Gera());
    // The generator supplies its own list of pictures, so a picture added there is checked here
    // without a change.
    for (const QString &figura : PaginasTransparencia::Figuras())
        EXPECT_TRUE(QFile::exists(site() + figura)) << figura.toStdString();
    EXPECT_TRUE(le(site() + QStringLiteral("STN_INDEX.htm")).contains(QStringLiteral("STN_ANOS.htm")));
    EXPECT_TRUE(le(doAno() + QStringLiteral("RGF_MENUP.htm")).contains(QStringLiteral("RGF_ANX07.htm")));

    // What the first press wrote, changed by hand: static pages keep the change.
    const QString estaticas[] = {site() + QStringLiteral("STN_INDEX.htm"), site() + QStringLiteral("STN_AJUDA.htm"),
                                 doAno() + QStringLiteral("RGF_MENUP.htm"), doAno() + QStringLiteral("RREO_SOBRE.htm"),
                                 site() + QStringLiteral("BannerSTN.jpg")};
    // These depend on the folders and PDFs found at the moment of the run, so an old copy has to
    // be replaced.
    const QString vivas[] = {site() + QStringLiteral("STN_ANOS.htm"), site() + QStringLiteral("STN_2024.htm"),
                             doAno() + QStringLiteral("RGF_ANX01.htm"), doAno() + QStringLiteral("RREO_ANX01.htm")};
    for (const QString &a : estaticas) cria(a, "mantida");
    for (const QString &a : vivas) cria(a, "antiga");
    ASSERT_TRUE(paginas().Gera());
    for (const QString &a : estaticas) EXPECT_EQ(le(a), QStringLiteral("mantida")) << a.toStdString();
    for (const QString &a : vivas) EXPECT_NE(le(a), QStringLiteral("antiga")) << a.toStdString();
}

// The cases follow the order of the run. A page that must be absent in one case is the page
// already written in a later one: RREO_MENUP.htm is missing without 407RREO.XML and present when
// the run stops at 462RGF.XML.
TEST_F(Paginas, MissingTemplateStopsWithItsMessageAndWritesNothingAfterThatStep)
{
    struct Caso {
        const char *modelo;
        // Compared as the start of the message. The leading space belongs to the text, and the
        // wording for STN407.XML lacks the "da" of the three below it.
        QString mensagem;
        const char *escrita;   // written before the stop
        const char *ausente;   // the step that did not run
    };
    const Caso casos[] = {
        {"407RGF.XML", QStringLiteral("Faça uma Atualização dos \"Arquivos Auxiliares TABDEF\", Antes de Continuar..."),
         nullptr, "PAGINA"},
        {"STN407.XML", QStringLiteral(" Atenção: Atualize o TABDEF na Pagina ") + kSite, "PAGINA/BannerSTN.jpg",
         "PAGINA/STN_INDEX.htm"},
        {"407RREO.XML", QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da ") + kSite,
         "PAGINA/2024/RGF_MENUP.htm", "PAGINA/2024/RREO_MENUP.htm"},
        {"462RGF.XML", QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da ") + kSite,
         "PAGINA/2024/RREO_MENUP.htm", "PAGINA/2024/RGF_ANX01.htm"},
        {"462RREO.XML", QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da ") + kSite,
         "PAGINA/2024/RGF_ANX01.htm", "PAGINA/2024/RREO_ANX01.htm"},
    };
    // Each template missing, then there but damaged (named as such; the file tested first
    // is only looked for).
    for (const bool danificado : {false, true}) {
        for (const Caso &c : casos) {
            // A null written page marks the template that is tested first, which has no damaged
            // variant here.
            if (danificado && !c.escrita) continue;
            SCOPED_TRACE(std::string(c.modelo) + (danificado ? " danificado" : " ausente"));
            // Both resets are needed. Static pages left by the previous case would make the
            // absence check fail, and a template it removed or damaged would stop this run too
            // early.
            QDir(site()).removeRecursively();
            gerador::EscreveModelosPaginas(tabdef(), kAno);
            const QString modelo = tabdef() + QLatin1String(c.modelo);
            // The XML breaks off inside its metadata, so the file is found but can't be parsed.
            if (danificado)
                cria(modelo, "<DATAPACKET Version=\"2.0\"><METADATA>");
            else
                ASSERT_TRUE(QFile::remove(modelo));
            dialogos.mostrados.clear();
            EXPECT_FALSE(paginas().Gera());
            // Must hold before the first box is read below; it also proves that the run stops at
            // one message instead of reporting later templates too.
            ASSERT_EQ(dialogos.mostrados.size(), 1u);
            // For a damaged template the comparison ends at the colon after the path, leaving the
            // reason that follows unchecked.
            const QString esperada = danificado ? QStringLiteral("Não foi possível ler o modelo de páginas ") +
                                                      QDir::toNativeSeparators(modelo) + u':'
                                                : c.mensagem;
            EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(esperada)) << dialogos.mostrados[0].texto.toStdString();
            if (c.escrita) {
                EXPECT_TRUE(QFile::exists(publica() + QLatin1String(c.escrita)));
            }
            EXPECT_FALSE(QFile::exists(publica() + QLatin1String(c.ausente)));
        }
    }
}

TEST_F(Paginas, PlacesThatCannotBeWrittenAreNamedAndLeftAsTheyWere)
{
    // A plain file takes the name of the site folder, so the folder can't be made. The run must
    // name that place and leave the file's content alone.
    cria(publica() + QStringLiteral("PAGINA"), "não é pasta");
    EXPECT_FALSE(paginas().Gera());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QDir::toNativeSeparators(site())));
    EXPECT_EQ(le(publica() + QStringLiteral("PAGINA")), QStringLiteral("não é pasta"));

    // A live page that may not be written: the run stops there and the page is untouched.
    ASSERT_TRUE(QFile::remove(publica() + QStringLiteral("PAGINA")));
    QDir().mkpath(doAno());
    // Chosen for its place in the writing order: RGF_ANX01.htm comes before it and RREO_ANX01.htm
    // after it, so the two checks at the end pin down where the run stopped.
    const QString menu = doAno() + QStringLiteral("RGF_ANX02.htm");
    cria(menu, "protegida");
    ASSERT_TRUE(QFile::setPermissions(menu, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    dialogos.mostrados.clear();
    EXPECT_FALSE(paginas().Gera());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                                        QDir::toNativeSeparators(menu)))
        << dialogos.mostrados[0].texto.toStdString();
    // The old text also shows that the page was not emptied before the write was refused.
    EXPECT_EQ(le(menu), QStringLiteral("protegida"));
    EXPECT_TRUE(QFile::exists(doAno() + QStringLiteral("RGF_ANX01.htm")));   // written before it
    EXPECT_FALSE(QFile::exists(doAno() + QStringLiteral("RREO_ANX01.htm")));  // never reached
}

TEST(PaginasModelos, EachYearTakesItsTemplateSet)
{
    struct Caso {
        int ano;
        const char *primeiro, *site, *rgf, *rreo, *menuRgf, *menuRreo;
    };
    // The years sit on both sides of each change: 2009 and 2010, then 2011 and 2012, with 2026
    // showing that the last set goes on. From 2012 the last two templates stay with the 462 files
    // while the others move to 407.
    const Caso casos[] = {
        {2009, "575.XML", "STN575.XML", "574.XML", "575.XML", "574.XML", "575.XML"},
        {2010, "462RGF.XML", "STN462.XML", "462RGF.XML", "462RREO.XML", "462RGF.XML", "462RREO.XML"},
        {2011, "462RGF.XML", "STN462.XML", "462RGF.XML", "462RREO.XML", "462RGF.XML", "462RREO.XML"},
        {2012, "407RGF.XML", "STN407.XML", "407RGF.XML", "407RREO.XML", "462RGF.XML", "462RREO.XML"},
        {2026, "407RGF.XML", "STN407.XML", "407RGF.XML", "407RREO.XML", "462RGF.XML", "462RREO.XML"},
    };
    for (const Caso &c : casos) {
        const auto m = PaginasTransparencia::ModelosDoAno(c.ano);
        // Comparing six names as one list makes a failure print the whole set for the year.
        EXPECT_EQ(QStringList({m.testadoPrimeiro, m.site, m.rgf, m.rreo, m.menuRgf, m.menuRreo}),
                  QStringList({QLatin1String(c.primeiro), QLatin1String(c.site), QLatin1String(c.rgf),
                               QLatin1String(c.rreo), QLatin1String(c.menuRgf), QLatin1String(c.menuRreo)}))
            << c.ano;
    }
}

}  // namespace

// A page is written in the charset its text declares: a template of the suite declaring
// ISO-8859-1 or Windows-1252 gets one byte a letter ("Não" stays "Não" on the site), a
// character that set lacks a numeric reference; no declaration, or UTF-8, gets UTF-8.
TEST(PaginasCharset, EachPageInTheCharsetItDeclares)
{
    // The euro sign becomes byte 0x80 even under ISO-8859-1, so that declaration is written with
    // the Windows-1252 table. U+6F22 is in neither set and becomes its decimal number, 28450. Tag
    // case and quote style must not matter.
    const struct {
        const char *cabecalho;
        QByteArray esperado;
    } casos[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">", "N\xE3o \x80 &#28450;"},
        {"<META CHARSET='windows-1252'>", "N\xE3o \x80 &#28450;"},
        {"<meta charset=\"utf-8\">", "N\xC3\xA3o \xE2\x82\xAC \xE6\xBC\xA2"},
        {"<title>sem declara\xC3\xA7\xC3\xA3o</title>", "N\xC3\xA3o \xE2\x82\xAC \xE6\xBC\xA2"},
    };
    for (const auto &c : casos) {
        const QString cabecalho = QString::fromUtf8(c.cabecalho);
        // The sample text stands alone after the line break, so checking the end of the bytes
        // leaves the header out of the comparison.
        const QByteArray bytes = BytesDaPagina(cabecalho + QStringLiteral(u"\r\nNão € \u6F22"));
        EXPECT_TRUE(bytes.endsWith("\r\n" + c.esperado)) << c.cabecalho << ": " << bytes.toStdString();
    }
}
