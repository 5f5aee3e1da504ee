#pragma once
// Annex III of the budget execution summary, database side: for one exercise, the
// receipts of every line that makes up or reduces the net current revenue month by month
// (VALOR1 .. VALOR12, January to December), and the line's updated forecast
// (PREV_ATUAL). The annex III window runs it once on the previous exercise's database
// and once on the current one, and lays the two years side by side.
//
// The deduction block follows the entity's state: "PR" and "MS" have their own, every
// other state the general one. In the general block the FUNDEB deduction (line 38) is
// measured by the FUNDEB receipts themselves (1724%) when the run's deduction code is
// "1724" for an entity of state SP (ModoFundeb); otherwise by the deductions booked for
// the FUNDEB (97% and 95%).
//
// Three statements fill every line: the receipts grouped by month, the budget changes
// and the forecasts, each with one column per line.
//
//   ParametrosConstrutor p;
//   p.DATAI = ...; p.DATAF = ...; p.ANO_REF = "2026"; p.UF_ENTE = "SP";
//   p.COD_DEDUCAO_FUNDEB = "9795";
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX3_RCL::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

class TRREO_ANX3_RCL {
public:
    TRREO_ANX3_RCL() = delete;

    static constexpr const char *Arquivo = "RREO_ANX3_RCL.XML";

    // Fills `CDS` (emptied first) with the annex lines of the exercise of the database
    // Tdm's query chain is bound to, divided by DIVISOR; saves it, filled, as
    // "RREO_ANX3_RCL.XML" in the year's data folder. The gauge's maximum is the caller's.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // The general block's FUNDEB deduction counts the FUNDEB receipts.
    static bool ModoFundeb(const ParametrosConstrutor &parametros);

    // Lines (SEQ) picked out by number.
    static constexpr int LinhaReceitasCorrentes = 1;  // RECEITAS CORRENTES (I)
    static constexpr int LinhaDeducoes = 30;          // DEDUÇÕES (II)
    static constexpr int LinhaLiquida = 45;           // RECEITA CORRENTE LÍQUIDA (I)-(II)

    // The value columns, in formula order.
    static QStringList Colunas();

    // A deduction line's twelve months and forecast, booked as negative receipts, with the
    // sign that makes the months' sum not negative (the same for every month, so that a
    // month that reverses the deduction lowers it); the forecast by its own sign.
    static void DeducaoPositiva(std::vector<Currency> &valores);

private:
    struct Linha {
        int seq;
        QString codre;
        QString nome;
        QString exportar;
        // On {R}, the receipt's own revenue record, and {T}, the record a deduction
        // reduces; empty: a heading or a total a formula fills.
        QString condicao = {};
        // The forecast's condition when it differs (it reads {R} only).
        QString condicaoPrevisao = {};
    };
    using Somas = std::map<int, std::vector<Currency>>;  // by SEQ: 12 months, forecast, changes
    static Somas SomaLinhas(ConstrutorAnexo &c, const std::vector<const Linha *> &linhas);
    static void Inclui_Linha(ConstrutorAnexo &c, const Linha &linha, const Somas &somas);
    static const std::vector<PassoAnexo<Linha>> &Passos();
};

}  // namespace q582
