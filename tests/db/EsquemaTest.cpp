// The structure scripts: all of them are built into the program, they apply cleanly to a
// new database and leave the objects and behaviours the module relies on.
#include "ListaObjetosSuite.h"
#include "fixture/InstalacaoTeste.h"
#include "support/QtPrinters.h"

#include "generator/EsquemaBanco.h"

#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using q582::db::Connection;
using q582::db::Query;
using q582::gerador::EsquemaBanco;

TEST(Esquema, EverySourceScriptIsBuiltIntoTheProgram)
{
    // In the order of the numbers of their names, across the three folders.
    QMap<QString, QString> noFonte;
    // The map is keyed by file name alone, so its order ignores the folder and follows the text of
    // the name. The numbers therefore need the same width: "10_x" would sort before "2_x". A name
    // used in two folders would leave just one entry here.
    for (const char *pasta : {"schema", "interno", "procedures"}) {
        const QDir dir(QStringLiteral(Q582_SOURCE_DIR "/db/") + QLatin1String(pasta));
        for (const QString &nome : dir.entryList({"*.sql"}, QDir::Files))
            noFonte.insert(nome, QLatin1String(pasta) + u'/' + nome);
    }
    // Keeps only the last folder and the file name of each built-in path, the same "folder/name"
    // form as the values of the map.
    QStringList noPrograma;
    for (const QString &script : EsquemaBanco::scripts())
        noPrograma << QFileInfo(script).dir().dirName() + u'/' + QFileInfo(script).fileName();
    ASSERT_FALSE(noFonte.isEmpty());
    // The values come out in key order, so this comparison checks the order in which the program
    // runs through its scripts as well as their presence.
    EXPECT_EQ(noPrograma, noFonte.values());
}

// Every object of the declared list (db/objetos_da_suite.txt) with the kind it gives.
TEST(Esquema, ANewDatabaseHasTheObjectsTheModuleReads)
{
    const QMap<QString, QString> lista = q582::teste::listaDeclarada();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(lista.isEmpty());

    // Declared before the connection so that it is destroyed after it: the database is closed by
    // the time the folder is removed.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath("NOVO.FDB");
    EsquemaBanco::criarBanco(arquivo);

    q582::db::ConnectionParams params;
    params.database = arquivo;
    Connection conexao(params);
    QMap<QString, QString> noBanco;
    // The system tables pad names with spaces, so without TRIM the keys would not match the
    // declared list. A null system flag counts as zero, that is, as a user object.
    Query q(conexao, QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME), TRIM(IIF(RDB$VIEW_BLR IS NULL, 'tabela', 'visão')) FROM RDB$RELATIONS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL "
        "SELECT TRIM(RDB$PROCEDURE_NAME), 'procedimento' FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (q.open(); !q.eof(); q.next()) noBanco.insert(q.value(0).toString(), q.value(1).toString());
    // An object missing from the database compares as "(ausente)" and fails under its own name.
    // Objects outside the list are not reported.
    for (auto o = lista.cbegin(); o != lista.cend(); ++o)
        EXPECT_EQ(noBanco.value(o.key(), QStringLiteral("(ausente)")), o.value()) << o.key().toStdString();

    Query charset(conexao, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
    charset.open();
    EXPECT_EQ(charset.value(0).toString().trimmed(), "WIN1252");
}

TEST(Esquema, TheModulesUpdateOfFrespaFindsItsDomains)
{
    // The module adds these columns to an older FRESPA with exactly these statements.
    q582::teste::BancoVazio banco;
    Connection conexao(banco.parametros());
    // A new database already has both columns, so they are dropped first to imitate the older
    // table. The ADD statements then depend on the domains V50 and C4 existing.
    for (const char *coluna : {"FUNDLEGAL", "FONCODIGO_TCE"})
        Query(conexao, QStringLiteral("ALTER TABLE FRESPA DROP %1").arg(QLatin1String(coluna))).execute();
    Query(conexao, "ALTER TABLE FRESPA ADD FUNDLEGAL V50 COLLATE WIN_PTBR").execute();
    Query(conexao, "ALTER TABLE FRESPA ADD FONCODIGO_TCE C4 ").execute();

    Query q(conexao, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FRESPA' "
                     "AND RDB$FIELD_NAME IN ('FUNDLEGAL', 'FONCODIGO_TCE')");
    q.open();
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST(Esquema, PortalAndTemplateRowsSavedWithZeroGetADatabaseKey)
{
    q582::teste::BancoVazio banco;
    Connection conexao(banco.parametros());
    const std::pair<const char *, const char *> casos[] = {
        {"TAB_TRANSP_WEB", "INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO, GRUPO) VALUES (0, '2026', 'FISCAL')"},
        {"RB_RELATORIOS", "INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO) VALUES (0, 0, 'X', 1, 46000)"},
    };
    // Each row is inserted twice with CODIGO 0. Keys 1 and 2, for example, give a distinct count
    // of 2 and a minimum of 1, whereas a zero left in place would fail the minimum. The exact
    // count also needs the table to start without rows.
    for (const auto &[tabela, insercao] : casos) {
        SCOPED_TRACE(tabela);
        Query(conexao, insercao).execute();
        Query(conexao, insercao).execute();
        Query q(conexao, QStringLiteral("SELECT COUNT(DISTINCT CODIGO), MIN(CODIGO) FROM %1").arg(QLatin1String(tabela)));
        q.open();
        EXPECT_EQ(q.value(0).toInt(), 2);
        EXPECT_GT(q.value(1).toInt(), 0);
    }
}
