#pragma once
// Annex XIV of the budget execution summary: capital revenue from the sale of assets
// and the application of those proceeds. Fourteen fixed lines in three natures:
//   "C" revenue (GRUPO 1-2): initial forecast, forecast changes up to the period end,
//       updated forecast, revenue realised up to the period end, and the balance;
//   "D" application of the proceeds (GRUPO 3-4): the budget of the appropriations funded
//       by the proceeds (initial appropriation, its changes up to the period end, updated
//       appropriation), the payments of the period made on those appropriations from the
//       accounts typed 'AA' in ACUMULADA, and the updated appropriation less those
//       payments in SALDO;
//   "S" balance to apply (line 14): in PREV_ATUAL what the previous exercises left, the
//       'AA' accounts' balance on 1 January; in ACUMULADA the exercise's, realised revenue
//       of line 1 less the application of line 6; in SALDO the two together.
// Line 5 totals the revenue lines and line 6 the application lines (the summary annex
// reads lines 1 and 6: ACUMULADA realised or applied, SALDO what is left of the forecast
// or of the appropriation).
// The finished dataset is indexed "NATU;GRUPO;ORDEM".
//
// Seven statements fill every line: one per kind of revenue aggregate (forecast, changes,
// realised), each serving both revenue lines, one per kind of application aggregate
// (appropriation, its changes, payments through the suite's VIEWVAPAG_ORDPG and the
// payment orders' accounts in CHEQORD), each serving the four application lines, and the
// 'AA' accounts' opening balance. The appropriations funded by the proceeds, the same
// for the budget and the payments, are those whose earmarked resource is the resource of
// an account typed 'AA' and of no other account, and not the ordinary resource (link
// type 'R').
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 1, 1); p.DATAF = QDate(ano, 12, 31); p.DIVISOR = 1000;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

namespace db {
class Connection;
}

class TRREO_ANX14_REC_DES {
public:
    TRREO_ANX14_REC_DES() = delete;

    // Fills `CDS` with the annex lines of the period and unit of `parametros`; the
    // dataset starts empty on every run. Tdm's query chain must be bound to the
    // exercise's database.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // Lines picked out by number: the exercise's balance is line 1's realised revenue less
    // line 6's ACUMULADA, and the summary annex reads lines 1 and 6.
    static constexpr int LinhaReceitasCapital = 1;  // RECEITAS DE CAPITAL
    static constexpr int LinhaAplicacao = 6;        // APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS
    static constexpr int LinhaSaldoAplicar = 14;    // SALDO FINANCEIRO A APLICAR

    // An account typed 'AA' whose resource is left out of the application (its budget and
    // its payments): the ordinary resource (link type 'R'), or one that accounts of other
    // types share.
    struct RecursoFora {
        int conta;
        QString nome;
        QString vingrupo, vincodigo;
        bool ordinario;
        bool compartilhado;
    };
    static std::vector<RecursoFora> RecursosForaDaAplicacao(db::Connection &conexao);
    // The run's one notice naming them and why (empty when there are none).
    static QString AvisoRecursosFora(const std::vector<RecursoFora> &fora);

    // The raw sums in reais of a run's data lines, by ORDEM, three each: a revenue line
    // holds its initial forecast, its forecast changes and its realised revenue; an
    // application line its initial appropriation, its changes and its payments. Six
    // statements in all (see above).
    using SomasLinhas = std::map<int, std::vector<Currency>>;
    static SomasLinhas Somas(ConstrutorAnexo &c);

private:
    struct Linha {
        int linhama;
        int grupo;
        int ordem;
        QString natu;
        QString codigo;
        QString nome;
        QString exportar;
        // {R}.CODRE for the revenue lines; {D}.CATEC and {T}.TIPO for the application lines;
        // empty: a heading, total or balance line.
        QString condicao;
    };
    static void Inclui_Linha(ConstrutorAnexo &c, const Linha &linha, const SomasLinhas &somas);
    static const std::vector<PassoAnexo<Linha>> &Passos();
};

}  // namespace q582
