/*
 * Marks, corrects and saves the unit, functional code and category of carried-over commitments,
 * and lists the ones with errors. Linhas passes each row through Verifica, which judges it from
 * the units and chart held in memory; an edited line goes through Valida, which queries the tables
 * afresh, and then to Grava, which does no checking itself. CorrigePara99 runs the same save and
 * recheck over lines flagged by category. CascataAnulacoes copies stored values, so it belongs
 * after the saves. RelatorioAudesp works from the database and renews the chart that later checks
 * use.
 */
#include "figures/restos/ManutencaoRestos.h"

#include "platform/FormatoBR.h"
#include "platform/GravacaoAtomica.h"
#include "platform/Win1252.h"
#include "platform/db/Query.h"
#include "shell/Rotinas.h"

#include <QRegularExpression>

namespace q582 {
namespace {

const QString NaoExiste = QStringLiteral("NÃO EXISTE NA TABELA AUDESP");
const QString Subelemento = QStringLiteral("Informe o subelemento");

// A number of a code, or -1 when it is not one (blank reads as 0).
int numeroCodigo(const QString &codigo)
{
    // Leading zeros do not matter: "001" gives 1 and " 91 " gives 91. Neither 0 nor -1 is accepted
    // by the two group checks below, so blank and non-numeric text fail both.
    const QString t = codigo.trimmed();
    if (t.isEmpty()) return 0;
    bool numero = false;
    const int n = t.toInt(&numero);
    return numero ? n : -1;
}

// The chart account of a dotted category: "3" + category, group, modality, element and
// sub-element digits ("3.3.90.39.00" -> "333903900").
QString contaDaCategoria(const QString &c)
{
    // The positions count from 1 and skip the dots at 2, 4, 7 and 10. A full category gives nine
    // digits, and procuraNoPlano reports places among them: 2 is the category, 3 the group, 4 and
    // 5 the modality, 6 and 7 the element, 8 and 9 the sub-element.
    return QStringLiteral("3") + Corte(c, 1, 1) + Corte(c, 3, 1) + Corte(c, 5, 2) + Corte(c, 8, 2) + Corte(c, 11, 2);
}

// Looks the account up, then with its digits turned into "0" one at a time from the
// ninth towards the second. Returns the position last turned when found (10 when found
// at once) or 0 when never found, and the account's TIPO.
int procuraNoPlano(QString conta, const PlanoAudesp &plano, QString &tipo)
{
    if (const auto achado = plano.constFind(conta); achado != plano.constEnd()) {
        tipo = achado->trimmed();
        return 10;
    }
    // The zeros pile up, so the search widens: when "333903999" is absent it tries "333903990",
    // then "333903900", and returns 8 if that one exists. A digit that is already "0" just repeats
    // the failed lookup. Stopping at 2 keeps the leading "3".
    for (int posicao = 9; posicao >= 2; --posicao) {
        // A short category gives a short account, which is not padded; the size test keeps the
        // write inside the string. conta is a copy, so the caller's text stays intact.
        if (posicao <= conta.size()) conta[posicao - 1] = QLatin1Char('0');
        if (const auto achado = plano.constFind(conta); achado != plano.constEnd()) {
            tipo = achado->trimmed();
            return posicao;
        }
    }
    return 0;
}

// No digit typed into the masked category.
bool semDigitos(const QString &c)
{
    // An empty string also ends up as having no digits, like a mask with only dots and blanks.
    for (const QChar ch : c)
        if (ch.isDigit()) return false;
    return true;
}

// The text ends inside the WHERE, so callers add their conditions with "AND". The left join keeps
// a commitment whose creditor is not in DESFOR, with no name; the DESDIS join is an inner one
// because its BALCO decides what belongs to the set.
const QString JuncaoDespesas = QStringLiteral(
    " FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF WHERE DESDIS.BALCO LIKE '3211%' ");

QVariant nuloSeVazio(const QString &texto)
{
    // Only the test is trimmed: text with content goes to the table with its blanks, while blank
    // text becomes NULL.
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
}

}  // namespace

bool VALIDA_GRUPO_FONTE(const QString &codigo)
{
    const int n = numeroCodigo(codigo);
    // "01" passes as 1; a blank code reads as 0 and is refused, as are 8 to 90.
    return (n >= 1 && n <= 7) || (n >= 91 && n <= 97);
}

QString VALIDA_GRUPO_APLICACAO(const QString &codigo, const QString &prefixo)
{
    // Codes are compared as numbers, so "001" matches the 1. A blank code becomes 0, which is not
    // in the set, and is refused.
    static const QSet<int> validos = {1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221, 230, 231,
                                      240, 241, 250, 251, 252, 253, 300, 310, 311, 320, 330, 340, 400, 410, 411,
                                      420, 430, 440, 450, 460, 470, 500, 510, 511, 600, 610, 611, 612, 620};
    if (validos.contains(numeroCodigo(codigo))) return {};
    // This text has content even with an empty prefix, so callers can use isEmpty to tell whether
    // the group passed.
    return prefixo + QStringLiteral(" GRUPO DO CODIGO DE APLICAÇÃO = ") + codigo;
}

PlanoAudesp LePlanoAudesp(db::Connection &atual)
{
    PlanoAudesp plano;
    db::Query q(atual, QStringLiteral("SELECT BALCO, TIPO FROM CONPLA_TCE WHERE BALCO LIKE '3%'"));
    // Accounts are trimmed because lookups need an exact key and contaDaCategoria adds no padding.
    // If an account appears twice, the later row replaces the earlier one.
    for (q.open(); !q.eof(); q.next()) plano.insert(q.value(0).toString().trimmed(), TextoDe(q.value(1)));
    return plano;
}

bool ErroCategoriaGrade(const QString &catec, bool sp, const PlanoAudesp &plano)
{
    if (semDigitos(catec)) return true;
    if (!sp) return Corte(catec, 5, 2).trimmed().isEmpty();
    if (catec.trimmed().size() <= 4) return true;
    QString tipo;
    const int posicao = procuraNoPlano(contaDaCategoria(catec), plano, tipo);
    // A match at 3 or above keeps at least the category digit and is wrong only when the account
    // is synthetic. At 2 nothing but the leading "3" is left, which says nothing about this
    // category, so it counts as wrong, just like 0 for no match.
    return posicao > 2 ? tipo == u"S" : true;
}

QString ErroCategoriaRelatorio(const QString &catec, const PlanoAudesp &plano)
{
    if (catec.size() < 5) return NaoExiste;
    QString tipo;
    const int posicao = procuraNoPlano(contaDaCategoria(catec), plano, tipo);
    // From 8 up, at most the sub-element was zeroed, so a synthetic account means that the element
    // exists and only the detail is lacking: "3.3.90.39.00" found at once with TIPO "S" asks for
    // the sub-element.
    if (posicao >= 8) return tipo == u"S" ? Subelemento : QString();
    // From 3 to 7 part of the element or something broader was dropped. An analytic account at
    // that level still covers the category; a synthetic one does not.
    if (posicao >= 3) return tipo == u"S" ? NaoExiste : QString();
    return NaoExiste;
}

QString ManutencaoRestos::MensagemUnidadeInvalida()
{
    return QStringLiteral("Unidade orçamentária inválida para o atual exercício! Pressione F1 para consultar!");
}

QString ManutencaoRestos::MensagemCategoriaInvalida()
{
    return QStringLiteral("Categoria inválida para o atual exercício! Pressione F2 para consultar!");
}

QString ManutencaoRestos::MensagemFonteInvalida(const QString &codigo)
{
    return QStringLiteral("F.R. inválida: \"%1\"! O grupo da fonte de recurso deve ser de 1 a 7 ou de 91 a 97.")
        .arg(codigo.trimmed());
}

QString ManutencaoRestos::MensagemAplicacaoInvalida(const QString &codigo)
{
    return QStringLiteral("C.A. inválida: \"%1\"! O grupo do código de aplicação não existe na tabela do Tribunal.")
        .arg(codigo.trimmed());
}

// Only "SP", in upper or lower case, turns on the chart check of the grid and the group checks of
// Valida. The connection is kept by reference and must outlive this object.
ManutencaoRestos::ManutencaoRestos(db::Connection &atual, const QString &estado)
    : m_atual(atual), m_sp(estado.trimmed().toUpper() == u"SP"), m_plano(LePlanoAudesp(atual))
{
    // Units are kept untrimmed, for an exact comparison in Verifica. The set is not reloaded, so a
    // unit added to TABUNIDADE later passes Valida but is still marked by Verifica until a new
    // object is built.
    db::Query q(atual, QStringLiteral("SELECT CODLO FROM TABUNIDADE"));
    for (q.open(); !q.eof(); q.next()) m_unidades.insert(q.value(0).toString());
}

void ManutencaoRestos::Verifica(LinhaManutencao &l) const
{
    // Both flags come from memory, with no query. They are stored in the line and do not follow
    // its edits, so this must run again after CODLO_ANT or CATEC_ANT changes.
    l.ERROCODLO = !m_unidades.contains(l.CODLO_ANT);
    l.ERROCATEC = ErroCategoriaGrade(l.CATEC_ANT, m_sp, m_plano);
}

std::vector<LinhaManutencao> ManutencaoRestos::Linhas()
{
    // The value(n) calls below follow this column order, so a column put in the middle shifts the
    // rest. VADEM >= 0 drops the annulments, which CascataAnulacoes handles, but keeps commitments
    // of zero, unlike the error list.
    db::Query q(m_atual, QStringLiteral(
        "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.TPEM, DESPES.DATAE, DESFOR.NOME, DESPES.VADEM, DESPES.CODIF, "
        "DESPES.SUBEM, DESPES.ANULA, CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 250) AS VARCHAR(250)), DESPES.FRG, "
        "DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.TIPO, DESPES.PKEMPR, DESPES.CODLO_ANT, DESPES.CFPRO_ANT, "
        "DESPES.CATEC_ANT") + JuncaoDespesas + QStringLiteral("AND DESPES.VADEM >= 0 ORDER BY DESPES.NEMPG, DESPES.PKEMP"));
    std::vector<LinhaManutencao> linhas;
    for (q.open(); !q.eof(); q.next()) {
        LinhaManutencao l;
        l.PKEMP = q.value(0).toInt();
        l.NEMPG = q.value(1);
        l.TPEM = TextoDe(q.value(2));
        l.DATAE = q.value(3).toDate();
        l.NOME = TextoDe(q.value(4));
        l.VADEM = q.value(5);
        l.CODIF = q.value(6);
        l.SUBEM = TextoDe(q.value(7));
        l.ANULA = TextoDe(q.value(8));
        l.PRODU = TextoDe(q.value(9));
        l.FRG = TextoDe(q.value(10));
        l.VINGRUPO = TextoDe(q.value(11));
        l.VINCODIGO = TextoDe(q.value(12));
        l.TIPO = TextoDe(q.value(13));
        l.PKEMPR = q.value(14);
        // These three are taken as stored: Verifica compares the unit exactly and reads the
        // category by position, so a change in spacing would alter the result.
        l.CODLO_ANT = q.value(15).toString();
        l.CFPRO_ANT = q.value(16).toString();
        l.CATEC_ANT = q.value(17).toString();
        Verifica(l);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

bool ManutencaoRestos::existe(const QString &sql, const QString &valor)
{
    db::Query q(m_atual, sql);
    // The statement passed in must name its parameter :VALOR. No column is read; the presence of a
    // row is the answer.
    q.setParam(QStringLiteral("VALOR"), valor);
    q.open();
    return !q.eof();
}

QString ManutencaoRestos::Valida(const LinhaManutencao &l, const LinhaManutencao *gravada)
{
    // The first failing check wins, so the user gets one message at a time. These two tables are
    // queried now, so rows added since the object was built count.
    if (!existe(QStringLiteral("SELECT 1 FROM TABUNIDADE WHERE CODLO = :VALOR"), l.CODLO_ANT))
        return MensagemUnidadeInvalida();
    if (!existe(QStringLiteral("SELECT 1 FROM TABCATEC WHERE CATEC = :VALOR"), l.CATEC_ANT))
        return MensagemCategoriaInvalida();
    if (m_sp) {
        // With "8" already stored, a change to another column passes because FRG is the same;
        // changing "1" to "8" stops here. The comparison is on text, so "1" to "01" is checked
        // again, and passes.
        if ((!gravada || gravada->FRG != l.FRG) && !VALIDA_GRUPO_FONTE(l.FRG)) return MensagemFonteInvalida(l.FRG);
        if ((!gravada || gravada->VINGRUPO != l.VINGRUPO) && !VALIDA_GRUPO_APLICACAO(l.VINGRUPO, {}).isEmpty())
            return MensagemAplicacaoInvalida(l.VINGRUPO);
    }
    return {};
}

void ManutencaoRestos::Grava(const LinhaManutencao &l)
{
    // Both updates share one transaction, so a failure in FRESPA also undoes DESPES and the two
    // tables cannot end up with different units through a half-done save.
    EmTransacao(m_atual, [&] {
        db::Query d(m_atual, QStringLiteral(
            "UPDATE DESPES SET CODLO_ANT = :CODLO_ANT, CFPRO_ANT = :CFPRO_ANT, CATEC_ANT = :CATEC_ANT, FRG = :FRG, "
            "VINGRUPO = :VINGRUPO, VINCODIGO = :VINCODIGO WHERE PKEMP = :PKEMP"));
        d.setParam(QStringLiteral("CODLO_ANT"), nuloSeVazio(l.CODLO_ANT));
        d.setParam(QStringLiteral("CFPRO_ANT"), nuloSeVazio(l.CFPRO_ANT));
        d.setParam(QStringLiteral("CATEC_ANT"), nuloSeVazio(l.CATEC_ANT));
        d.setParam(QStringLiteral("FRG"), nuloSeVazio(l.FRG));
        d.setParam(QStringLiteral("VINGRUPO"), nuloSeVazio(l.VINGRUPO));
        d.setParam(QStringLiteral("VINCODIGO"), nuloSeVazio(l.VINCODIGO));
        d.setParam(QStringLiteral("PKEMP"), l.PKEMP);
        d.execute();
        // Without a PKEMPR there is no FRESPA row to update. Only the unit is copied there; the
        // other columns are written to DESPES alone.
        if (!TextoDe(l.PKEMPR).isEmpty()) {
            db::Query f(m_atual, QStringLiteral("UPDATE FRESPA SET CODLO_ANT = :CODLO_ANT WHERE PKEMP = :PKEMPR"));
            f.setParam(QStringLiteral("CODLO_ANT"), nuloSeVazio(l.CODLO_ANT));
            f.setParam(QStringLiteral("PKEMPR"), l.PKEMPR);
            f.execute();
        }
    });
}

QStringList ManutencaoRestos::CorrigePara99(std::vector<LinhaManutencao> &linhas)
{
    // The ten characters must run through the fourth dot: "3.3.90.39." fits, while "3.3.90." is
    // too short to take a sub-element.
    static const QRegularExpression mascara(QStringLiteral("^\\d\\.\\d\\.\\d\\d\\.\\d\\d\\.$"));
    static const QHash<QString, QString> aplicacaoPorTipo = {
        {QStringLiteral("EI"), QStringLiteral("210")}, {QStringLiteral("EF"), QStringLiteral("220")},
        {QStringLiteral("SD"), QStringLiteral("310")}, {QStringLiteral("FM"), QStringLiteral("251")},
        {QStringLiteral("FO"), QStringLiteral("252")}};
    QStringList deixadas;
    for (LinhaManutencao &l : linhas) {
        // This relies on flags set by Linhas or Verifica; a stale flag would skip a line or
        // rewrite a good one.
        if (!l.ERROCATEC) continue;
        // "3.3.90.39.00" is cut to "3.3.90.39." and becomes "3.3.90.39.99", so a sub-element
        // already there is dropped.
        const QString inicio = Corte(l.CATEC_ANT, 1, 10);
        const QString nova = inicio + QStringLiteral("99");
        if (!mascara.match(inicio).hasMatch() ||
            !existe(QStringLiteral("SELECT 1 FROM TABCATEC WHERE CATEC = :VALOR"), nova)) {
            deixadas << QStringLiteral("Empenho %1: categoria \"%2\"")
                            .arg(TextoDe(l.NEMPG), l.CATEC_ANT.trimmed().isEmpty() ? QStringLiteral("em branco")
                                                                                   : l.CATEC_ANT.trimmed());
            continue;
        }
        // The changes go to a copy, and the caller's line is replaced only after Grava returns. If
        // Grava throws, this line stays as it was, but the earlier ones are already committed,
        // each in its own transaction.
        LinhaManutencao nova_l = l;
        nova_l.CATEC_ANT = nova;
        // The match is on the exact text "001". Type "EI" then gives group "210" and code "000"; a
        // type outside the table keeps both of its values.
        if (nova_l.VINGRUPO == u"001" && aplicacaoPorTipo.contains(nova_l.TIPO)) {
            nova_l.VINGRUPO = aplicacaoPorTipo.value(nova_l.TIPO);
            nova_l.VINCODIGO = QStringLiteral("000");
        }
        Grava(nova_l);
        // The flag is worked out again, not just cleared: a category present in TABCATEC may still
        // lack an analytic account in the chart.
        Verifica(nova_l);
        l = nova_l;
    }
    return deixadas;
}

qint64 ManutencaoRestos::CascataAnulacoes()
{
    qint64 linhas = 0;
    EmTransacao(m_atual, [&] {
        // Without the EXISTS, an annulment whose PKEMPA finds no commitment would get NULL from
        // the three subselects and lose its own classification. The values come from stored rows,
        // so pending edits must be saved first.
        linhas = db::Query(m_atual, QStringLiteral(
            "UPDATE DESPES B SET "
            "B.CODLO_ANT = (SELECT A.CODLO_ANT FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "B.CFPRO_ANT = (SELECT A.CFPRO_ANT FROM DESPES A WHERE A.PKEMP = B.PKEMPA), "
            "B.CATEC_ANT = (SELECT A.CATEC_ANT FROM DESPES A WHERE A.PKEMP = B.PKEMPA) "
            "WHERE B.FICHA IN (SELECT FICHA FROM DESDIS WHERE DESDIS.BALCO LIKE '3211%') AND B.VADEM < 0 "
            "AND EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = B.PKEMPA)")).execute();
    });
    return linhas;
}

QString ManutencaoRestos::RelatorioAudesp()
{
    const QString fim = QStringLiteral("\r\n");
    QString texto;
    // Columns are read by name because the queries that use this list them in different orders. It
    // only appends the current row to texto; the caller moves the cursor.
    auto entrada = [&](const db::Query &q, const QString &meio) {
        texto += QStringLiteral(" EMPENHO N ->") + PreencheDireita(TextoDe(q.value(QStringLiteral("NEMPG"))),
                                                                 QStringLiteral(" "), 10) +
                 QStringLiteral(" ") + FormataDataBR(q.value(QStringLiteral("DATAE")).toDate()) + meio +
                 EspacosEsquerda(FormataMoeda(ValorDe(q.value(QStringLiteral("VADEM")))), 15) + QStringLiteral(" ") +
                 TextoDe(q.value(QStringLiteral("NOME"))) + fim + fim;
    };
    const QString colunas = QStringLiteral(
        "SELECT DESPES.NEMPG, DESPES.DATAE, DESFOR.NOME, "
        "CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 250) AS VARCHAR(250)) PRODU, DESPES.CODLO_ANT, DESPES.VADEM");
    // Each condition has its own parentheses because it is appended after an AND and some contain
    // an OR. A commitment lacking both unit and category appears under both sections.
    const struct {
        const char *condicao;
        QString titulo, instrucao;
        bool invalida;
    } secoes[] = {
        {"(DESPES.CODLO_ANT IS NULL OR TRIM(DESPES.CODLO_ANT) = '')",
         QStringLiteral("<<  EMPENHOS SEM UNIDADE ORÇAMENTÁRIA  >> "),
         QStringLiteral("PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A UNIDADE "
                        "ORÇAMENTÁRIA DOS EMPENHOS A SEGUIR..."), false},
        {"(DESPES.CFPRO_ANT IS NULL OR TRIM(DESPES.CFPRO_ANT) = '')",
         QStringLiteral("<<  EMPENHOS SEM FUNCIONAL PROGRAMÁTICA  >> "),
         QStringLiteral("PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A FUNCIONAL "
                        "DOS EMPENHOS A SEGUIR..."), false},
        {"(DESPES.CATEC_ANT IS NULL OR TRIM(DESPES.CATEC_ANT) = '')",
         QStringLiteral("<<  EMPENHOS SEM CATEGORIA ECÔNOMICA  >> "),
         QStringLiteral("PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A CATEGORIA "
                        "DOS EMPENHOS A SEGUIR..."), false},
        // A unit missing from the budget; a blank one is listed above, not here.
        {"(TRIM(DESPES.CODLO_ANT) <> '' AND NOT EXISTS (SELECT 1 FROM DESORC O WHERE O.CODLO = DESPES.CODLO_ANT))",
         QStringLiteral("<<  EMPENHOS COM UNIDADE ORÇAMENTÁRIA INVÁLIDA >> "),
         QStringLiteral("PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A UNIDADE "
                        "ORÇAMENTÁRIA VÁLIDA PARA O EXERCÍCIO .. "), true},
    };
    for (const auto &s : secoes) {
        db::Query q(m_atual, colunas + JuncaoDespesas + QStringLiteral("AND DESPES.VADEM > 0 AND ") +
                                 QLatin1String(s.condicao) + QStringLiteral(" ORDER BY DESPES.NEMPG, DESPES.PKEMP"));
        q.open();
        // A section with no rows leaves no title behind.
        if (q.eof()) continue;
        if (s.invalida) texto += fim;
        texto += s.titulo + fim + s.instrucao + fim;
        if (s.invalida) texto += fim;
        for (; !q.eof(); q.next()) entrada(q, &s == &secoes[0] ? QStringLiteral(" ") : QStringLiteral("  "));
    }

    // The chart is read again so that the list reflects the table as it is now. This replaces the
    // shared m_plano, so later calls to Verifica use it too.
    m_plano = LePlanoAudesp(m_atual);
    db::Query q(m_atual, QStringLiteral(
        "SELECT DESPES.FRG, DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.NEMPG, DESPES.DATAE, DESFOR.NOME, "
        "CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 250) AS VARCHAR(250)) PRODU, DESPES.CATEC_ANT, DESPES.CFPRO_ANT, "
        "DESPES.VADEM") + JuncaoDespesas + QStringLiteral("AND DESPES.VADEM > 0 ORDER BY DESPES.NEMPG, DESPES.PKEMP"));
    for (q.open(); !q.eof(); q.next()) {
        const QString frg = TextoDe(q.value(QStringLiteral("FRG")));
        const QString grupo = TextoDe(q.value(QStringLiteral("VINGRUPO")));
        const QString catec = q.value(QStringLiteral("CATEC_ANT")).toString();
        const QString cfpro = q.value(QStringLiteral("CFPRO_ANT")).toString();
        const QString emCategoria = QStringLiteral("  ") + catec + QStringLiteral("  ");
        // The four checks are independent: a commitment with a bad source and a bad category gets
        // two entries, each under its own heading. Stored codes are judged here even if nobody
        // changed them, unlike in Valida.
        if (!VALIDA_GRUPO_FONTE(frg)) {
            texto += QStringLiteral("<<  F.R. INVÁLIDA (Grupo da fonte de recurso inválido) >> ") + fim;
            entrada(q, QStringLiteral("  F.R.") + frg + QStringLiteral("  "));
        }
        if (!VALIDA_GRUPO_APLICACAO(grupo, QStringLiteral("RESTOS A PAGAR")).isEmpty()) {
            texto += QStringLiteral("<<  C.A. INVÁLIDA (Grupo do código de Aplicação inválido) >> ") + fim;
            entrada(q, QStringLiteral("  C.A.") + grupo + QStringLiteral("  "));
        }
        // A NULL category, already listed above as missing, comes up again here, since it reads as
        // text shorter than five characters.
        if (const QString erro = ErroCategoriaRelatorio(catec, m_plano); !erro.isEmpty()) {
            texto += QStringLiteral("<<  CATEGORIA INVÁLIDA (") + erro + QStringLiteral(") >> ") + fim;
            entrada(q, emCategoria);
        }
        // Length is the whole test, with no lookup in a table. A blank code is therefore listed
        // here as well as in its section above.
        if (TiraMascara(cfpro).trimmed().size() < 13) {
            texto += QStringLiteral("<<  FUNCIONAL INVÁLIDA (") + cfpro + QStringLiteral(") >> ") + fim;
            entrada(q, emCategoria);
        }
    }
    return texto;
}

QString ManutencaoRestos::GravaRelatorioAudesp(const QString &caminho, QString *lido)
{
    QString texto;
    try {
        texto = RelatorioAudesp();
    } catch (const std::exception &e) {
        // The list says where it stopped, as far as it got.
        texto += QStringLiteral("FALHA-> ") + QString::fromStdString(e.what()) + QStringLiteral("\r\n");
        GravaArquivoAtomico(caminho, toWin1252(texto));
        throw;
    }
    const QString erro = GravaArquivoAtomico(caminho, toWin1252(texto));
    // The text is handed over before the write error is examined, so the caller can show the list
    // even when the file could not be written.
    if (lido) *lido = texto;
    if (erro.isEmpty()) return {};
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(caminho, erro);
}

}  // namespace q582
