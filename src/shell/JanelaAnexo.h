#pragma once
// The dialog every annex report window shows: the period box `combomes`, the unit
// `grunid` ("R$1" / "R$1000"), the year-end option `chValor`, the audit-court export
// mark `ckms`, the state PI layout choice `RG`, "&Imprimir", "Fechar", the help button
// and one progress gauge per builder. The window's logic lives in its ProtocoloAnexo
// (which tests drive without a window); this class only mirrors that state on screen
// and passes the user's actions to it.
//
// An annex window derives from it, adds its own controls to `areaPropria()` and its
// gauges with `acrescentaProgresso`, and overrides the hooks it needs:
//
//   class TForm01 : public JanelaAnexo {
//       TForm01(Tdm &dm) : JanelaAnexo(m_anexo, "Anexo I", "::/RREO_577_ANEXO_I.htm") ...
//   };

#include "shell/JanelaRelatorio.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace q582 {

class ProgressoBarra;
class ProtocoloAnexo;
class Tdm;

class JanelaAnexo : public JanelaRelatorio {
    Q_OBJECT
public:
    // `rotulosRG`: the two layouts offered to entities of state PI.
    // The window's constructor calls FormCreate once its protocol stands.
    JanelaAnexo(Tdm &dm, ProtocoloAnexo &protocolo, const QString &legenda, const QString &topicoAjuda,
                const QStringList &rotulosRG, QWidget *pai = nullptr);
    ~JanelaAnexo() override;

    ProtocoloAnexo &protocolo() { return m_protocolo; }

    // ---- Components --------------------------------------------------------------------
    QLabel *Panel1 = nullptr;  // caption over the period box
    QComboBox *combomes = nullptr;
    // RGF windows by quadrimester or semester, in place of combomes: the kind and its boxes.
    QGroupBox *OP = nullptr;
    QList<QRadioButton *> OPItens;  // "Quadrimestre", "Semestre"
    QComboBox *comboQ = nullptr;
    QComboBox *comboS = nullptr;
    QGroupBox *grunid = nullptr;
    QRadioButton *grunidReal = nullptr;
    QRadioButton *grunidMil = nullptr;
    QCheckBox *chValor = nullptr;
    QCheckBox *ckms = nullptr;
    QGroupBox *RG = nullptr;
    QList<QRadioButton *> RGItens;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;
    QToolButton *spHelp = nullptr;

    // ---- Handlers ------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void BtnImprimirClick();
    void spHelpClick();
    // A batch opener's period for an RGF window it opens with `Tag` 0 (the SIGAP window):
    // the kind `OP` (0 quadrimester, 1 semester) and the item of that kind's box, all
    // locked for the run. Call before the window shows.
    void FixaPeriodoRGF(int tipo, int item);

protected:
    // Where a window puts its own controls (between the period and the unit).
    QBoxLayout *areaPropria() const { return m_areaPropria; }
    // A panel the window opens and closes with `botao` ("Parâmetros"): put in a fixed area
    // at the right of the window, whose room stays while the panel is hidden, so that
    // neither the window's size nor its buttons move; while it shows, `botao` reads
    // "Fechar painel".
    void colocaPainel(QWidget *painel, QAbstractButton *botao);
    // A gauge of one builder, below the options; the window hands it to its builder.
    ProgressoBarra &acrescentaProgresso(const QString &nome);

    // The window's own part of the two copies (state -> screen, screen -> state).
    virtual void mostraProprio() {}
    virtual void leProprio() {}

    // The protocol's state on screen, and the screen's choices back into it.
    void mostraEstado();
    void leEstado();

    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // For a window's eventFilter: Enter and Down move from one of `campos` to the next
    // control, Up to the previous one. True when the key was taken.
    bool NavegaComSetas(QObject *objeto, QEvent *evento, std::initializer_list<const QObject *> campos);

private:
    struct PainelDaJanela {
        QWidget *painel;
        QAbstractButton *botao;
        QString legenda;  // the button's own text, while the panel is closed
    };
    void legendaDoBotaoDoPainel(const PainelDaJanela &p);

    Tdm &m_dm;
    ProtocoloAnexo &m_protocolo;
    QString m_topicoAjuda;
    QBoxLayout *m_areaPropria = nullptr;
    QBoxLayout *m_areaProgresso = nullptr;
    QBoxLayout *m_areaPainel = nullptr;
    std::vector<PainelDaJanela> m_paineis;
    std::vector<std::unique_ptr<ProgressoBarra>> m_progressos;
    bool m_mostrando = false;  // mostraEstado is filling the controls
    bool m_exibida = false;
};

}  // namespace q582
