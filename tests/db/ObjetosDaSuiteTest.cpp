// The suite's database objects the module may name (db/objetos_da_suite.txt): every
// statement of src/, and of the benchmarks under bench/, names only those (EsquemaTest
// checks that each of them is in the demo database with the kind the list gives). The
// statements are found as the text of the string literals of every source file under
// those folders: a literal names an object when the object's name is a whole word of it,
// in any case; the objects are the tables, views and procedures the structure scripts
// create. A comment may mention any object.
#include "ListaObjetosSuite.h"
#include "support/QtPrinters.h"

#include "generator/EsquemaBanco.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using q582::teste::leLista;
using q582::teste::listaDeclarada;
using q582::gerador::EsquemaBanco;

namespace {

// ---- The objects the structure scripts create ------------------------------------------------

// Tables, views and procedures created by `sql` (comments left out).
QSet<QString> objetosCriados(QString sql)
{
    sql.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression criacao(
        QStringLiteral("\\b(?:CREATE(?:\\s+OR\\s+ALTER)?|RECREATE)\\s+(?:TABLE|VIEW|PROCEDURE)\\s+([A-Z_][A-Z0-9_$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> nomes;
    for (auto m = criacao.globalMatch(sql); m.hasNext();) nomes.insert(m.next().captured(1).toUpper());
    return nomes;
}

QSet<QString> objetosDoEsquema()
{
    QSet<QString> nomes;
    for (const QString &script : EsquemaBanco::scripts()) nomes.unite(objetosCriados(EsquemaBanco::texto(script)));
    return nomes;
}

// ---- String literals of a C++ source ---------------------------------------------------------

// The text of one statement as the source spells it: adjacent literals joined, with the
// line of each character.
struct Literal {
    QString texto;
    QList<int> linhas;
};

// Every string literal of `fonte` (plain, prefixed, raw), adjacent ones (with only blanks
// or comments between) joined into one; comments and character literals left out.
QList<Literal> literais(const QString &fonte)
{
    QList<Literal> r;
    int linha = 1;
    bool juntar = false;  // the last token was a literal: the next one continues it
    const qsizetype n = fonte.size();
    const auto ehDeNome = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // Appends fonte[de, ate) to `l`, character by character with its line.
    const auto copia = [&](Literal &l, qsizetype de, qsizetype ate) {
        for (qsizetype k = de; k < ate; ++k) {
            l.texto += fonte.at(k);
            l.linhas << linha;
            if (fonte.at(k) == u'\n') ++linha;
        }
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = fonte.at(i);
        if (c == u'\n') {
            ++linha;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && i + 1 < n && fonte.at(i + 1) == u'/') {
            while (i < n && fonte.at(i) != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && fonte.at(i + 1) == u'*') {
            const qsizetype f = fonte.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = f < 0 ? n : f + 2;
            linha += int(QStringView(fonte).mid(i, ate - i).count(u'\n'));
            i = ate;
        } else if (c == u'\'') {  // a character literal ('"' among them)
            ++i;
            while (i < n && fonte.at(i) != u'\'' && fonte.at(i) != u'\n') i += fonte.at(i) == u'\\' ? 2 : 1;
            ++i;
            juntar = false;
        } else if (c == u'"') {
            if (!juntar) r.append(Literal{});
            Literal &l = r.last();
            ++i;
            while (i < n && fonte.at(i) != u'"' && fonte.at(i) != u'\n') {
                if (fonte.at(i) == u'\\') {
                    // An escape is not a letter of a name: it breaks the word.
                    l.texto += u' ';
                    l.linhas << linha;
                    i += 2;
                } else {
                    copia(l, i, i + 1);
                    ++i;
                }
            }
            ++i;
            juntar = true;
        } else if (ehDeNome(c)) {
            // A number keeps its digit separators (999'999), which open no character literal.
            const bool numero = c.isDigit();
            qsizetype f = i;
            while (f < n && (ehDeNome(fonte.at(f)) || (numero && fonte.at(f) == u'\''))) ++f;
            const QStringView palavra = QStringView(fonte).mid(i, f - i);
            const bool aspas = f < n && fonte.at(f) == u'"';
            static const QStringList prefixos = {QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L"),
                                                 QStringLiteral("u8")};
            static const QStringList brutos = {QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"),
                                               QStringLiteral("LR"), QStringLiteral("u8R")};
            if (aspas && brutos.contains(palavra)) {
                // R"delim( ... )delim"
                const qsizetype abre = fonte.indexOf(u'(', f + 1);
                const QString fim = u')' + fonte.mid(f + 1, abre - f - 1) + u'"';
                const qsizetype fecha = fonte.indexOf(fim, abre + 1);
                const qsizetype ate = fecha < 0 ? n : fecha;
                if (!juntar) r.append(Literal{});
                copia(r.last(), abre + 1, ate);
                i = ate + fim.size();
                juntar = true;
            } else {
                // An encoding prefix belongs to the literal after it; any other word (a
                // user-defined literal's suffix "_s" included) ends the statement's text.
                if (!(aspas && prefixos.contains(palavra))) juntar = false;
                i = f;
            }
        } else {
            juntar = false;
            ++i;
        }
    }
    return r;
}

// "line: NAME" for every whole word of a literal of `fonte` that names one of `objetos`
// and is not in `lista`.
QStringList objetosForaDaLista(const QString &fonte, const QSet<QString> &objetos, const QMap<QString, QString> &lista)
{
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"));
    QStringList r;
    for (const Literal &l : literais(fonte)) {
        for (auto m = palavra.globalMatch(l.texto); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            const QString nome = p.captured(0).toUpper();
            if (objetos.contains(nome) && !lista.contains(nome))
                r << QStringLiteral("%1: %2").arg(l.linhas.at(p.capturedStart())).arg(nome);
        }
    }
    return r;
}

}  // namespace

// The benchmarks' statements too: a hand-written reference measures what an installation
// can do only when it reads what the module may read.
TEST(ObjetosDaSuite, EveryStatementOfTheModuleAndOfItsBenchmarksNamesOnlyListedObjects)
{
    const QMap<QString, QString> lista = listaDeclarada();
    const QSet<QString> objetos = objetosDoEsquema();
    ASSERT_TRUE(objetos.contains(QStringLiteral("ORDCAI")));

    for (const QString &pasta : {QStringLiteral("src/"), QStringLiteral("bench/")}) {
        const QString raiz = QStringLiteral(Q582_SOURCE_DIR "/") + pasta;
        QStringList fora;
        int fontes = 0;
        QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
            ++fontes;
            const QString relativo = pasta + caminho.mid(raiz.size());
            for (const QString &achado : objetosForaDaLista(QString::fromUtf8(arquivo.readAll()), objetos, lista))
                fora << relativo + u':' + achado + QStringLiteral(" (fora de db/objetos_da_suite.txt)");
        }
        ASSERT_GT(fontes, 0) << "nenhum fonte em " << raiz.toStdString();
        fora.sort();
        EXPECT_TRUE(fora.isEmpty()) << fora.join(u'\n').toStdString();
    }
}

// The scan itself, on small sources: what counts as a statement naming an object.
TEST(ObjetosDaSuite, TheScanFindsNamesInEveryKindOfLiteralAndNowhereElse)
{
    const QSet<QString> objetos = {QStringLiteral("PRIVADA"), QStringLiteral("DESCON"), QStringLiteral("ORDCAI")};
    const QMap<QString, QString> lista = {{QStringLiteral("DESCON"), QStringLiteral("tabela")},
                                          {QStringLiteral("ORDCAI"), QStringLiteral("tabela")}};
    const struct {
        const char *caso;
        const char *fonte;
        QStringList achados;
    } casos[] = {
        {"plain literal", "q(\"SELECT * FROM PRIVADA\");", {"1: PRIVADA"}},
        {"in lower case, after an alias", "q(u\"select p.x from privada p\"_s);", {"1: PRIVADA"}},
        {"listed objects only", "q(\"SELECT * FROM DESCON C JOIN ORDCAI O ON O.CONTA = C.CONTA\");", {}},
        {"a longer word is another name", "q(\"SELECT PRIVADA_X, XPRIVADA FROM DESCON\");", {}},
        {"comments may mention it", "// reads PRIVADA\n/* \"PRIVADA\" */ q(\"FROM DESCON\");", {}},
        {"character literal with a quote", "c = '\"'; q(\"FROM DESCON\"); d = '\\''; e(\"PRIVADA\");", {"1: PRIVADA"}},
        {"adjacent literals on two lines", "q(\"SELECT * \"\n  \"FROM PRIVADA\");", {"2: PRIVADA"}},
        {"a name split across literals", "q(\"FROM PRIV\" \"ADA\");", {"1: PRIVADA"}},
        {"an escape ends a word", "q(\"FROM DESCON\\nPRIVADA\");", {"1: PRIVADA"}},
        {"raw literal over lines", "s = R\"(\nINSERT INTO DESCON;\nDELETE FROM PRIVADA;\n)\";", {"3: PRIVADA"}},
        {"raw literal with a delimiter", "s = u8R\"x(FROM PRIVADA \")\" )x\"; t(\"DESCON\");", {"1: PRIVADA"}},
        {"an identifier ending in R is not a raw literal", "QR\"FROM PRIVADA\";", {"1: PRIVADA"}},
        {"code outside literals", "int PRIVADA = 0; DESCON(PRIVADA);", {}},
        {"digit separators", "x = 999'999'999; q(\"FROM PRIVADA\"); y = 'a';", {"1: PRIVADA"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(objetosForaDaLista(QString::fromUtf8(c.fonte), objetos, lista), c.achados);
    }

    // The objects come from the scripts' CREATE statements, not from their comments.
    EXPECT_EQ(objetosCriados(QStringLiteral("/* CREATE TABLE NAO (X INTEGER); */\n"
                                            "CREATE TABLE T1 (X INTEGER);\ncreate view v1 as select 1 from T1;\n"
                                            "CREATE OR ALTER PROCEDURE P1 AS BEGIN END;\nRECREATE TABLE T2 (Y INTEGER);\n"
                                            "CREATE INDEX IX_T1 ON T1 (X);")),
              (QSet<QString>{"T1", "V1", "P1", "T2"}));

    // A line of the list that is not "NAME kind" is refused.
    QStringList erros;
    const auto lida = leLista(QStringLiteral("# comentário\nA tabela\n\nB visão\nC\nD função\nA procedimento\n"), erros);
    EXPECT_EQ(lida.keys(), (QStringList{"A", "B"}));
    EXPECT_EQ(erros, (QStringList{"linha 5: C", "linha 6: D função", "linha 7: A procedimento"}));
}
