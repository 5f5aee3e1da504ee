#pragma once
// Annex XVI of the budget execution summary: the revenue from taxes and constitutional
// transfers that forms the base of the health minimum, the health transfers received,
// the health expenditure of function 10 by economic category, the deductions that lead to
// the entity's own health spending, the unpaid commitments of the health area and the
// spending by subfunction, each line with its percentage. The annex XVI window prints
// the lines and derives the applied percentage from lines 1, 133 and 134; this builder
// applies no minimum of its own.
//
// Lines (ORDEM): 1 to 90 revenue ("C"), 116 to 124 expenditure ("D"), 125 to 133 the own
// spending computation ("P"), 134 the earlier years' unpaid commitments, 137 on the
// subfunctions ("B", in code order, twelve at most; line 149 "Outras Subfunções" holds
// the rest) and 150 their total. State PR adds the revenue-deduction lines; a SIGAP run
// the lines 0 and 9980 to 9999.
//
// One statement per kind of sum serves every line: the revenue forecast, its changes and
// the receipts; the appropriations, their credits and the liquidations (or at year end,
// with EMPENHADOSTN "S", the commitments); at year end the unpaid-commitment procedure
// CALCULA_APAGAR once for every line's unprocessed commitments and line 132, the own
// resources' cash for line 132, and the earlier years' commitments for line 134.
//
//   ParametrosConstrutor p;  // DATAI, DATAF, DIVISOR, UF_ENTE, FILTRO_INTRA, VINC_SUS_*
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX16::GeraQuadro(cds, progresso, QStringLiteral("6"), 1, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

class TRREO_ANX16 {
public:
    TRREO_ANX16() = delete;

    // Lines picked out by number.
    static constexpr int LinhaBaseReceita = 1;      // ACUMULADA: the tax and transfer base
    static constexpr int LinhaDeducaoFundeb = 80;   // amounts with their sign inverted
    static constexpr int LinhaTotalReceitas = 90;
    static constexpr int LinhaTotalDespesa = 124;   // base of the subfunctions' shares
    static constexpr int LinhaDespesaSaude = 125;   // base of the own-spending shares
    static constexpr int LinhaRecursosSus = 128;
    static constexpr int LinhaRestosSemDisponibilidade = 132;
    static constexpr int LinhaDespesasProprias = 133;
    static constexpr int LinhaRestosAnteriores = 134;
    static constexpr int LinhaSubfuncoes = 136;     // the block's key; rows from 137
    static constexpr int LinhaOutrasSubfuncoes = 149;  // when more than twelve subfunctions
    static constexpr int LinhaTotalSubfuncoes = 150;
    static constexpr int MaximoSubfuncoes = 12;

    static constexpr const char *Arquivo = "RREO_ANX16.XML";

    // Fills `CDS` with the annex lines of the period, unit and options of `parametros`.
    // `BIM` and `UNIDADE` are stored in BIM and UNIDADE. The SIGAP lines follow MODO_SIGAP
    // of the run state. Tdm's query chain must be bound to the exercise's database.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &BIM, int UNIDADE,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    enum class Fonte {
        Nenhuma,          // heading, total or zero line
        Receita,          // revenue of the line's condition
        Despesa,          // expenditure of the line's condition
        Subfuncoes,       // the subfunction block
        RecursosSus,      // line 128: SUS-financed spending by link
        SemDisponibilidade,  // line 132
        RestosAnteriores,    // line 134
    };
    enum class Quando { Sempre, SoPR, SoSigap };

private:
    struct Linha {
        int ordem;
        int grupo;
        int linhama;
        QString natu;
        QString codigo;
        QString nome;
        QString exportar;
        Fonte fonte;
        QString condicao;  // {R} the revenue record; {F} the appropriation
        int linharn;
        QString sigap;
        Quando quando = Quando::Sempre;
        QString formula = {};  // a SIGAP total, run right after its line
    };
    struct Execucao;
    static const std::vector<PassoAnexo<Linha>> &Passos();
    static void Inclui_Linha(Execucao &e, const Linha &l);
    static void Totaliza(Execucao &e, int alvo, const QString &formula);
    static void Calcula_Percentual(Execucao &e, const QString &natu, int base);
};

}  // namespace q582
