#include "anexos/CaixaDasContas.h"

#include <QStringList>

namespace q582 {

QString CaixaDasContas(const QString &contas, const QString &condicao)
{
    // ORDCAI's three tables as the view reads them: the table, its date, credit and debit.
    // The account's key as an expression: the engine then cannot start from the movements.
    static const char *const ramos[][4] = {
        {"MOVCAI", "CX.DTLAN", "CX.CREDI", "CX.DEBIT"},
        {"RECEIT", "CX.DTLAN", "CX.VAREC", "CAST(0 AS NUMERIC(15,2))"},
        {"DESPAG", "CX.DTPAG", "CAST(0 AS NUMERIC(15,2))", "CX.VAPAG"},
    };
    const QString onde = condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao;
    QStringList selecoes;
    for (const auto &r : ramos)
        selecoes << QStringLiteral("SELECT C.CONTA, %2 AS DTLAN, %3 AS CREDI, %4 AS DEBIT FROM %5 "
                                   "INNER JOIN %1 CX ON CX.CONTA = C.CONTA + 0%6")
                        .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]),
                             contas, onde);
    return selecoes.join(QStringLiteral(" UNION ALL "));
}

QString SaldoDoCaixaPorConta()
{
    return QStringLiteral(
        "SELECT CONTA, SUM(VALOR) AS VALOR FROM ("
        "SELECT CONTA, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) AS VALOR FROM MOVCAI GROUP BY 1 UNION ALL "
        "SELECT CONTA, SUM(COALESCE(VAREC, 0)) FROM RECEIT WHERE CONTA IS NOT NULL GROUP BY 1 UNION ALL "
        "SELECT CONTA, -SUM(COALESCE(VAPAG, 0)) FROM DESPAG WHERE CONTA IS NOT NULL GROUP BY 1) CX GROUP BY 1");
}

}  // namespace q582
