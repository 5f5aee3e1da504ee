#pragma once
// The earmarked-resource lookup ("Pesquisa de Vínculos", TFrmPesquisaVinculo): a tree of
// resource groups, each with its resources. The annex XVI window opens it and, on OK,
// reads VINGRUPO, VINGRUPONOME, VINCODIGO and VINCODIGONOME of the current row of
// cdsLocVinculo.
//
// Nodes carry their group and code as item data (never read back from their text), so
// a group or name of any length is found; OK on a group node takes its first resource,
// as a click on it does. `PesquisaVinculo` writes the list's query without a window.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetProvider.h"
#include "shell/Upesquisa.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace q582 {

class Tdm;

class PesquisaVinculo {
public:
    // The resources whose name holds every term of `texto` (";" between terms) anywhere,
    // without regard to case or accents; with no text, those used by a revenue or expense
    // appropriation or a ledger account when `somenteUsados`, else all. Ordered by group
    // and code.
    static ConsultaParametrizada Consulta(const QString &texto, bool somenteUsados);
};

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(Tdm &dm, QWidget *dono = nullptr);
    ~TFrmPesquisaVinculo() override;

    DataSetProvider dspLocVinculo;
    ClientDataSet cdsLocVinculo{QStringLiteral("cdsLocVinculo")};
    // A resource row is current (OK over an empty list returns nothing).
    bool TemLinha() const { return m_escolhido; }

    QLineEdit *Edit1 = nullptr;
    QPushButton *BtnProcurar = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // "Mostrar somente Vinculos com ficha ou conta"
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancela = nullptr;

    // Reads the list for the box and the check box, and rebuilds the tree.
    void Procura();
    void OkClick();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void constroiArvore();
    void seleciona(QTreeWidgetItem *item);

    bool m_escolhido = false;
};

}  // namespace q582
