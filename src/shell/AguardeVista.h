#pragma once
// The wait windows shown during long computations. Neither is ever modal: the code that
// creates one shows it, does its work (stepping the gauge), and frees it at the end.
//
//   TfrmAguardeVista aguarde(this);
//   aguarde.setCaption(QStringLiteral("Aguarde... Gerando XML"));
//   aguarde.progresso().setMaximo(20);
//   aguarde.exibe();
//   builder.GeraQuadro(cds, aguarde.progresso());

#include "platform/Progresso.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

namespace q582 {

// The wait window: a caption, a small message line and a thin progress bar, borderless
// and centred on the screen. The bar is hidden while the gauge's maximum is 1 (the
// window's own default: "no steps to show").
class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget *pai = nullptr);
    ~TfrmAguardeVista() override;

    // The caption text; a "\r" (or "\r\n") starts a new line.
    void setCaption(const QString &texto);
    // The gauge PROGRESS as the builders see it; its text goes to the message line Lmens1.
    Progresso &progresso();

    // Shows the window (not modal) and paints it at once.
    void exibe();

    QLabel *Img;         // background picture
    QLabel *Image1;      // icon
    QLabel *lblCaption;  // the caption
    QLabel *Lmens1;      // the message line
    QProgressBar *PROGRESS;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    class Barra;
    void FormShow();

    std::unique_ptr<Barra> m_progresso;
};

// A small "please wait" box that stays on top of the other windows: titled
// "Aguarde por favor!", one line "Calculando... ". Shown and painted before it is
// returned; the caller frees it when the work is done.
std::unique_ptr<QDialog> MostraAguarde(QWidget *pai = nullptr);

}  // namespace q582
