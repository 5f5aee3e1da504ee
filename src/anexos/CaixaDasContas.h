#pragma once
// The shape every builder uses to read the cash book ORDCAI of the accounts it needs
// (see the conventions at the top of anexos/ConstrutorAnexo.h).

#include <QString>

namespace q582 {

// The cash book's movements (CONTA, DTLAN, CREDI, DEBIT) of the accounts that `contas`
// selects, as a text to use as a derived table. `contas` is a FROM list whose account
// table is DESCON under alias C, `condicao` the condition that picks the accounts
// (empty: every account); the alias CX is the helper's own. The statement starts from
// the accounts and reaches each one's movements through ORDCAI's index on CONTA, so a
// few accounts cost a few lookups instead of a pass over the whole cash book. Values
// stay parameters (:DATAF and the like), never text.
//   "SELECT O.CONTA, SUM(O.CREDI - O.DEBIT) FROM (" +
//       CaixaDasContas("TABEMPRESA T INNER JOIN DESCON C ON C.EMPRESA = T.EMPRESA + 0", "T.TIPO = 8") +
//       ") O WHERE O.DTLAN <= :DATAF GROUP BY 1"
QString CaixaDasContas(const QString &contas, const QString &condicao);

}  // namespace q582
