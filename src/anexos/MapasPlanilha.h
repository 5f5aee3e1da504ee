#pragma once
// Where the annex windows' rows go in the state MA audit court's workbook, as data. A
// window's map is a list of rules; a rule takes the rows of one of the window's datasets
// whose row field (the staging rows' LINHA, an annex dataset's LINHAMA) lies in a range,
// puts them in sheet row value + offset and writes one column per field. A row takes the
// first rule that covers it; rows no rule covers (LINHA 0 among them) are skipped.
//
// No cell is written twice: where rows meet on one cell, the rule says whether they are
// parts of one figure (added up) or not (the first row in the dataset's order keeps it).
// Each annex keeps its map as data in its own folder (`LeiautesAnexoNN`:
// rreo/anexo14/LeiautesAnexo14.h, rgf/anexo07/LeiautesAnexo7RGF.h), and its window writes it:
//
//   celulas += CelulasDoMapa(MapaPlanilhaAnexo14(), {&cdsXML});

#include "platform/dataset/ClientDataSet.h"
#include "shell/ProtocoloAnexo.h"

#include <QList>
#include <QString>

#include <climits>
#include <utility>
#include <vector>

namespace q582 {

struct RegraMapa {
    int conjunto;        // which of the window's datasets (in the order it passes them)
    QString campoLinha;  // "LINHA", "LINHAMA", "SEQ"
    int de;
    int ate;
    int deslocamento;    // sheet row = value + deslocamento
    std::vector<std::pair<QString, QString>> colunas;  // (sheet column, field)
    bool somaPartes = false;  // rows meeting on a cell are parts of one figure
};

struct MapaPlanilha {
    QString anexo;  // "RREO XIV" (the window table's names)
    std::vector<RegraMapa> regras;
    QList<CelulaPlanilha> fixas;  // cells of constant value
};

// The fixed cells, then the cells of every row of the datasets (each walked on a clone:
// the caller's cursor stays).
QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, const QList<ClientDataSet *> &conjuntos);

// Short spellings of a map's rules.
namespace mapa {
constexpr int Fim = INT_MAX;  // a rule open up to the last row
// `cols` as "B:PREV_INICIAL C:PREV_ATUAL": (sheet column, field) pairs.
RegraMapa regra(int conjunto, const char *campo, int de, int ate, int deslocamento, const char *cols, bool soma = false);
// A fixed cell of value zero.
CelulaPlanilha zero(const char *endereco);
}  // namespace mapa

}  // namespace q582
