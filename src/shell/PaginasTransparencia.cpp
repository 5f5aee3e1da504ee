/*
 * Builds the static pages of the publication site from XML templates, in which a column is a page
 * and a row is one of its lines. Gera checks the templates, makes the folders, copies the
 * pictures, writes the common pages and then the chosen year's pages and annex menus. A step that
 * fails has shown its message and returns false, which stops the run; files already written stay.
 * Fixed pages are written once, while the year list, the year pages and the menus are rewritten to
 * match the folders and PDFs found.
 */
#include "shell/PaginasTransparencia.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/Win1252.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace q582 {

namespace {

// Shown where a period has no PDF. Its value is the menu page itself, so choosing it leads back to
// the menu.
const QString kNaoDisponivelRgf = QStringLiteral("<option value=\"RGF_MENUP.htm\">Não Disponivel</option>");
const QString kNaoDisponivelRreo = QStringLiteral("<option value=\"RREO_MENUP.htm\">Não Disponivel</option>");

// The year list: rows 22 to 29 of the site's column 4 are the years year - 7 to year.
constexpr int kPrimeiraOrdemAnos = 22;
constexpr int kAnosListados = 8;

// RGF annex menus: template column and annex number.
const std::vector<std::pair<int, QString>> kColunasRgf = {
    {5, QStringLiteral("01")}, {6, QStringLiteral("02")}, {7, QStringLiteral("03")},
    {8, QStringLiteral("04")}, {11, QStringLiteral("07")}};

// RREO annex menus; the columns left out are annexes the municipality does not publish.
const std::vector<std::pair<int, QString>> kColunasRreo = {
    {5, QStringLiteral("01")},  {6, QStringLiteral("02")},  {7, QStringLiteral("03")},  {9, QStringLiteral("05")},
    {10, QStringLiteral("06")}, {11, QStringLiteral("07")}, {13, QStringLiteral("09")}, {14, QStringLiteral("10")},
    {15, QStringLiteral("11")}, {17, QStringLiteral("13")}, {18, QStringLiteral("14")}, {20, QStringLiteral("16")},
    {21, QStringLiteral("17")}};

}  // namespace

// Encodes a page to agree with the charset its own text declares, so a browser reads the accents
// correctly. With no declaration, or one outside the single-byte list, the bytes are UTF-8.
QByteArray BytesDaPagina(const QString &texto)
{
    static const QRegularExpression declarado(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString charset = declarado.match(texto).captured(1).toLower();
    static const QStringList umByte = {QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"),
                                       QStringLiteral("iso_8859-1"), QStringLiteral("latin1"),
                                       QStringLiteral("windows-1252"), QStringLiteral("cp1252")};
    if (!umByte.contains(charset)) return texto.toUtf8();
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair is taken as one character, or it would become two meaningless
        // references. A character that Windows-1252 lacks is written as a numeric reference:
        // U+03A9 becomes "&#937;".
        const qsizetype tamanho = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString caractere = texto.mid(i, tamanho);
        if (isWin1252(caractere)) bytes += toWin1252(caractere);
        else bytes += "&#" + QByteArray::number(caractere.toUcs4().value(0)) + ';';
        i += tamanho - 1;
    }
    return bytes;
}

PaginasTransparencia::PaginasTransparencia(Config config) : m_config(std::move(config)) {}

QString PaginasTransparencia::PastaPaginas() const
{
    return ComBarra(m_config.pastaPublica) + QStringLiteral("PAGINA/");
}

QString PaginasTransparencia::PastaAno() const { return PastaPaginas() + m_config.ano + u'/'; }

QString PaginasTransparencia::Indice() const { return PastaPaginas() + QStringLiteral("STN_INDEX.htm"); }

// Picks the template files by exercise. The values are placed by position, so their order must
// follow the fields of Modelos. A year text that is not a number reaches here as 0 and takes the
// first set.
PaginasTransparencia::Modelos PaginasTransparencia::ModelosDoAno(int ano)
{
    if (ano <= 2009)
        return {QStringLiteral("575.XML"), QStringLiteral("STN575.XML"), QStringLiteral("574.XML"),
                QStringLiteral("575.XML"), QStringLiteral("574.XML"),    QStringLiteral("575.XML")};
    // Years without a set of their own: 2010 takes the 2011 set, 2013 on the 2012 one
    // (the reports follow the ordinance of 2011 from then on).
    if (ano <= 2011)
        return {QStringLiteral("462RGF.XML"), QStringLiteral("STN462.XML"), QStringLiteral("462RGF.XML"),
                QStringLiteral("462RREO.XML"), QStringLiteral("462RGF.XML"), QStringLiteral("462RREO.XML")};
    return {QStringLiteral("407RGF.XML"),  QStringLiteral("STN407.XML"), QStringLiteral("407RGF.XML"),
            QStringLiteral("407RREO.XML"), QStringLiteral("462RGF.XML"), QStringLiteral("462RREO.XML")};
}

