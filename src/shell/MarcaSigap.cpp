/*
 * Loads a saved dataset file, puts a period and a unit on its rows and saves it back to the same
 * path. Columns already there are edited in place; missing ones are queued and added by the final
 * save.
 */
#include "shell/MarcaSigap.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/GravaDataSet.h"

#include <QFileInfo>

#include <vector>

namespace q582 {

void MarcaArmazemSigap(const QString &arquivo, const QString &periodo, int unidade)
{
    if (!QFileInfo::exists(arquivo)) return;
    ClientDataSet cds(QStringLiteral("ArmazemSigap"));
    cds.LoadFromFile(arquivo);
    std::vector<ColunaAcrescida> novas;
    if (!cds.FindField(CampoUnidadeSigap)) novas.push_back({CampoUnidadeSigap, FieldType::Integer, 0, unidade});
    if (Field *marca = cds.FindField(CampoPeriodoSigap)) {
        // A store its window loaded back from an earlier marked file: the new period.
        for (cds.First(); !cds.Eof(); cds.Next()) {
            cds.Edit();
            marca->SetAsString(periodo);
            cds.Post();
        }
    } else {
        // May join the unit queued above: a store with neither column gets both in one save.
        novas.push_back({CampoPeriodoSigap, FieldType::String, 30, periodo});
    }
    GravaComColunas(cds, novas, arquivo);
}

}  // namespace q582
