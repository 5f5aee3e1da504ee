#pragma once
// Hand-written references for the year-end computation of unpaid commitments.
//
// ReferenciaRestos: FRESPA rebuilt and marked as the computation leaves it (with the
// state rules off, as the benchmark runs it), by the fewest statements, written apart
// from the computation's, in one transaction of its own:
//   1. DELETE FROM FRESPA;
//   2. one INSERT ... SELECT of the procedure's rows met with their commitment and budget
//      line: the status by line and amounts, and every column the computation fills.
//      The rows of the RGF total that no status takes go in without one. (The same
//      amounts summed from the tables cost more: the engine sums a derived table's
//      column again at each use unless it groups first, 2.4 s against 1.9 s at scale
//      500; the procedure is the cheaper source of these amounts.)
//   3. one grouped read of the table: the rows by status, and those without one, which
//      a DELETE then removes (none in the demo data);
//   4. one MERGE that marks: in each resource of VINCODIGO, the running total of the
//      'N' and 'F' not-processed parts in the marking's order (processed part first,
//      then date and key) against the resource's cash (its accounts' lines of the cash
//      book ORDCAI, through its index on CONTA) less its earlier exercises' commitments
//      and the exercise's processed parts (nothing is inscribed yet after step 2).
// It returns what the computation's run returns: the rows by status and those left out.
//
// TotaisPelasTabelas: the rebuilt table's totals by status and year without the procedure,
// in one grouped statement: each commitment's annulments and reinforcements, its
// liquidations (VIEWLIQ) and payments (VIEWVAPAG) up to 31 December by the commitment key. The benchmark checks the procedure's amounts with it (untimed).
//
//   const ResultadoApuracao r = bench::ReferenciaRestos(conexao, 2026);
#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/RestosComum.h"
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>

