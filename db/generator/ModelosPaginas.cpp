/*
 * Builds the page templates of the transparency site as tables with one row per HTML line and one
 * column per page, and draws the site's banners. Each page starts from cabecalho(), gets its own
 * lines, and is padded by completa() when it has rows at fixed positions. gravaModelo() then
 * stores the pages side by side in one file. Row positions are the contract here: adding a line to
 * a heading or a page moves what follows it.
 */
#include "ModelosPaginas.h"

#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <vector>

namespace q582::gerador {
namespace {

// gravaModelo() drops whatever lies beyond this row. The fullest fixed layout, an RGF annex menu,
// has its last option in row 32 and its own closing lines in rows 33 and 34, so it fits.
constexpr int kLinhas = 40;  // rows of every template

using Pagina = QStringList;

// The lines of a page that the writer repeats on empty values: exactly kLinhas, padded
// with blank lines before the closing line.
Pagina completa(Pagina linhas)
{
    // Padding stops at 39 lines so that the closing line lands in row 40. A page that arrives with
    // more than 39 lines gets no padding, and its closing line would fall outside the template.
    const QString fim = QStringLiteral("</body></html>");
    while (linhas.size() < kLinhas - 1) linhas << QStringLiteral(" ");
    linhas << fim;
    return linhas;
}

// Returns exactly seven lines, so a caller's first own line is row 8; the fixed rows of the year
// list, the year page and the annex menus depend on that. The body is left open for the caller or
// completa() to close. Title and picture name go in unescaped.
Pagina cabecalho(const QString &titulo, const QString &figura)
{
    return {QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta charset=\"utf-8\">"),
            QStringLiteral("<title>") + titulo + QStringLiteral("</title>"),
            QStringLiteral("</head><body>"),
            QStringLiteral("<p><img src=\"") + figura + QStringLiteral("\"></p>"),
            QStringLiteral("<h2>") + titulo + QStringLiteral("</h2>")};
}

// n indexes the table directly and must lie between 0 and 17; RREO's annex 17 uses the last entry.
QString romano(int n)
{
    static const char *const numeros[] = {"",    "I",   "II",   "III", "IV",  "V",    "VI",  "VII",  "VIII",
                                          "IX",  "X",   "XI",   "XII", "XIII", "XIV", "XV",  "XVI",  "XVII"};
    return QLatin1String(numeros[n]);
}

// Pads with a zero, so 3 gives "03" and 17 stays "17"; page names and PDF names both rely on this
// form.
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Writes a template: the columns in order, ORDEM 1..kLinhas; shorter columns end blank.
void gravaModelo(const QString &arquivo, const std::vector<std::pair<QString, Pagina>> &colunas)
{
    // Columns keep the order of `colunas` after ORDEM, and each text field holds 250 characters,
    // so every HTML line has to fit in that width.
    ClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("ORDEM"), FieldType::Integer);
    for (const auto &[nome, linhas] : colunas) cds.FieldDefs().Add(nome, FieldType::String, 250);
    cds.CreateDataSet();
    for (int r = 0; r < kLinhas; ++r) {
        QVariantList valores{r + 1};
        for (const auto &coluna : colunas) valores << (r < coluna.second.size() ? coluna.second[r] : QString());
        cds.AppendRecord(valores);
    }
    cds.SaveToFile(arquivo);
}

