#pragma once
// The computation of RREO annex V, without a window: every line of the line table
// (LinhasAnexo5.h) for one bimester and unit, in the block order, and the annex data
// file "RREO_ANX05_577.XML" that the summary annex and the MS export read.
//
// Two modes, chosen by the current exercise's database: with an RPPS entity
// (TABEMPRESA.TIPO 8) the amounts are that entity's; without one, those of the budget
// records whose resource type is 'PR'.
//
// Aggregates. Every kind of aggregate (revenue forecast, forecast changes, receipts,
// appropriations, their changes, commitments, liquidations, unpaid commitments, opening
// balances, cash book) is one statement of the builder engine serving every line that
// reads it (a SUM(CASE WHEN <line> ...) column per line), sent the first time a line
// needs it; the previous-exercise column sends the same statements to ConexaoAnt.
//
// Amounts are kept exact in reais (Currency) and brought to the unit at the end by one
// exact division, unrounded, as the data file's Float fields carry them.
//
//   OpcoesAnexo5 o; o.bimestre = 2; o.ano = 2026; o.divisor = 1000;
//   o.baseAnterior = dm.Estado().EXISTE_BASE_ANTERIOR; o.pastaDados = pasta;
//   CalculoAnexo5 calculo(dm, o);
//   const auto linhas = calculo.Calcula(progresso);
//   CalculoAnexo5::GravaArquivo(pasta + "RREO_ANX05_577.XML", linhas, o.bimestre, o.divisor);

#include "platform/Currency.h"
#include "rreo/anexo05/LinhasAnexo5.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace q582 {

class Progresso;
class Tdm;
class ClientDataSet;

struct OpcoesAnexo5 {
    int bimestre = 0;           // 1 to 6
    int ano = 0;                // the exercise (CADCLI.MEXER)
    int divisor = 1;            // 1 "R$1", 1000 "R$1000"
    bool baseAnterior = false;  // the previous exercise's database is open on ConexaoAnt
    QString pastaDados;         // where the previous-exercise store lies (with trailing '/')
};

// The seven amount columns, in formula order.
enum ColunaAnexo5 {
    PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, ACUMULADO_ANT, RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANT,
    ColunasAnexo5
};
using ValoresAnexo5 = std::array<double, ColunasAnexo5>;

struct LinhaCalculadaAnexo5 {
    const LinhaAnexo5 *linha;
    ValoresAnexo5 valores;  // in the run's unit, unrounded
};

// The kinds of aggregate; each is one statement for all the lines that read it.
enum class AgregadoAnexo5 {
    Previsao,            // RECORC.TOTOR
    AlteracaoReceita,    // RECALP up to the end
    Arrecadacao,         // RECEIT in the bimester and up to the end
    AlteracaoDeducao,    // the same two on the record or the one it deducts from
    ArrecadacaoDeducao,
    Dotacao,             // DESDIS.DOTAC
    AlteracaoDotacao,    // DESALD up to the end
    Empenhado,           // DESPES in the bimester and up to the end
    Liquidado,           // VIEWLIQ in the bimester and up to the end
    NaoProcessado,       // unliquidated part of the unpaid commitments at 31 December
    SaldoInicial,        // DESCON.SALDOINICIAL
    Caixa,               // ORDCAI before the bimester and up to the end
};

// What the statements of one run gave: by database (true: the previous exercise's) and
// kind, the sums of every line that reads the kind, period by period (in the bimester
// first where a kind has two; the cash: before the bimester first).
using SomasAgregadosAnexo5 = std::map<std::pair<bool, AgregadoAnexo5>, std::map<int, std::vector<Currency>>>;

class CalculoAnexo5 {
public:
    // `linhas` and `blocos` default to the annex's own table (tests pass a small one).
    CalculoAnexo5(Tdm &dm, OpcoesAnexo5 opcoes, const std::vector<LinhaAnexo5> *linhas = nullptr,
                  const std::vector<BlocoAnexo5> *blocos = nullptr);
    ~CalculoAnexo5();

    // Every line in SEQ order. The gauge steps once per line and per formula. A line
    // that cannot be computed stops the run with ErroAplicacao "O seguinte erro
    // ocorreu! (ID: <SEQ>)\rErro: <reason>". Throws ErroAplicacao for a bimester out of
    // 1..6 and the dataset layer's error for a previous-exercise store that cannot be read.
    std::vector<LinhaCalculadaAnexo5> Calcula(Progresso &progresso);

    // True when the run has an RPPS entity (known after Calcula).
    bool ModoEntidade() const { return m_modoEntidade; }
    // The sums the last Calcula read, for a comparison with another way of reading them.
    const SomasAgregadosAnexo5 &SomasLidas() const;

    // A line's condition in the statement of kind `a`, on the aliases R (the revenue
    // record), F (the record it deducts from), D (the appropriation), E (the commitment's
    // classification) and C (the account); empty when the line does not read that kind.
    static QString CondicaoDaLinha(AgregadoAnexo5 a, const LinhaAnexo5 &l, bool modoEntidade);

    static bool SextoBimestre(int bimestre) { return bimestre == 6; }
    static QDate Inicio(int bimestre, int ano) { return QDate(ano, 2 * bimestre - 1, 1); }
    static QDate Fim(int bimestre, int ano);

    // The annex data file's fields (RP fields only in the sixth bimester), in order.
    static void DefineCampos(ClientDataSet &cds, int bimestre);
    // Writes `linhas` as the annex data file at `caminho`, whole or not at all (temporary
    // file then rename). Throws ErroAplicacao naming the file when it cannot be written.
    static void GravaArquivo(const QString &caminho, const std::vector<LinhaCalculadaAnexo5> &linhas, int bimestre,
                             int unidade);

    static constexpr const char *ArquivoDados = "RREO_ANX05_577.XML";

    // The data-file part of a print run: deletes the last run's data file in `pastaDados`
    // (so that a failed run leaves none for the summary annex to read), computes every
    // line and writes the file whole. Failures propagate as Calcula's and GravaArquivo's.
    std::vector<LinhaCalculadaAnexo5> GeraArquivo(Progresso &progresso);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool m_modoEntidade = false;
};

// The annex's line formula: `formula` over the amounts kept by line number (a line
// never computed counts 0; "/" by a line whose PREV_INICIAL is 0 zeroes all seven).
std::array<Currency, ColunasAnexo5> TotalizaAnexo5(const QString &formula,
                                                   const std::map<int, std::array<Currency, ColunasAnexo5>> &valores);

}  // namespace q582
