#include "anexos/CaixaDasContas.h"

namespace q582 {

QString CaixaDasContas(const QString &contas, const QString &condicao)
{
    // The account's key as an expression: the engine then cannot start from the movements.
    const QString onde = condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao;
    return QStringLiteral("SELECT C.CONTA, CX.DTLAN, CX.CREDI, CX.DEBIT FROM %1 "
                          "INNER JOIN ORDCAI CX ON CX.CONTA = C.CONTA + 0%2")
        .arg(contas, onde);
}

QString SaldoDoCaixaPorConta()
{
    return QStringLiteral("SELECT CONTA, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) AS VALOR FROM ORDCAI GROUP BY 1");
}

}  // namespace q582
