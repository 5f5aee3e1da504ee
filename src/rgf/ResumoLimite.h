#pragma once
// The RGF summary rows ("ANX07_Q582.XML", twelve rows keyed by `ORDEM`) that annexes I,
// II, III, IV and VI leave for annex VII: each window writes its own rows at the end of a
// completed run. Amounts are always in R$ (`EmReais`); percentages are copied as they
// stand. A run that stops (RCL refused, an error) writes nothing, so the rows keep the
// last good figures.
//
//   ResumoLimite::Grava(pastaDados, {{1, dtp, percentual}, {2, limiteMaximo, {}}});

#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace q582 {

class ClientDataSet;

struct LinhaResumo {
    int ORDEM = 0;
    std::optional<Currency> VALOR01;  // unset: the row keeps its amount
    std::optional<double> VALOR02;    // unset: the row keeps its percentage
};

class ResumoLimite {
public:
    ResumoLimite() = delete;

    static constexpr const char *Arquivo = "ANX07_Q582.XML";

    // Writes `linhas` into the summary file of `pastaDados` (created with its twelve zero
    // rows when missing); one of the twelve rows that the file lacks is appended as the
    // file's creation makes it, a row of any other ORDEM is skipped. A file that cannot be
    // read shows the stores' message, is left as it is, and the operation aborts.
    static void Grava(const QString &pastaDados, const std::vector<LinhaResumo> &linhas);

    // Runs `edita` over the summary file of `pastaDados` loaded into a dataset (created
    // with its twelve zero rows when missing) and saves it; the same failures as Grava.
    static void Edita(const QString &pastaDados, const std::function<void(ClientDataSet &)> &edita);

    // An amount of a report in `unidade` (1 or 1000) brought back to R$.
    static Currency EmReais(Currency valor, int unidade) { return unidade > 1 ? valor * unidade : valor; }
};

}  // namespace q582