namespace q582::bench {

struct SomaRestos {
    int linhas = 0;
    Currency APAGAR, PROCESSADO, NPROCESSADO;
    bool operator==(const SomaRestos &) const = default;
};

struct TotaisRestos {
    std::map<std::pair<QString, QString>, SomaRestos> porInscricaoEAno;  // (INSC, ANO_RESTO)
    SomaRestos deixadas;  // in the RGF total, taken by no status
    bool operator==(const TotaisRestos &) const = default;
};

inline TotaisRestos TotaisPelasTabelas(db::Connection &conexao, int ano)
{
    db::Query q(conexao, QStringLiteral(
        "SELECT G.INSC, G.ANO, COUNT(*), SUM(G.APAGAR), SUM(G.PROCESSADO), SUM(G.NPROCESSADO) FROM ("
        " SELECT CASE WHEN C.EXTRA = 'S' AND C.BALCO LIKE '3211%' THEN 'R'"
        "  WHEN C.EXTRA = 'N' AND U.EMP = U.LIQ THEN 'E'"
        "  WHEN C.EXTRA = 'N' AND U.EMP > U.LIQ AND U.LIQ = U.PAG THEN 'N'"
        "  WHEN C.EXTRA = 'N' AND U.EMP > U.LIQ AND U.LIQ > U.PAG THEN 'F'"
        "  WHEN C.BALCO LIKE '3211%' OR C.EXTRA = 'N' THEN '-' END AS INSC,"
        "  EXTRACT(YEAR FROM U.DATAE) AS ANO,"
        "  U.EMP - U.PAG AS APAGAR, U.LIQ - U.PAG AS PROCESSADO, U.EMP - U.LIQ AS NPROCESSADO"
        " FROM (SELECT E.FICHA, E.DATAE,"
        "  COALESCE(E.VADEM, 0) + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M WHERE M.PKEMPA = E.PKEMP"
        "   AND M.DATAE <= :FIM), 0) AS EMP,"
        "  COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :FIM), 0) AS LIQ,"
        "  COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= :FIM), 0) AS PAG"
        "  FROM DESPES E WHERE E.PKEMPA IS NULL AND E.DATAE <= :FIM) U"
        " JOIN DESDIS C ON C.FICHA = U.FICHA WHERE U.EMP <> U.PAG) G "
        "WHERE G.INSC IS NOT NULL GROUP BY 1, 2"));
    q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
    TotaisRestos t;
    for (q.open(); !q.eof(); q.next()) {
        const QString insc = q.value(0).toString();
        SomaRestos &s = insc == u"-" ? t.deixadas : t.porInscricaoEAno[{insc, q.value(1).toString()}];
        s.linhas += q.value(2).toInt();
        s.APAGAR += q.value(3).value<Currency>();
        s.PROCESSADO += q.value(4).value<Currency>();
        s.NPROCESSADO += q.value(5).value<Currency>();
    }
    return t;
}

inline ResultadoApuracao ReferenciaRestos(db::Connection &conexao, int ano)
{
    ResultadoApuracao r;
    EmTransacao(conexao, [&] {
        db::Query(conexao, QStringLiteral("DELETE FROM FRESPA")).execute();
        db::Query insercao(conexao, QStringLiteral(
            "INSERT INTO FRESPA (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, VAPAG, VALIQ, APAGAR,"
            " PROCESSADO, NPROCESSADO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, TPEM, EVGRUPO,"
            " EVCODIGO, HISTO, DOCUM, VENCI, PRODU, IE, LICIT, PROC, CODOBRA, CONTRATO, CONVENIO, DATAE, REQUI,"
            " NUMLIC, PROCLIC, FUNDLEGAL, ESFERA_ANT, FONCODIGO_TCE, BALCO_DEBITO, BALCO_CREDITO, PRECATORIO,"
            " CHAMADAPUB, PROCLIC_XML, NEMPG_XML, BALCO_TCE, EMPRESA, TIPO, CFPRO, CODLO, ESFERA, EXTRA, BALCO, INSC,"
            " ANO_RESTO, DTLIQ, FRI, FRC, FONRO, FRG, FUNDO_RP, TPEM_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT) "
            "SELECT S.PKEMP, S.NEMPG, S.FICHA, S.CODIF, S.VINGRUPO, S.VINCODIGO, S.VADEM, S.VAPAG, S.VALIQ, S.APAGAR,"
            " S.PROCESSADO, S.NPROCESSADO, S.CATEGORIA, S.GRUPO, S.MODALIDADE, S.ELEMENTO, S.DESDOBRO, E.SUBDESDOBRO,"
            " E.TPEM, E.EVGRUPO, E.EVCODIGO, E.HISTO, E.DOCUM, E.VENCI, E.PRODU, E.IE, E.LICIT, E.PROC, E.CODOBRA,"
            " E.CONTRATO, E.CONVENIO, E.DATAE, E.REQUI, E.NUMLIC, E.PROCLIC, E.FUNDLEGAL, E.ESFERA_ANT,"
            " E.FONCODIGO_TCE, E.BALCO_DEBITO, E.BALCO_CREDITO, E.PRECATORIO, E.CHAMADAPUB, E.PROCLIC_XML,"
            " E.NEMPG_XML, E.BALCO_TCE, C.EMPRESA, C.TIPO, C.CFPRO, C.CODLO, C.ESFERA, C.EXTRA, C.BALCO, S.INSC,"
            " EXTRACT(YEAR FROM E.DATAE),"
            " IIF(S.INSC = 'R', NULL, E.DTLIQ), IIF(S.INSC = 'R', E.FRI, C.FONINDUSO), IIF(S.INSC = 'R', E.FRC, C.FONCODIGO),"
            " IIF(S.INSC = 'R', E.FONRO, C.FONRO), IIF(S.INSC = 'R', E.FRG, C.FONGRUPO),"
            " IIF(S.INSC = 'R', E.FUNDO_RP, C.FUNDO), IIF(S.INSC = 'R', E.TPEM_RESTO, E.TPEM),"
            " IIF(S.INSC = 'R', E.CODLO_ANT, C.CODLO), IIF(S.INSC = 'R', E.CFPRO_ANT, C.CFPRO),"
            " IIF(S.INSC = 'R', E.CATEC_ANT, S.CATEC) "
            "FROM (SELECT P.*, CASE WHEN K.EXTRA = 'S' AND K.BALCO LIKE '3211%' THEN 'R'"
            "   WHEN K.EXTRA = 'N' AND P.NPROCESSADO = 0 THEN 'E'"
            "   WHEN K.EXTRA = 'N' AND P.NPROCESSADO > 0 AND P.PROCESSADO = 0 THEN 'N'"
            "   WHEN K.EXTRA = 'N' AND P.NPROCESSADO > 0 AND P.PROCESSADO > 0 THEN 'F' END AS INSC"
            "  FROM CALCULA_APAGAR(:DATA) P INNER JOIN DESDIS K ON K.FICHA = P.FICHA"
            "  WHERE K.EXTRA = 'N' OR K.BALCO LIKE '3211%') S "
            "INNER JOIN DESPES E ON E.PKEMP = S.PKEMP INNER JOIN DESDIS C ON C.FICHA = S.FICHA"));
        insercao.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(ano));
        insercao.execute();

        db::Query q(conexao, QStringLiteral("SELECT INSC, COUNT(*), SUM(APAGAR) FROM FRESPA GROUP BY 1"));
        for (q.open(); !q.eof(); q.next()) {
            if (q.value(0).isNull()) {
                r.deixadas = q.value(1).toInt();
                r.totalDeixado = ValorDe(q.value(2));
            } else {
                r.linhas[q.value(0).toString()] = q.value(1).toInt();
            }
        }
        q.close();
        if (r.deixadas > 0) db::Query(conexao, QStringLiteral("DELETE FROM FRESPA WHERE INSC IS NULL")).execute();

        db::Query(conexao, QStringLiteral(
            "MERGE INTO FRESPA F USING ("
            " SELECT O.PKEMP FROM (SELECT A.PKEMP, A.VINGRUPO, A.VINCODIGO,"
            "  SUM(A.NPROCESSADO) OVER (PARTITION BY A.VINGRUPO, A.VINCODIGO"
            "   ORDER BY IIF(A.PROCESSADO > 0, 1, 2), A.DATAE, A.PKEMP) AS ACUMULADO"
            "  FROM FRESPA A WHERE A.EXTRA = 'N' AND A.INSC IN ('N', 'F')) O"
            " INNER JOIN (SELECT G.VINGRUPO, G.VINCODIGO, G.ANTERIORES, G.PROCESSADOS,"
            "  COALESCE((SELECT SUM(COALESCE((SELECT SUM(COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0)) FROM ORDCAI M"
            "    WHERE M.CONTA = D.CONTA), 0)) FROM DESCON D"
            "   WHERE D.VINGRUPO = G.VINGRUPO AND D.VINCODIGO = G.VINCODIGO), 0) AS CAIXA"
            "  FROM (SELECT A.VINGRUPO, A.VINCODIGO, SUM(IIF(A.EXTRA = 'S', A.APAGAR, 0)) AS ANTERIORES,"
            "   SUM(IIF(A.EXTRA = 'N' AND A.INSC IN ('E', 'F'), A.PROCESSADO, 0)) AS PROCESSADOS,"
            "   SUM(IIF(A.EXTRA = 'N' AND A.INSC IN ('N', 'F'), 1, 0)) AS PENDENTES FROM FRESPA A GROUP BY 1, 2) G"
            "  WHERE G.PENDENTES > 0 AND EXISTS (SELECT 1 FROM VINCODIGO V"
            "   WHERE V.VINGRUPO = G.VINGRUPO AND V.VINCODIGO = G.VINCODIGO)) R"
            " ON R.VINGRUPO = O.VINGRUPO AND R.VINCODIGO = O.VINCODIGO"
            " WHERE O.ACUMULADO <= R.CAIXA - R.ANTERIORES - R.PROCESSADOS) S "
            "ON F.PKEMP = S.PKEMP WHEN MATCHED THEN UPDATE SET INSC = 'S'")).execute();
    });
    return r;
}

}  // namespace q582::bench
