/*
 * Decides whether a resource has the money to inscribe its unprocessed commitments, and changes
 * their INSC state in FRESPA. Inscreve and Desinscreve treat one commitment at a time, the first
 * after weighing Totais against Saldo. AInscrever gathers the same figures for many resources at
 * once, and MarcaInscritos writes a chosen set of keys in bulk. Both routes build their SQL from
 * the same fragments, so a changed condition reaches the single and the bulk calculation together.
 */
#include "figures/restos/SuficienciaRestos.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace q582 {
namespace {

// For statements that contain both :VING and :VINC, as those ending in DoRecurso do.
void ligaRecurso(db::Query &q, const Recurso &recurso)
{
    q.setParam(QStringLiteral("VING"), recurso.VINGRUPO);
    q.setParam(QStringLiteral("VINC"), recurso.VINCODIGO);
}

// The resource's rows of FRESPA; every sum below adds its own condition.
const QString DoRecurso = QStringLiteral(" FROM FRESPA A WHERE A.VINGRUPO = :VING AND A.VINCODIGO = :VINC");

// The sums of SaldoRecurso read from FRESPA: RP_ANT, PROC_EXER, PROC_OBRI.
const QString SomasSaldo = QStringLiteral(
    "SUM(CASE WHEN A.EXTRA = 'S' THEN A.APAGAR END) AS RP_ANT, "
    "SUM(CASE WHEN A.INSC IN ('F', 'E') AND A.EXTRA = 'N' THEN A.PROCESSADO END) AS PROC_EXER, "
    "SUM(CASE WHEN A.INSC = 'S' AND A.PROCESSADO > 0 AND A.NPROCESSADO > 0 AND A.EXTRA = 'N' "
    "THEN A.PROCESSADO END) AS PROC_OBRI");
// TotaisRecurso::INSC_NAO_PROCESSADO, what a resource has inscribed.
const QString SomaInscritos = QStringLiteral(
    "SUM(CASE WHEN A.INSC = 'S' AND A.NPROCESSADO > 0 AND A.EXTRA = 'N' THEN A.NPROCESSADO END) AS INSCRITOS");
// The commitments the marking may inscribe.
const QString CondicaoPendente = QStringLiteral("A.INSC IN ('N', 'F') AND A.EXTRA = 'N'");

// A resource code as the engine compares it (trailing blanks do not count).
QString chaveRecursoSuficiencia(const QVariant &grupo, const QVariant &codigo)
{
    // Only trailing blanks go; leading ones remain part of the code. The bar keeps "1" with "23"
    // apart from "12" with "3".
    QString g = grupo.toString(), c = codigo.toString();
    while (g.endsWith(u' ')) g.chop(1);
    while (c.endsWith(u' ')) c.chop(1);
    return g + u'|' + c;
}

}  // namespace

QString SuficienciaRestos::MensagemSemSuficiencia()
{
    return QStringLiteral("Atenção: Não Existe Suficiência Financeira para Esta Inclusão. Verifique seu Saldo!!!");
}

// Lists a resource when at least one of the four tables uses it. EXISTS keeps it to one line
// however many rows match.
std::vector<RecursoOferecido> SuficienciaRestos::Recursos()
{
    db::Query q(m_calculo, QStringLiteral(
        "SELECT V.VINGRUPO, V.VINCODIGO, V.VINCODIGONOME FROM VINCODIGO V WHERE "
        "EXISTS (SELECT 1 FROM DESPES X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = V.VINCODIGO) OR "
        "EXISTS (SELECT 1 FROM RECDIS X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = V.VINCODIGO) OR "
        "EXISTS (SELECT 1 FROM FRESPA X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = V.VINCODIGO) OR "
        "EXISTS (SELECT 1 FROM DESCON X WHERE X.VINGRUPO = V.VINGRUPO AND X.VINCODIGO = V.VINCODIGO) "
        "ORDER BY V.VINGRUPO, V.VINCODIGO"));
    std::vector<RecursoOferecido> recursos;
    for (q.open(); !q.eof(); q.next()) {
        RecursoOferecido r;
        r.recurso = {q.value(0).toString(), q.value(1).toString()};
        r.FONTE = r.recurso.VINGRUPO + QStringLiteral("  ") + r.recurso.VINCODIGO + QStringLiteral("  ") +
                  q.value(2).toString();
        recursos.push_back(r);
    }
    return recursos;
}

