#pragma once
// The shape every builder uses to read the cash book of a few accounts (see the
// conventions at the top of anexos/ConstrutorAnexo.h).

#include <QString>

namespace q582 {

// The cash book's movements (the columns of ORDCAI: CONTA, DTLAN, CREDI, DEBIT) of the
// accounts that `contas` selects, as a text to use as a derived table. `contas`
// is a FROM list whose account table is DESCON under alias C, `condicao` the condition
// that picks the accounts (empty: every account); the alias CX is the helper's own.
// The cash book is reached from the accounts through its index on CONTA, so a few
// accounts cost a few lookups instead of a pass over the whole cash book. Values
// stay parameters (:DATAF and the like), never text.
//   "SELECT O.CONTA, SUM(O.CREDI - O.DEBIT) FROM (" +
//       CaixaDasContas("TABEMPRESA T INNER JOIN DESCON C ON C.EMPRESA = T.EMPRESA + 0", "T.TIPO = 8") +
//       ") O WHERE O.DTLAN <= :DATAF GROUP BY 1"
QString CaixaDasContas(const QString &contas, const QString &condicao);

// The cash book's balance (credits less debits) of every account, as a text to use as a
// derived table with the columns CONTA and VALOR, in one grouped pass over the cash book.
// For the accounts of most of the municipality; a few accounts come from CaixaDasContas.
//   "SELECT C.VINGRUPO, SUM(O.VALOR) FROM (" + SaldoDoCaixaPorConta() +
//       ") O INNER JOIN DESCON C ON C.CONTA = O.CONTA GROUP BY 1"
QString SaldoDoCaixaPorConta();

}  // namespace q582
