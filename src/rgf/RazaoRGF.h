#pragma once
// The ledger statement the debt, guarantee and credit-operation annexes of the fiscal
// management report are computed from: ONE statement per annex and chart serves every
// line and column. The entries of the accounts the annex reads are grouped first by
// account, entity, link, entry type, month and the history flags; the groups are joined
// to the chart (the account's nature) and to the entity (its kind); each line and column
// is then a SUM(CASE WHEN <condition> ...) over the groups.
//
// Rows come back keyed by entity and nature, so that the chosen legislative entity
// (EMPRESA_CAMARA) is picked out of the same result instead of being written into the
// text, and so that a line knows whether its accounts share one nature.
//
// Columns a condition may read ({C} is the grouped ledger, {T} the entity):
//   {C}.BALCO, {C}.VINCULO (link group || code, '' for none), {C}.IE, {C}.MES (month of
//   the entry), {C}.ABERTURA (1 for entries of 1 January), {C}.ANTERIOR_2000 (history
//   names "<2000"), {C}.BALANCO (history names "Saldo de Balanco"), {C}.BANCARIA (the
//   account is an ordinary bank account of the entry's entity; own chart only), {T}.TIPO.
//
//   const PlanoRazao &plano = PlanoRazao::De(estado);
//   auto somas = SomasRazao(c, plano, {"341", "342"}, {"{C}.MES <= 4 AND " + ContasLinha{{"341"}}.Condicao()},
//                           estado.EMPRESA_CAMARA);
//   somas[0].comSinal('C')

#include "anexos/ContasLinha.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

class ConstrutorAnexo;
struct EstadoExecucao;

// The ledger tables of one chart.
struct PlanoRazao {
    QString diario;          // CONDIA or CONDIA_TCE
    QString contas;          // CONPLA or CONPLA_TCE
    QString empresaFiltro;   // the column the chosen entity is compared with
    QString empresaTipo;     // the column joined to TABEMPRESA for the entity's kind
    bool tce = false;

    static const PlanoRazao &Proprio();
    static const PlanoRazao &Tce();
    // The chart USA_PLANO_TCE selects: "S" the audit court's, anything else the module's
    // own (never an annex without lines).
    static const PlanoRazao &De(const EstadoExecucao &estado);
};

// What a condition sums, credits less debits, split by the nature of the accounts.
struct SomaRazao {
    Currency credoras;   // accounts of nature "C"
    Currency devedoras;  // the others
    Currency credito() const { return credoras + devedoras; }
    // The line's balance: credits less debits when its accounts are all of nature "C",
    // debits less credits when none is; when both natures count (or none), the line's own
    // nature decides ('C' credits less debits, anything else debits less credits).
    Currency comSinal(char naturezaDaLinha) const;
};

// The sums of every condition, in order, over the ledger entries of the accounts that
// begin with one of `prefixos`, limited to entity `empresa` when it is not empty.
std::vector<SomaRazao> SomasRazao(ConstrutorAnexo &c, const PlanoRazao &plano, const QStringList &prefixos,
                                  const QStringList &condicoes, const QString &empresa);

}  // namespace q582
