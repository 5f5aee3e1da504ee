#pragma once
// The static transparency site that "Paginas" writes in the publication pages folder
// ("PAGINA/" under the folder of kind AP) before the browser shows it. Page texts come
// from templates in the table-definition folder (TD): data packets with the integer
// column ORDEM and one text column per page, the page's lines being that column's values
// in ORDEM order (columns counted from 0, ORDEM being column 0). The annex menus link the
// PDFs the annex windows save in the year folder ("PAGINA/<year>/") and mark a period
// whose PDF is missing as not available.
//
// Pages that carry no live information (the site's columns 1 to 3, the year's columns 1
// to 4) are written only when missing; the year list, the year pages and the annex menus
// follow the year folders and the PDFs and are rewritten at every run. Each page is saved
// whole (temporary file, then rename), in the charset its own text declares
// (BytesDaPagina).
//
// Template sets by exercise year (site template, RGF and RREO templates of the year
// pages; the file tested first):
//   up to 2009    "STN575.XML", "574.XML", "575.XML"          ("575.XML")
//   2010, 2011    "STN462.XML", "462RGF.XML", "462RREO.XML"   ("462RGF.XML")
//   2012 onwards  "STN407.XML", "407RGF.XML", "407RREO.XML"   ("407RGF.XML")
// The annex menus come from "462RGF.XML" and "462RREO.XML" from 2010 on, from "574.XML"
// and "575.XML" before.
//
//   PaginasTransparencia paginas({ano, RetornaCaminho("TD"), RetornaCaminho("AP"), site});
//   if (paginas.Gera()) ...open the browser on paginas.Indice()
//
// Messages go through the dialog service; Gera() returns false when it stopped (missing
// or damaged template, folder or page that cannot be written), and nothing after that
// step is written.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

// A page's text as the bytes of the charset it declares (<meta charset="..."> or
// content="text/html; charset=..."): a page declaring ISO-8859-1 or Windows-1252, as the
// suite's templates may, one byte a character (Windows-1252, which browsers read for
// both names), any character that set lacks as a numeric reference (&#8364;); UTF-8 when
// it declares none or another.
QByteArray BytesDaPagina(const QString &texto);

class PaginasTransparencia {
public:
    struct Config {
        QString ano;           // exercise year, four digits
        QString pastaTabdef;   // the table-definition folder (TD)
        QString pastaPublica;  // the publication pages root (AP); the site goes in "PAGINA/"
        QString site;          // the maker's download site, named by the TABDEF messages
    };

    explicit PaginasTransparencia(Config config);

    // Writes the whole site: pictures, site pages, year list, year pages, annex menus.
    bool Gera();
    // The RGF and the RREO annex menus of the year.
    bool Anexos_440();
    bool Anexos_441();

    // The folder of the site ("…/PAGINA/"), the year folder and the site's index page.
    QString PastaPaginas() const;
    QString PastaAno() const;
    QString Indice() const;

    // Which template set a year takes (see above).
    struct Modelos {
        QString testadoPrimeiro;
        QString site;
        QString rgf;
        QString rreo;
        QString menuRgf;
        QString menuRreo;
    };
    static Modelos ModelosDoAno(int ano);

    // The pictures copied from the table-definition folder when the site lacks them.
    static const QStringList &Figuras();

private:
    // A template's columns (from column 1 on) with their values in ORDEM order.
    struct Modelo {
        QStringList colunas;             // names, column 1 first
        std::vector<int> ordens;         // ORDEM of each row
        std::vector<QStringList> linhas; // per row, the values of columns 1..n
        bool carregado = false;
        bool danificado = false;         // there, but not a readable template (already told)
    };
    Modelo carrega(const QString &arquivo) const;
    bool avisaModelo(const Modelo &modelo, const QString &mensagem) const;

    // One annex menu column: its PDF name for each replaced ORDEM and the replacement
    // line when that PDF is missing.
    struct Substituicao {
        int ordem;
        QString pdf;
        QString seFaltar;
    };
    bool escreveMenu(const Modelo &modelo, int coluna, const std::vector<Substituicao> &substituicoes);

    // The lines of a column, an empty value repeating the previous line, with rows whose
    // ORDEM has a replacement taking it.
    template <typename Troca>
    static QStringList linhasRepetindo(const Modelo &modelo, int coluna, Troca troca);
    static QStringList linhasNaoVazias(const Modelo &modelo, int coluna);

    bool escreveSeFaltar(const QString &arquivo, const QStringList &linhas);
    bool escreve(const QString &arquivo, const QStringList &linhas);
    bool grava(const QString &arquivo, const QByteArray &conteudo);
    bool criaPasta(const QString &pasta);
    bool copiaFiguras();

    Config m_config;
};

}  // namespace q582
