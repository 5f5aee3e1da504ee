#pragma once
// RGF annex I, database side: for one exercise, the personnel expense of every annex line
// month by month (VALOR1 .. VALOR12, January to December of the database's own
// exercise). The annex I window runs it on the previous exercise's database and on the
// current one and lays the 24 months side by side in its print rows.
//
// What the lines count follows options of the database the chain is bound to (element 34
// left out, the PASEP choice of state SP) and of the current exercise (its state UF_ENTE;
// EMPENHADOSPR: commitments instead of liquidations), plus the run's entity mode:
//   - executive or consolidated (PODER_RGF "P"): every entity but EMPRESA_EXCLUIDA
//     ("0" in a consolidated run, so every entity);
//   - legislative ("C"): the chamber EMPRESA_CAMARA when one is set, else every entity.
// Entity codes reach the statements as the parameter :EMPRESA_FILTRO.
//
// The months of all lines come from one statement grouped by month per kind of
// aggregate (commitments or liquidations, payments, the state PR revenue line, and the
// state SP audit-court figures), each with a column per line.
//
//   OpcoesRGF_ANX1 o; o.PODER_RGF = "P"; o.EMPRESA_EXCLUIDA = "2";
//   dm.LigaCadeiaClasse(dm.ConexaoAnt);
//   TRGF_ANX1::GeraQuadro(cdsTDP_Ant, progresso, parametros, o, dm);

#include "anexos/ConstrutorAnexo.h"
#include "anexos/ContasLinha.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

namespace db {
class Connection;
}

struct OpcoesRGF_ANX1 {
    QString PODER_RGF = QStringLiteral("P");         // "C": a legislative run
    QString EMPRESA_EXCLUIDA = QStringLiteral("0");  // entity left out of an executive run
    bool AUDESP_ANX1 = false;                        // the state SP audit court's layout
    QString EMPRESA_CAMARA;                          // the chamber chosen in the main window
    // The entity's state, of the current exercise whichever database is read (empty: the
    // state of the database read).
    QString UF_ENTE;
};

// The unprocessed unpaid commitments inscribed at the year's close (FRESPA of the current
// exercise), by annex line, in reais: column ( b ) of the annex.
struct RestosAnexo1 {
    std::map<int, Currency> porLinha;  // lines 1 to 10: 1 = 2 + 3 + 4, 5 = 6 + ... + 10
    // "Entidade E, empenho N" of each commitment whose appropriation (FICHA) is not in
    // DESDIS: counted by its element alone, so in line 1, never in a line that asks for
    // the appropriation's resource.
    QStringList semDotacao;

    // Lines 1 and 5 from the lines held (as the print rows' formulas add them).
    void Totaliza();
};

class TRGF_ANX1 {
public:
    TRGF_ANX1() = delete;

    static constexpr const char *Arquivo = "RGF_ANX1_Q582.XML";

    // Fills `CDS` (emptied first) with the annex lines of the exercise of the database
    // Tdm's query chain is bound to; amounts divided by DIVISOR and rounded to cents. Saves
    // it as "RGF_ANX1_Q582.XML" in the year's data folder. The gauge's maximum is the
    // caller's.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const ParametrosConstrutor &parametros,
                           const OpcoesRGF_ANX1 &opcoes, Tdm &dm);

    // The value columns VALOR1 .. VALOR12.
    static QStringList Colunas();

    // Column ( b ): each line of the unprocessed unpaid commitments of `conexao`'s FRESPA
    // under the same element and resource condition as the line's expense (the
    // commitment's element CATEC_ANT, the resource TIPO of its appropriation DESDIS by
    // FICHA) and the same entity condition, on that database's options.
    static RestosAnexo1 RestosNaoProcessados(const OpcoesRGF_ANX1 &opcoes, db::Connection &conexao);

    // A month of line 9 in the state SP audit court's layout: the linked pension
    // revenue C when the inactive staff's expense A exceeds it and it is above 0, else A.
    static Currency InativosVinculados(Currency A, Currency C) { return A > C && C > Currency() ? C : A; }

    // Lines picked out by number.
    static constexpr int LinhaOutrasDespesas = 4;  // outsourcing, its caption carries " (PASEP)"
    static constexpr int LinhaInativosVinculados = 9;

    struct Linha {
        int ordem;
        int grupo;
        QString nome;
        QString codigo;
        QString exportar;
        // An expense line's elements: prefixes of {E}.CATEC (DESPES), with a further
        // condition on {E} and {D} (DESDIS: the resource TIPO), after the entity condition.
        ContasLinha elementos = {};
        enum Fonte { Nenhuma, Despesa, Pagamentos, ReceitaPR } fonte = Nenhuma;

        // The line's own condition, " AND (...)"; empty without elements.
        QString Condicao() const;
    };
    // The line table of a run: the state, a legislative run, state SP's PASEP choice and
    // whether element 34 of group 3.3 counts. Within a total no expense is in two lines,
    // and what a line leaves out a line of its total takes.
    static std::vector<PassoAnexo<Linha>> Passos(const QString &uf, bool legislativo, bool pasep, bool elemento34);

private:
    struct Execucao;
    static Execucao leExecucao(const OpcoesRGF_ANX1 &opcoes, db::Connection &base, db::Connection &atual);
    static std::vector<PassoAnexo<Linha>> passosDa(const Execucao &x);
};

}  // namespace q582
