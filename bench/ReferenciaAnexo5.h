#pragma once
// A hand-written reference for annex V's SQL on one exercise's database, in the mode with
// a pension entity (TABEMPRESA.TIPO 8): the fewest statements that give the sums the
// builder reads, each entering from the entity's records or accounts and reading a
// movement source once, over the suite's tables and its views of liquidations (VIEWLIQ)
// and payments (VIEWVAPAG). The revenue changes and the receipts serve their deduction
// form in the same pass; the cash book ORDCAI is read for the entity's accounts; the
// unliquidated commitments at 31 December are computed from the entity's commitments
// with their annulments, liquidations and payments (the builder takes them from the
// suite's CALCULA_APAGAR, which computes every commitment of the year: the benchmark
// times that call alone as the floor). The lines' conditions are the annex's own
// (CalculoAnexo5::CondicaoDaLinha); the benchmark checks that the sums equal the
// builder's before it times both.
//
//   const SomasAgregadosAnexo5 s = ReferenciaAnexo5(conexao, parametros, parametrosCaixa, false);
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo05/CalculoAnexo5.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

namespace q582::bench {

namespace referencia5 {

// One kind of sum a statement gives: its lines' columns, period by period, over `valor`.
struct Pedido {
    AgregadoAnexo5 tipo;
    QStringList periodos;
    QString valor;
};

// Sends SELECT <the columns of `pedidos`> FROM `de` and keeps the sums under `anterior`.
inline void executa(db::Connection &conexao, const ParametrosConstrutor &parametros, bool anterior,
                    const QString &de, const std::vector<Pedido> &pedidos, SomasAgregadosAnexo5 &somas)
{
    struct Coluna {
        AgregadoAnexo5 tipo;
        int seq;
        int posicao;
    };
    ColunasSoma colunas;
    std::vector<Coluna> lidas;
    for (const Pedido &p : pedidos) {
        somas[{anterior, p.tipo}];
        for (const LinhaAnexo5 &l : LinhasAnexo5()) {
            const QString condicao = CalculoAnexo5::CondicaoDaLinha(p.tipo, l, true);
            if (condicao.isEmpty()) continue;
            for (const QString &periodo : p.periodos)
                lidas.push_back({p.tipo, l.seq, colunas.acrescenta(QStringLiteral("1 = 1") + periodo + condicao, p.valor)});
        }
    }
    if (colunas.vazia()) return;
    db::Query q(conexao, QStringLiteral("SELECT ") + colunas.texto() + QStringLiteral(" FROM ") + de);
    ConstrutorAnexo::LigaParametros(q, parametros);
    q.open();
    std::vector<Currency> valores;
    for (int k = 0; k < q.fieldCount(); ++k)
        valores.push_back(q.eof() || q.isNull(k) ? Currency() : q.value(k).value<Currency>());
    q.close();
    for (const Coluna &c : lidas) somas[{anterior, c.tipo}][c.seq].push_back(ColunasSoma::em(valores, c.posicao));
}

}  // namespace referencia5

// The sums of every kind on one database (`anterior`: the previous exercise's), with the
// period of `parametros` (the cash book's with `parametrosCaixa`).
inline SomasAgregadosAnexo5 ReferenciaAnexo5(db::Connection &conexao, const ParametrosConstrutor &parametros,
                                             const ParametrosConstrutor &parametrosCaixa, bool anterior)
{
    using A = AgregadoAnexo5;
    using referencia5::executa;
    SomasAgregadosAnexo5 s;
    const QStringList unico{QString()};
    const QStringList periodo{QStringLiteral(" AND G.P = 1"), QString()};
    // The entity's revenue and expenditure records, where the grouped readings start.
    // (A parent's key as an expression keeps the engine from starting at the movements.)
    const QString receitas =
        QStringLiteral("TABEMPRESA T0 JOIN RECDIS R0 ON R0.EMPRESA = T0.EMPRESA + 0 AND T0.TIPO = 8");
    const QString despesas =
        QStringLiteral("TABEMPRESA T0 JOIN DESDIS D0 ON D0.EMPRESA = T0.EMPRESA + 0 AND T0.TIPO = 8");

    executa(conexao, parametros, anterior,
            QStringLiteral("RECORC R JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE T.TIPO = 8"),
            {{A::Previsao, unico, QStringLiteral("R.TOTOR")}}, s);
    // Revenue changes and receipts, by record and the record deducted from: both forms.
    executa(conexao, parametros, anterior,
            QStringLiteral("(SELECT X.FICHA, X.FICHA_DEDUZ, SUM(X.VALOR) AS VALOR FROM ") + receitas +
                QStringLiteral(" JOIN RECALP X ON X.FICHA = R0.FICHA + 0 WHERE X.DTLAN <= :DATAF GROUP BY 1, 2) G "
                               "JOIN RECDIS R ON R.FICHA = G.FICHA LEFT JOIN RECDIS F ON F.FICHA = G.FICHA_DEDUZ"),
            {{A::AlteracaoReceita, unico, QStringLiteral("G.VALOR")},
             {A::AlteracaoDeducao, unico, QStringLiteral("G.VALOR")}},
            s);
    executa(conexao, parametros, anterior,
            QStringLiteral("(SELECT X.FICHA, X.FICHADEDUZ, IIF(X.DTLAN >= :DATAI, 1, 0) AS P, SUM(X.VAREC) AS VALOR "
                           "FROM ") +
                receitas +
                QStringLiteral(" JOIN RECEIT X ON X.FICHA = R0.FICHA + 0 WHERE X.DTLAN <= :DATAF GROUP BY 1, 2, 3) G "
                               "JOIN RECDIS R ON R.FICHA = G.FICHA LEFT JOIN RECDIS F ON F.FICHA = G.FICHADEDUZ"),
            {{A::Arrecadacao, periodo, QStringLiteral("G.VALOR")},
             {A::ArrecadacaoDeducao, periodo, QStringLiteral("G.VALOR")}},
            s);
    // Appropriations and their changes.
    executa(conexao, parametros, anterior,
            QStringLiteral("DESDIS D JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE T.TIPO = 8"),
            {{A::Dotacao, unico, QStringLiteral("D.DOTAC")}}, s);
    executa(conexao, parametros, anterior,
            QStringLiteral("(SELECT X.FICHA, SUM(X.VALOR) AS VALOR FROM ") + despesas +
                QStringLiteral(" JOIN DESALD X ON X.FICHA = D0.FICHA + 0 WHERE X.DTLAN <= :DATAF GROUP BY 1) G "
                               "JOIN DESDIS D ON D.FICHA = G.FICHA"),
            {{A::AlteracaoDotacao, unico, QStringLiteral("G.VALOR")}}, s);
    // Commitments and liquidations by appropriation, classification and period.
    // (E: the groups, whose CATEC the lines' conditions read.)
    const QStringList periodoExecucao{QStringLiteral(" AND E.P = 1"), QString()};
    const auto execucao = [&](A tipo, const QString &movimentos) {
        executa(conexao, parametros, anterior,
                QStringLiteral("(SELECT X.FICHA, X.CATEC, IIF(X.DATA >= :DATAI, 1, 0) AS P, SUM(X.VALOR) AS VALOR "
                               "FROM (") +
                    movimentos + QStringLiteral(") X WHERE X.DATA <= :DATAF GROUP BY 1, 2, 3) E "
                                                "JOIN DESDIS D ON D.FICHA = E.FICHA"),
                {{tipo, periodoExecucao, QStringLiteral("E.VALOR")}}, s);
    };
    execucao(A::Empenhado, QStringLiteral("SELECT M.FICHA, M.CATEC, M.DATAE AS DATA, M.VADEM AS VALOR FROM ") +
                               despesas + QStringLiteral(" JOIN DESPES M ON M.FICHA = D0.FICHA + 0"));
    execucao(A::Liquidado, QStringLiteral("SELECT M.FICHA, M.CATEC, L.DATAE AS DATA, L.VADEM AS VALOR FROM ") +
                               despesas +
                               QStringLiteral(" JOIN DESPES M ON M.FICHA = D0.FICHA + 0 JOIN VIEWLIQ L ON L.PKEMP = M.PKEMP + 0"));
    // The unpaid commitments at 31 December of the database's exercise: of each commitment
    // made by then, committed less liquidated, while committed less paid is not zero.
    executa(conexao, parametros, anterior,
            QStringLiteral(
                "(SELECT U.FICHA, U.CATEC, SUM(U.EMPENHADO - U.LIQUIDADO) AS VALOR FROM (SELECT M.FICHA, M.CATEC, "
                "COALESCE(M.VADEM, 0) + COALESCE((SELECT SUM(N.VADEM) FROM DESPES N WHERE N.PKEMPA = M.PKEMP AND N.DATAE <= Y.FIM), 0) "
                "AS EMPENHADO, "
                "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = M.PKEMP AND L.DATAE <= Y.FIM), 0) AS LIQUIDADO, "
                "COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.PKEMP = M.PKEMP AND P.DTPAG <= Y.FIM), 0) AS PAGO "
                "FROM (SELECT CAST(TRIM('31.12.' || MIN(MEXER)) AS DATE) AS FIM FROM CADCLI) Y, ") +
                despesas +
                QStringLiteral(" JOIN DESPES M ON M.FICHA = D0.FICHA + 0 WHERE M.PKEMPA IS NULL AND M.DATAE <= Y.FIM "
                               "AND M.DATAE <= :DATAF) U WHERE U.EMPENHADO <> U.PAGO GROUP BY 1, 2) E "
                               "JOIN DESDIS D ON D.FICHA = E.FICHA"),
            {{A::NaoProcessado, unico, QStringLiteral("E.VALOR")}}, s);
    // Opening balances and the cash book of the entity's accounts.
    executa(conexao, parametros, anterior,
            QStringLiteral("DESCON C JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE T.TIPO = 8"),
            {{A::SaldoInicial, unico, QStringLiteral("C.SALDOINICIAL")}}, s);
    const QString caixa = QStringLiteral(
        "SELECT K.CONTA, X.DTLAN AS DATA, COALESCE(X.CREDI, 0) - COALESCE(X.DEBIT, 0) AS VALOR FROM DESCON K "
        "JOIN TABEMPRESA T0 ON T0.EMPRESA = K.EMPRESA AND T0.TIPO = 8 JOIN ORDCAI X ON X.CONTA = K.CONTA + 0");
    executa(conexao, parametrosCaixa, anterior,
            QStringLiteral("(SELECT Z.CONTA, IIF(Z.DATA < :DATAI, 1, 0) AS P, SUM(Z.VALOR) AS VALOR FROM (") + caixa +
                QStringLiteral(") Z WHERE Z.DATA <= :DATAF GROUP BY 1, 2) G JOIN DESCON C ON C.CONTA = G.CONTA"),
            {{A::Caixa, periodo, QStringLiteral("G.VALOR")}}, s);
    return s;
}

}  // namespace q582::bench
