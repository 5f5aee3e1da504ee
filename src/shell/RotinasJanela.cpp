#include "shell/RotinasJanela.h"

#include "platform/Dialogo.h"
#include "shell/Ajuda.h"
#include "shell/Caminhos.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <array>

namespace q582 {
namespace {

AbridorAjuda &abridorInstalado()
{
    static AbridorAjuda abridor;
    return abridor;
}

// --- DesabilitaCampos / HabilitaCampos ---------------------------------------------

const std::array<QString, 4> BotoesCadastro{QStringLiteral("BtnIncluir"), QStringLiteral("BtnAlterar"),
                                            QStringLiteral("BtnExcluir"), QStringLiteral("BtnPesquisar")};

bool chamado(const QWidget *w, const QString &nome)
{
    return w->objectName().compare(nome, Qt::CaseInsensitive) == 0;
}

bool botaoCadastro(const QWidget *w)
{
    for (const QString &nome : BotoesCadastro)
        if (chamado(w, nome)) return true;
    return false;
}

// Goes over the controls of `raiz`, depth first, without entering `exceto`, other
// windows, MDI children, or the inner parts of compound controls (a combo box's or a
// date edit's own line edit, a tab bar's scroll buttons, a grid's editors, Qt's
// "qt_" helpers). `visita` returns true for a control it handled, whose children are
// then left alone.
template <typename Visita>
void percorre(QWidget &raiz, const QWidget *exceto, Visita &&visita)
{
    for (QObject *filho : raiz.children()) {
        auto *w = qobject_cast<QWidget *>(filho);
        if (!w || w == exceto || w->isWindow() || qobject_cast<QMdiSubWindow *>(w)) continue;
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (visita(w)) continue;
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTabBar *>(w) ||
            qobject_cast<QScrollBar *>(w) || qobject_cast<QMenuBar *>(w))
            continue;
        percorre(*w, exceto, visita);
    }
}

void pinta(QWidget &w, QPalette::ColorRole origem)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, QApplication::palette(&w).color(origem));
    w.setPalette(p);
}

bool vinculado(const QWidget &w) { return w.property(PropriedadeCampo).isValid(); }

// One control in the editing (edicao = true: DesabilitaCampos) or choosing state.
bool ajustaControle(QWidget *w, bool edicao)
{
    const bool edita = qobject_cast<QLineEdit *>(w) != nullptr;
    const bool memo = qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
    if (edita || memo || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
        w->setEnabled(!edicao);
        pinta(*w, edicao ? QPalette::Button : QPalette::Base);
        if ((edita || memo) && !vinculado(*w)) {
            if (auto *e = qobject_cast<QLineEdit *>(w)) e->clear();
            if (auto *m = qobject_cast<QTextEdit *>(w)) m->clear();
            if (auto *m = qobject_cast<QPlainTextEdit *>(w)) m->clear();
        }
        return true;
    }
    if (qobject_cast<QCheckBox *>(w)) {
        w->setEnabled(!edicao);
        return true;
    }
    if (qobject_cast<QToolButton *>(w)) {
        w->setEnabled(botaoCadastro(w) ? !edicao : edicao);
        return true;
    }
    if (qobject_cast<QPushButton *>(w)) {
        const bool confirma = chamado(w, QStringLiteral("btnok")) || chamado(w, QStringLiteral("btncancel"));
        w->setEnabled(confirma ? edicao : !edicao);
        return true;
    }
    return false;
}

void ajustaAcoes(const QList<QAction *> &acoes, bool habilita)
{
    for (QAction *a : acoes) {
        if (a->isSeparator()) continue;
        a->setEnabled(habilita);
        if (QMenu *m = a->menu()) ajustaAcoes(m->actions(), habilita);
    }
}

// The window placed directly inside another one: that host's menus, tool buttons and
// group bar, so that nothing else is started while a store is open.
void ajustaHospedeiro(QWidget &janela, bool habilita)
{
    if (janela.isWindow()) return;
    for (QWidget *p = janela.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p)) return;
    QWidget *hospedeiro = janela.window();

    for (QMenuBar *barra : hospedeiro->findChildren<QMenuBar *>())
        if (!janela.isAncestorOf(barra)) ajustaAcoes(barra->actions(), habilita);
    percorre(*hospedeiro, &janela, [habilita](QWidget *w) {
        if (!qobject_cast<QToolButton *>(w)) return false;
        w->setEnabled(habilita);
        return true;
    });
    if (auto *barra = hospedeiro->findChild<QWidget *>(QStringLiteral("Barra")))
        if (!janela.isAncestorOf(barra)) barra->setEnabled(habilita);
}

void ajustaJanela(QWidget &janela, bool edicao)
{
    percorre(janela, nullptr, [edicao](QWidget *w) { return ajustaControle(w, edicao); });
    ajustaHospedeiro(janela, !edicao);
}

}  // namespace

void defineAbridorAjuda(AbridorAjuda abridor) { abridorInstalado() = std::move(abridor); }

void ChamaAjuda(const QString &topico)
{
    try {
        // The installation's own help file first; the one shipped beside the program
        // when the installation has none (a program folder kept apart, as in the demo).
        QString arquivo = ArquivoNaPasta(pastaPrograma(), NomeArquivoAjuda());
        if (!QFileInfo(arquivo).isFile()) {
            const QString aoLado =
                ArquivoNaPasta(QCoreApplication::applicationDirPath() + QLatin1Char('/'), NomeArquivoAjuda());
            if (QFileInfo(aoLado).isFile()) arquivo = aoLado;
        }
        if (!QFileInfo(arquivo).isFile()) {
            MensagemDlg(QStringLiteral("Arquivo de Ajuda S.T.N - Q582: \r") + pastaPrograma() + NomeArquivoAjuda() +
                            QStringLiteral("\r\rNão foi Encontrado, uma Atualização do Item "
                                           "\"Arquivo de Ajuda do QORA 8.0\"."),
                        TipoDialogo::Aviso, BotaoOk, QStringLiteral("Arquivo de Ajuda"));
            return;
        }
        const AbridorAjuda &abridor = abridorInstalado();
        if (!(abridor ? abridor(arquivo, topico) : AbreAjuda(arquivo, topico)))
            MensagemDlg(QStringLiteral("O Arquivo de Ajuda S.T.N - Q582 não pôde ser aberto:\r") +
                            QDir::toNativeSeparators(arquivo) +
                            QStringLiteral("\r\rO arquivo está danificado ou incompleto. Instale-o novamente."),
                        TipoDialogo::Aviso, BotaoOk, QStringLiteral("Arquivo de Ajuda"));
    } catch (...) {
        // Help is never worth ending what the user was doing.
    }
}

QString VersaoSistema() { return QStringLiteral(Q582_VERSAO); }

void DesabilitaCampos(QWidget &janela) { ajustaJanela(janela, true); }

void HabilitaCampos(QWidget &janela) { ajustaJanela(janela, false); }

}  // namespace q582
