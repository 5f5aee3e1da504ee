#pragma once
// The "Parâmetros" panel of RGF annexes II, III and IV: the Senate limits typed into the
// limits store, one window's rows (its `TIPO`) in a grid. `PainelLimitesSenado` is the
// panel without the screen (the print run reads the typed limits through it);
// `QuadroLimitesSenado` is the panel on screen (`Panel4` with the grid `DBGrid1`).
//
//   PainelLimitesSenado limites{TabelaLimites::AnexoIV()};  // in the print run
//   limites.BitBtn3Click(semestre);      // shown: the store loaded, filtered on TIPO
//   ... the user types into the grid ...
//   limites.LeSeq(3);                    // a print run reads what was typed
//   limites.BitBtn3Click(semestre);      // hidden: the typed values written to the store
//
// The dataset is open exactly while the panel shows: hiding the panel (or freeing it)
// closes it, which writes the changes to the store at once (temporary file, then
// rename). A print run while the panel is hidden reads the store afresh. A store that
// cannot be read shows the stores' message and is left untouched; a save that fails
// keeps the panel open with the typed values.

#include "rgf/LimitesSenado.h"

#include "platform/dataset/ClientDataSet.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QPushButton;

namespace q582 {

class DataSetGridModel;

// One column of the grid.
struct ColunaLimite {
    QString campo;
    QString titulo;
    bool visivel = true;
    int largura = -1;  // pixels; -1 the grid's own
    bool somenteLeitura = false;
    bool operator==(const ColunaLimite &) const = default;
};

// What one window shows in the panel.
struct TabelaLimites {
    QString nomeDataSet;  // "cdsParDCL"
    const char *arquivo;  // the store in the data folder
    QString tipo;         // its rows: "DCL", "DGC", "OPE"
    QString legenda;      // the text above the grid
    bool porPeriodo;      // columns by the period kind (annex IV)

    static const TabelaLimites &AnexoII();
    static const TabelaLimites &AnexoIII();
    static const TabelaLimites &AnexoIV();

    // The filter on the store: "TIPO='DCL'".
    QString Filtro() const;
    // The grid's columns in a quadrimester or semester run.
    std::vector<ColunaLimite> Colunas(bool semestre) const;
};

class PainelLimitesSenado {
public:
    explicit PainelLimitesSenado(const TabelaLimites &tabela);
    // Typed values not yet written reach the store (the window closed with the panel open).
    ~PainelLimitesSenado();
    PainelLimitesSenado(const PainelLimitesSenado &) = delete;
    PainelLimitesSenado &operator=(const PainelLimitesSenado &) = delete;

    const TabelaLimites &Tabela() const { return m_tabela; }
    // The window's rows of the store while the panel shows.
    ClientDataSet cdsPar;

    // The grid's model over cdsPar, its columns laid out for the period kind.
    DataSetGridModel &Grade() const { return *m_grade; }

    bool Visivel() const { return m_visivel; }
    bool Semestre() const { return m_semestre; }

    // "Parâmetros": shows the panel (the store loaded, created when missing) or hides it
    // (the typed values written). A pending edit is posted either way.
    void BitBtn3Click(bool semestre);
    // The period kind changed: the columns follow it.
    void AcertaPeriodo(bool semestre);

    // The store's path in the year's data folder.
    QString Caminho() const;

    // For the print run: the first row of kind `tipo` or of key `seq` among the window's
    // rows, with what is typed in the panel (a pending edit posted first); nullopt when
    // absent.
    std::optional<LinhaLimite> LeTipo(const QString &tipo);
    std::optional<LinhaLimite> LeSeq(int seq);
    // The whole store as typed (every kind of row), for the files that carry it.
    void CopiaArmazem(ClientDataSet &destino);

private:
    void abre();
    void posta();
    void fecha();
    std::optional<LinhaLimite> procura(const QString &campo, const QVariant &valor);

    const TabelaLimites &m_tabela;
    // After cdsPar: the model goes first (a view over it is told and lets it go).
    std::unique_ptr<DataSetGridModel> m_grade;
    bool m_visivel = false;
    bool m_semestre = false;
};

// The panel on screen (`Panel4`): the legend and the grid `DBGrid1` over the panel's
// model, hidden at start, and its button `BitBtn3` "Parâmetros" for the window to place.
// `semestre` tells the period kind the window shows.
//
//   Panel4 = new QuadroLimitesSenado(m_anexo.limitesSenado, [this] { return m_anexo.OPIndice == Semestre; }, this);
//   areaPropria()->addWidget(Panel4->BitBtn3);
//   colocaPainel(Panel4, Panel4->BitBtn3);
class QuadroLimitesSenado : public QWidget {
    Q_OBJECT
public:
    QuadroLimitesSenado(PainelLimitesSenado &painel, std::function<bool()> semestre, QWidget *pai);

    QPushButton *BitBtn3 = nullptr;  // "Parâmetros"
    // Shown or hidden as the panel is.
    void Mostra();

private:
    PainelLimitesSenado &m_painel;
};

}  // namespace q582
