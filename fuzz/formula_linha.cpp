// Any text as the CALCULO formula of a line, under each policy (stores and builders)
// over a small table: a value for every column or the formula's own error, never a
// crash, a hang or an endless allocation.
#include "Fuzz.h"

#include "figures/FormulaLinha.h"
#include "platform/ErroAplicacao.h"

using namespace q582;

namespace {

const TabelaFormula &tabela()
{
    static const TabelaFormula linhas = [] {
        TabelaFormula t;
        for (int n = 1; n <= 30; ++n)
            t.push_back({double(n), {Currency::fromRaw(n * 12345678), Currency(n % 3), Currency(-n), Currency(1000)}});
        t.push_back({5, {Currency(7), Currency(0), Currency(1), Currency(2)}});   // a duplicate line
        t.push_back({16.1, {Currency(0), Currency(0), Currency(0), Currency(0)}});  // a sub-line
        t.push_back({136, {Currency(999999999), Currency(1), Currency(0), Currency(-1)}});
        return t;
    }();
    return linhas;
}

PoliticaFormula politica(std::uint8_t escolha)
{
    switch (escolha % 4) {
    case 0: return PoliticaFormula::ArmazemValores();
    case 1: return PoliticaFormula::ArmazemTitulos(false);
    case 2: return PoliticaFormula::ArmazemTitulos(true);
    default: return PoliticaFormula::Construtor();
    }
}

}  // namespace

// First byte: the policy and the number of value columns (1 to 4); the rest: the formula.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    const PoliticaFormula p = politica(data[0]);
    const int colunas = 1 + (data[0] >> 2) % 4;
    const QString formula = fuzz::Texto(data + 1, size - 1);
    FormulaLinha::Operandos(formula, p);
    try {
        const std::vector<Currency> valores = FormulaLinha::Avalia(formula, colunas, p, tabela());
        if (int(valores.size()) != colunas) fuzz::Falha("número de colunas errado", formula);
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
