#pragma once
// The dialog of the yearly RGF annexes (V and VI) over their ProtocoloRGFAnual: no period
// box (the delivery note in its place), the note `Memo1`, and the consolidation panel
// `pnlConsolidado` with "Consolidado" and "Entidade"; "&Imprimir" waits for the choice
// while the panel shows.

#include "shell/JanelaAnexo.h"

class QFrame;
class QPlainTextEdit;

namespace q582 {

class ProtocoloRGFAnual;

class JanelaRGFAnual : public JanelaAnexo {
    Q_OBJECT
public:
    JanelaRGFAnual(Tdm &dm, ProtocoloRGFAnual &anexo, const QString &legenda, const QString &topicoAjuda,
                   const QStringList &rotulosRG, QWidget *pai = nullptr);
    ~JanelaRGFAnual() override;

    QPlainTextEdit *Memo1 = nullptr;
    QFrame *pnlConsolidado = nullptr;
    QPushButton *btnConsolidado = nullptr;
    QPushButton *btnPoder = nullptr;

protected:
    void mostraProprio() override;

private:
    ProtocoloRGFAnual &m_anexo;
};

}  // namespace q582
