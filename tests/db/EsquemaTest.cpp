// The structure scripts: all of them are built into the program, they apply cleanly to a
// new database and leave the objects and behaviours the module relies on.
#include "fixture/InstalacaoTeste.h"
#include "support/QtPrinters.h"

#include "generator/EsquemaBanco.h"

#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using q582::db::Connection;
using q582::db::Query;
using q582::gerador::EsquemaBanco;

namespace {

QSet<QString> nomes(Connection &conexao, const QString &sql)
{
    QSet<QString> resultado;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next()) resultado.insert(q.value(0).toString().trimmed());
    return resultado;
}

}  // namespace

TEST(Esquema, EverySourceScriptIsBuiltIntoTheProgram)
{
    QStringList noFonte;
    for (const char *pasta : {"schema", "procedures"}) {
        const QDir dir(QStringLiteral(Q582_SOURCE_DIR "/db/") + QLatin1String(pasta));
        for (const QString &nome : dir.entryList({"*.sql"}, QDir::Files, QDir::Name))
            noFonte << QLatin1String(pasta) + u'/' + nome;
    }
    QStringList noPrograma;
    for (const QString &script : EsquemaBanco::scripts())
        noPrograma << QFileInfo(script).dir().dirName() + u'/' + QFileInfo(script).fileName();
    ASSERT_FALSE(noFonte.isEmpty());
    EXPECT_EQ(noPrograma, noFonte);
}

TEST(Esquema, ANewDatabaseHasTheObjectsTheModuleReads)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath("NOVO.FDB");
    EsquemaBanco::criarBanco(arquivo);

    q582::db::ConnectionParams params;
    params.database = arquivo;
    Connection conexao(params);
    const QSet<QString> relacoes =
        nomes(conexao, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    for (const char *nome :
         {"CADCLI", "TABEMPRESA", "TABEMPREL", "SENHA", "LOGO", "VERSAO", "PARAMORC", "PARAMEDU", "PARAMRELATORIO",
          "TAB_TRANSP_WEB", "RB_RELATORIOS", "TABPODER", "TABORGAO", "TABUNIDADE", "TABFUNCAO", "TABSUBFUNCAO",
          "TABCATEC", "VINGRUPO", "VINCODIGO", "DESFOR", "CONPLA", "CONDIA", "CONPLA_TCE", "CONDIA_TCE",
          "CONPLA_TCE_MES", "DESCON", "ORDCAI", "CHEQORD", "RECDIS", "RECORC", "RECALP", "RECEIT", "RECORC_DEDUCOES",
          "DESDIS", "DESORC", "DESALD", "DESPES", "FRESPA", "VIEWLIQ", "VIEWVAPAG", "TABEMPGRUPO", "TABPROGRAMA",
          "TABPROJATIV", "TABACAO", "TABCATEGORIA", "TABGRUPO", "TABMODALIDADE", "TABELEMENTO"})
        EXPECT_TRUE(relacoes.contains(QLatin1String(nome))) << nome;
    const QSet<QString> procedimentos = nomes(conexao, "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES");
    for (const char *nome : {"CALCULA_APAGAR", "VIEWVAPAG_ORDPG", "DESPESA_NIVEL"})
        EXPECT_TRUE(procedimentos.contains(QLatin1String(nome))) << nome;

    Query charset(conexao, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
    charset.open();
    EXPECT_EQ(charset.value(0).toString().trimmed(), "WIN1252");
}

TEST(Esquema, TheModulesUpdateOfFrespaFindsItsDomains)
{
    // The module adds these columns to an older FRESPA with exactly these statements.
    q582::teste::BancoVazio banco;
    Connection conexao(banco.parametros());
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
