#include "figures/CamposCalculados.h"

#include "figures/FormulaLinha.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582 {

namespace {

struct ResultadoPassada {
    int linhas = 0;      // formula lines evaluated
    bool mudou = false;  // some value changed (and the file was saved)
};

ResultadoPassada passada(const QString &arquivo, const QString &filtro, int colunas, bool titulos)
{
    const QStringList nomes = ColunasValor(colunas);

    // Operands: the file as it is now, through the window's filter.
    TabelaFormula operandos;
    bool chaveInteira = true;
    {
        ClientDataSet L;
        L.LoadFromFile(arquivo);
        if (!filtro.isEmpty()) {
            L.SetFilter(filtro);
            L.SetFiltered(true);
        }
        if (titulos) L.SetIndexFieldNames(QStringLiteral("SEQ;TPEM"));
        const FieldType tipo = L.FieldByName(QStringLiteral("SEQ")).DataType();
        chaveInteira = tipo != FieldType::Float && tipo != FieldType::Currency;
        operandos = FormulaLinha::LeTabela(L, QStringLiteral("SEQ"), nomes);
    }
    const PoliticaFormula politica =
        titulos ? PoliticaFormula::ArmazemTitulos(chaveInteira) : PoliticaFormula::ArmazemValores();

    ClientDataSet W;
    W.LoadFromFile(arquivo);
    const QString filtroW = titulos ? filtro : QStringLiteral("CALCULO<>''");
    if (!filtroW.isEmpty()) {
        W.SetFilter(filtroW);
        W.SetFiltered(true);
    }
    W.SetIndexFieldNames(titulos ? QStringLiteral("SEQ;TPEM") : QStringLiteral("SEQ"));

    ResultadoPassada r;
    try {
        Field &calculo = W.FieldByName(QStringLiteral("CALCULO"));
        Field &tpem = W.FieldByName(QStringLiteral("TPEM"));
        for (W.First(); !W.Eof(); W.Next()) {
            const QString formula = calculo.AsString();
            if (formula.isEmpty() || (tpem.AsString() == QLatin1String("TI")) != titulos) continue;
            ++r.linhas;
            const auto valores = FormulaLinha::Avalia(formula, colunas, politica, operandos);
            bool igual = true;
            for (int k = 0; k < colunas; ++k)
                igual = igual && W.FieldByName(nomes[k]).AsCurrency() == valores[std::size_t(k)]
                        && !W.FieldByName(nomes[k]).IsNull();
            if (igual) continue;
            W.Edit();
            for (int k = 0; k < colunas; ++k)
                W.FieldByName(nomes[k]).SetAsCurrency(valores[std::size_t(k)]);
            W.Post();
            r.mudou = true;
        }
    } catch (...) {
        // What was evaluated before the faulty formula is kept.
        if (r.mudou) W.SaveToFile(arquivo);
        throw;
    }
    if (r.mudou) W.SaveToFile(arquivo);
    return r;
}

void avaliaAteEstabilizar(ClientDataSet &D, int colunas, bool titulos)
{
    if (D.Active()) D.Close();
    const QString arquivo = D.FileName();
    const QString filtro = D.Filter();
    ResultadoPassada r = passada(arquivo, filtro, colunas, titulos);
    // Each repetition settles one more level of totals that name totals.
    for (int volta = 0; r.mudou && volta < r.linhas; ++volta)
        r = passada(arquivo, filtro, colunas, titulos);
}

}  // namespace

void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, int colunas)
{
    avaliaAteEstabilizar(D, colunas, false);
}

void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, int colunas)
{
    avaliaAteEstabilizar(D, colunas, true);
}

}  // namespace q582
