/*
 * Checks, against real database files and tables of strings, how a connection's target is created,
 * classified and spelled. The first test makes databases in a temporary folder and asks the engine
 * itself which settings they got. The other two need no server, since they work on strings alone,
 * and the last feeds the joined string back to the classifier so that the two functions must
 * agree.
 */
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

TEST(Connection, CreateSetsForcedWritesAsAsked)
{
    QTemporaryDir pasta;
    for (const bool forcadas : {true, false}) {
        db::ConnectionParams p;
        // Each pass needs its own file name, because both databases are created in the same
        // folder.
        p.database = QDir(pasta.path()).filePath(forcadas ? "F.FDB" : "A.FDB");
        db::Connection::create(p, 8192, forcadas);
        db::Connection c(p);
        // The values come from the engine's monitoring table, so they show what the database
        // holds, not what was requested.
        db::Query q(c, "SELECT MON$FORCED_WRITES, MON$PAGE_SIZE FROM MON$DATABASE");
        q.open();
        EXPECT_EQ(q.value(0).toInt(), forcadas ? 1 : 0);
        EXPECT_EQ(q.value(1).toInt(), 8192);
    }
}

TEST(Connection, ServerFormsAreRemoteAndOnlyAPlainPathIsEmbedded)
{
    struct Caso {
        const char *database;
        bool remoto;
    };
    // A colon alone does not decide: "/dados/com:dois-pontos/..." starts with a slash and stays
    // embedded, while "srv/3051:/dados/..." is remote though a slash precedes its colon. Scheme
    // prefixes count in either case.
    const Caso casos[] = {
        {"/dados/QORA_8/DADOS/ARQ2026/QORA2026.FDB", false},
        {"QORA2026.FDB", false},
        {"/dados/com:dois-pontos/QORA2026.FDB", false},
        {"srv:/dados/QORA2026.FDB", true},
        {"srv:C:\\QORA_8\\DADOS\\ARQ2026\\QORA2026.FDB", true},
        {"srv/3051:/dados/QORA2026.FDB", true},
        {"192.168.0.10/3051:/dados/QORA2026.FDB", true},
        {"srv/gds_db:/dados/QORA2026.FDB", true},
        {"[::1]:/dados/QORA2026.FDB", true},
        {"[fe80::1]/3051:/dados/QORA2026.FDB", true},
        {"inet://srv//dados/QORA2026.FDB", true},
        {"inet://srv:3051//dados/QORA2026.FDB", true},
        {"INET4://srv/qora", true},
        {"inet6://[::1]/qora", true},
        {"wnet://srv/qora", true},
        {"xnet://qora", true},
        {"\\\\srv\\dados\\QORA2026.FDB", true},
    };
    for (const Caso &c : casos) EXPECT_EQ(db::isRemoteDatabase(c.database), c.remoto) << c.database;
}

TEST(Connection, TheServerSettingAndAPathMakeTheServersDatabaseString)
{
    struct Caso {
        const char *servidor;
        const char *caminho;
        const char *esperado;
    };
    // A plain server is joined with a colon, a URL with one slash. An absolute path keeps its own
    // slash, hence "srv//dados"; a slash already ending the server is not repeated.
    const Caso casos[] = {
        {"srv", "/dados/QORA2026.FDB", "srv:/dados/QORA2026.FDB"},
        {"srv/3051", "/dados/QORA2026.FDB", "srv/3051:/dados/QORA2026.FDB"},
        {"[::1]/3051", "/dados/QORA2026.FDB", "[::1]/3051:/dados/QORA2026.FDB"},
        {"srv", "C:\\QORA_8\\QORA2026.FDB", "srv:C:\\QORA_8\\QORA2026.FDB"},
        {"inet://srv", "/dados/QORA2026.FDB", "inet://srv//dados/QORA2026.FDB"},
        {"inet://srv:3051/", "/dados/QORA2026.FDB", "inet://srv:3051//dados/QORA2026.FDB"},
        {"INET4://srv", "C:\\QORA_8\\QORA2026.FDB", "INET4://srv/C:\\QORA_8\\QORA2026.FDB"},
        {"", "/dados/QORA2026.FDB", "/dados/QORA2026.FDB"},
    };
    for (const Caso &c : casos) {
        const QString banco = db::serverDatabase(c.servidor, c.caminho);
        EXPECT_EQ(banco, QString::fromUtf8(c.esperado)) << c.servidor;
        // An empty server leaves the path unchanged, so only that row must be classified as
        // embedded.
        EXPECT_EQ(db::isRemoteDatabase(banco), *c.servidor != '\0') << c.servidor;
    }
}
