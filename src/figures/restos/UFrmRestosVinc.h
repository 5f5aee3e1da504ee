#pragma once
// "RESTOS À PAGAR": the window in which the unpaid commitments of an exercise are
// computed ("Apurar Restos à Pagar"), inscribed resource by resource by financial
// sufficiency (a double-click moves a commitment between the two lists), summarised by
// entity and resource, and printed ("Impressão": "REGISTRO DE RESTOS A PAGAR").
//
// Mode (`Tag`, set by the opener before showing): 2 is the current-year mode of the RGF
// annex I window, in which the previous-year connection is pointed at this year's
// database while the window is open (and back at last year's when it closes) and only
// the first tab shows; 0 computes last year's commitments on last year's database.
//
//   TFrmRestosVinc janela(dm);  janela.Tag = 2;  janela.exec();

#include "figures/restos/RegistroRestos.h"
#include "figures/restos/RelatoriosRestos.h"
#include "figures/restos/SuficienciaRestos.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace q582 {

class ConexaoAntNoAnoAtual;
class ProgressoBarra;
class Tdm;

// What the print tab holds, as typed.
struct EntradaImpressao {
    int tipo = -1;  // index of the kind list; -1 none chosen (kind 1)
    SelecaoRegistro::Escopo escopo = SelecaoRegistro::Consolidado;
    QString codigo;         // entity or group code as typed
    QString nomeEscopo;     // the name label beside it
    std::optional<Recurso> recurso;
    QString textoRecurso;   // the resource's text in the list
    bool porNumero = false;
    QString de, ate;        // the period boxes, "dd/mm/yyyy" with blanks where nothing was typed
};

// The selection and labels of a print, or the message that stops it (`mensagem`
// non-empty, with its caption). `ano` is the exercise of the window's mode.
struct PreparoImpressao {
    SelecaoRegistro selecao;
    LegendasRegistro legendas;
    QString mensagem, titulo;
};
PreparoImpressao PreparaImpressao(db::Connection &atual, const EntradaImpressao &entrada, int mexer, int modo);

class TFrmRestosVinc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRestosVinc(Tdm &dm, QWidget *dono = nullptr);
    ~TFrmRestosVinc() override;

    int Tag = 0;

    // ---- Commands (the buttons and double-clicks call these) ------------------------------
    void FormShow();
    void BitBtn1Click();          // "Apurar Restos à Pagar"
    void btnresumoClick();        // the summary
    void BitBtn3Click();          // "&Imprimir" of the summary
    void MudaRecurso(int indice); // the resource chooser
    void DBGrid1DblClick();       // inscribed grid: un-inscribe the current row
    void DBGrid2DblClick();       // not-inscribed grid: inscribe the current row
    void TabSheet2Show();
    void ComboBox1Change(int indice);
    void btnimprimirClick();      // "&Imprimir" of the register
    void btnlayoutClick();        // "&Layout ": the register's templates
    void PesquisaEmpresa();       // the button beside the entity code
    void PesquisaGrupo();         // the button beside the group code
    void SaiGrupo();              // leaving the group code

    // The exercise computed in this mode, and the connection it is computed on.
    int AnoCalculo() const;
    db::Connection &ConexaoCalculo();

    // ---- Controls ------------------------------------------------------------------------
    QTabWidget *PageControl1;
    QTableWidget *GridResumo;
    QPushButton *BtnApurar, *BtnImprimirResumo, *BtnSair;
    QProgressBar *PROGRESSO;
    QComboBox *ComboFonte;
    QGroupBox *TITSALDO;
    QLabel *LabelDisponivel, *LabelInscritos, *LabelNaoInscritos;
    QTableWidget *DBGrid1, *DBGrid2, *GridRespa;
    QLabel *LabelFonte, *LabelInscProcessados, *LabelInscAnt, *LabelInscNaoProcessado;
    QComboBox *ComboBox1;
    QRadioButton *OptConsolidado, *OptEntidade, *OptGrupo, *ordnome, *ordnumero;
    QLineEdit *editempresa, *edgrupo, *edtde, *EDTATE;
    QLabel *LabelEmpresa, *LabelGrupo;
    QToolButton *BtnPesqEmpresa, *BtnPesqGrupo;
    QComboBox *cbVinculo;
    QCheckBox *ckNenhumVinculo;
    QGroupBox *GrupoPeriodo, *GrupoVinculo;
    QPushButton *btnimprimir, *btnlayout;

    std::vector<LinhaResumoRestos> CDSVINCULOS;
    RelatorioResumoRestos relatorioResumo;
    RelatorioRegistroRestos relatorioRegistro;

protected:
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

private:
    void montaAbas();
    void abreLogo();
    void mostraRecurso();
    Recurso recursoAtual() const;
    int mexer();
    EntradaImpressao entrada() const;

    Tdm &m_dm;
    std::unique_ptr<ConexaoAntNoAnoAtual> m_anoAtual;
    std::unique_ptr<ProgressoBarra> m_progresso;
    std::vector<RecursoOferecido> m_recursos;
    std::vector<CompromissoRestos> m_inscritos, m_naoInscritos;
    bool m_mostrada = false;
    bool m_pesquisandoGrupo = false;
};

}  // namespace q582
