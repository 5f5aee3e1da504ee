/*
 * Computes the figures of the annex from the accounting database and writes them to store files in
 * the data folder. Executa decides between a full run, the balance alone and nothing, according to
 * which stores exist and the user's answer. A full run collects revenue, expenditure and unpaid
 * commitments by adding rows into ordered maps, whose key order becomes the row order and
 * numbering, and takes the balance sheet from the functions of Balanco109P. Everything is computed
 * in memory before GravaArmazens is called. The year that bounds the queries is read on first use
 * and kept in the object.
 */
#include "sigap/Calculo109P.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "sigap/Balanco109P.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <tuple>

namespace q582::anexo109p {

namespace {

// Null amounts count as zero, so they can be added to a group without a test at each call.
Currency dinheiro(const db::Query &q, const char *campo)
{
    const QString nome = QString::fromLatin1(campo);
    return q.isNull(nome) ? Currency() : q.value(nome).value<Currency>();
}

// Trimming matters because these texts become map keys: the same code with and without padding
// would otherwise form two groups.
QString texto(const db::Query &q, const char *campo) { return q.value(QString::fromLatin1(campo)).toString().trimmed(); }

// Levels joined with ".": {"3", "1", "90"} gives "3.1.90".
QString junta(std::initializer_list<QString> partes) { return QStringList(partes).join(u'.'); }

// The meaning of the four places depends on who fills them. Despesas puts committed, liquidated
// and paid amounts in 0 to 2; Restos puts paid and cancelled amounts in 0 and 1 for unprocessed
// commitments, and in 2 and 3 for processed ones.
struct Somas {
    Currency v[4];
    // Looks at the first three sums, the ones Despesas fills. It does not tell whether a group of
    // Restos is empty, since v[3] may hold an amount there.
    bool zero() const { return v[0] == Currency() && v[1] == Currency() && v[2] == Currency(); }
};

// A line of a table with its four sums.
LinhaQuadro linhaSomas(const QString &norde, const QString &recur, int seq, const Somas &s)
{
    LinhaQuadro l;
    l.SEQ = seq;
    l.NORDE = norde;
    l.RECUR = recur;
    l.VALOR = s.v[0];
    l.VALOR1 = s.v[1];
    l.VALOR2 = s.v[2];
    l.VALOR3 = s.v[3];
    return l;
}

// A line by category from its group key {detailed code, category, its name, group, its
// name, modality, its name, element, its name, sub-element, its name}.
LinhaQuadro linhaCategoria(const QString &norde, int seq, const std::vector<QString> &k, const Somas &s)
{
    LinhaQuadro l = linhaSomas(norde, QStringLiteral("00900"), seq, s);
    l.CODIGO = k[1];
    l.CODIGO1 = junta({k[1], k[3]});
    l.CODIGO2 = junta({k[1], k[3], k[5]});
    l.CODIGO3 = junta({k[1], k[3], k[5], k[7]});
    l.CODIGO4 = k[0];
    l.CATEGORIA = k[2];
    l.GRUPO = k[4];
    l.MODALIDADE = k[6];
    l.ELEMENTO = k[8];
    l.NOCAT = k[10];
    return l;
}

// A line by function from its group key {function, its name, subfunction, its name}.
LinhaQuadro linhaFuncao(const QString &norde, const QString &recur, int seq, const std::vector<QString> &k,
                        const Somas &s)
{
    // Function "04" with subfunction "122" gives CODIGO "04" and CODIGO1 "04.122". The line code
    // is a parameter because tables "302" and "304" use different ones.
    LinhaQuadro l = linhaSomas(norde, recur, seq, s);
    l.CODIGO = k[0];
    l.CODIGO1 = junta({k[0], k[2]});
    l.CATEGORIA = k[1];
    l.NOCAT = k[3];
    return l;
}

}  // namespace

// No column of RECDIS is read; the join keeps just the rows whose FICHA exists there. FICHA has to
// be unique in that table, or an amount would be counted more than once.
const QString Calculo109P::SqlReceitas = QStringLiteral(
        "SELECT A.N1, A.N2, A.N3, A.N4, A.N7, A.NOME1, A.NOME2, A.NOME3, A.NOME4, A.NOME7, A.ATUAL "
        "FROM RECEITA_NIVEL(:DATAI, :DATAF) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA");

// The name tables are joined with LEFT JOIN so that a code without a name keeps its amounts under
// an empty name; an inner join would drop them from the totals. Each name table must hold one row
// per code, or the amounts would multiply.
const QString Calculo109P::SqlDespesas = QStringLiteral(
        "SELECT D.CATEC, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO, D.FUNCAO, D.SUBFUNCAO, "
        "C.NOME AS NOMECATEGORIA, G.NOME AS NOMEGRUPO, M.NOME AS NOMEMODALIDADE, E.NOME AS NOMEELEMENTO, "
        "T.NOME AS NOMEDESDOBRO, F.NOME AS NOMEFUNCAO, S.NOME AS NOMESUBFUNCAO, "
        "N.EMPATUAL, N.LIQATUAL, N.PAGOATUAL "
        "FROM DESPESA_NIVEL(:DATAI, :DATAF) N "
        "INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
        "LEFT JOIN TABCATEGORIA C ON C.CATEGORIA = D.CATEGORIA "
        "LEFT JOIN TABGRUPO G ON G.GRUPO = D.GRUPO "
        "LEFT JOIN TABMODALIDADE M ON M.MODALIDADE = D.MODALIDADE "
        "LEFT JOIN TABELEMENTO E ON E.ELEMENTO = D.ELEMENTO "
        "LEFT JOIN TABCATEC T ON T.CATEC = D.CATEC "
        "LEFT JOIN TABFUNCAO F ON F.FUNCAO = D.FUNCAO "
        "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
        "WHERE D.EXTRA = 'N'");

// The positions count from 1 and skip the dots: in "3.1.90.11.00" the characters 1, 3, 5-6 and 8-9
// are "3", "1", "90" and "11". The joins repeat the same expressions as the column list, so a
// change to the code's format must be made in both places.
const QString Calculo109P::SqlRestos = QStringLiteral(
        "SELECT E.CATEC_ANT, SUBSTRING(E.CATEC_ANT FROM 1 FOR 1) AS CATEGORIA, "
        "SUBSTRING(E.CATEC_ANT FROM 3 FOR 1) AS GRUPO, SUBSTRING(E.CATEC_ANT FROM 5 FOR 2) AS MODALIDADE, "
        "SUBSTRING(E.CATEC_ANT FROM 8 FOR 2) AS ELEMENTO, "
        "SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO, "
        "C.NOME AS NOMECATEGORIA, G.NOME AS NOMEGRUPO, M.NOME AS NOMEMODALIDADE, EL.NOME AS NOMEELEMENTO, "
        "T.NOME AS NOMEDESDOBRO, F.NOME AS NOMEFUNCAO, S.NOME AS NOMESUBFUNCAO, D.RPROC, "
        "A.VAPAG, A.VAPAGANULA, A.VADEMANULA "
        "FROM CALCULA_SITUACAO_COM_ANULACAO(:DATA) A "
        "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
        "LEFT JOIN TABCATEGORIA C ON C.CATEGORIA = SUBSTRING(E.CATEC_ANT FROM 1 FOR 1) "
        "LEFT JOIN TABGRUPO G ON G.GRUPO = SUBSTRING(E.CATEC_ANT FROM 3 FOR 1) "
        "LEFT JOIN TABMODALIDADE M ON M.MODALIDADE = SUBSTRING(E.CATEC_ANT FROM 5 FOR 2) "
        "LEFT JOIN TABELEMENTO EL ON EL.ELEMENTO = SUBSTRING(E.CATEC_ANT FROM 8 FOR 2) "
        "LEFT JOIN TABCATEC T ON T.CATEC = E.CATEC_ANT "
        "LEFT JOIN TABFUNCAO F ON F.FUNCAO = SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) "
        "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) "
        "WHERE D.BALCO LIKE :RESTOS");

Calculo109P::Calculo109P(db::Connection &conexao, const QString &pastaDados, const QString &usaPlanoTce)
    : m_conexao(conexao), m_pasta(pastaDados), m_usaPlanoTce(usaPlanoTce)
{
}

QString Calculo109P::caminho(const QString &nome) const { return QDir(m_pasta).filePath(nome); }

// One missing store of the two is enough, since Recalcula writes both together.
bool Calculo109P::FaltaA1() const
{
    return !QFileInfo::exists(caminho(A1Receita)) || !QFileInfo::exists(caminho(A1Despesa));
}

// Asked separately because the balance store can be rebuilt without the others.
bool Calculo109P::FaltaA3() const { return !QFileInfo::exists(caminho(A3Balanco)); }

QString Calculo109P::ano()
{
    if (m_ano.isEmpty()) {
        db::Query q(m_conexao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
        q.open();
        m_ano = q.eof() ? QString() : q.value(0).toString().trimmed();
        // The length test also catches an empty table, where the text is empty. It looks at the
        // length alone, not at whether the characters are digits.
        if (m_ano.size() != 4) throw ErroAplicacao(QStringLiteral("O exercício do cadastro da entidade (CADCLI.MEXER) não está preenchido."));
    }
    return m_ano;
}

// Each revenue row is added to its own line and to the lines of the levels above it. Adding up
// VALOR over the whole table would therefore count the same revenue several times.
Quadro Calculo109P::Receitas()
{
    db::Query q(m_conexao, SqlReceitas);
    q.setParam(QStringLiteral("DATAI"), QStringLiteral("01.01.") + ano());
    q.setParam(QStringLiteral("DATAF"), QStringLiteral("31.12.") + ano());
    // (code, level, name) -> collected; ordered by code, then level.
    std::map<std::tuple<QString, int, QString>, Currency> grupos;
    for (q.open(); !q.eof(); q.next()) {
        const QString n[5] = {texto(q, "N1"), texto(q, "N2"), texto(q, "N3"), texto(q, "N4"), texto(q, "N7")};
        const QString nome[5] = {texto(q, "NOME1"), texto(q, "NOME2"), texto(q, "NOME3"), texto(q, "NOME4"), texto(q, "NOME7")};
        const Currency atual = dinheiro(q, "ATUAL");
        const auto soma = [&](int i, int ordem, int recuo) {
            // The name is part of the key, blanks included, so one code with two names gives two
            // lines. The cut to 80 comes after the indentation: at the deepest level 12 blanks
            // leave 68 characters of the name.
            grupos[{n[i], ordem, (QString(recuo, u' ') + nome[i]).left(80)}] += atual;
        };
        // A null level is skipped; its empty text would otherwise open a group without a code.
        if (!q.isNull(QStringLiteral("N1"))) soma(0, 1, 0);
        if (!q.isNull(QStringLiteral("N2"))) soma(1, 2, 3);
        // A level that repeats the one above it (a zero digit) is not a line of its own.
        if (!q.isNull(QStringLiteral("N3")) && n[2] != n[1]) soma(2, 3, 6);
        if (!q.isNull(QStringLiteral("N4")) && n[3] != n[2]) soma(3, 4, 9);
        // The last level has no test for a repeated code and gets its line even when it equals the
        // level above. Its order number 7 then places it below that level.
        if (!q.isNull(QStringLiteral("N7"))) soma(4, 7, 12);
    }
    Quadro linhas;
    for (const auto &[chave, valor] : grupos) {
        LinhaQuadro l;
        // Numbered from 1 in key order, so a parent code stands before the longer codes that begin
        // with it.
        l.SEQ = int(linhas.size()) + 1;
        l.NORDE = QStringLiteral("300");
        l.CODIGO = std::get<0>(chave);
        l.RECUR = l.CODIGO.left(5);
        l.NOCAT = std::get<2>(chave);
        l.VALOR = valor;
        l.VALOR3 = Currency();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::pair<Quadro, Quadro> Calculo109P::Despesas()
{
    // One row per budget appropriation; its classification comes from DESDIS. The
    // extra-budget lines hold the commitments of earlier years (tables "303"/"304"),
    // which the procedure would count again as committed this year.
    db::Query q(m_conexao, SqlDespesas);
    q.setParam(QStringLiteral("DATAI"), QStringLiteral("01.01.") + ano());
    q.setParam(QStringLiteral("DATAF"), QStringLiteral("31.12.") + ano());
    // Two views of the same rows, by classification and by function, filled in one pass over the
    // query.
    std::map<std::vector<QString>, Somas> categorias, funcoes;
    for (q.open(); !q.eof(); q.next()) {
        const Currency v[3] = {dinheiro(q, "EMPATUAL"), dinheiro(q, "LIQATUAL"), dinheiro(q, "PAGOATUAL")};
        // Grouping columns in their order: the detailed code first.
        Somas &c = categorias[{texto(q, "CATEC"), texto(q, "CATEGORIA"), texto(q, "NOMECATEGORIA"),
                               texto(q, "GRUPO"), texto(q, "NOMEGRUPO"), texto(q, "MODALIDADE"),
                               texto(q, "NOMEMODALIDADE"), texto(q, "ELEMENTO"), texto(q, "NOMEELEMENTO"),
                               texto(q, "DESDOBRO"), texto(q, "NOMEDESDOBRO")}];
        Somas &f = funcoes[{texto(q, "FUNCAO"), texto(q, "NOMEFUNCAO"), texto(q, "SUBFUNCAO"), texto(q, "NOMESUBFUNCAO")}];
        // Both groups receive the same three amounts, so the grand totals of tables "301" and
        // "302" agree. Any change to what is added must go to both.
        for (int i = 0; i < 3; ++i) {
            c.v[i] += v[i];
            f.v[i] += v[i];
        }
    }
    // SEQ comes from the number of lines already kept, so dropped groups leave no gaps. A group
    // whose amounts cancel to zero in all three columns is dropped too.
    Quadro porCategoria, porFuncao;
    for (const auto &[k, s] : categorias)
        if (!s.zero())  // nothing committed, liquidated or paid: no line
            porCategoria.push_back(linhaCategoria(QStringLiteral("301"), int(porCategoria.size()) + 1, k, s));
    for (const auto &[k, s] : funcoes)
        if (!s.zero())
            porFuncao.push_back(linhaFuncao(QStringLiteral("302"), QStringLiteral("00030"), int(porFuncao.size()) + 1, k, s));
    return {porCategoria, porFuncao};
}

std::pair<Quadro, Quadro> Calculo109P::Restos()
{
    // The commitment's classification at the time (CATEC_ANT "3.1.90.11.00", CFPRO_ANT
    // "04.122....") cut into its levels; only the unpaid-commitment lines (BALCO 3211...).
    db::Query q(m_conexao, SqlRestos);
    q.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.") + ano());
    q.setParam(QStringLiteral("RESTOS"), QStringLiteral("3211%"));
    std::map<std::vector<QString>, Somas> categorias, funcoes;
    for (q.open(); !q.eof(); q.next()) {
        const Currency pago = dinheiro(q, "VAPAG") + dinheiro(q, "VAPAGANULA");
        const Currency cancelado = dinheiro(q, "VADEMANULA");
        // An empty RPROC counts as not processed.
        const int base = texto(q, "RPROC") == QLatin1String("S") ? 2 : 0;
        const QString catec = texto(q, "CATEC_ANT");
        // The detailed code stands at both ends of the code sequence, first and again in the place
        // of the sub-element, to give the key the same eleven parts as in Despesas. That lets
        // linhaCategoria serve both.
        Somas &c = categorias[{catec, texto(q, "CATEGORIA"), texto(q, "NOMECATEGORIA"), texto(q, "GRUPO"),
                               texto(q, "NOMEGRUPO"), texto(q, "MODALIDADE"), texto(q, "NOMEMODALIDADE"),
                               texto(q, "ELEMENTO"), texto(q, "NOMEELEMENTO"), catec, texto(q, "NOMEDESDOBRO")}];
        Somas &f = funcoes[{texto(q, "FUNCAO"), texto(q, "NOMEFUNCAO"), texto(q, "SUBFUNCAO"), texto(q, "NOMESUBFUNCAO")}];
        c.v[base] += pago;
        c.v[base + 1] += cancelado;
        f.v[base] += pago;
        f.v[base + 1] += cancelado;
    }
    // Somas::zero is not used here: it ignores v[3] and would drop a group that holds nothing but
    // cancelled processed commitments.
    Quadro porCategoria, porFuncao;
    for (const auto &[k, s] : categorias)  // every group, zero or not
        porCategoria.push_back(linhaCategoria(QStringLiteral("303"), int(porCategoria.size()) + 1, k, s));
    for (const auto &[k, s] : funcoes)
        porFuncao.push_back(linhaFuncao(QStringLiteral("304"), QStringLiteral("00900"), int(porFuncao.size()) + 1, k, s));
    return {porCategoria, porFuncao};
}

Quadro Calculo109P::Balanco()
{
    // The comparison is exact: any setting other than "S", an empty one included, takes the fixed
    // lines.
    if (m_usaPlanoTce == QLatin1String("S")) return BalancoPlanoTCE(m_conexao);
    Quadro linhas = LinhasFixasBalanco();
    AplicaCondicoes(m_conexao, linhas);
    // One column is enough, because the conditions fill VALOR alone. The call must follow
    // AplicaCondicoes, or the totals would be made of zeros.
    AplicaFormulas(linhas, 1);
    return linhas;
}

bool Calculo109P::Executa(const std::function<bool()> &perguntaRecalcular, const std::function<void()> &antesDeCalcular)
{
    // The question is asked only when both a1 stores exist; if one is missing, a full run is
    // needed whatever the answer.
    const bool tudo = FaltaA1() || perguntaRecalcular();
    // After a "no", the run ends here if the balance store exists; otherwise the balance alone is
    // computed below. The result false means nothing was computed, while a failure arrives as an
    // exception.
    if (!tudo && !FaltaA3()) return false;
    if (antesDeCalcular) antesDeCalcular();
    if (tudo) Recalcula();
    else RecalculaBalanco();
    return true;
}

void Calculo109P::Recalcula()
{
    // All queries run before the first store is written, so one that throws leaves the existing
    // stores as they were.
    Quadro a1 = Receitas();
    auto [despesaCategoria, despesaFuncao] = Despesas();
    auto [restosCategoria, restosFuncao] = Restos();
    // The first store holds tables "300", "301", "303" and "304" in this order, each with SEQ
    // starting again at 1. Expenditure by function goes to a store of its own.
    a1.insert(a1.end(), despesaCategoria.begin(), despesaCategoria.end());
    a1.insert(a1.end(), restosCategoria.begin(), restosCategoria.end());
    a1.insert(a1.end(), restosFuncao.begin(), restosFuncao.end());
    // The a1 tables carry no formula today; a line that gets one is totalled as well.
    AplicaFormulas(a1, 3);
    AplicaFormulas(despesaFuncao, 3);
    const Quadro a3 = Balanco();
    // Failure comes back as a text, empty when all went well, and is turned into an exception so
    // that Executa cannot report success.
    const QString erro = GravaArmazens(m_pasta, {{A1Receita, a1}, {A1Despesa, despesaFuncao}, {A3Balanco, a3}});
    if (!erro.isEmpty()) throw ErroAplicacao(erro);
}

// Leaves both a1 stores alone, which is what the user's "no" asked for.
void Calculo109P::RecalculaBalanco()
{
    const QString erro = GravaArmazens(m_pasta, {{A3Balanco, Balanco()}});
    if (!erro.isEmpty()) throw ErroAplicacao(erro);
}

}  // namespace q582::anexo109p