Currency SuficienciaRestos::caixa(const Recurso &recurso)
{
    // The cash book of the resource's bank accounts, each account's movements reached from
    // the account through ORDCAI's index on CONTA.
    db::Query caixa(m_calculo, QStringLiteral(
        "SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM DESCON D "
        "INNER JOIN ORDCAI O ON O.CONTA = D.CONTA + 0 WHERE D.VINGRUPO = :VING AND D.VINCODIGO = :VINC"));
    ligaRecurso(caixa, recurso);
    caixa.open();
    // A sum without GROUP BY returns one row even when nothing matches, then with NULL, which
    // becomes 0; so there is no eof test.
    return ValorDe(caixa.value(0));
}

// The values are read by position, in the order of SomasSaldo. PROC_OBRI takes only rows having
// both parts: INSC 'S' with PROCESSADO 100 and NPROCESSADO 40 adds 100, while the same row with
// NPROCESSADO 0 adds nothing.
SaldoRecurso SuficienciaRestos::Saldo(const Recurso &recurso)
{
    SaldoRecurso s;
    s.SALDO_CC = caixa(recurso);
    db::Query q(m_calculo, QStringLiteral("SELECT ") + SomasSaldo + DoRecurso);
    ligaRecurso(q, recurso);
    q.open();
    s.RP_ANT = ValorDe(q.value(0));
    s.PROC_EXER = ValorDe(q.value(1));
    s.PROC_OBRI = ValorDe(q.value(2));
    return s;
}

// Takes the five totals in one pass over the resource's rows, read back in column order. An 'F'
// row with EXTRA 'N', PROCESSADO 100 and NPROCESSADO 40 counts twice: 100 in INSC_PROCESSADOS and
// 40 in N_INSC_PROC.
TotaisRecurso SuficienciaRestos::Totais(const Recurso &recurso)
{
    db::Query q(m_calculo, QStringLiteral(
        "SELECT SUM(CASE WHEN A.INSC = 'R' AND A.EXTRA = 'S' THEN A.APAGAR END), "
        "SUM(CASE WHEN A.INSC IN ('E', 'F', 'S') AND A.EXTRA = 'N' THEN A.PROCESSADO END), ") + SomaInscritos +
        QStringLiteral(", SUM(CASE WHEN A.INSC = 'F' AND A.EXTRA = 'N' THEN A.NPROCESSADO END), "
        "SUM(CASE WHEN A.INSC = 'N' AND A.EXTRA = 'N' THEN A.APAGAR END)") + DoRecurso);
    ligaRecurso(q, recurso);
    q.open();
    TotaisRecurso t;
    t.INSC_ANT = ValorDe(q.value(0));
    t.INSC_PROCESSADOS = ValorDe(q.value(1));
    t.INSC_NAO_PROCESSADO = ValorDe(q.value(2));
    t.N_INSC_PROC = ValorDe(q.value(3));
    t.N_INSC_NPROC = ValorDe(q.value(4));
    return t;
}

// The condition becomes part of the SQL text, so it has to be a fixed fragment on alias A, as its
// callers here pass; the resource goes in as parameters. A commitment without a match in DESFOR is
// still listed, with an empty NOME. The key in the ordering settles equal dates.
std::vector<CompromissoRestos> SuficienciaRestos::compromissos(const QString &condicao, const Recurso &recurso)
{
    db::Query q(m_calculo, QStringLiteral(
        "SELECT A.PKEMP, A.NEMPG, A.EMPRESA, A.TIPO, A.TPEM, A.CFPRO, A.CATEC, F.NOME, A.INSC, A.DATAE, "
        "A.FICHA, A.NPROCESSADO, A.PROCESSADO, A.APAGAR FROM FRESPA A "
        "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
        "WHERE A.VINGRUPO = :VING AND A.VINCODIGO = :VINC AND ") + condicao +
        QStringLiteral(" ORDER BY A.DATAE, A.PKEMP"));
    ligaRecurso(q, recurso);
    std::vector<CompromissoRestos> lista;
    for (q.open(); !q.eof(); q.next()) {
        CompromissoRestos c;
        c.PKEMP = q.value(0).toInt();
        c.NEMPG = q.value(1);
        c.EMPRESA = q.value(2);
        c.TIPO = TextoDe(q.value(3));
        c.TPEM = TextoDe(q.value(4));
        c.CFPRO = TextoDe(q.value(5));
        c.CATEC = TextoDe(q.value(6));
        c.NOME = TextoDe(q.value(7));
        c.INSC = TextoDe(q.value(8));
        c.DATAE = q.value(9).toDate();
        c.FICHA = q.value(10);
        c.NPROCESSADO = ValorDe(q.value(11));
        c.PROCESSADO = ValorDe(q.value(12));
        c.APAGAR = ValorDe(q.value(13));
        lista.push_back(c);
    }
    return lista;
}

