/*
 * Builds the summary by merging two grouped queries on the calculation connection, commitments
 * from FRESPA and cash from ORDCAI, into one map keyed by group, resource and entity. It then
 * drops the lines with nothing to show and reads the names from the current connection.
 */
#include "figures/restos/ResumoRestos.h"

#include "figures/restos/EsquemaFRESPA.h"
#include "platform/db/Query.h"

#include <map>
#include <tuple>

namespace q582 {

std::vector<LinhaResumoRestos> ResumoRestos::Calcula()
{
    GaranteEmpresaFRESPA(m_atual);
    GaranteEmpresaFRESPA(m_calculo);

    using Chave = std::tuple<QString, QString, int>;  // group, resource, entity: the print order
    std::map<Chave, LinhaResumoRestos> linhas;
    // Finds the line of a key or creates it with zeros, so a resource present in only one of the
    // two queries still gets its line. Keys are trimmed, so two database rows may meet in one
    // line; that is why the amounts are added and not assigned.
    auto linha = [&](const db::Query &q) -> LinhaResumoRestos & {
        const int empresa = q.value(0).toInt();
        const QString grupo = TextoDe(q.value(1)), codigo = TextoDe(q.value(2));
        LinhaResumoRestos &l = linhas[{grupo, codigo, empresa}];
        l.EMPRESA = empresa;
        l.VINGRUPO = grupo;
        l.VINCODIGO = codigo;
        return l;
    };

    // Every sum a branch of the summary adds, as conditional sums of one statement: two
    // branches that happen to give equal figures both count.
    db::Query restos(m_calculo, QStringLiteral(
        "SELECT COALESCE(A.EMPRESA, 0), A.VINGRUPO, A.VINCODIGO, SUM(A.APAGAR), "
        "SUM(CASE WHEN A.INSC IN ('F', 'E', 'S', 'R') AND A.EXTRA = 'S' THEN A.PROCESSADO END), "
        "SUM(CASE WHEN A.INSC IN ('F', 'E', 'S', 'R') AND A.EXTRA = 'S' THEN A.NPROCESSADO END), "
        "SUM(CASE WHEN A.INSC IN ('F', 'E', 'S', 'R') AND A.EXTRA = 'N' THEN A.PROCESSADO END), "
        "SUM(CASE WHEN A.INSC IN ('S', 'R') AND A.EXTRA = 'N' THEN A.NPROCESSADO END), "
        "SUM(CASE WHEN A.EXTRA = 'N' AND A.INSC IN ('F', 'E') AND A.NPROCESSADO > 0 THEN A.NPROCESSADO "
        "         WHEN A.EXTRA = 'N' AND A.INSC = 'N' AND (A.NPROCESSADO > 0 OR A.PROCESSADO > 0 OR A.APAGAR > 0) "
        "         THEN A.APAGAR END) "
        "FROM FRESPA A GROUP BY 1, 2, 3"));
    // A row with EXTRA 'N' and INSC 'F' is split: PROCESSADO 100 and NPROCESSADO 40 add 100 to
    // RP_INSC_PROC and 40 to RP_NAO_INSCR. A sum with no matching row is NULL and counts as 0.
    for (restos.open(); !restos.eof(); restos.next()) {
        LinhaResumoRestos &l = linha(restos);
        l.APAGAR += ValorDe(restos.value(3));
        l.RP_ANT_PROC += ValorDe(restos.value(4));
        l.RP_ANT_NPROC += ValorDe(restos.value(5));
        l.RP_INSC_PROC += ValorDe(restos.value(6));
        l.RP_INSC_NPROC += ValorDe(restos.value(7));
        l.RP_NAO_INSCR += ValorDe(restos.value(8));
    }

    db::Query caixa(m_calculo, QStringLiteral(
        "SELECT COALESCE(D.EMPRESA, 0), D.VINGRUPO, D.VINCODIGO, "
        "SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM DESCON D "
        "INNER JOIN ORDCAI O ON O.CONTA = D.CONTA GROUP BY 1, 2, 3"));
    for (caixa.open(); !caixa.eof(); caixa.next()) linha(caixa).DISPONIVEL += ValorDe(caixa.value(3));

    // The left join still gives the group's name when the code has no row in VINCODIGO; CA is then
    // empty.
    db::Query nomes(m_atual, QStringLiteral(
        "SELECT G.VINGRUPONOME, V.VINCODIGONOME FROM VINGRUPO G "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = G.VINGRUPO AND V.VINCODIGO = :VINC WHERE G.VINGRUPO = :VING"));
    std::vector<LinhaResumoRestos> resumo;
    for (auto &[chave, l] : linhas) {
        if (l.DISPONIVEL == Currency() && l.APAGAR == Currency()) continue;
        // One statement serves the whole loop: new parameters, open, read, close.
        nomes.setParam(QStringLiteral("VING"), l.VINGRUPO);
        nomes.setParam(QStringLiteral("VINC"), l.VINCODIGO);
        nomes.open();
        if (!nomes.eof()) {
            l.CAG = TextoDe(nomes.value(0));
            l.CA = TextoDe(nomes.value(1));
        }
        nomes.close();
        resumo.push_back(l);
    }
    return resumo;
}

}  // namespace q582