// `conjunto` picks both the banner and the file name: "462" gives Banner462.JPG and STN462.XML.
// The first three pages carry their own closing line and leave the rest of their column blank,
// while the year list and the year page go through completa().
void gravaSite(const QString &pasta, const QString &conjunto, int ano)
{
    const QString titulo = QStringLiteral("Lei de Responsabilidade Fiscal");
    Pagina indice = cabecalho(titulo, QStringLiteral("Banner") + conjunto + QStringLiteral(".JPG"));
    indice << QStringLiteral("<p><img src=\"BannerSTN.jpg\"></p>")
           << QStringLiteral("<p>Demonstrativos fiscais publicados pelo município.</p>")
           << QStringLiteral("<ul><li><a href=\"STN_ANOS.htm\">Exercícios publicados</a></li>")
           << QStringLiteral("<li><a href=\"STN_SOBRE.htm\">Sobre os relatórios</a></li>")
           << QStringLiteral("<li><a href=\"STN_AJUDA.htm\">Como consultar</a></li></ul>")
           << QStringLiteral("</body></html>");
    Pagina sobre = cabecalho(QStringLiteral("Sobre os relatórios"), QStringLiteral("img_topo1.jpg"));
    sobre << QStringLiteral("<p>O RREO é publicado a cada bimestre e o RGF a cada quadrimestre ou semestre.</p>")
          << QStringLiteral("<p><a href=\"STN_INDEX.htm\">Página inicial</a></p>") << QStringLiteral("</body></html>");
    Pagina ajuda = cabecalho(QStringLiteral("Como consultar"), QStringLiteral("img_topo1.jpg"));
    ajuda << QStringLiteral("<p>Escolha o exercício, o relatório, o anexo e o período.</p>")
          << QStringLiteral("<p>Os períodos ainda não publicados aparecem como não disponíveis.</p>")
          << QStringLiteral("<p><a href=\"STN_INDEX.htm\">Página inicial</a></p>") << QStringLiteral("</body></html>");

    // The year list: rows 22 to 29 are the eight years up to the exercise.
    Pagina anos = cabecalho(QStringLiteral("Exercícios publicados"), QStringLiteral("img_topo1.jpg"));
    // Row 8. Blank lines then fill up to row 21, so that the first year falls in row 22 whatever
    // the length of the heading, as long as it stays under 21 lines.
    anos << QStringLiteral("<ul>");
    while (anos.size() < 21) anos << QStringLiteral(" ");
    // For 2026 this writes 2019 in row 22 up to 2026 in row 29.
    for (int b = ano - 7; b <= ano; ++b)
        anos << QStringLiteral("<li><a href=\"STN_%1.htm\">Exercício de %1</a></li>").arg(b);
    anos << QStringLiteral("</ul>") << QStringLiteral("<p><a href=\"STN_INDEX.htm\">Página inicial</a></p>");

    // A year's page: rows 8 and 10 become the links to the year's menus.
    Pagina doAno = cabecalho(QStringLiteral("Relatórios do exercício"), QStringLiteral("img_topo1.jpg"));
    // The two comment lines are the placeholders in rows 8 and 10. Rows 9 and 11 end an anchor and
    // a paragraph that the stored page does not open, so the text put in the placeholders has to
    // open them.
    doAno << QStringLiteral("<!-- RGF -->") << QStringLiteral(" - Relatório de Gestão Fiscal (RGF)</a></p>")
          << QStringLiteral("<!-- RREO -->")
          << QStringLiteral(" - Relatório Resumido da Execução Orçamentária (RREO)</a></p>")
          << QStringLiteral("<p><a href=\"STN_ANOS.htm\">Outros exercícios</a> | "
                            "<a href=\"STN_INDEX.htm\">Página inicial</a></p>");

    gravaModelo(pasta + QStringLiteral("STN") + conjunto + QStringLiteral(".XML"),
                {{QStringLiteral("STN_INDEX"), indice},
                 {QStringLiteral("STN_SOBRE"), sobre},
                 {QStringLiteral("STN_AJUDA"), ajuda},
                 {QStringLiteral("STN_ANOS"), completa(anos)},
                 {QStringLiteral("STN_ANO"), completa(doAno)}});
}

// A report family's template: its four static year pages, then one annex menu per annex
// (column 4 + annex), with `periodos` (ORDEM, PDF suffix, caption) as the menu's options.
struct Familia {
    QString sigla;      // "RGF", "RREO"
    QString nome;       // the report's name
    QString figura;     // its banner
    int anexos;         // annexes 1..anexos have a column
    // Annexes linked from the menu page. A number missing here but within `anexos` still gets its
    // column: RGF has columns for annexes 5 and 6 without linking them.
    QList<int> publicados;
    // Must be in ascending row order and start at row 11 or later, since padding can only add
    // lines.
    std::vector<std::tuple<int, QString, QString>> periodos;
    QString pdf(int anexo, const QString &periodo) const
    {
        // The two families differ by an underscore before the period: STN_RGF_ANX01_1QUAD.PDF but
        // STN_RREO_ANX011.PDF for the first bimester.
        return sigla == QLatin1String("RGF")
                   ? QStringLiteral("STN_RGF_ANX%1_%2.PDF").arg(doisDigitos(anexo), periodo)
                   : QStringLiteral("STN_RREO_ANX%1%2.PDF").arg(doisDigitos(anexo), periodo);
    }
};

