#pragma once
// Annex VI of the budget execution summary: the nominal result. The consolidated debt,
// its deductions, the net consolidated and fiscal net debt of the entity, the nominal
// result derived from them, and the same debt figures for the own pension scheme (RPPS).
// Every amount is a balance at three dates, in three columns:
//   EXER_ANT   31 December of the previous exercise (the opening entries, IE 1 to 3)
//   BIM_ANT    the end of the previous bimester (in bimester 1: EXER_ANT)
//   BIM_ATUAL  the end of the reported bimester
// On the nominal-result line (SEQ 10, GRUPO 2) BIM_ANT is "No Bimestre" (c - b) and
// BIM_ATUAL "Jan até o Bimestre" (c - a) of the fiscal net debt (SEQ 9).
//
// Two line sets, one per chart: the entity's own ledger (CONDIA/CONPLA, USA_PLANO_TCE
// "N") and the audit court's chart (CONDIA_TCE/CONPLA_TCE, "S"). Lines of GRUPO 1 are
// the fiscal debt, outside the pension entity (TABEMPRESA.TIPO 8) and the pension link
// VINCULO_RPPS; GRUPO 3 ("PR") the pension scheme's, inside either. A SIGAP run (own
// chart) adds the zero lines 9000 and 9001.
//
// Three statements fill every line, one per source, each with three conditional sums
// (one per column) per line: the ledger, the cash book ORDCAI with its bank accounts, and
// the privatisation receipts. Ledger movements are grouped first by account, entity,
// link, entry type and period flags.
//
// Sign of an own-ledger balance: credits - debits for accounts of nature "C", debits -
// credits otherwise. When a line's accounts have both natures the total takes the line's
// own nature (the one the audit-court set gives the line), as a contra account nets.
//
//   ParametrosConstrutor p;  // DATAI, DATAF, DIVISOR, ANO_REF, UF_ENTE, VINCULO_RPPS
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX6::GeraQuadro(cds, progresso, QStringLiteral("3"), 1000, p, dm);

#include "anexos/ConstrutorAnexo.h"
#include "anexos/ContasLinha.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace q582 {

class TRREO_ANX6 {
public:
    TRREO_ANX6() = delete;

    // Lines picked out by number.
    static constexpr int LinhaDividaConsolidada = 1;
    static constexpr int LinhaDeducoes = 2;          // negative columns become 0
    static constexpr int LinhaRestos = 5;            // "RESTOS_ANO"
    static constexpr int LinhaPrivatizacoes = 7;
    static constexpr int LinhaDividaFiscalLiquida = 9;
    static constexpr int LinhaResultadoNominal = 10;
    static constexpr int LinhaDividaPrevidenciaria = 20;
    static constexpr int LinhaRestosPrevidencia = 27;  // "RESTOANOPS"
    static constexpr int LinhaInvestimentosSigap = 9000;
    static constexpr int LinhaObrigacoesSigap = 9001;

    // The builder's own copy of its last run, in the year's data folder.
    static constexpr const char *Arquivo = "RREO_ANX6.XML";

    // Fills `CDS` with the lines of the chart that USA_PLANO_TCE of the run state selects.
    // `BIM` is the bimester digit "1" to "6" (stored in BIMESTRE); `UNID` (1 or 1000) is
    // stored in UNIDADE. Tdm's query chain must be bound to the exercise's database.
    // Throws ErroAplicacao, with no line written, for a chart setting other than "N" or
    // "S" or a bimester out of range.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &BIM, int UNID,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // Where a line's balances come from.
    enum class Fonte {
        Nenhuma,       // heading or total: zeros, then its formula
        Razao,         // ledger balance
        Caixa,         // the bank and cash accounts' movements
        Privatizacao,  // receipts of privatisation revenue
        Passivos,      // recognised liabilities (own ledger: periods by date, RO history)
        Resultado,     // the nominal result, from the fiscal net debt
        SoSigap,       // a zero line present only in a SIGAP run
    };

    // The raw balances in reais of a run's computed lines, by SEQ: EXER_ANT, BIM_ANT,
    // BIM_ATUAL, signed. Three statements in all (see above).
    using SaldosLinhas = std::map<int, std::array<Currency, 3>>;
    static SaldosLinhas Saldos(ConstrutorAnexo &c, bool planoTce);

    // A line: its accounts are prefixes of the account column with a further condition on
    // the grouped ledger rows ({C}: IE, ANTERIOR_2000). A column is a balance at its own
    // date: at 31 December `contas`, within the year `contasNoAno` when the line has such
    // (the processed unpaid commitments), whatever the bimester.
    struct Linha {
        int seq;
        int linhama;
        int grupo;
        QString tipo;
        QString nome;
        Fonte fonte;
        ContasLinha contas;
        ContasLinha contasNoAno;  // a balance within the year, when it differs (none: the same)
        QString exportar;
        int linharn;
        QString sigap;
        char natureza;  // 'C' or 'D'; 0 for lines without a ledger balance

        const ContasLinha &ContasNaData(bool trintaEUmDeDezembro) const
        {
            return trintaEUmDeDezembro || contasNoAno.Vazia() ? contas : contasNoAno;
        }
    };
    // The line tables of each chart, formulas at their places.
    static const std::vector<PassoAnexo<Linha>> &PassosPlanoProprio();
    static const std::vector<PassoAnexo<Linha>> &PassosPlanoTce();

private:
    static void Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const QString &BIM, int UNID, bool planoTce,
                             const SaldosLinhas &saldos);
};

}  // namespace q582