const QStringList &PaginasTransparencia::Figuras()
{
    static const QStringList figuras = {
        QStringLiteral("Banner440.JPG"), QStringLiteral("Banner441.JPG"), QStringLiteral("BannerSTN.jpg"),
        QStringLiteral("img_topo1.jpg"), QStringLiteral("Banner575.JPG"), QStringLiteral("Banner574.JPG"),
        QStringLiteral("Banner462.JPG"), QStringLiteral("Banner407.JPG")};
    return figuras;
}

bool PaginasTransparencia::Gera()
{
    const Modelos modelos = ModelosDoAno(m_config.ano.toInt());
    // One template stands for the whole set: if it is absent the user is told to update before a
    // folder or page is touched.
    if (!QFile::exists(ArquivoNaPasta(m_config.pastaTabdef, modelos.testadoPrimeiro))) {
        MensagemDlg(QStringLiteral("Faça uma Atualização dos \"Arquivos Auxiliares TABDEF\", Antes de Continuar..."),
                    TipoDialogo::Aviso, BotaoOk);
        return false;
    }
    // The year folder is made before the year list, so the exercise is listed from the
    // first press, before any annex has saved a PDF in it.
    if (!criaPasta(PastaPaginas()) || !criaPasta(PastaAno()) || !copiaFiguras()) return false;

    const Modelo site = carrega(modelos.site);
    if (!avisaModelo(site, QStringLiteral(" Atenção: Atualize o TABDEF na Pagina "))) return false;
    // Columns 1 to 3 are fixed pages, written only when missing, so changes made to them on the
    // site survive later runs. The column name becomes the file name.
    for (int c = 1; c <= 3 && c <= site.colunas.size(); ++c)
        if (!escreveSeFaltar(PastaPaginas() + site.colunas[c - 1] + QStringLiteral(".htm"), linhasNaoVazias(site, c)))
            return false;

    // The year list shows only the years whose folder is there.
    const int ano = m_config.ano.toInt();
    // Index 0 is the oldest year. For 2024 the entries are 2017 to 2024, and the last one is true
    // because its folder was made above.
    bool existe[kAnosListados];
    for (int i = 0; i < kAnosListados; ++i)
        existe[i] = QFileInfo(PastaPaginas() + QString::number(ano - (kAnosListados - 1) + i)).isDir();
    if (site.colunas.size() >= 4) {
        const QStringList anos = linhasRepetindo(site, 4, [&](int ordem, QString &linha) {
            // For 2024, row 22 gives index 0, the year 2017. Clearing the line leaves an empty
            // line in the page, and the blank carries on through following rows whose cell is
            // empty.
            const int i = ordem - kPrimeiraOrdemAnos;
            if (i >= 0 && i < kAnosListados && !existe[i]) linha.clear();
        });
        if (!escreve(PastaPaginas() + site.colunas[3] + QStringLiteral(".htm"), anos)) return false;
    }
    // One page per listed year, its two entries leading to that year's menus.
    if (site.colunas.size() >= 5) {
        // Written for the eight years whether or not their folder exists; the year list is what
        // hides the absent ones. The files are named by year, so the name of column 5 is not used.
        for (int i = 0; i < kAnosListados; ++i) {
            const QString b = QString::number(ano - (kAnosListados - 1) + i);
            const QStringList linhas = linhasRepetindo(site, 5, [&](int ordem, QString &linha) {
                // Rows 8 and 10 are the template's two links and are replaced whole. For 2024 the
                // first one leads to "2024/RGF_MENUP.htm", relative to the site folder.
                if (ordem == 8)
                    linha = QStringLiteral("<p><a href=\"") + b +
                            QStringLiteral("/RGF_MENUP.htm\" title=\"Portaria STN\" target=\"_top\">Portaria STN");
                else if (ordem == 10)
                    linha = QStringLiteral("<p><a href=\"") + b +
                            QStringLiteral("/RREO_MENUP.htm\" title=\"Portaria STN\" target=\"_top\">Portaria STN");
            });
            if (!escreve(PastaPaginas() + QStringLiteral("STN_") + b + QStringLiteral(".htm"), linhas)) return false;
        }
    }

    // The year's own pages.
    const std::pair<QString, QString> paginasAno[] = {
        {modelos.rgf, QStringLiteral(" Atenção: Atualize o TABDEF na Pagina ")},
        {modelos.rreo, QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da ")}};
    // The two templates differ just in file and in the wording of the message. Columns 1 to 4 are
    // the year's fixed pages; the columns from 5 on are left to the annex routines called last.
    for (const auto &[arquivo, mensagem] : paginasAno) {
        const Modelo modelo = carrega(arquivo);
        if (!avisaModelo(modelo, mensagem)) return false;
        for (int c = 1; c <= 4 && c <= modelo.colunas.size(); ++c)
            if (!escreveSeFaltar(PastaAno() + modelo.colunas[c - 1] + QStringLiteral(".htm"),
                                 linhasNaoVazias(modelo, c)))
                return false;
    }
    // The RREO menus are attempted only after the RGF ones succeed, so a failure shows a single
    // message.
    return Anexos_440() && Anexos_441();
}

// Loads its template and makes the year folder itself, so it does not depend on Gera having run
// before. Existing menus are overwritten, which is how a newly saved PDF comes to be listed.
bool PaginasTransparencia::Anexos_440()
{
    const Modelo modelo = carrega(ModelosDoAno(m_config.ano.toInt()).menuRgf);
    if (!avisaModelo(modelo, QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da "))) return false;
    if (!criaPasta(PastaAno())) return false;
    // Template rows and the period part of the PDF name. Column 5 at row 21 looks for
    // "STN_RGF_ANX01_1QUAD.PDF".
    const std::pair<int, QString> periodos[] = {{21, QStringLiteral("1QUAD")}, {22, QStringLiteral("2QUAD")},
                                                {23, QStringLiteral("3QUAD")}, {31, QStringLiteral("1SEM")},
                                                {32, QStringLiteral("7SEM")}};
    for (const auto &[coluna, anexo] : kColunasRgf) {
        std::vector<Substituicao> trocas;
        // Rows 21 and 31 open the two groups of periods. A missing PDF there gives the "Não
        // Disponivel" entry; on the other rows it leaves a blank line, so the notice is not
        // repeated for each period.
        for (const auto &[ordem, periodo] : periodos)
            trocas.push_back({ordem, QStringLiteral("STN_RGF_ANX") + anexo + u'_' + periodo + QStringLiteral(".PDF"),
                              ordem == 21 || ordem == 31 ? kNaoDisponivelRgf : QString()});
        if (!escreveMenu(modelo, coluna, trocas)) return false;
    }
    return true;
}

// Works as the RGF routine does, with its own template and six periods in a single group.
bool PaginasTransparencia::Anexos_441()
{
    const Modelo modelo = carrega(ModelosDoAno(m_config.ano.toInt()).menuRreo);
    if (!avisaModelo(modelo, QStringLiteral(" Atenção: Atualize o TABDEF na Pagina da "))) return false;
    if (!criaPasta(PastaAno())) return false;
    for (const auto &[coluna, anexo] : kColunasRreo) {
        std::vector<Substituicao> trocas;
        // Periods 1 to 6 sit on rows 21 to 26. The period digit follows the annex number with no
        // separator: annex 01, period 3 is row 23 and "STN_RREO_ANX013.PDF". Only the first period
        // carries the notice when its PDF is missing.
        for (int bimestre = 1; bimestre <= 6; ++bimestre)
            trocas.push_back({20 + bimestre,
                              QStringLiteral("STN_RREO_ANX") + anexo + QString::number(bimestre) + QStringLiteral(".PDF"),
                              bimestre == 1 ? kNaoDisponivelRreo : QString()});
        if (!escreveMenu(modelo, coluna, trocas)) return false;
    }
    return true;
}

bool PaginasTransparencia::escreveMenu(const Modelo &modelo, int coluna, const std::vector<Substituicao> &substituicoes)
{
    if (coluna > modelo.colunas.size()) return true;  // a template without that annex gives no page
    const QStringList linhas = linhasRepetindo(modelo, coluna, [&](int ordem, QString &linha) {
        // The template line stays as it is when the PDF exists. Rows without a substitution pass
        // through, repeating the line above when their cell is empty.
        for (const Substituicao &s : substituicoes)
            if (s.ordem == ordem && !QFile::exists(ArquivoNaPasta(PastaAno(), s.pdf))) linha = s.seFaltar;
    });
    return escreve(PastaAno() + modelo.colunas[coluna - 1] + QStringLiteral(".htm"), linhas);
}

// Has three outcomes: loaded, missing (both flags false, no message here) and damaged (message
// already shown). Callers pass the result to avisaModelo before using its columns.
PaginasTransparencia::Modelo PaginasTransparencia::carrega(const QString &arquivo) const
{
    Modelo modelo;
    const QString caminho = ArquivoNaPasta(m_config.pastaTabdef, arquivo);
    if (!QFile::exists(caminho)) return modelo;
    try {
        ClientDataSet cds;
        cds.LoadFromFile(caminho);
        // Checked before sorting by it; the throw is caught below and reported as an unreadable
        // template.
        if (!cds.FindField(QStringLiteral("ORDEM")))
            throw ErroAplicacao(QStringLiteral("falta a coluna ORDEM."));
        cds.SetIndexFieldNames(QStringLiteral("ORDEM"));
        // Field 0 is skipped as the place of ORDEM, so template column n is field n and sits at
        // index n - 1 of `colunas` and of each row.
        for (int c = 1; c < cds.FieldCount(); ++c) modelo.colunas << cds.Fields(c).FieldName();
        for (cds.First(); !cds.Eof(); cds.Next()) {
            modelo.ordens.push_back(cds.FieldByName(QStringLiteral("ORDEM")).AsInteger());
            QStringList valores;
            for (int c = 1; c < cds.FieldCount(); ++c) valores << cds.Fields(c).AsString();
            modelo.linhas.push_back(valores);
        }
    } catch (const ErroAplicacao &e) {
        // A damaged template is told as such, not as a missing one; the run stops there.
        MensagemDlg(QStringLiteral("Não foi possível ler o modelo de páginas ") + QDir::toNativeSeparators(caminho) +
                        QStringLiteral(":\n") + e.mensagem(),
                    TipoDialogo::Erro, BotaoOk);
        // Drops rows read before the failure, so a half-read template cannot produce a page.
        modelo = {};
        modelo.danificado = true;
        return modelo;
    }
    modelo.carregado = true;
    return modelo;
}

// Silent for a damaged template, because carrega has already told the user about it.
bool PaginasTransparencia::avisaModelo(const Modelo &modelo, const QString &mensagem) const
{
    if (modelo.carregado) return true;
    if (!modelo.danificado) MensagemDlg(mensagem + m_config.site, TipoDialogo::Informacao, BotaoOk);
    return false;
}

// An empty cell repeats the line above, so a column holding "A", "", "B" gives A, A, B. `troca`
// receives the carried line by reference after the cell is applied: what it writes goes into the
// page and also into following rows with empty cells, until a filled cell replaces it.
template <typename Troca>
QStringList PaginasTransparencia::linhasRepetindo(const Modelo &modelo, int coluna, Troca troca)
{
    QStringList linhas;
    QString linha;
    for (std::size_t r = 0; r < modelo.linhas.size(); ++r) {
        const QString &valor = modelo.linhas[r][coluna - 1];
        if (!valor.isEmpty()) linha = valor;
        troca(modelo.ordens[r], linha);
        linhas << linha;
    }
    return linhas;
}

// For the fixed pages: blank cells are dropped instead of repeated. Trimming serves the test
// alone; a kept line retains its indentation.
QStringList PaginasTransparencia::linhasNaoVazias(const Modelo &modelo, int coluna)
{
    QStringList linhas;
    for (const QStringList &valores : modelo.linhas)
        if (!valores[coluna - 1].trimmed().isEmpty()) linhas << valores[coluna - 1];
    return linhas;
}

bool PaginasTransparencia::escreveSeFaltar(const QString &arquivo, const QStringList &linhas)
{
    return QFile::exists(arquivo) || escreve(arquivo, linhas);
}

// Lines are joined before encoding because the charset declaration may be on one of them and
// governs the whole page. The last line is ended too.
bool PaginasTransparencia::escreve(const QString &arquivo, const QStringList &linhas)
{
    return grava(arquivo, BytesDaPagina(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The helper returns an error text, empty on success. The message is shown here, so callers just
// pass the false on.
bool PaginasTransparencia::grava(const QString &arquivo, const QByteArray &conteudo)
{
    const QString erro = GravaArquivoAtomico(arquivo, conteudo);
    if (erro.isEmpty()) return true;
    MensagemDlg(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo) +
                    QStringLiteral(": ") + erro,
                TipoDialogo::Erro, BotaoOk);
    return false;
}

bool PaginasTransparencia::criaPasta(const QString &pasta)
{
    // Makes missing parent folders as well, and succeeds when the folder is already there.
    if (QDir().mkpath(pasta)) return true;
    MensagemDlg(QStringLiteral("Não é possível criar o diretório: ") + QDir::toNativeSeparators(pasta),
                TipoDialogo::Erro, BotaoOk);
    return false;
}

bool PaginasTransparencia::copiaFiguras()
{
    for (const QString &figura : Figuras()) {
        const QString destino = ArquivoNaPasta(PastaPaginas(), figura);
        const QString origem = ArquivoNaPasta(m_config.pastaTabdef, figura);
        // A picture already on the site is kept, and one absent from the template folder is
        // skipped without a message. A failed write, unlike a failed read, stops the run.
        if (QFile::exists(destino) || !QFile::exists(origem)) continue;
        QFile fonte(origem);
        if (!fonte.open(QIODevice::ReadOnly)) continue;  // a picture that cannot be read is left out
        if (!grava(destino, fonte.readAll())) return false;
    }
    return true;
}

}  // namespace q582
