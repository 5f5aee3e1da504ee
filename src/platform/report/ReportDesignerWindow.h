#pragma once
// The report designer's window: the page with its bands drawn to scale, the components
// on them to select, drag and resize with the mouse (the lower right corner resizes) or
// the keyboard (arrows move half a millimetre, shift+arrows resize, Delete deletes), a
// toolbar that adds captions, fields, lines, rectangles, pictures and system values,
// aligns and deletes, undoes and redoes, previews and saves, and a panel with the chosen
// component's properties, its band's height and print rules and the page setup (paper,
// orientation, margins, columns; the bands that flow in columns show where each ends).
//
// The logic is ReportDesigner's; the window only shows it and turns gestures into its
// calls. Saving hands the layout to `gravaLayout` (the template manager stores it);
// closing with changes not saved asks first, through the dialog service.

#include "platform/report/ReportDesigner.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace q582::report {

class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesignerWindow(Report &report, QWidget *parent = nullptr);
    ~ReportDesignerWindow() override;

    ReportDesigner &designer() { return m_designer; }

    // Stores the layout; false when it could not be stored (the window stays modified).
    std::function<bool(const QByteArray &layout)> gravaLayout;
    // The picture file for "Imagem"; empty when cancelled.
    std::function<QString()> escolheImagem;
    // "Visualizar": the engine's preview of the report as designed.
    std::function<void(Report &)> visualiza;

    // ---- What the user does, callable from code ------------------------------------
    // The band new components go to, and the selected components (the first is the
    // one the panel shows and the others align to).
    void selecionaBanda(const QString &key);
    void seleciona(const std::vector<ComponentRef> &refs);
    const QString &bandaAtual() const { return m_banda; }
    const std::vector<ComponentRef> &selecao() const { return m_selecao; }
    bool salva();
    // Moves the selection by millimetres (or resizes it, with `redimensiona`).
    void teclaSeta(double dx, double dy, bool redimensiona);
    // Closing: with changes not saved, asks whether to save them (Cancelar stays).
    void reject() override;

    QToolBar *Ferramentas;
    QGraphicsView *Pagina;
    QScrollArea *Painel;   // the properties, beside the page
    // Component properties.
    QLineEdit *edTexto, *edFonte;
    QComboBox *cbPipeline, *cbCampo, *cbAlinhamento, *cbFormato;
    QPushButton *btnCampo;   // "Inserir campo": the field chosen in cbPipeline/cbCampo
    QDoubleSpinBox *edTamanhoFonte, *edEsquerda, *edTopo, *edLargura, *edAltura;
    QCheckBox *chNegrito, *chItalico, *chSublinhado, *chVisivel, *chQuebra;
    // Band.
    QDoubleSpinBox *edAlturaBanda;
    QCheckBox *chBandaVisivel, *chManterJunto, *chRepetirCabecalho, *chNovaPagina;
    // Page setup.
    QComboBox *cbPapel, *cbOrientacao;
    QDoubleSpinBox *edMargemEsquerda, *edMargemTopo, *edMargemDireita, *edMargemBaixo;
    // Page columns and the room between them.
    QSpinBox *edColunas;
    QDoubleSpinBox *edEspacoColunas;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaPainel(QWidget *painel);
    void redesenha();
    void mostraPropriedades();
    void aplicaPropriedades();
    void aplicaBanda();
    void aplicaPagina();
    void insereCampo();
    bool campoExiste(const QString &campo);
    QPointF pontoDeInsercao() const;
    void marcaColunas(const PageSetup &pagina, double y, double altura);

    ReportDesigner m_designer;
    QGraphicsScene *m_cena;
    QString m_banda;
    std::vector<ComponentRef> m_selecao;
    QPointF m_pontoClique;   // in the current band, where the user last clicked
    bool m_mostrando = false;
    double m_escala = 3.5;   // pixels per millimetre
};

}  // namespace q582::report
