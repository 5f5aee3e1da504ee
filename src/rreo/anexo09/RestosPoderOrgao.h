#pragma once
// Annex IX of the budget execution summary: the unpaid commitments carried over from
// earlier exercises ("restos a pagar"), by power and by organ, processed and not
// processed: inscribed before and in the previous year, cancelled, paid, liquidated and
// still to pay at the bimester's end.
//
// Rows, in the order they are computed (CdsTemp keeps it in "RREO_ANX09_462.XML"):
//   ORDEM 1 GRUPO 1  a power with carried commitments, key ORGAO = power (2 characters)
//   ORDEM 1 GRUPO 2  an organ with carried commitments, key ORGAO = power + organ
//   ORDEM 9 GRUPO 9  the intra-budget row of every such power (zeros when it has none)
// then total (I) (GRUPO 1 rows), total (II) (GRUPO 9 rows) and total (III) (both).
// A carried commitment is a DESPES row with CODLO_ANT (the budget unit of the year it
// comes from); CATEC_ANT characters 5-6 "91" make it intra-budget; the RPROC of its
// appropriation says processed ("S") or not ("N"). Organ rows carry the non-intra sums
// only, and enter no total.
//
// The rows come from the registered powers and organs: a print run first refuses while
// a carried commitment's unit belongs to none of them (Recusa), so that the totals hold
// every carried commitment.
//
// Eight statements in all, whatever the number of rows: the carried prefixes (and the
// appropriations holding them), the organ kinds, and one per value (inscribed before,
// inscribed in the previous year, cancelled, paid through VIEWVAPAG, liquidated through
// VIEWLIQ, still to pay through the suite's CALCULA_APAGAR at the period end), each
// grouped once by intra-budget, processed and power + organ, the power sums being added
// up here from the organ ones.
//
//   if (auto recusa = RestosPoderOrgao::Recusa(dm)) { aviso(*recusa); return; }
//   const PeriodoAnexo09 periodo = PeriodoAnexo09::Do(2026, 2);
//   RestosPoderOrgao::RESTOS_NRP_RP(CdsTemp, progresso, periodo, indiceUnidade, dm);
//   RestosPoderOrgao::GravaArquivos(CdsTemp, dm.Estado());

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <set>

namespace q582 {

class ClientDataSet;
class ConstrutorAnexo;
class EstadoExecucao;
class Progresso;
class Tdm;

// The period of a run: from 31 December of the previous year to the last day of the
// bimester's second month.
struct PeriodoAnexo09 {
    int ano = 0;       // the exercise
    int bimestre = 0;  // 1 to 6
    QDate inicio;      // 31.12 of the previous year
    QDate fim;         // last day of month 2 x bimestre

    static PeriodoAnexo09 Do(int ano, int bimestre);
    // The heads of the two "inscribed in the previous year" columns.
    QString RotuloInscritos() const;
};

class RestosPoderOrgao {
public:
    RestosPoderOrgao() = delete;

    // The two texts that stop a run while carried commitments lack a classification.
    static const QString MensagemSemPoderOrgao;
    static const QString MensagemSemModalidade;

    // A carried commitment whose unit belongs to no registered power and organ reaches
    // no row and no total: the run stops naming each one by its number (the first
    // EmpenhosNaMensagem of them, then how many more).
    static QString MensagemUnidadeSemPoderOrgao(const QStringList &empenhos);
    static constexpr int EmpenhosNaMensagem = 20;

    // The refusal check run before anything else: the message of the first check that
    // finds a carried commitment (the lines of balance account 3211, entries not
    // negative) without power and organ (CODLO_ANT empty or shorter than a unit), without
    // the modality of its economic category, or whose unit's power + organ (CODLO_ANT
    // characters 1-4) is not a registered organ of a registered power; none when all are
    // classified. Annulment entries take their commitment's classification when the
    // classification window closes.
    static std::optional<QString> Recusa(Tdm &dm);

    // Fills CdsTemp (emptied first) with the annex rows of `periodo`; amounts in reais
    // when `indiceUnidade` is 0, else in thousands (divided exactly, never rounded).
    // Leaves the dataset open in insertion order. Database errors propagate.
    static void RESTOS_NRP_RP(ClientDataSet &CdsTemp, Progresso &progresso, const PeriodoAnexo09 &periodo,
                              int indiceUnidade, Tdm &dm);

    // Saves the computed CdsTemp in the year's data folder: "RREO_ANX09_462.XML" in
    // insertion order, in a SIGAP run also "ANX9_RREO_SIGAP.XML" (GEROU_RREO_ANX9 is the
    // window's, raised at the end of its run), then "STN462ANX09.XML" sorted by ORDEM, PODER, ORGAO, which
    // order the dataset keeps for the report.
    static void GravaArquivos(ClientDataSet &CdsTemp, EstadoExecucao &estado);

    static constexpr const char *Arquivo = "RREO_ANX09_462.XML";
    static constexpr const char *ArquivoSigap = "ANX9_RREO_SIGAP.XML";
    static constexpr const char *ArquivoOrdenado = "STN462ANX09.XML";
    static constexpr const char *OrdemRelatorio = "ORDEM;PODER;ORGAO";

    // The value columns, processed then not processed, in dataset order.
    static const QStringList ColunasValor;

    // The kind of an organ from the kinds its appropriations give ("L", "E", "I"):
    // legislative before executive before intra-budget; empty for none.
    static QString TipoDoOrgao(const QStringList &tipos);

    // The raw sums in reais of one value, by (GRUPO "0"/"9", PROC "S"/"N", key): the
    // non-intra sums by power and by power + organ, the intra sums by power.
    using SomasChave = std::map<std::array<QString, 3>, Currency>;
    // `c` runs over the period of the annex (DATAI its start, DATAF its end); `fichas` are
    // the appropriations holding carried commitments (none: no sums, no statement).
    static SomasChave Somas(ConstrutorAnexo &c, int valor, const std::set<int> &fichas);
    static constexpr int QuantidadeValores = 6;
};

}  // namespace q582