// Uses the condition of SomaInscritos, so the NPROCESSADO of this list adds up to
// INSC_NAO_PROCESSADO in Totais.
std::vector<CompromissoRestos> SuficienciaRestos::Inscritos(const Recurso &recurso)
{
    return compromissos(QStringLiteral("A.INSC = 'S' AND A.NPROCESSADO > 0 AND A.EXTRA = 'N'"), recurso);
}

std::vector<CompromissoRestos> SuficienciaRestos::NaoInscritos(const Recurso &recurso)
{
    return compromissos(QStringLiteral("A.INSC IN ('N', 'F') AND A.NPROCESSADO > 0"), recurso);
}

// A NULL INSC does not satisfy this comparison either, so such rows stay out.
std::vector<CompromissoRestos> SuficienciaRestos::RestosInscritos(const Recurso &recurso)
{
    return compromissos(QStringLiteral("A.INSC <> 'N'"), recurso);
}

// The old state in the WHERE stops the update from overwriting a row whose INSC has changed since
// it was read. It opens its own transaction, so it throws if one is already active on the
// connection.
void SuficienciaRestos::gravaInscricao(int pkemp, const QString &de, const QString &para)
{
    EmTransacao(m_calculo, [&] {
        db::Query q(m_calculo, QStringLiteral("UPDATE FRESPA SET INSC = :PARA WHERE PKEMP = :PKEMP AND INSC = :DE"));
        q.setParam(QStringLiteral("PARA"), para);
        q.setParam(QStringLiteral("PKEMP"), pkemp);
        q.setParam(QStringLiteral("DE"), de);
        q.execute();
    });
}

SuficienciaRestos::Resultado SuficienciaRestos::Inscreve(const Recurso &recurso, int pkemp)
{
    db::Query q(m_calculo, QStringLiteral(
        "SELECT A.INSC, A.NPROCESSADO FROM FRESPA A WHERE A.PKEMP = :PKEMP AND A.VINGRUPO = :VING "
        "AND A.VINCODIGO = :VINC AND A.INSC IN ('N', 'F')"));
    q.setParam(QStringLiteral("PKEMP"), pkemp);
    ligaRecurso(q, recurso);
    q.open();
    // Reached when the key does not exist, belongs to another resource or is no longer in 'N' or
    // 'F'.
    if (q.eof()) return NadaAFazer;
    const QString insc = q.value(0).toString();
    const Currency naoProcessado = ValorDe(q.value(1));
    q.close();
    // Reaching the limit exactly is allowed: with 1000 available and 900 inscribed, a commitment
    // of 100 passes and one of 100.01 is refused.
    if (Totais(recurso).INSCRITOS() + naoProcessado > Saldo(recurso).DISPONIVEL()) return SemSuficiencia;
    gravaInscricao(pkemp, insc, QStringLiteral("S"));
    return Feito;
}

SuficienciaRestos::Resultado SuficienciaRestos::Desinscreve(int pkemp)
{
    db::Query q(m_calculo, QStringLiteral(
        "SELECT A.PROCESSADO, A.NPROCESSADO FROM FRESPA A WHERE A.PKEMP = :PKEMP AND A.INSC = 'S'"));
    q.setParam(QStringLiteral("PKEMP"), pkemp);
    q.open();
    if (q.eof()) return NadaAFazer;
    const Currency processado = ValorDe(q.value(0)), naoProcessado = ValorDe(q.value(1));
    q.close();
    // Only a commitment with an unprocessed part can leave the inscribed state, matching the rows
    // that Inscritos lists.
    if (naoProcessado <= Currency() || processado < Currency()) return NadaAFazer;
    // The processed part decides the state to return to: 100 processed and 40 not gives 'F', while
    // 0 and 40 gives 'N'.
    gravaInscricao(pkemp, QStringLiteral("S"), processado > Currency() ? QStringLiteral("F") : QStringLiteral("N"));
    return Feito;
}