void gravaFamilia(const QString &arquivo, const Familia &f)
{
    // The report pages sit one folder below the site's, so they reach pictures and the home page
    // through "../".
    const QString figura = QStringLiteral("../") + f.figura;
    // The page's file name is its column name plus ".htm"; the links in the other pages depend on
    // both staying equal.
    const QString menuP = f.sigla + QStringLiteral("_MENUP.htm");
    Pagina menu = cabecalho(f.nome, figura);
    menu << QStringLiteral("<ul>");
    for (const int a : f.publicados)
        menu << QStringLiteral("<li><a href=\"%1_ANX%2.htm\">Anexo %3</a></li>").arg(f.sigla, doisDigitos(a), romano(a));
    menu << QStringLiteral("</ul>") << QStringLiteral("<p><a href=\"../STN_INDEX.htm\">Página inicial</a></p>")
         << QStringLiteral("</body></html>");
    Pagina sobre = cabecalho(f.nome, figura);
    sobre << QStringLiteral("<p>Demonstrativos do ") + f.sigla + QStringLiteral(" do exercício.</p>")
          << QStringLiteral("<p><a href=\"") + menuP + QStringLiteral("\">Anexos</a></p>") << QStringLiteral("</body></html>");
    Pagina legislacao = cabecalho(QStringLiteral("Legislação"), figura);
    legislacao << QStringLiteral("<p>Lei Complementar nº 101, de 4 de maio de 2000.</p>")
               << QStringLiteral("<p><a href=\"") + menuP + QStringLiteral("\">Anexos</a></p>")
               << QStringLiteral("</body></html>");
    Pagina ajuda = cabecalho(QStringLiteral("Como consultar"), figura);
    ajuda << QStringLiteral("<p>Escolha o anexo e o período; o demonstrativo abre em PDF.</p>")
          << QStringLiteral("<p><a href=\"") + menuP + QStringLiteral("\">Anexos</a></p>") << QStringLiteral("</body></html>");

    std::vector<std::pair<QString, Pagina>> colunas = {{f.sigla + QStringLiteral("_MENUP"), menu},
                                                       {f.sigla + QStringLiteral("_SOBRE"), sobre},
                                                       {f.sigla + QStringLiteral("_LEGISLACAO"), legislacao},
                                                       {f.sigla + QStringLiteral("_AJUDA"), ajuda}};
    // The four static pages come first in `colunas`, so annex 1 is column 5 counting ORDEM as
    // column 0. Adding a static page would shift the annexes.
    for (int a = 1; a <= f.anexos; ++a) {
        Pagina p = cabecalho(f.nome + QStringLiteral(" - Anexo ") + romano(a), figura);
        // Rows 8 to 10. The script skips options with an empty value, so such an entry can be
        // shown without leading anywhere.
        p << QStringLiteral("<p>Escolha o período:</p>")
          << QStringLiteral("<form><select onchange=\"if (this.value) location.href = this.value\">")
          << QStringLiteral("<option value=\"") + menuP + QStringLiteral("\">Períodos</option>");
        // Each option goes in the row its period names. For RGF, blanks fill rows 11 to 20, the
        // quadrimesters take 21 to 23, blanks fill 24 to 30 and the semesters take 31 and 32.
        for (const auto &[ordem, periodo, legenda] : f.periodos) {
            while (p.size() < ordem - 1) p << QStringLiteral(" ");
            p << QStringLiteral("<option value=\"%1\">%2</option>").arg(f.pdf(a, periodo), legenda);
        }
        p << QStringLiteral("</select></form>")
          << QStringLiteral("<p><a href=\"") + menuP + QStringLiteral("\">Voltar aos anexos</a></p>");
        colunas.emplace_back(f.sigla + QStringLiteral("_ANX") + doisDigitos(a), completa(p));
    }
    gravaModelo(arquivo, colunas);
}

