#pragma once
// The line formula: the `CALCULO` text of an annex line, a list of line numbers each
// followed by its operator ("3+4+5-", "27+47-", "5+2/"), applied strictly left to right
// to one accumulator per value column. "SOMA(136:149)" stands for the lines 136 to 149.
//
// One evaluator serves every table that carries formulas; what differs between its users
// is a policy (PoliticaFormula):
//   - the typed-in stores (value pass and title pass over the store's file): an operand
//     line that does not exist is skipped, a duplicate line counts once (the first), a
//     zero divisor zeroes that column, accumulators are doubles on the 4-decimal money
//     scale rounded half to even, and SOMA is an operand that cannot be read;
//   - the annex builders (Totaliza_Linha): SOMA is expanded, operands are integers, an
//     operand counts as the sum of every line with that number (0 when none), a zero
//     first column in a divisor zeroes the whole line, and the result is rounded to
//     2 decimals with ArredondaValor. Money stays exact (Currency) throughout.
//
//   auto v = FormulaLinha::Avalia("3+4+5-", 24, PoliticaFormula::ArmazemValores(), consulta);
//
// An operand that cannot be read as a line number throws DataSetError(Conversion), which
// the application-wide handler reports as a conversion error.

#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace q582 {

class ClientDataSet;

// How an operand's text becomes a line number.
enum class LeituraOperando {
    Decimal,       // first "." turned into ",", then read with the decimal comma ("16.1")
    DecimalComma,  // only the decimal comma ("16,1"); "16.1" is not a number
    Inteiro,       // digits only
};

struct PoliticaFormula {
    LeituraOperando leitura = LeituraOperando::Decimal;
    bool expandeSoma = false;          // "SOMA(a:b)" becomes "a+a+1+...+b+"
    bool ausenteContaZero = false;     // a missing operand is 0 (else its term is skipped)
    bool somaDuplicadas = false;       // lines sharing a number are summed (else the first)
    bool divisaoPelaPrimeira = false;  // a divisor whose first column is 0 zeroes every column
    bool arredonda2Casas = false;      // ArredondaValor to 2 decimals (else 4, half to even)
    // Columns (by position) that "*" and "/" leave unchanged: only "+" and "-" act on
    // them (the stores' evaluator; empty: every column takes all four operators).
    std::vector<bool> soSomaESubtrai = {};

    // The stores' value pass (lines other than "TI"): operand read as a decimal number.
    static PoliticaFormula ArmazemValores();
    // The stores' title pass ("TI" lines): operand converted by the key field, so a
    // fraction needs the decimal comma (an Integer key accepts digits only).
    static PoliticaFormula ArmazemTitulos(bool chaveInteira);
    // The annex builders.
    static PoliticaFormula Construtor();
    // Annexes that keep each line's amounts by line number (annex V): integer operands,
    // a line never computed counts 0, a zero first column in a divisor zeroes the whole
    // line, exact money not rounded to cents.
    static PoliticaFormula ValoresPorLinha();
};

// The rows a formula may name: line number and its value columns, in table order.
struct LinhaFormula {
    double chave = 0;
    std::vector<Currency> valores;
};
using TabelaFormula = std::vector<LinhaFormula>;

class FormulaLinha {
public:
    // The value columns of a line evaluated from `formula` over `linhas`.
    static std::vector<Currency> Avalia(const QString &formula, int colunas,
                                        const PoliticaFormula &politica,
                                        const TabelaFormula &linhas);

    // The line numbers the formula reads, in order, up to the first operand that cannot
    // be read (never throws: Avalia reports that operand).
    static std::vector<double> Operandos(const QString &formula, const PoliticaFormula &politica);

    // "SOMA(a:b)" written out as "a+a+1+...+b+"; empty when b < a. Other text unchanged.
    static QString ExpandeSoma(const QString &formula);

    // Reads the rows of an open dataset (as it is filtered) into a lookup table: the key
    // field and the given value columns (an empty column reads 0).
    static TabelaFormula LeTabela(ClientDataSet &cds, const QString &campoChave,
                                  const QStringList &colunas);
};

// The builders' `Totaliza_Linha`: evaluates `formula` over every row of `cds` (whatever
// its filter) and writes the result into the value columns of the line whose
// `campoChave` equals `alvo`; when no line has that key nothing is written. The
// cursor ends on the target line.
void Totaliza_Linha(const QString &campoChave, int alvo, const QString &formula,
                    ClientDataSet &cds, const QStringList &colunas);

// The value columns "VALOR01" ... "VALORnn".
QStringList ColunasValor(int n);

}  // namespace q582
