#pragma once
// Where the annex windows' rows go in the state MA audit court's workbook, as data. A
// window's map is a list of rules; a rule takes the rows of one of the window's datasets
// whose row field (the staging rows' LINHA, an annex dataset's LINHAMA) lies in a range,
// puts them in sheet row value + offset and writes one column per field. A row takes the
// first rule that covers it; rows no rule covers (LINHA 0 among them) are skipped.
//
// No cell is written twice: where rows meet on one cell, the rule says whether they are
// parts of one figure (added up) or not (the first row in the dataset's order keeps it).
//
//   const MapaPlanilha &m = MapaPlanilhaDe(u"RREO XIV");
//   celulas += CelulasDoMapa(m, {&cdsXML});

#include "platform/dataset/ClientDataSet.h"
#include "shell/ProtocoloAnexo.h"

#include <QList>
#include <QString>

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

// The maps written so far (the sources' README lists the windows that have one).
const std::vector<MapaPlanilha> &MapasPlanilha();
// The map of `anexo`; throws ErroAplicacao when it has none.
const MapaPlanilha &MapaPlanilhaDe(QStringView anexo);

// The fixed cells, then the cells of every row of the datasets (each walked on a clone:
// the caller's cursor stays).
QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, const QList<ClientDataSet *> &conjuntos);

}  // namespace q582