void gravaFigura(const QString &arquivo, QColor cor, int largura, int altura)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    // A plain gradient band: no text, so no font is needed to draw it.
    for (int x = 0; x < largura; ++x) {
        // The factor runs from 100, the colour itself at the left edge, to 159 at the right edge
        // of a 600-pixel picture.
        const QColor c = cor.lighter(100 + 60 * x / largura);
        for (int y = 0; y < altura; ++y) imagem.setPixel(x, y, c.rgb());
    }
    // The format is given explicitly, so the letter case of the extension plays no part in it.
    if (!imagem.save(arquivo, "JPG")) throw ErroAplicacao(QStringLiteral("Não foi possível gravar ") + arquivo);
}

}  // namespace

void EscreveModelosPaginas(const QString &pastaTabdef, int ano)
{
    const QString pasta = QDir(pastaTabdef).absolutePath() + u'/';
    if (!QDir().mkpath(pasta)) throw ErroAplicacao(QStringLiteral("Não é possível criar o diretório: ") + pasta);

    // The second semester's files carry the suffix 7SEM although the caption says 2º Semestre, as
    // in STN_RGF_ANX01_7SEM.PDF.
    const Familia rgf{QStringLiteral("RGF"),
                      QStringLiteral("Relatório de Gestão Fiscal"),
                      QStringLiteral("Banner440.JPG"),
                      7,
                      {1, 2, 3, 4, 7},
                      {{21, QStringLiteral("1QUAD"), QStringLiteral("1º Quadrimestre")},
                       {22, QStringLiteral("2QUAD"), QStringLiteral("2º Quadrimestre")},
                       {23, QStringLiteral("3QUAD"), QStringLiteral("3º Quadrimestre")},
                       {31, QStringLiteral("1SEM"), QStringLiteral("1º Semestre")},
                       {32, QStringLiteral("7SEM"), QStringLiteral("2º Semestre")}}};
    Familia rreo{QStringLiteral("RREO"),
                 QStringLiteral("Relatório Resumido da Execução Orçamentária"),
                 QStringLiteral("Banner441.JPG"),
                 17,
                 {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17},
                 {}};
    // Bimester b goes to row 20 + b, so the six take rows 21 to 26, and its bare number is the PDF
    // suffix.
    for (int b = 1; b <= 6; ++b)
        rreo.periodos.emplace_back(20 + b, QString::number(b), QStringLiteral("%1º Bimestre").arg(b));

    // Both sets share the same report pages; only the file names and the home page banner differ.
    for (const QString &conjunto : {QStringLiteral("462"), QStringLiteral("407")}) {
        gravaSite(pasta, conjunto, ano);
        gravaFamilia(pasta + conjunto + QStringLiteral("RGF.XML"), rgf);
        gravaFamilia(pasta + conjunto + QStringLiteral("RREO.XML"), rreo);
    }

    // The pages refer to pictures by these exact names, including the case of the extension, which
    // matters on a case-sensitive file system.
    const std::pair<const char *, QColor> figuras[] = {
        {"Banner440.JPG", QColor(0x1f, 0x4e, 0x79)}, {"Banner441.JPG", QColor(0x38, 0x57, 0x23)},
        {"BannerSTN.jpg", QColor(0x7f, 0x60, 0x00)}, {"Banner575.JPG", QColor(0x59, 0x59, 0x59)},
        {"Banner574.JPG", QColor(0x59, 0x59, 0x59)}, {"Banner462.JPG", QColor(0x2e, 0x54, 0x8c)},
        {"Banner407.JPG", QColor(0x2e, 0x54, 0x8c)}};
    for (const auto &[nome, cor] : figuras) gravaFigura(pasta + QLatin1String(nome), cor, 600, 80);
    // The low strip heads the site's inner pages; only the home page has the tall banners.
    gravaFigura(pasta + QStringLiteral("img_topo1.jpg"), QColor(0x40, 0x40, 0x40), 600, 24);
}

}  // namespace q582::gerador
