#pragma once
// The RGF annex builders of the MS court's LRF file that read more than one keyed data
// file: personnel expense (I), consolidated net debt (II, with the unpaid commitments of
// its foreign-debt line from the database when the report left none) and cash and unpaid
// commitments by destination of resources (V, VI, summed by the court's link codes).

#include "lrf_xml/UDmMs.h"

#include "platform/Currency.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>

namespace q582 {

ConstrutorLrf XML_RGF_ANX1();
ConstrutorLrf XML_RGF_ANX2();
ConstrutorLrf XML_RGF_ANX5();
ConstrutorLrf XML_RGF_ANX6();

// The database the RGF builders read: the run's current-year connection, or the one a
// caller points them at while an UsaConexaoRgfLrf lives (a run against another base).
db::Connection &ConexaoRgfLrf();
class UsaConexaoRgfLrf {
public:
    explicit UsaConexaoRgfLrf(db::Connection &conexao);
    ~UsaConexaoRgfLrf();
    UsaConexaoRgfLrf(const UsaConexaoRgfLrf &) = delete;
    UsaConexaoRgfLrf &operator=(const UsaConexaoRgfLrf &) = delete;

private:
    db::Connection *m_anterior;
};

// The court's code of each destination of resources, by (VINGRUPO, VINCODIGO), as stored
// (blank when it has none).
using CodigosTceVinculo = QMap<QPair<QString, QString>, QString>;
CodigosTceVinculo LeCodigosTceVinculo(db::Connection &conexao);

// Unpaid non-processed commitments of the suite's entity (accounts "3211"): the balance
// (positive commitments only) and what remained to pay at each cut-off day (commitments
// less the payment shares dated up to that day), read in one statement.
struct RestosNaoProcessadosLrf {
    Currency saldo;
    QList<Currency> aPagar;  // one per cut-off, in order
};
RestosNaoProcessadosLrf LeRestosNaoProcessados(db::Connection &conexao, const QList<QPair<int, int>> &cortesDiaMes);

}  // namespace q582
