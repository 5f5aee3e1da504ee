#pragma once
// The layout editor of report templates: the report's bands and their components in a
// tree; the chosen component's text, position and size (millimetres), font size, bold,
// alignment and visibility in boxes beside it, the chosen band's height; "Novo Rótulo"
// adds a caption to the chosen band; "Visualizar" previews the report as it now stands.
// Changes go straight onto the report; "Cancelar" puts back the layout it came with.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace q582 {

namespace report {
struct Report;
struct Component;
struct Band;
}

class TFEditorLeiaute : public QDialog {
    Q_OBJECT
public:
    explicit TFEditorLeiaute(report::Report &relatorio, QWidget *dono = nullptr);

    // The component / band of the tree's current item (nullptr when it is another kind).
    report::Component *ComponenteAtual() const;
    report::Band *BandaAtual() const;
    // Makes the item named `nome` (a component's or a band's) current; false when absent.
    bool Seleciona(const QString &nome);
    void NovoRotulo();

    QTreeWidget *Arvore;
    QLineEdit *edTexto;
    QDoubleSpinBox *edEsquerda, *edTopo, *edLargura, *edAltura, *edFonte, *edAlturaBanda;
    QCheckBox *chNegrito, *chVisivel;
    QComboBox *cbAlinhamento;
    QPushButton *BtnNovoRotulo, *BtnVisualizar, *BtnOk, *BtnCancelar;

protected:
    void reject() override;

private:
    void montaArvore();
    void mostraAtual();
    void aplica();

    report::Report &m_relatorio;
    QByteArray m_original;
    bool m_mostrando = false;
};

}  // namespace q582
