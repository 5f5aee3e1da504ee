#pragma once
// The definition of RREO annex X (education, MDE): its lines and the order in which a
// run computes them. The line number `SEQ` is the key of the annex data file that the
// summary annex and the MS export read, so it never changes.
//
// Filters are line conditions with the placeholders of the builder engine (see
// anexos/ConstrutorAnexo.h):
//   {R}  the revenue record (RECDIS)           {V}  the resource link (VINCODIGO)
//   {D}  the appropriation (DESDIS)            {E}  the commitment (DESPES): its link
//                                                   (VINGRUPO, VINCODIGO)
// Tables named inside a sub-select keep their own names. A FUNDEB deduction line's
// filter is the revenue code mask of the deduction instead.
//
// A formula line is appended first (with no filter, so it starts at 0) and filled by its
// formula at the place the run's order gives.

#include <QString>

#include <vector>

namespace q582 {

// When a line (and its formula) is part of a run.
enum class ExecucaoLinha10 {
    Sempre,
    Sigap,   // only in a SIGAP run: the group lines carrying the SIGAP codes
    Parana,  // only when the entity's state is "PR"
};

struct LinhaAnexo10 {
    int seq;
    int quadro;         // group: chooses the computing rule and the report section
    int recuo;          // blanks before the caption
    QString nome;       // caption; "{ANO}" and "{ANO_ANTERIOR}" are the exercise year and the one before
    QString exportar;   // code in the publication text file; empty: not exported
    QString filtro;     // line condition, or a deduction's code mask; empty: no query
    QString formula;    // empty: not a formula line
    int linhama;        // MA workbook row key; 0 none
    int linharr;
    int linhams;        // MS export row key; 0 none
    QString contalrf;   // SIGAP account code
    ExecucaoLinha10 execucao = ExecucaoLinha10::Sempre;
};

// One step of a run: a line to append or a line's formula to evaluate.
struct PassoAnexo10 {
    bool formula;
    int seq;
};

// The line table in table order.
const std::vector<LinhaAnexo10> &LinhasAnexo10();
// The line numbered `seq`; null when the table has none.
const LinhaAnexo10 *LinhaAnexo10PorSeq(int seq);
// Every step of a run in order (SIGAP and PR steps included; a run skips those its
// options exclude by the line's `execucao`).
const std::vector<PassoAnexo10> &OrdemAnexo10();

// The caption of a line for the exercise `ano`: indentation and the years written in.
QString NomeLinhaAnexo10(const LinhaAnexo10 &linha, int ano);

// Lines read by code outside the table.
namespace anexo10 {
inline constexpr int LinhaReceitaImpostos = 60;      // 3. total of tax revenue
inline constexpr int LinhaResultadoFundeb = 91;      // 12. its caption follows the sign
inline constexpr int LinhaMagisterio = 100;          // 13. teachers' pay
inline constexpr int LinhaMinimo60 = 113;            // 19. the 60 % index
inline constexpr int LinhaTotalLimite = 144;         // 38. expense for the limit
inline constexpr int LinhaMinimo25 = 145;            // 39. the 25 % index
inline constexpr int MaiorLinha = 210;               // line numbers above are not allowed
}  // namespace anexo10

}  // namespace q582
