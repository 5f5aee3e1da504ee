/*
 * Decides where a link or typed address goes and keeps the address box in step. Addresses end in
 * one of the two views of VistaNavegador: page or system. Whatever the route, antesDeNavegar runs
 * before the view moves, so the list, selection and status already describe the target when it is
 * shown.
 */
#include "shell/NavegacaoWeb.h"

#include "platform/Dialogo.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace q582 {

namespace {

// Cleaning makes different spellings of a local path, such as "a/../b" and "b", compare equal in
// the list.
QString caminhoLimpo(const QUrl &url)
{
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : url.toString();
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------

NavegacaoWeb::NavegacaoWeb(VistaNavegador &vista, const QString &pastaPublica)
    : m_vista(vista), m_pastaPaginas(QDir::cleanPath(ComBarra(pastaPublica) + QStringLiteral("PAGINA")))
{
}

QString NavegacaoWeb::Inicio() const { return m_pastaPaginas + QStringLiteral("/STN_INDEX.htm"); }

void NavegacaoWeb::Principal()
{
    endereco = Inicio();
    VaiPara(endereco);
}

// The parameter hides the member of the same name; the box itself changes through antesDeNavegar,
// and only for pages that are recorded.
void NavegacaoWeb::VaiPara(const QString &endereco)
{
    const QString texto = endereco.trimmed();
    if (texto.isEmpty()) return;
    // A path as typed, or an address with a scheme.
    VaiPara(QFileInfo(texto).isAbsolute() ? QUrl::fromLocalFile(texto) : QUrl::fromUserInput(texto));
}

void NavegacaoWeb::VaiPara(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) return;
    antesDeNavegar(url);
    if (mostravel(url))
        m_vista.Mostra(url);
    else
        m_vista.AbreExterno(url);
}

bool NavegacaoWeb::NoQuadro(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) return false;
    antesDeNavegar(url);
    if (mostravel(url)) return true;
    m_vista.AbreExterno(url);
    return false;
}

void NavegacaoWeb::Volta()
{
    const QUrl url = m_vista.Anterior();
    if (url.isEmpty()) {
        MensagemDlg(QStringLiteral("Fim das páginas anteriores"), TipoDialogo::Informacao, BotaoOk,
                    QStringLiteral("HomePage"));
        return;
    }
    // The target is recorded before the view moves, while `url` still names the page about to
    // appear.
    antesDeNavegar(url);
    m_vista.Volta();
}

void NavegacaoWeb::Avanca()
{
    const QUrl url = m_vista.Posterior();
    if (url.isEmpty()) {
        MensagemDlg(QStringLiteral("Fim das páginas posteriores"), TipoDialogo::Informacao, BotaoOk,
                    QStringLiteral("HomePage"));
        return;
    }
    antesDeNavegar(url);
    m_vista.Avanca();
}

void NavegacaoWeb::antesDeNavegar(const QUrl &url)
{
    if (!registravel(url)) return;
    const QString alvo = caminhoLimpo(url);
    // An entry already listed is selected again, not added twice; the comparison here is
    // case-sensitive.
    selecionado = int(lista.indexOf(alvo));
    if (selecionado < 0) {
        lista << alvo;
        selecionado = int(lista.size()) - 1;
    }
    endereco = alvo;
    status = alvo;
}

bool NavegacaoWeb::registravel(const QUrl &url) const
{
    if (!url.isLocalFile()) return false;
    const QString alvo = caminhoLimpo(url);
    if (alvo.compare(Inicio(), Qt::CaseInsensitive) == 0) return true;
    // A year's menus: PAGINA/<year>/RGF_MENUP.htm and PAGINA/<year>/RREO_MENUP.htm.
    static const QRegularExpression menu(QStringLiteral("^/\\d{4}/(RGF|RREO)_MENUP\\.htm$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // What follows the folder must match the pattern whole: "/2024/RGF_MENUP.htm" is recorded, a
    // page one level deeper is not.
    if (!alvo.startsWith(m_pastaPaginas, Qt::CaseInsensitive)) return false;
    return menu.match(alvo.mid(m_pastaPaginas.size())).hasMatch();
}

// Judged by the extension of the path alone, so a query or fragment after it does not matter.
bool NavegacaoWeb::mostravel(const QUrl &url)
{
    // The site's pages and the annexes' PDFs its menus link.
    const QString sufixo = QFileInfo(url.path()).suffix().toLower();
    return sufixo == QLatin1String("htm") || sufixo == QLatin1String("html") || sufixo == QLatin1String("pdf");
}

}  // namespace q582
