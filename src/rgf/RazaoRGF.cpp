/*
 * Builds one grouped ledger statement for an annex and turns its rows into signed sums. PlanoRazao
 * supplies the table and column names, sqlRazao writes them into the text, and SomasRazao has the
 * annex builder run it with one fragment per condition. The group key packs entity and account
 * nature into one integer; SomasRazao unpacks it, drops the entities not asked for and adds the
 * rest into the two halves of each SomaRazao. A line then calls comSinal to get its balance.
 */
#include "rgf/RazaoRGF.h"

#include "platform/ErroAplicacao.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/EstadoExecucao.h"

#include <map>

namespace q582 {

const PlanoRazao &PlanoRazao::Proprio()
{
    static const PlanoRazao p{QStringLiteral("CONDIA"), QStringLiteral("CONPLA"), QStringLiteral("EMPRESA"),
                              QStringLiteral("EMPRESA"), false};
    return p;
}

// The audit court's ledger names the entry's managing unit in UG (the entity whose kind
// counts) and keeps the entity of the entry in EMPRESA (the one the chosen entity limits).
const PlanoRazao &PlanoRazao::Tce()
{
    static const PlanoRazao p{QStringLiteral("CONDIA_TCE"), QStringLiteral("CONPLA_TCE"), QStringLiteral("EMPRESA"),
                              QStringLiteral("UG"), true};
    return p;
}

const PlanoRazao &PlanoRazao::De(const EstadoExecucao &estado)
{
    // Blanks and case are ignored, so " s " also selects the audit court's chart.
    return estado.USA_PLANO_TCE.trimmed().toUpper() == u"S" ? Tce() : Proprio();
}

// A nature counts as present when its sum is not zero, so entries that cancel out leave the
// decision to the other one. With devedoras -500 alone the result is 500, whatever the line's
// nature; with credoras 300 and devedoras -100 a 'C' line gives 200 and any other line -200.
Currency SomaRazao::comSinal(char naturezaDaLinha) const
{
    const bool temCredoras = !credoras.isZero();
    const bool temDevedoras = !devedoras.isZero();
    const bool credora = temCredoras != temDevedoras ? temCredoras : naturezaDaLinha == 'C';
    return credora ? credito() : -credito();
}

namespace {

// Grouped ledger, then the chart and the entity; the key is entity x 2 + (nature "C").
QString sqlRazao(const PlanoRazao &plano, const QStringList &prefixos)
{
    QStringList contas;
    // Prefix 341 becomes BALCO LIKE '341%', which takes in the account and whatever lies below it.
    for (const QString &p : prefixos) contas << QStringLiteral("BALCO LIKE '%1%'").arg(p);
    // An ordinary bank account of the entry's entity (own chart): its balance is cash,
    // which the debt lines leave out.
    const QString bancaria = plano.tce ? QStringLiteral("0")
                                       : QStringLiteral("CASE WHEN EXISTS(SELECT 1 FROM DESCON B WHERE B.EMPRESA = G.EMPRESA "
                                                        "AND B.BALCO = G.BALCO AND B.TIPO = '') THEN 1 ELSE 0 END");
    // The arg call binds to the middle literal alone, so the %1 of the outer select list stays in
    // the text as the place for the sums. GROUP BY 1 to 9 counts the inner columns before the two
    // SUMs: a new grouping column must extend it. The inner join drops entries whose account is
    // not in the chart, while the left join keeps those whose entity is unknown, with a NULL
    // T.TIPO.
    return QStringLiteral("SELECT COALESCE(C.EMPRESA, -1) * 2 + CASE WHEN P.D_C = 'C' THEN 1 ELSE 0 END, %1 FROM "
                          "(SELECT G.*, ") +
           bancaria +
           QStringLiteral(" AS BANCARIA FROM (SELECT BALCO, %1 AS EMPRESA, %2 AS ENTIDADE, "
                          "COALESCE(VINGRUPO, '') || COALESCE(VINCODIGO, '') AS VINCULO, IE, "
                          "EXTRACT(MONTH FROM DATAE) AS MES, "
                          "CASE WHEN EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1 THEN 1 ELSE 0 END AS ABERTURA, "
                          "CASE WHEN DISCRI LIKE '%<2000%' THEN 1 ELSE 0 END AS ANTERIOR_2000, "
                          "CASE WHEN DISCRI LIKE '%Saldo de Balanco%' THEN 1 ELSE 0 END AS BALANCO, "
                          "SUM(COALESCE(CREDI, 0)) AS CREDI, SUM(COALESCE(DEBIT, 0)) AS DEBIT FROM %3 WHERE (")
               .arg(plano.empresaFiltro, plano.empresaTipo, plano.diario) +
           contas.join(QStringLiteral(" OR ")) +
           QStringLiteral(") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9) G) C INNER JOIN ") + plano.contas +
           QStringLiteral(" P ON P.BALCO = C.BALCO LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.ENTIDADE GROUP BY 1");
}

}  // namespace

std::vector<SomaRazao> SomasRazao(ConstrutorAnexo &c, const PlanoRazao &plano, const QStringList &prefixos,
                                  const QStringList &condicoes, const QString &empresa)
{
    std::vector<SomaRazao> somas(std::size_t(condicoes.size()));
    // Without conditions or prefixes no statement is run; an empty prefix list would leave the
    // WHERE parentheses empty.
    if (condicoes.isEmpty() || prefixos.isEmpty()) return somas;
    const AliasesCondicao aliases{{QStringLiteral("C"), QStringLiteral("C")}, {QStringLiteral("T"), QStringLiteral("T")}};
    QStringList fragmentos;
    // One fragment per condition, in the same order, is what ties valores[i] to somas[i] below.
    for (const QString &condicao : condicoes) fragmentos << QStringLiteral(" AND ") + CondicaoPara(condicao, aliases);
    const auto porGrupo = c.SomasPorGrupo(sqlRazao(plano, prefixos), QStringLiteral("C.CREDI - C.DEBIT"), fragmentos);

    const bool filtra = !empresa.trimmed().isEmpty();
    bool numero = false;
    const int escolhida = empresa.trimmed().toInt(&numero);
    // A code that is not a number stops the run here; otherwise toInt's 0 would be taken as the
    // chosen entity.
    if (filtra && !numero) throw ErroAplicacao(QStringLiteral("Código de entidade inválido: \"%1\".").arg(empresa));
    for (const auto &[chave, valores] : porGrupo) {
        const bool credora = (chave & 1) != 0;
        // Key 15 is entity 7 with nature "C", key 14 the same entity with another nature. The
        // nature bit goes off before halving because integer division truncates towards zero: a
        // NULL entity of nature "C" has key -1, and (-1 - 1) / 2 gives back -1, where -1 / 2 would
        // give 0.
        const int entidade = (chave - (credora ? 1 : 0)) / 2;
        if (filtra && entidade != escolhida) continue;
        for (std::size_t i = 0; i < somas.size() && i < valores.size(); ++i)
            (credora ? somas[i].credoras : somas[i].devedoras) += valores[i];
    }
    return somas;
}

}  // namespace q582
