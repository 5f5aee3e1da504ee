#pragma once
// The stored condition of a balance-sheet line ("balco like '311100%'", "balco in
// ('311500','312100')", ...), a text that users may edit in the store file. It never
// goes into a statement as written: it is read in the small grammar the fixed lines
// use and rebuilt with every value a bound parameter.
//
//   condicao  := termo { OR termo }
//   termo     := fator { AND fator }
//   fator     := "(" condicao ")" | BALCO comparacao
//   comparacao:= [NOT] LIKE 'texto' | [NOT] IN ( 'texto' { , 'texto' } ) | = 'texto' | <> 'texto'
//
// Words in any case. Anything else (another column, a constant comparison, a ";",
// a comment) is refused with ErroCondicao, whose text says what was not understood.

#include "platform/ErroAplicacao.h"

#include <QString>
#include <QStringList>


namespace q582::anexo109p {

class ErroCondicao : public ErroAplicacao {
public:
    explicit ErroCondicao(const QString &motivo) : ErroAplicacao(motivo) {}
    const QString &motivo() const { return mensagem(); }
};

struct CondicaoConta {
    QString sql;           // over the column BALCO, parameters :C1, :C2, ... (cast to text)
    QStringList valores;   // the parameters' values, C1 first
};

// Throws ErroCondicao when `filtro` is not a condition of the grammar above.
CondicaoConta LeCondicao(const QString &filtro);

}  // namespace q582::anexo109p
