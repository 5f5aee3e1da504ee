#pragma once
// "Manutenção de Restos a Pagar para adequação das classificações do Projeto do
// Tribunal": the carried-over commitments in an editable grid. A changed unit,
// category, functional classification, F.R., GRUPO-C.A. or C.A. is checked (the unit and
// category against this year's tables, in state SP the F.R. and GRUPO-C.A. as the error
// list checks them) and saved at once (a refused or failed line stays as typed, in edit;
// a column title sorts the lines by it); wrong units and categories
// show red; "Corrigir p/ 99" completes the categories without sub-element; for state SP
// "Imprimir Erros" writes and prints "RPAUDESP.TXT". When the window closes, annulments
// take the classification of the commitment they annul.
//
// The logic is ManutencaoRestos; this window only shows it.

#include "figures/restos/ManutencaoRestos.h"
#include "figures/restos/RelatoriosRestos.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace q582 {

class Tdm;

class TfrmrestosManu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmrestosManu(Tdm &dm, QWidget *dono = nullptr);
    ~TfrmrestosManu() override;

    // Grid columns, in order.
    enum Coluna { CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, VINGRUPO, VINCODIGO, NEMPG, TPEM, DATAE, NOME, VADEM,
                  CODIF, SUBEM, ANULA, NColunas };

    void FormShow();
    void BitBtn1Click();    // "Corrigir p/ 99"
    void CKCASCATAClick();  // "Visualizar apenas Erros"
    // A column title clicked: the lines in that column's order, the first one current.
    // Lines whose change is pending show their saved values again.
    void DBGrid1TitleClick(int coluna);
    void btnimprimeClick(); // "Imprimir Erros"
    // The cell edited by the user: the line is checked and saved, or stays as typed.
    void CelulaEditada(int linha, int coluna);
    // F1 (unit) and F2 (category) on the grid: the classification lookup; the chosen
    // code goes into the current line's cell as if typed.
    void ConsultaClassificacao(Coluna coluna);

    // Red cells: the unit's or the category's cell of a line with that error.
    static QColor CorErro() { return Qt::red; }

    QTableWidget *DBGrid1;
    QCheckBox *CKCASCATA;
    QPushButton *BtnCorrigir, *BtnOk, *btncancel, *btnimprime;
    QLabel *LabelEmpenho, *LabelFornecedor, *LabelValor, *LabelHistorico;

    std::vector<LinhaManutencao> linhas;
    // Lines whose change is pending (refused or failed), by grid row.
    std::vector<bool> pendentes;
    RelatorioErrosAudesp relatorio;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carrega();
    void pinta(int linha);
    void mostraAtual();

    Tdm &m_dm;
    std::unique_ptr<ManutencaoRestos> m_manutencao;
    bool m_mostrada = false;
    bool m_carregando = false;
};

}  // namespace q582
