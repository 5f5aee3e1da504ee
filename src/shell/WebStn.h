#pragma once
// The module's browser over the transparency site ("Paginas"): an address box with the
// list of the site's index and menu pages visited, back and forward, home, exit and a
// status panel. The pages are static HTML shown by a QTextBrowser; a link to anything
// else (the annexes' PDFs) is handed to the system's viewer.
//
// NavegacaoWeb holds the rules and talks to the page view through VistaNavegador, so
// tests drive it with a stand-in view; TForm1 is the window over it.
//
//   TForm1 *f = new TForm1(RetornaCaminho("AP"));  // shown as a maximised MDI child

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace q582 {

// What the rules need of the page view.
class VistaNavegador {
public:
    virtual ~VistaNavegador() = default;
    virtual void Mostra(const QUrl &url) = 0;         // a page of the site
    virtual void AbreExterno(const QUrl &url) = 0;    // anything else (a PDF)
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
    static bool paginaDoSite(const QUrl &url);

    VistaNavegador &m_vista;
    QString m_pastaPaginas;
};

// The page view: a QTextBrowser whose links go through the rules.
class NavegadorTexto : public QTextBrowser, public VistaNavegador {
    Q_OBJECT
public:
    explicit NavegadorTexto(QWidget *pai = nullptr);
    void Mostra(const QUrl &url) override;
    void AbreExterno(const QUrl &url) override;
    QUrl Anterior() const override;
    QUrl Posterior() const override;
    void Volta() override;
    void Avanca() override;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const QString &pastaPublica, QWidget *pai = nullptr);

    NavegacaoWeb &Navegacao() { return m_navegacao; }

    QComboBox *URLs = nullptr;
    QPushButton *btnVolta = nullptr;
    QPushButton *btnAvanca = nullptr;
    QPushButton *btnPrincipal = nullptr;
    QPushButton *btnSair = nullptr;
    NavegadorTexto *WebBrowser1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Puts the rules' address box and status panel on the controls.
    void atualiza();

    QLabel *m_painel0 = nullptr;
    NavegacaoWeb m_navegacao;
    bool m_mostrado = false;
};

// Registers "Form1" (the browser over the publication pages root of the installation).
void RegistraForm1();

}  // namespace q582
