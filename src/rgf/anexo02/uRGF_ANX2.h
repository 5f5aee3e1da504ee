#pragma once
// Annex II of the fiscal management report, main table: the consolidated debt (DC), its
// deductions, the net consolidated debt (DCL), the net-current-revenue and limit rows
// (filled afterwards by the shared RGF routines), the detail of the contractual debt and
// the obligations outside the DC. Every amount is a balance:
//   EXER_ANT          the close of the previous exercise (opening entries, IE 1 to 3)
//   QUADR1..QUADR3    the end of the 1st, 2nd, 3rd quadrimester (or 1st, 2nd semester),
//                     entries from January; only the columns up to the chosen period are
//                     computed, the others stay 0.
// Outside the pension entity (TABEMPRESA.TIPO 8) and the pension link VINCULO_RPPS.
//
// Two line tables, one per chart (USA_PLANO_TCE "S": the audit court's; anything else the
// module's own), each with its state variants (MS pension block, PR/MS rows 180-190,
// SIGAP rows). One ledger statement fills every line and column (see rgf/RazaoRGF.h).
//
// Row 20 (deductions) keeps its totals in DEDUCOES_II and shows 0 in each negative
// column; the insufficiency row 130 takes that shortfall with its sign changed.
//
//   ParametrosConstrutor p;  // DATAI, DATAF, DIVISOR, UF_ENTE, VINCULO_RPPS ("101%")
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRGF_ANX2::GeraQuadro(cdsDCL, progresso, "Q", 1000, 3, p, dm);

#include "anexos/ConstrutorAnexo.h"
#include "anexos/ContasLinha.h"

#include <QString>

#include <array>
#include <vector>

namespace q582 {

class TRGF_ANX2 {
public:
    TRGF_ANX2() = delete;

    static constexpr int LinhaDividaConsolidada = 1;
    static constexpr int LinhaDeducoes = 20;
    static constexpr int LinhaDCL = 30;
    static constexpr int LinhaRCL = 40;
    static constexpr int LinhaPercentualDC = 50;
    static constexpr int LinhaPercentualDCL = 60;
    static constexpr int LinhaLimite = 70;
    static constexpr int LinhaInsuficiencia = 130;

    // The builder's own copy of its last run, in the year's data folder.
    static constexpr const char *Arquivo = "RGF_ANX2.XML";

    // What a run gives besides its rows, column by column (EXER_ANT, QUADR1..QUADR3):
    // row 20's totals before clamping, in the run's unit, and the net consolidated debt
    // (row 30) in reais, which the summary for annex VII keeps whatever unit is printed.
    struct Totais {
        std::array<Currency, 4> DEDUCOES_II{};
        std::array<Currency, 4> DCLEmReais{};
    };

    // Fills `CDS`. `TIPOGERACAO` "Q" or "S", `UNIDADE` (1 or 1000) and `SEMESTRE` (the
    // chosen period, 1 to 3 or 1 to 2) are copied into every row; SEMESTRE also selects
    // the columns computed. Throws ErroAplicacao, with no line written, for a period
    // outside its kind.
    static Totais GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPOGERACAO, int UNIDADE,
                             int SEMESTRE, const ParametrosConstrutor &parametros, Tdm &dm);

    // The last month of each column up to the chosen period (April, August, December or
    // June, December), and the SEMESTRE check behind it.
    static std::vector<int> MesesDasColunas(const QString &TIPOGERACAO, int SEMESTRE);

    // A line of a line table. Its accounts are a balance at each column's date: at 31
    // December `contas`, within the year `contasNoAno` when the line has such (the
    // processed unpaid commitments), so one date prints one value whatever the period.
    struct Linha {
        int ordem;
        int grupo;
        int linhama;
        QString nome;
        QString exportar;
        QString sigap;
        ContasLinha contas;  // further conditions on {C} and {T} (rgf/RazaoRGF.h); none: zeros (a title or a total)
        enum class Presenca { Sempre, ForaDeMS, SoMS, SigapPRouMS } presenca = Presenca::Sempre;
        ContasLinha contasNoAno = {};

        const ContasLinha &ContasNaData(bool trintaEUmDeDezembro) const
        {
            return trintaEUmDeDezembro || contasNoAno.Vazia() ? contas : contasNoAno;
        }
    };
    // The line table of a chart for a state and a SIGAP run, formulas at their places
    // (names and conditions as the run writes them).
    static std::vector<PassoAnexo<Linha>> Passos(bool planoTce, const QString &UF_ENTE, bool sigap);
    // 'C' or 'D': the sign of a line whose accounts mix natures.
    static char Natureza(int ordem);
};

}  // namespace q582
