#pragma once
// The module's browser over the transparency site ("Paginas"): an address box with the
// list of the site's index and menu pages visited, back and forward, home, exit and a
// status panel, over a web engine view that shows the pages' frames, select menus and
// the PDFs the menus link. Every navigation of the pages goes through the rules of
// NavegacaoWeb (shell/NavegacaoWeb.h), which tests drive without this window.
//
//   TForm1 *f = new TForm1(RetornaCaminho("AP"));  // shown as a maximised MDI child
//
// The engine's sandbox cannot run as root (a CI machine, a container): it is turned off
// then, for the pages are the module's own local files.

#include "shell/NavegacaoWeb.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace q582 {

// The page of the view: it hands the navigations the pages start (links, select menus,
// scripts) to the rules instead of following them, and lets through the ones the rules
// ask for (loads, back, forward, reloads).
class PaginaWeb : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PaginaWeb(QObject *pai = nullptr);

    // Set by the window: the rules' answer for a link followed inside a frame.
    std::function<bool(const QUrl &)> noQuadro;

signals:
    // A navigation of the whole page asked for by the page itself (queued: the rules load
    // it after the engine has dropped the request).
    void pedido(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool quadroPrincipal) override;
};

// The page view: a web engine view.
class NavegadorWeb : public QWebEngineView, public VistaNavegador {
    Q_OBJECT
public:
    explicit NavegadorWeb(QWidget *pai = nullptr);
    void Mostra(const QUrl &url) override;
    void AbreExterno(const QUrl &url) override;
    QUrl Anterior() const override;
    QUrl Posterior() const override;
    void Volta() override;
    void Avanca() override;

    PaginaWeb *Pagina() const { return m_pagina; }

private:
    PaginaWeb *m_pagina;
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
    NavegadorWeb *WebBrowser1 = nullptr;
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