// Reads the balances grouped by resource, then the pending commitments, and joins the two in
// memory through posicao, avoiding the several queries per resource that Saldo and Totais would
// need. Resources with nothing pending, or absent from VINCODIGO, are left out.
std::vector<RecursoAInscrever> SuficienciaRestos::AInscrever()
{
    std::vector<RecursoAInscrever> recursos;
    QHash<QString, std::size_t> posicao;
    {
        // FRESPA grouped by resource before the few groups are met with VINCODIGO.
        db::Query q(m_calculo, QStringLiteral(
            "SELECT G.* FROM (SELECT A.VINGRUPO, A.VINCODIGO, ") + SomasSaldo + QStringLiteral(", ") + SomaInscritos +
            QStringLiteral(", COUNT(CASE WHEN ") + CondicaoPendente + QStringLiteral(
            " THEN 1 END) AS PENDENTES FROM FRESPA A GROUP BY 1, 2) G WHERE G.PENDENTES > 0 AND EXISTS "
            "(SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = G.VINGRUPO AND V.VINCODIGO = G.VINCODIGO) ORDER BY 1, 2"));
        for (q.open(); !q.eof(); q.next()) {
            RecursoAInscrever r;
            r.recurso = {q.value(0).toString(), q.value(1).toString()};
            r.saldo.RP_ANT = ValorDe(q.value(2));
            r.saldo.PROC_EXER = ValorDe(q.value(3));
            r.saldo.PROC_OBRI = ValorDe(q.value(4));
            r.INSCRITOS = ValorDe(q.value(5));
            // The size before push_back is the index this resource is about to get. An index stays
            // valid while the vector grows, which a pointer would not.
            posicao.insert(chaveRecursoSuficiencia(q.value(0), q.value(1)), recursos.size());
            recursos.push_back(std::move(r));
        }
    }
    // Within a resource, commitments with a processed part come first, then the oldest by date;
    // pendentes keeps this order.
    db::Query q(m_calculo, QStringLiteral("SELECT A.VINGRUPO, A.VINCODIGO, A.PKEMP, A.NPROCESSADO FROM FRESPA A WHERE ") +
                               CondicaoPendente + QStringLiteral(
                               " ORDER BY A.VINGRUPO, A.VINCODIGO, CASE WHEN A.PROCESSADO > 0 THEN 1 ELSE 2 END, "
                               "A.DATAE, A.PKEMP"));
    for (q.open(); !q.eof(); q.next()) {
        // Rows of a resource that the first query left out find no entry and are skipped.
        const auto achado = posicao.constFind(chaveRecursoSuficiencia(q.value(0), q.value(1)));
        if (achado != posicao.constEnd())
            recursos[*achado].pendentes.push_back({q.value(2).toInt(), ValorDe(q.value(3))});
    }
    q.close();
    // Fills the one part of the balance that does not come from FRESPA, with one cash query per
    // listed resource.
    for (RecursoAInscrever &r : recursos) r.saldo.SALDO_CC = caixa(r.recurso);
    return recursos;
}

// Does not weigh any balance: the caller must already have chosen keys that fit. Rows no longer in
// 'N' or 'F' are left as they are. It joins a transaction already active because EmTransacao would
// throw on it, and otherwise the batches are committed or rolled back together.
void SuficienciaRestos::MarcaInscritos(const std::vector<int> &pkemps)
{
    if (pkemps.empty()) return;
    // A few hundred keys per statement (each looked up through the primary key): one
    // statement per commitment cost more than the lookups themselves. The keys past the
    // last are NULL, which no key equals.
    constexpr int PorComando = 200;
    QStringList chaves;
    for (int i = 0; i < PorComando; ++i) chaves << QStringLiteral(":P%1").arg(i);
    const auto marca = [&] {
        db::Query q(m_calculo, QStringLiteral("UPDATE FRESPA SET INSC = 'S' WHERE INSC IN ('N', 'F') AND PKEMP IN (") +
                                   chaves.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // The statement keeps its 200 parameters on each run: 450 keys take three runs, the last
        // with 50 keys and 150 NULLs.
        for (std::size_t inicio = 0; inicio < pkemps.size(); inicio += PorComando) {
            for (int i = 0; i < PorComando; ++i) {
                const std::size_t k = inicio + std::size_t(i);
                // The list holds names with their colon, ":P0", while setParam takes them without
                // it.
                q.setParam(chaves[i].mid(1), k < pkemps.size() ? QVariant(pkemps[k]) : QVariant());
            }
            q.execute();
        }
    };
    // Part of the computation's unit of work when it runs inside one.
    if (m_calculo.transaction().inTransaction())
        marca();
    else
        EmTransacao(m_calculo, marca);
}

}  // namespace q582
