#pragma once
// Where the annex windows' rows go in the state MA audit court's workbook, as data: the
// field that holds a row's sheet row (the staging rows' LINHA or an annex dataset's
// LINHAMA), the ranges of that field and the offset each adds, and the sheet column of
// each field. Rows outside every range (LINHA 0 among them) are skipped. No cell is
// written twice: rows that meet on one sheet row are added up when they are parts of one
// figure (`somaPartes`), else the first row in the dataset's order keeps the row.
//
//   const MapaPlanilha &m = MapaPlanilhaDe(u"RREO XIV");
//   celulas += CelulasDoMapa(m, cdsXML);

#include "platform/dataset/ClientDataSet.h"
#include "shell/ProtocoloAnexo.h"

#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace q582 {

struct FaixaMapa {
    int de;
    int ate;
    int deslocamento;  // sheet row = value + deslocamento
};

struct MapaPlanilha {
    QString anexo;       // "RREO XIV" (the window table's names)
    QString campoLinha;  // "LINHA" or "LINHAMA"
    std::vector<FaixaMapa> faixas;
    std::vector<std::pair<QString, QString>> colunas;  // (sheet column, field)
    bool somaPartes = false;
};

// The maps written so far (see the windows table in the sources' README).
const std::vector<MapaPlanilha> &MapasPlanilha();
// The map of `anexo`; throws ErroAplicacao when it has none.
const MapaPlanilha &MapaPlanilhaDe(QStringView anexo);

// The cells of every row of `linhas` (walked on a clone: the caller's cursor stays).
QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, ClientDataSet &linhas);

}  // namespace q582
