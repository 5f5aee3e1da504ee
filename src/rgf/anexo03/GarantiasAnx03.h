#pragma once
// Annex III of the fiscal management report: guarantees granted and counter-guarantees
// received, against the net current revenue and the Senate limit. No builder of its own:
// the annex's line table (ANX03_Q516.XML in the year's data folder) is recreated with
// zero amounts each time the window shows, the ledger fills the guarantee lines here,
// the shared RGF routines fill the revenue line 8 and the limit line 10, and the totals
// follow from their captions.
//
// Every period column is the balance at that period's end, entries from 1 January:
//   EXER_ANT          the entries of 1 January (the opening)
//   QUADR1..QUADR3    up to the 1st, 2nd, 3rd quadrimester (semester: QUADR1, QUADR2)
// all the columns up to the chosen period, in one run.
//
//   GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, arquivo, "Q", sigap || uf == "PR");
//   GarantiasAnx03::Gera_Despesa(cdsDGC, "Q", 2, p, dm);   // lines 4-6, 14, 15
//   ...RCL fills line 8, the limit routine line 10...
//   GarantiasAnx03::Totaliza(cdsDGC);                       // lines 1, 7, 9, 11, 17

#include "platform/Currency.h"

#include <QString>

#include <array>

namespace q582 {

class ClientDataSet;
class Tdm;
struct ParametrosConstrutor;

class GarantiasAnx03 {
public:
    GarantiasAnx03() = delete;

    static constexpr const char *Arquivo = "ANX03_Q516.XML";
    static constexpr const char *ArquivoMS = "Q516AX03AMA.XML";

    static constexpr int LinhaExternas = 1;
    static constexpr int LinhaInternas = 4;
    static constexpr int LinhaAvalInterno = 5;
    static constexpr int LinhaOutrasInternas = 6;
    static constexpr int LinhaTotalGarantias = 7;
    static constexpr int LinhaRCL = 8;
    static constexpr int LinhaPercentual = 9;
    static constexpr int LinhaLimite = 10;
    static constexpr int LinhaContraExternas = 11;
    static constexpr int LinhaContraInternas = 14;
    static constexpr int LinhaContraAval = 15;
    static constexpr int LinhaTotalContragarantias = 17;

    // The annex table afresh: the record layout defined on `DataSet`, the fixed lines with
    // zero amounts (line 13 only when `comLinha13`: a SIGAP run or state PR), TIPOGERACAO
    // `TIPOGERACAO`, saved to `Arquivo` (a full path) and left open on it.
    static void Cria_Tabela_Anx3_Q516(ClientDataSet &DataSet, const QString &Arquivo, const QString &TIPOGERACAO,
                                      bool comLinha13);

    // Fills lines 5, 6 and 15 from the ledger (line 6 always from the module's own ledger,
    // 5 and 15 from the chart USA_PLANO_TCE selects), EXER_ANT and every column up to
    // `periodo` (1 to 3 quadrimesters, 1 to 2 semesters), in the unit of `parametros`
    // (DIVISOR), limited to the chosen legislative entity; line 4 := 5 + 6 and line
    // 14 := 15. Before 2005 (`parametros.ANO_REF`) nothing is filled. Errors propagate.
    // Returns the total of the guarantees granted (line 7: lines 5 and 6, the only lines
    // of 1 to 6 with a source) in reais, column by column, whatever the unit: the summary
    // row for annex VII keeps it so.
    static std::array<Currency, 4> Gera_Despesa(ClientDataSet &cdsDGC, const QString &TIPOGERACAO, int periodo,
                                                const ParametrosConstrutor &parametros, Tdm &dm);

    // The totals by their captions, in every column: 1 = 2 + 3, 11 = 12 + 13,
    // 7 = 1 + 4, 17 = 11 + 14, and 9 = 7 / 8 x 100 (0 where line 8 is 0).
    static void Totaliza(ClientDataSet &cdsDGC);

    // The copy of the lines the state MS export reads, in the year's data folder.
    static void GravaCopiaMS(ClientDataSet &cdsDGC);
};

}  // namespace q582
