/*
 * Builds the two wait windows, a frameless one with a caption and a gauge, and a small dialog.
 * Both are repainted right after show(), because the caller goes on computing without returning to
 * the event loop. In the first, the nested gauge calls back into FormShow, which keeps the bar
 * hidden while there are no steps to count.
 */
#include "shell/AguardeVista.h"

#include "shell/DMImg.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace q582 {
namespace {

void centraNaTela(QWidget &janela)
{
    QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    // The frame's rectangle, title bar included, is what gets centred.
    QRect r = janela.frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    janela.move(r.topLeft());
}

QString comQuebras(QString texto)
{
    // The pair goes first: otherwise its "\r" would become a second line break.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

}  // namespace

// The gauge also decides whether the bar is shown, whenever its maximum changes: a
// builder that sets its maximum after the window is up gets its bar.
class TfrmAguardeVista::Barra : public ProgressoBarra {
public:
    // The maximum of 1 stands for no steps, so the bar starts hidden.
    Barra(TfrmAguardeVista &janela) : ProgressoBarra(janela.PROGRESS, janela.Lmens1, 1), m_janela(janela) {}

protected:
    void mostra() override
    {
        // Visibility is settled before the base class updates the bar.
        m_janela.FormShow();
        ProgressoBarra::mostra();
    }

private:
    TfrmAguardeVista &m_janela;
};

TfrmAguardeVista::TfrmAguardeVista(QWidget *pai) : QWidget(pai, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(386, 93);
    setWindowOpacity(220.0 / 255.0);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(rect());
    Img->setAutoFillBackground(true);
    Img->setStyleSheet(QStringLiteral("background-color: rgb(40, 56, 72); border: 1px solid rgb(20, 28, 36);"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(12, 22, 32, 32);
    Image1->setPixmap(TDMImg::Icone(TDMImg::Imagem::Informacao).pixmap(32, 32));

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(52, 6, 322, 62);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setWordWrap(true);
    QFont negrito = lblCaption->font();
    negrito.setBold(true);
    negrito.setPixelSize(19);
    lblCaption->setFont(negrito);
    lblCaption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    setCaption(QStringLiteral("Aguarde... \rCalculando Relatório"));

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setGeometry(74, 70, 283, 3);
    PROGRESS->setTextVisible(false);
    PROGRESS->setStyleSheet(QStringLiteral("QProgressBar { background-color: rgb(64, 128, 128); border: none; }"
                                           "QProgressBar::chunk { background-color: rgb(128, 255, 0); }"));

    Lmens1 = new QLabel(this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(52, 75, 322, 16);
    QFont pequena = Lmens1->font();
    pequena.setPixelSize(10);
    Lmens1->setFont(pequena);
    Lmens1->setAlignment(Qt::AlignCenter);
    Lmens1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Built only now, since the gauge takes PROGRESS and Lmens1 in its constructor.
    m_progresso = std::make_unique<Barra>(*this);
    FormShow();
}

// Defined here because the unique_ptr needs the complete Barra to delete it.
TfrmAguardeVista::~TfrmAguardeVista() = default;

void TfrmAguardeVista::setCaption(const QString &texto) { lblCaption->setText(comQuebras(texto)); }

Progresso &TfrmAguardeVista::progresso() { return *m_progresso; }

void TfrmAguardeVista::exibe()
{
    show();
    repaint();
}

void TfrmAguardeVista::showEvent(QShowEvent *evento)
{
    // Done at each show event, so a window shown again is re-centred and its bar matches the
    // current maximum.
    FormShow();
    centraNaTela(*this);
    QWidget::showEvent(evento);
}

void TfrmAguardeVista::FormShow()
{
    // m_progresso is null until the constructor has built it. A maximum of 20 shows the bar, 1
    // hides it.
    if (m_progresso) PROGRESS->setVisible(m_progresso->maximo() != 1);
}

std::unique_ptr<QDialog> MostraAguarde(QWidget *pai)
{
    // CustomizeWindowHint turns off the default title bar buttons, leaving a title without a close
    // button.
    auto janela = std::make_unique<QDialog>(
        pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    janela->setWindowTitle(QStringLiteral("Aguarde por favor!"));
    janela->setFixedSize(300, 80);
    auto *rotulo = new QLabel(QStringLiteral("Calculando... "), janela.get());
    QFont fonte = rotulo->font();
    fonte.setPointSize(14);
    rotulo->setFont(fonte);
    rotulo->move(90, 10);
    rotulo->adjustSize();
    centraNaTela(*janela);
    janela->show();
    janela->repaint();
    // The box also has `pai` as its parent, so the caller must free it before `pai` is destroyed,
    // or it would be deleted twice.
    return janela;
}

}  // namespace q582
