#pragma once
// The RREO print dialog `TFrmImprime` ("Execução Orçamentária"): lists the eighteen annexes
// of the bimonthly budget execution summary and opens the report window of the annex
// clicked. For a legislative entity it previews, instead of the annex, a one-page notice
// that the executive prepares that report. Its edit `Edit1` holds what the annex windows
// read for their side outputs: the state MA workbook path, or the folder of the
// publication text files.
//
// An MDI child of the main window, one at a time; it frees itself when closed.

#include "platform/report/ReportModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace q582 {

class Tdm;

// One row of the annex list and what a click on it does.
struct AnexoRREO {
    QString numero;         // "01"
    QString anexo;          // "Anexo I"
    QString demonstrativo;
    QString nomeForm;       // the report window; empty: not prepared by municipalities
    QString tituloAviso;    // the legislative notice; empty: the window opens anyway
    QString referencia;     // the notice's legal reference
    bool seguridade = false;  // the notice's model line is the social security budget
};

// The eighteen rows, in list order.
const std::vector<AnexoRREO> &AnexosRREO();

class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImprime(Tdm &dm, QWidget *pai = nullptr);
    ~TFrmImprime() override;

    // ---- Handlers -------------------------------------------------------------------------
    void FormCreate();
    // A click on row `linha` of the list.
    void ListView1Click(int linha);
    void spArquivoClick();
    void BitFecharClick();

    // The folder picker of spArquivoClick (by default TfrmOpenDiretorio over a background);
    // returns the folder chosen, empty when none.
    std::function<QString()> EscolhePasta;
    // The workbook chooser of spArquivoClick; returns the file chosen, empty when none.
    std::function<QString()> EscolhePlanilha;

    // ---- Components --------------------------------------------------------------------------
    QTreeWidget *ListView1 = nullptr;
    QLabel *TIT = nullptr;
    QWidget *pnlVisXLS = nullptr;
    QGroupBox *RzGroupArq = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *spArquivo = nullptr;
    QPushButton *BitFechar = nullptr;
    report::Report relatorio;  // the legislative notice

    // The run-wide flag as the last click computed it.
    bool EntidadeLegislativa();

private:
    void montaTela();
    void montaAviso();
    void imprimeAviso(const AnexoRREO &anexo);
    void gravaPastaPublicacao();

    Tdm &m_dm;
};

// The dialog's instance while it exists.
extern QPointer<TFrmImprime> FrmImprime;

// `Edit1` of the RREO print dialog; nothing when the dialog is not open (a window
// opened by another opener runs without it).
std::optional<QString> CaminhoPlanilhaDialogoRREO();

// Registers the dialog ("FrmImprime") and is where the annex windows it opens are found.
void RegistraFrmImprime(Tdm &dm);

}  // namespace q582
