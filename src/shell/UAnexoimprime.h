#pragma once
// The print dialogs of the two report families, one class over a family's table:
//   `TFrmImprime` ("FrmImprime", "Execução Orçamentária"): the eighteen annexes of the
//   bimonthly budget execution summary (RREO);
//   `TFrmImprimeGF` ("FrmImprimeGF", "Gestão Fiscal"): the seven annexes of the fiscal
//   management report (RGF).
// A click opens the report window of the annex. For a legislative entity the dialog
// previews, instead of some annexes, a one-page notice that the executive prepares that
// report. Its edit `Edit1` holds what the annex windows read for their side outputs: the
// state MA workbook path, or the folder of the publication text files.
//
// An MDI child of the main window, one at a time; it frees itself when closed.

#include "platform/report/ReportModel.h"
#include "shell/EstadoExecucao.h"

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

class JanelaRelatorio;
class Tdm;
class TFrmImprime;

// One row of an annex list and what a click on it does.
struct AnexoImpressao {
    QString numero;         // "01"
    QString anexo;          // "Anexo I"
    QString demonstrativo;
    QString nomeForm;       // the report window; empty: not prepared by municipalities
    QString tituloAviso;    // the legislative notice; empty: the window opens anyway
    QString referencia;     // the notice's legal reference
    bool seguridade = false;  // the notice's model line is the social security budget
    bool defineTag = true;    // the window declares `Tag`, set to 0 before it shows
    bool recebeResolucao = false;  // the window's report label takes TEXTO_RESOLUCAO
};

// What sets one print dialog apart from the other.
struct FamiliaImpressao {
    QString nomeForm;                            // "FrmImprime"
    QString titulo;                              // the window's caption
    std::vector<AnexoImpressao> anexos;          // the list, in order
    QString entidades;                           // first line of the notice's header
    QString chavePlanilha;                       // didevaz.ini, PLANILHA: the MA workbook
    QString chaveFornecedor;                     // QORA.INI, EXPORTACAO: the maker's name
    bool EstadoExecucao::*legislativa;           // the run-wide flag each click recomputes
    QPointer<TFrmImprime> *instancia;            // the dialog while it exists
};

const FamiliaImpressao &FamiliaRREO();
const FamiliaImpressao &FamiliaRGF();
// The eighteen RREO rows, in list order.
inline const std::vector<AnexoImpressao> &AnexosRREO() { return FamiliaRREO().anexos; }

// The report the user asked for, in the words of its row in the print dialog of
// `familia` ("RREO", "RGF"): "RREO - Anexo III - Receita Corrente Líquida". The previews
// bear it. Empty for an annex that neither list names.
QString TituloDoRelatorio(const QString &familia, int numero);

// The one-page notice that the executive prepares an RREO annex, shown for a legislative
// entity in place of the annex: built once on `relatorio`, then filled for an annex from
// the entity header and previewed. Shared by the RREO print dialog and the audit-court
// export window, so the notice exists whether the dialog is open or not.
void MontaAvisoLegislativo(report::Report &relatorio);
void ImprimeAvisoLegislativo(Tdm &dm, report::Report &relatorio, const QString &entidades,
                             const AnexoImpressao &anexo);

// How a report window takes the resolution text into its report label `ppResoPI`: the
// window that has one (RGF annex V) registers it beside its factory.
using GanchoResolucao = std::function<void(JanelaRelatorio &janela, const QString &texto)>;
void RegistraGanchoResolucao(const QString &nomeForm, GanchoResolucao gancho);
// The hook registered for `nomeForm`; empty when that window takes no resolution text.
GanchoResolucao GanchoResolucaoDe(const QString &nomeForm);

class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    // The RREO dialog.
    explicit TFrmImprime(Tdm &dm, QWidget *pai = nullptr);
    TFrmImprime(Tdm &dm, const FamiliaImpressao &familia, QWidget *pai = nullptr);
    ~TFrmImprime() override;

    const FamiliaImpressao &Familia() const { return m_familia; }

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
    void imprimeAviso(const AnexoImpressao &anexo);
    void abreJanela(const AnexoImpressao &anexo);
    void gravaPastaPublicacao();

    Tdm &m_dm;
    const FamiliaImpressao &m_familia;
};

// The RGF dialog is the same dialog over the RGF family.
using TFrmImprimeGF = TFrmImprime;

// The dialogs' instances while they exist.
extern QPointer<TFrmImprime> FrmImprime;
extern QPointer<TFrmImprime> FrmImprimeGF;

// `Edit1` of the RREO (RGF) print dialog; nothing when the dialog is not open (a window
// opened by another opener runs without it).
std::optional<QString> CaminhoPlanilhaDialogoRREO();
std::optional<QString> CaminhoPlanilhaDialogoRGF();

// Registers both dialogs ("FrmImprime", "FrmImprimeGF").
void RegistraFrmImprime(Tdm &dm);

}  // namespace q582
