#pragma once
// The module's help. The help file is a Qt help collection, "help_q582.qhc", with the
// compressed pages "help_q582.qch" it registers beside it; the build makes both from the
// pages in help/. Windows name their page as they always did: "::/" and the page's file
// name ("::/VR384.htm"). The name matches its page without regard to case and may carry
// an anchor ("::/VR384.htm#camara").
//
// ArquivoAjuda reads the collection (tests use it without a window); JanelaAjuda is the
// module's help window: contents and index beside the page; AbreAjuda shows a topic in
// the one help window of the process.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QTabWidget;

namespace q582 {

// The help file's name in the program folder.
QString NomeArquivoAjuda();

class ArquivoAjuda {
public:
    // Opens the collection without ever writing to it (an installation's folder may be
    // read-only).
    explicit ArquivoAjuda(const QString &colecao);
    ~ArquivoAjuda();
    ArquivoAjuda(const ArquivoAjuda &) = delete;
    ArquivoAjuda &operator=(const ArquivoAjuda &) = delete;

    // False when the file is no help collection or the pages it registers are missing.
    bool valido() const { return m_valido; }
    const QString &colecao() const { return m_colecao; }

    // The page of `topico`; empty when the file has no such page. An empty topic (or
    // "::/") is the first page.
    QUrl Pagina(const QString &topico) const;
    QUrl PaginaInicial() const { return m_inicial; }
    // The page's bytes (HTML); empty for an address outside the file.
    QByteArray Conteudo(const QUrl &pagina) const;

    QHelpEngine &Motor() const { return *m_motor; }

private:
    QString m_colecao;
    std::unique_ptr<QHelpEngine> m_motor;
    QHash<QString, QUrl> m_paginas;  // by file name in lower case
    QUrl m_inicial;
    bool m_valido = false;
};

// The page view: reads the pages and their pictures from the help file.
class NavegadorAjuda : public QTextBrowser {
    Q_OBJECT
public:
    NavegadorAjuda(const ArquivoAjuda &arquivo, QWidget *pai);
    QVariant loadResource(int tipo, const QUrl &nome) override;

private:
    const ArquivoAjuda &m_arquivo;
};

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    // Takes a valid help file.
    explicit JanelaAjuda(std::unique_ptr<ArquivoAjuda> arquivo, QWidget *pai = nullptr);
    ~JanelaAjuda() override;

    // Shows the page of `topico`; a topic the file lacks shows a notice that names it,
    // with a link to the first page.
    void MostraTopico(const QString &topico);
    const ArquivoAjuda &Arquivo() const { return *m_arquivo; }

    QTabWidget *Abas = nullptr;  // "Conteúdo" and "Índice"
    NavegadorAjuda *Pagina = nullptr;

private:
    void mostra(const QUrl &pagina);

    std::unique_ptr<ArquivoAjuda> m_arquivo;
};

// Shows `topico` of the help file `arquivo` in the process's help window, raised and
// active; the window is made on first use (again when the file changes). While a modal
// window is open the help window belongs to it, so the user can read the help beside
// it. Returns false, showing nothing, when the file cannot be read as help.
bool AbreAjuda(const QString &arquivo, const QString &topico);

// The help window open now, if any (tests).
JanelaAjuda *JanelaAjudaAberta();

}  // namespace q582
