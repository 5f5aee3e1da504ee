/*
 * Turns a selection into one SQL statement with its parameters, runs it and returns the rows with
 * two labels worked out from their codes. MontaRegistro completes the scope and resource filter
 * first and then appends it to the condition of the kind, twice where the kind is a union.
 * LeRegistro binds the parameters and reads the columns by position. The column order in selecao
 * is thus shared with the ORDER BY and the reading loop, and the three must change together.
 */
#include "figures/restos/RegistroRestos.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"

namespace q582 {
namespace {

// Columns of a row as stored; kinds 3 and 4 replace the three amounts in some branches.
QString selecao(const QString &naoProcessado, const QString &processado, const QString &aPagar)
{
    // The casts give the amounts one type, so a literal 0 can face a stored column across a union.
    // The inner join drops a row whose CODIF is not in DESFOR; the left join keeps one whose
    // resource has no entry in VINCODIGO.
    return QStringLiteral(
        "SELECT A.EMPRESA, EXTRACT(YEAR FROM A.DATAE) AS TIPOS, A.TIPO, A.NEMPG, A.DATAE, A.CFPRO, A.CATEC, "
        "A.FICHA, F.NOME, CAST(%1 AS NUMERIC(15,2)) AS NAOPROCESSADO, CAST(%2 AS NUMERIC(15,2)) AS PROCESSADO, "
        "CAST(%3 AS NUMERIC(15,2)) AS APAGAR, A.TPEM, A.VINGRUPO, A.VINCODIGO, V.VINCODIGONOME "
        "FROM FRESPA A INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO WHERE ")
        .arg(naoProcessado, processado, aPagar);
}

const QString ComoGuardado = selecao(QStringLiteral("A.NPROCESSADO"), QStringLiteral("A.PROCESSADO"),
                                     QStringLiteral("A.APAGAR"));

// Health: the health types or the health function; a blank type or programme counts as
// not earmarked (never as "unknown", which would drop the row from kind 7).
const QString Saude = QStringLiteral("(COALESCE(A.TIPO, '') IN ('CS', 'SD') OR COALESCE(A.CFPRO, '') LIKE '10%')");
const QString Educacao = QStringLiteral("COALESCE(A.TIPO, '') IN ('FM', 'FO', 'EI', 'EF')");
const QString DoAno = QStringLiteral("EXTRACT(YEAR FROM A.DATAE) = :ANO");

}  // namespace

QStringList TiposRegistro()
{
    return {QStringLiteral("1- Todos os Anos"), QStringLiteral("2- Só Restos a Pagar Inscritos e não Inscritos"),
            QStringLiteral("3- Somente Restos a Pg. que Serão Inscritos"),
            QStringLiteral("4- Somente Restos a Pg. que não Serão Inscritos"), QStringLiteral("5- Vinculado a Saúde"),
            QStringLiteral("6- Vinculado a Educação"), QStringLiteral("7- Não Vinculados a Educação/Saúde"),
            QStringLiteral("8- Por Período")};
}

ComandoRegistro MontaRegistro(const SelecaoRegistro &s)
{
    ComandoRegistro c;
    QString filtro;
    switch (s.escopo) {
    case SelecaoRegistro::Entidade:
        filtro += QStringLiteral(" AND A.EMPRESA = :EMPRESA");
        c.parametros.insert(QStringLiteral("EMPRESA"), s.codigo);
        break;
    case SelecaoRegistro::Grupo:
        filtro += QStringLiteral(" AND A.EMPRESA IN (SELECT G.EMPRESA FROM TABEMPREL G WHERE G.GRUPO = :GRUPO)");
        c.parametros.insert(QStringLiteral("GRUPO"), s.codigo);
        break;
    // The consolidated scope adds no condition, so codigo is ignored and rows of all entities are
    // taken.
    case SelecaoRegistro::Consolidado:
        break;
    }
    if (s.recurso) {
        filtro += QStringLiteral(" AND A.VINGRUPO = :VING AND A.VINCODIGO = :VINC");
        c.parametros.insert(QStringLiteral("VING"), s.recurso->VINGRUPO);
        c.parametros.insert(QStringLiteral("VINC"), s.recurso->VINCODIGO);
    }
    auto ramo = [&](const QString &colunas, const QString &condicao) {
        // filtro is captured by reference and must be complete before the first call. Each half of
        // a union needs its own copy, because a WHERE in one half does not limit the other.
        return colunas + QLatin1Char('(') + condicao + QLatin1Char(')') + filtro;
    };
    const bool usaAno = s.tipo == 2 || (s.tipo >= 5 && s.tipo <= 7);
    // ANO is supplied only for the kinds whose condition names it, which keeps the parameters in
    // step with the placeholders.
    if (usaAno) c.parametros.insert(QStringLiteral("ANO"), s.ano);

    switch (s.tipo) {
    case 1:
        c.sql = ramo(ComoGuardado, QStringLiteral("A.EXTRA = 'N' OR A.BALCO LIKE '3211%'"));
        break;
    case 2:
        c.sql = ramo(ComoGuardado, QStringLiteral("A.EXTRA = 'N' AND ") + DoAno);
        break;
    case 3:
        // A row with INSC 'F', 30 unprocessed and 70 processed shows 0, 70 and 70 here, and 30, 0
        // and 30 in kind 4, so the two kinds divide it. The two branches test different INSC
        // values, so no row comes through both.
        c.sql = ramo(selecao(QStringLiteral("0"), QStringLiteral("A.PROCESSADO"), QStringLiteral("A.PROCESSADO")),
                     QStringLiteral("A.INSC IN ('F', 'E')")) +
                QStringLiteral(" UNION ALL ") + ramo(ComoGuardado, QStringLiteral("A.INSC IN ('S', 'R')"));
        break;
    case 4:
        // The test on NPROCESSADO leaves out rows whose unprocessed part is zero, which would
        // print with no amount at all.
        c.sql = ramo(selecao(QStringLiteral("A.NPROCESSADO"), QStringLiteral("0"), QStringLiteral("A.NPROCESSADO")),
                     QStringLiteral("A.INSC IN ('F', 'E') AND A.NPROCESSADO > 0")) +
                QStringLiteral(" UNION ALL ") +
                ramo(ComoGuardado, QStringLiteral("A.INSC = 'N' AND (A.NPROCESSADO > 0 OR A.PROCESSADO > 0 OR "
                                                  "A.APAGAR > 0)"));
        break;
    case 5:
        c.sql = ramo(ComoGuardado, DoAno + QStringLiteral(" AND ") + Saude);
        break;
    case 6:
        c.sql = ramo(ComoGuardado, QStringLiteral("A.EXTRA = 'N' AND ") + DoAno + QStringLiteral(" AND ") + Educacao);
        break;
    case 7:
        // Saude contains an OR, so the parentheses in its own text are what make the NOT cover
        // both the types and the function.
        c.sql = ramo(ComoGuardado, QStringLiteral("A.EXTRA = 'N' AND ") + DoAno + QStringLiteral(" AND NOT ") +
                                       Educacao + QStringLiteral(" AND NOT ") + Saude);
        break;
    case 8:
        // Only missing or impossible dates are refused; a start later than the end passes and
        // selects nothing.
        if (!s.de.isValid() || !s.ate.isValid())
            throw ErroAplicacao(QStringLiteral("Período inválido para o Registro de Restos a Pagar."));
        // The commitment's date may carry a time of day: up to the end of the last day.
        c.sql = ramo(ComoGuardado, QStringLiteral("A.DATAE >= :DE AND A.DATAE < :ATE"));
        c.parametros.insert(QStringLiteral("DE"), QDateTime(s.de, QTime(0, 0)));
        // For a last day of 31 December the bound is midnight of 1 January, so a commitment made
        // at 23:59 is still included.
        c.parametros.insert(QStringLiteral("ATE"), QDateTime(s.ate.addDays(1), QTime(0, 0)));
        break;
    default:
        throw ErroAplicacao(QStringLiteral("Tipo de impressão inválido: %1").arg(s.tipo));
    }
    const QString nomeOuNumero = s.ordem == SelecaoRegistro::PorNome ? QStringLiteral("9") : QStringLiteral("4");
    // TIPOS; VINGRUPO; VINCODIGO; TIPO; NOME or NEMPG; DATAE (by position: a union).
    c.sql += QStringLiteral(" ORDER BY 2, 14, 15, 3, %1, 5").arg(nomeOuNumero);
    return c;
}

std::vector<LinhaRegistro> LeRegistro(db::Connection &atual, const SelecaoRegistro &selecao)
{
    // An unknown kind or an invalid period throws here, before any query is opened.
    const ComandoRegistro c = MontaRegistro(selecao);
    db::Query q(atual, c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it) q.setParam(it.key(), it.value());
    std::vector<LinhaRegistro> linhas;
    for (q.open(); !q.eof(); q.next()) {
        LinhaRegistro l;
        l.EMPRESA = q.value(0);
        l.TIPOS = q.value(1).toInt();
        l.TIPO = TextoDe(q.value(2));
        l.NEMPG = q.value(3);
        l.DATAE = q.value(4).toDateTime();
        l.CFPRO = TextoDe(q.value(5));
        l.CATEC = TextoDe(q.value(6));
        l.FICHA = q.value(7);
        l.NOME = TextoDe(q.value(8));
        l.Naoprocessado = ValorDe(q.value(9));
        l.PROCESSADO = ValorDe(q.value(10));
        l.APAGAR = ValorDe(q.value(11));
        l.TPEM = TextoDe(q.value(12));
        l.VINGRUPO = TextoDe(q.value(13));
        l.VINCODIGO = TextoDe(q.value(14));
        l.VINCODIGONOME = TextoDe(q.value(15));
        // Both labels are derived from the codes just read, so they must come after CATEC and TIPO
        // are filled.
        l.CREDOR = TipoCredor(l.CATEC);
        l.GrTipo = GrupoTipo(l.TIPO);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

QString TipoCredor(const QString &catec)
{
    // A dotted code has a "." in second place, so the tests on two or three characters match only
    // codes written without dots: "3132" gives "Fornecedores", while "3.3.90.39.00" falls through
    // to "Outros".
    const QString nove = Corte(catec, 1, 9), tres = Corte(catec, 1, 3), dois = Corte(catec, 1, 2);
    if (nove == u"3.1.90.11") return QStringLiteral("Pessoal Civil");
    if (nove == u"3.1.90.13") return QStringLiteral("Previdencia Social");
    if (tres == u"312" || tres == u"313" || dois == u"41") return QStringLiteral("Fornecedores");
    if (dois == u"32" || dois == u"43") return QStringLiteral("Transferencias");
    if (dois == u"42") return QStringLiteral("Inversoes Finaceiras");
    return QStringLiteral("Outros");
}

QString GrupoTipo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == u"EI" || t == u"EF") return QStringLiteral("Ensino");
    if (t == u"FM" || t == u"FO") return QStringLiteral("FUNDEB");
    // A blank type shares the label of "NV", in line with the selection, where a blank type counts
    // as not earmarked.
    if (t == u"NV" || t.isEmpty()) return QStringLiteral("Não Vinculada");
    if (t == u"RD") return QStringLiteral("Amortização Ref. Divida Mobiliaria");
    if (t == u"PR") return QStringLiteral("Regime de Previdência");
    if (t == u"SD" || t == u"CS") return QStringLiteral("Saúde");
    return {};
}

bool GrupoTemEmpresas(db::Connection &atual, const QVariant &grupo)
{
    // One row is enough for the answer, so the read stops there. For a group with no rows the
    // Grupo scope selects nothing, and this tells that case from a register that is merely empty.
    db::Query q(atual, QStringLiteral("SELECT FIRST 1 1 FROM TABEMPREL WHERE GRUPO = :GRUPO"));
    q.setParam(QStringLiteral("GRUPO"), grupo);
    q.open();
    return !q.eof();
}

}  // namespace q582
