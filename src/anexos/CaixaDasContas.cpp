#include "anexos/CaixaDasContas.h"

namespace q582 {

QString CaixaDasContas(const QString &contas, const QString &condicao)
{
    // The account's key as an expression: the engine can then only reach the movements
    // from the accounts (through the index on ORDCAI.CONTA), never start from the
    // movements and look each one's account up.
    const QString onde = condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao;
    return QStringLiteral("SELECT C.CONTA, CX.DTLAN, CX.CREDI, CX.DEBIT FROM ") + contas +
           QStringLiteral(" INNER JOIN ORDCAI CX ON CX.CONTA = C.CONTA + 0") + onde;
}

}  // namespace q582
