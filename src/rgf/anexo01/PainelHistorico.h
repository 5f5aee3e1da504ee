#pragma once
// The history panel "Parâmetros" of RGF annex I: the personnel-expense history
// ("ANX1_RGF_Q582_TPD.XML") in a grid over `cdsTPD`, where a quadrimester never run can
// be typed and a computed one corrected. The grid posts each cell as it is left; posting
// a typed cell applies the rules of leaving it (`DBGrid1ColExit`); the flag "EXCEDEU"
// changes only by a click on it (`DBGrid1CellClick`), and such a flag stands until a
// figure of its row is typed again. Edits reach the file when the panel's dataset closes
// (the window closing) or when a print run writes its period (`Grava` before the run's
// row, `Recarrega` after it), each save replacing the file whole.
//
//   PainelHistorico painel;
//   painel.limiteMaximo = 54;
//   painel.BitBtn3Click(caminho);              // shown: the history loaded
//   painel.cdsTPD.Edit(); ... TDP 540, TRCL 1000 ...; painel.cdsTPD.Post();   // PERC 54, not exceeded
//   painel.DBGrid1CellClick("SIT");            // flag inverted and posted
//   painel.Fecha();                            // the edits into the file

#include "platform/dataset/ClientDataSet.h"

#include <QString>

namespace q582 {

class PainelHistorico {
public:
    PainelHistorico();
    PainelHistorico(const PainelHistorico &) = delete;
    PainelHistorico &operator=(const PainelHistorico &) = delete;

    // The grid's columns, in order, and their titles.
    static const QStringList Colunas;
    static const QStringList Titulos;
    // The pick list of QUADRIMESTRE.
    static const QStringList Quadrimestres;

    ClientDataSet cdsTPD{QStringLiteral("cdsTPD")};
    bool Panel3Visivel = false;
    // The maximum limit of the window's mode (%), against which a typed share exceeds.
    double limiteMaximo = 54;

    // "Parâmetros": the panel shown or hidden; shown for the first time, the history at
    // `caminho` loaded (index ANO;QUADRIMESTRE) and tied to it. A history that cannot be
    // read shows the stores' message, stays hidden and is never written.
    void BitBtn3Click(const QString &caminho);
    // A click on the SIT cell inverts the flag of the current row and posts it.
    void DBGrid1CellClick(const QString &campo);
    // Leaving a typed cell of the row being edited: empty amounts become 0; with a TDP
    // above 0 the share is TDP / TRCL x 100 (0 when TRCL is 0); exceeded when the share is
    // above the limit (equal is not). Run by every post of a typed cell.
    void DBGrid1ColExit();

    // Before a print run writes its period: pending edits saved to the file.
    void Grava();
    // After it: the grid shows the file as the run left it.
    void Recarrega();
    // The window closing: pending edits saved, the dataset closed.
    void Fecha();

private:
    bool m_alternando = false;
};

}  // namespace q582
