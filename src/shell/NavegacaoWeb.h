#pragma once
// The rules of the module's browser over the transparency site ("Paginas", the window
// TForm1 in web/WebStn.h): the address box with the list of the site's index and menu
// pages visited, back and forward with their end messages, home and the status panel.
// The site's pages and the PDFs its menus link are shown in the page view; anything else
// (another kind of file, a mail address) is handed to the system.
//
// NavegacaoWeb talks to the page view through VistaNavegador, so tests drive it with a
// stand-in view and need no web engine.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace q582 {

// What the rules need of the page view.
class VistaNavegador {
public:
    virtual ~VistaNavegador() = default;
    virtual void Mostra(const QUrl &url) = 0;         // a page of the site or a PDF
    virtual void AbreExterno(const QUrl &url) = 0;    // anything else
    // The page back / forward would show; empty when there is none.
    virtual QUrl Anterior() const = 0;
    virtual QUrl Posterior() const = 0;
    virtual void Volta() = 0;
    virtual void Avanca() = 0;
};

class NavegacaoWeb {
public:
    // `pastaPublica`: the publication pages root (AP); the site is its "PAGINA/".
    NavegacaoWeb(VistaNavegador &vista, const QString &pastaPublica);

    QString Inicio() const;  // the site's index

    // Home (on show and by btnPrincipal): the address box takes the index, and it is shown.
    void Principal();
    // Goes to an address typed or picked in the address box, or to a link's target.
    void VaiPara(const QString &endereco);
    void VaiPara(const QUrl &url);
    // A link followed inside one of a page's frames: recorded as any navigation; true when
    // the frame shows it, false when it was handed to the system instead.
    bool NoQuadro(const QUrl &url);
    // btnVolta / btnAvanca: "Fim das páginas anteriores" / "Fim das páginas posteriores"
    // when there is nothing to go to.
    void Volta();
    void Avanca();

    // The address box: its text, its list and the selected entry; status panel 0.
    QString endereco;
    QStringList lista;
    int selecionado = -1;
    QString status;

private:
    // Before every navigation: the index and the year menus are recorded in the list
    // (selected when already there) and shown in the status panel; nothing else is.
    void antesDeNavegar(const QUrl &url);
    bool registravel(const QUrl &url) const;
    static bool mostravel(const QUrl &url);

    VistaNavegador &m_vista;
    QString m_pastaPaginas;
};

}  // namespace q582
