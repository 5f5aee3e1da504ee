#pragma once
// The computation of RREO annex X (education, MDE), without a window: every line of the
// line table (LinhasAnexo10.h) for one bimester and unit, in the run's order, and the
// data files that the summary annex and the exports read ("ANX10_577.XML", the minimums
// file "ANX10_MDE.XML").
//
// Kinds of line (by group and line number): receipt lines (the suite's RECEITA_NIVEL by
// revenue record), FUNDEB deduction lines (DEDUCOES_FUNDEB by code mask, taken as
// absolute values), expense lines (appropriations from DESPESA_NIVEL, commitments or
// liquidations by the commitment switch, unprocessed commitments at year end), the
// special rules by line number, and the line formulas.
//
// Aggregates. Each kind of aggregate is one statement of the builder engine serving every
// line of the run that reads it (a SUM(CASE WHEN <line condition> ...) column per line),
// sent the first time a line needs it; the period and options are parameters, the line
// conditions code constants. DESPESA_NIVEL runs once, under ChaveDespesaNivel, so the
// module's reservation switch holds for this connection only. The unpaid-commitment
// procedure runs once per run (its statement also gives the carried-over MDE amount when
// the period ends on its date); the cash book is entered from the few FUNDEB accounts.
//
// Values are kept exact per line (in reais) and brought to the unit when a row is
// written (rounded to 2 decimals); percentages are never divided by the unit.
//
//   OpcoesAnexo10 o; o.bimestre = 6; o.ano = 2026; o.divisor = 1000;
//   CalculoAnexo10 calculo(dm, o);
//   const auto linhas = calculo.Calcula(progresso);
//   CalculoAnexo10::GravaArquivo(pasta + "ANX10_577.XML", linhas, o);

#include "platform/Currency.h"
#include "rreo/anexo10/LinhasAnexo10.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace q582 {

class Progresso;
class Tdm;
class ClientDataSet;

struct OpcoesAnexo10 {
    int bimestre = 0;         // 1 to 6
    int ano = 0;              // the exercise year
    int divisor = 1;          // 1 "R$1", 1000 "R$1000"
    bool empenhado = false;   // expenses are the commitments (else the liquidations)
    bool sigap = false;       // a SIGAP run: the group lines are added
    QString uf;               // the entity's state ("PR" adds the adjustment lines)
};

// The six value columns of a line, in formula order.
// (In a namespace of their own: other annexes name their columns alike.)
namespace anexo10 {
enum ColunaAnexo10 { PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, PERCENTUAL, RESTOS, ColunasAnexo10 };
}  // namespace anexo10
using anexo10::ColunaAnexo10;

struct LinhaCalculadaAnexo10 {
    const LinhaAnexo10 *linha;
    QString nome;                                  // the caption as printed
    std::array<double, anexo10::ColunasAnexo10> valores{};  // the row's values: in the unit, 2 decimals
};

class CalculoAnexo10 {
public:
    CalculoAnexo10(Tdm &dm, OpcoesAnexo10 opcoes);
    ~CalculoAnexo10();

    // Every line of the run in appending order. The gauge steps once per line. Throws
    // ErroAplicacao "Especifique o Bimestre!" for a bimester out of 1..6; database errors
    // propagate unchanged.
    std::vector<LinhaCalculadaAnexo10> Calcula(Progresso &progresso);

    // The lines a run with these options appends (113 ordinary, 9 more in a SIGAP run,
    // 8 more for the state "PR").
    static int LinhasDaExecucao(const OpcoesAnexo10 &opcoes);
    static bool FazParte(const LinhaAnexo10 &linha, const OpcoesAnexo10 &opcoes);

    // The annex data file's fields in their order.
    static void DefineCampos(ClientDataSet &cds);
    // The rows as the annex row set (indexed on SEQ).
    static void Preenche(ClientDataSet &cds, const std::vector<LinhaCalculadaAnexo10> &linhas,
                         const OpcoesAnexo10 &opcoes);
    // Writes the rows at `caminho` whole or not at all. Throws ErroAplicacao naming the
    // file when it cannot be written.
    static void GravaArquivo(const QString &caminho, const std::vector<LinhaCalculadaAnexo10> &linhas,
                             const OpcoesAnexo10 &opcoes);
    // Writes the minimums file from the annex data file `anexo` (a line missing from it
    // gives 0), whole or not at all.
    static void GravaMinimos(const QString &caminho, const QString &anexo);

    static constexpr const char *ArquivoDados = "ANX10_577.XML";
    static constexpr const char *ArquivoMinimos = "ANX10_MDE.XML";
    static constexpr const char *ArquivoSigap = "ANX10_RREO_SIGAP.XML";

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The annex's line formula over the values kept by line number (a line never computed
// counts 0; "/" by a line whose PREV_INICIAL is 0 zeroes every column).
std::array<Currency, anexo10::ColunasAnexo10> TotalizaAnexo10(const QString &formula,
                                                     const std::map<int, std::array<Currency, anexo10::ColunasAnexo10>> &valores);

}  // namespace q582
