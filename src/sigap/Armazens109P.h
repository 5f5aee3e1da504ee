#pragma once
// The three stores of the consolidated accounting tables ("Quadro dos Dados Contábeis
// Consolidados Municipais"), kept as data packets in the year's data folder:
//
//   "a1_101Re.XML"  revenue "300", expenditure by category "301", unpaid commitments
//                   of earlier years by category "303" and by function "304"
//   "a1_101De.XML"  expenditure by function "302"
//   "a3_101Re.XML"  balance sheet, assets "310" and liabilities "311"
//
// Every store has the same 19 fields in the same order. The computation builds the lines
// in memory (LinhaQuadro) and writes the three files together: each to a temporary file
// first, renamed over the old ones only when all of them were written, so a failed
// rebuild leaves the stores of the earlier run exactly as they were.

#include "platform/Currency.h"
#include "platform/dataset/DataSetTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace q582 {

class ClientDataSet;

namespace anexo109p {

inline const QString A1Receita = QStringLiteral("a1_101Re.XML");
inline const QString A1Despesa = QStringLiteral("a1_101De.XML");
inline const QString A3Balanco = QStringLiteral("a3_101Re.XML");

// One line of a table.
struct LinhaQuadro {
    int SEQ = 0;
    QString NORDE, RECUR, CODIGO, CODIGO1, CODIGO2, CODIGO3, CODIGO4;
    QString CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, NOCAT, FILTRO, CALCULO;
    Currency VALOR, VALOR1, VALOR2;
    std::optional<Currency> VALOR3;  // the fixed balance-sheet lines leave it empty
};
using Quadro = std::vector<LinhaQuadro>;

// The 19 fields, in order.
const std::vector<FieldDef> &CamposArmazem();

// The lines as a data packet of the store layout (texts cut to their field's width).
QByteArray PacoteArmazem(const Quadro &linhas);

// The lines of a store file, in file order. A file that cannot be read throws the
// dataset layer's error, which names the file.
Quadro LeArmazem(const QString &caminho);

// Writes the stores (file name -> lines) into `pasta`, all or none. Returns an empty
// text on success, else the message for the user naming the file that failed.
QString GravaArmazens(const QString &pasta, const std::vector<std::pair<QString, Quadro>> &armazens);

}  // namespace anexo109p
}  // namespace q582
