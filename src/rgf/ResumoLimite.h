#pragma once
// The RGF summary rows ("ANX07_Q582.XML", twelve rows keyed by `ORDEM`) that annexes I,
// II, III, IV and VI leave for annex VII: each window writes its own rows at the end of a
// completed run, with the period and unit it computed them for (`OrigemResumo`), so that
// annex VII can tell rows of another run from its own. Amounts are always in R$
// (`EmReais`); percentages are copied as they stand. A run that stops (RCL refused, an
// error) writes nothing, so the rows keep the last good figures.
//
//   ResumoLimite::Grava(pastaDados, OrigemResumo::DoPeriodo(periodo, unidade),
//                       {{1, dtp, percentual}, {2, limiteMaximo, {}}});

#include "platform/Currency.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace q582 {

class ClientDataSet;
struct PeriodoRGF;

struct LinhaResumo {
    int ORDEM = 0;
    std::optional<Currency> VALOR01;  // unset: the row keeps its amount
    std::optional<double> VALOR02;    // unset: the row keeps its percentage
};

// What a summary row was computed for.
struct OrigemResumo {
    QString periodo;   // PERIODO: "2º quadrimestre de 2026", "exercício de 2026"
    QDate fim;         // DATAFIM: the period's last day
    int unidade = 1;   // UNIDADE: the unit of the run (1000: amounts rounded to thousands)

    // A run of an RGF period in `unidade` (1 or 1000).
    static OrigemResumo DoPeriodo(const PeriodoRGF &periodo, int unidade);
    // A run over the whole exercise `ano` (annex VI).
    static OrigemResumo DoExercicio(int ano, int unidade);
};

// A summary row as read back, with what it was computed for (an empty `origem.fim`: no
// annex recorded it, in a file written before the rows carried it or a row never written).
struct LinhaResumoLida {
    int ORDEM = 0;
    Currency VALOR01;
    double VALOR02 = 0;
    OrigemResumo origem;
};

class ResumoLimite {
public:
    ResumoLimite() = delete;

    static constexpr const char *Arquivo = "ANX07_Q582.XML";

    // Writes `linhas` into the summary file of `pastaDados` (created with its twelve zero
    // rows when missing), each with `origem`; one of the twelve rows that the file lacks
    // is appended as the file's creation makes it, a row of any other ORDEM is skipped. A
    // file that cannot be read shows the stores' message, is left as it is, and the
    // operation aborts.
    static void Grava(const QString &pastaDados, const OrigemResumo &origem, const std::vector<LinhaResumo> &linhas);

    // Runs `edita` over the summary file of `pastaDados` loaded into a dataset (created
    // with its twelve zero rows when missing) and saves it; the same failures as Grava.
    static void Edita(const QString &pastaDados, const std::function<void(ClientDataSet &)> &edita);

    // Records `origem` on the current row of the summary dataset (in edit); an empty
    // origin (no `fim`) clears it.
    static void Carimba(ClientDataSet &cds, const OrigemResumo &origem);

    // The rows of the summary file of `pastaDados` in file order; none when the file is
    // missing. A file that cannot be read fails as in Grava.
    static std::vector<LinhaResumoLida> Le(const QString &pastaDados);

    // An amount of a report in `unidade` (1 or 1000) brought back to R$.
    static Currency EmReais(Currency valor, int unidade) { return unidade > 1 ? valor * unidade : valor; }
};

}  // namespace q582
