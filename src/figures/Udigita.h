#pragma once
// The data-entry window `TFrmDigita` ("Digitação de Dados do ano anterior"): the user
// chooses an annex, the year and (annex I) the entity, types the months into the grid,
// and "Ok" saves the store and evaluates its line formulas. The work is done by
// DigitaAnoAnterior; the window holds the controls and switches between choosing (the
// lists enabled) and editing (the store open, "Ok" and "Cancela" enabled).
//
// An MDI child of the main window, one at a time; it frees itself when closed.

#include "figures/DigitaAnoAnterior.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace q582 {

class Tdm;

class TFrmDigita : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDigita(Tdm &dm, QWidget *pai = nullptr);
    ~TFrmDigita() override;

    // ---- Handlers ------------------------------------------------------------------------
    void FormShow();
    void cmbAnexosChange(int indice);
    void cmbEntidadeChange();
    void cmbAnoChange();
    void btnokClick();
    void btncancelClick();
    void SpeedButton1Click();  // shows or hides the help on formulas
    void SpeedButton2Click();  // hides it

    DigitaAnoAnterior digita;

    // ---- Components ----------------------------------------------------------------------
    QComboBox *cmbAnexos = nullptr;
    QWidget *paginas = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbAno = nullptr;
    QLabel *lblEntidade = nullptr;
    QComboBox *cmbEntidade = nullptr;
    QTableView *DBGrid = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QWidget *Panel3 = nullptr;
    QLabel *Label7 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;  // Panel3Click

private:
    void montaTela();
    QWidget *montaAjuda();
    void escolhendo();
    void conclui(void (DigitaAnoAnterior::*acao)());
    void abreLista(QComboBox *lista);

    bool m_mostrada = false;
    bool m_entidadesProntas = false;  // the entity list is filled (its changes are the user's)
};

// The window's instance while it exists.
extern QPointer<TFrmDigita> FrmDigita;

// Registers the window ("FrmDigita").
void RegistraFrmDigita(Tdm &dm);

}  // namespace q582
