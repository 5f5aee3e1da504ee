// The two-phase commit over two databases A and B, each with one row T(1, 'velho') that
// the work turns into 'novo': killed at each step by a real process (embedded engine),
// failing in this process, and resolved afterwards, the two rows are both 'velho' or
// both 'novo'.
#include "platform/db/DuasFases.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace q582;

namespace {

// The engine's code for a record whose transaction is in limbo.
constexpr long RegistroEmLimbo = 335544459;

class DuasFases : public ::testing::Test {
protected:
    // Both databases as new (again, when a case runs after another).
    void SetUp() override
    {
        for (auto &[params, nome] : {std::pair<db::ConnectionParams &, const char *>{a, "A.FDB"}, {b, "B.FDB"}}) {
            params.database = QDir(pasta.path()).filePath(QLatin1String(nome));
            QFile::remove(params.database);
            db::Connection::create(params, 8192, false);
            db::Connection c(params);
            db::Query(c, QStringLiteral("CREATE TABLE T (ID INTEGER, V VARCHAR(10))")).execute();
            db::Query(c, QStringLiteral("INSERT INTO T VALUES (1, 'velho')")).execute();
        }
    }
    // The value of T in `p`, or the error a reader meets.
    static QString valor(const db::ConnectionParams &p)
    {
        db::Connection c(p);
        try {
            db::Query q(c, QStringLiteral("SELECT V FROM T"));
            q.open();
            return q.value(0).toString();
        } catch (const db::DbError &e) {
            return e.hasCode(RegistroEmLimbo) ? QStringLiteral("em limbo") : e.message();
        }
    }
    // Both work connections in a transaction that turned T into 'novo'.
    void trabalha(db::Connection &ca, db::Connection &cb)
    {
        ca.open(a);
        cb.open(b);
        for (db::Connection *c : {&ca, &cb}) {
            c->transaction().start();
            db::Query(*c, QStringLiteral("UPDATE T SET V = 'novo'")).execute();
        }
    }
    static db::ResultadoPendentes resolve(const db::ConnectionParams &p)
    {
        db::Connection c(p);
        return db::ResolvePendentes(c);
    }

    QTemporaryDir pasta;
    db::ConnectionParams a, b;
};

// A process killed before each step. Until resolved, a reader of a database holding a
// limbo transaction fails on its record; resolved in either order, A and B agree: old
// while A has not committed, new once it has.
TEST_F(DuasFases, AProcessKilledAtAnyStepLeavesBothOldOrBothNewOnceResolved)
{
    const struct {
        const char *fase;
        int indice;
        const char *leituraA, *leituraB;  // before resolution
        const char *final;
    } casos[] = {
        {"preparacao", 0, "velho", "velho", "velho"},
        {"preparacao", 1, "em limbo", "velho", "velho"},
        {"confirmacao", 0, "em limbo", "em limbo", "velho"},
        {"confirmacao", 1, "novo", "em limbo", "novo"},
        {"-", 0, "novo", "novo", "novo"},
    };
    for (const auto &c : casos) {
        for (const bool aPrimeiro : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.fase << " " << c.indice << (aPrimeiro ? " A, B" : " B, A"));
            SetUp();
            QProcess filho;
            filho.start(QStringLiteral(Q582_CONFIRMA_E_MORRE),
                        {a.database, b.database, QLatin1String(c.fase), QString::number(c.indice)});
            ASSERT_TRUE(filho.waitForFinished(60000));
            const bool morto = QLatin1String(c.fase) != u"-";
            EXPECT_EQ(filho.exitStatus(), morto ? QProcess::CrashExit : QProcess::NormalExit)
                << filho.readAllStandardError().toStdString();
            EXPECT_EQ(valor(a), QLatin1String(c.leituraA));
            EXPECT_EQ(valor(b), QLatin1String(c.leituraB));

            const db::ResultadoPendentes primeiro = resolve(aPrimeiro ? a : b);
            const db::ResultadoPendentes segundo = resolve(aPrimeiro ? b : a);
            EXPECT_TRUE(primeiro.pendentes.isEmpty()) << primeiro.pendentes.join(u'\n').toStdString();
            EXPECT_TRUE(segundo.pendentes.isEmpty()) << segundo.pendentes.join(u'\n').toStdString();
            EXPECT_EQ(valor(a), QLatin1String(c.final));
            EXPECT_EQ(valor(b), QLatin1String(c.final));
            // Nothing is left to resolve.
            EXPECT_EQ(resolve(a).confirmadas + resolve(a).desfeitas + resolve(b).confirmadas + resolve(b).desfeitas, 0);
        }
    }
}

// A failure in this process: before A commits, both roll back and nothing stays in limbo;
// after it, what is left is completed at once while the connection lives, and once the
// connection is open again when it was lost.
TEST_F(DuasFases, AFailureBeforeTheFirstCommitUndoesBothAndAfterItBothAreCompleted)
{
    {
        db::Connection ca, cb;
        trabalha(ca, cb);
        EXPECT_THROW(db::ConfirmaEmDuasFases({&ca.transaction(), &cb.transaction()}, QStringLiteral("Teste"),
                                             [](db::FaseDuasFases f, std::size_t i) {
                                                 if (f == db::FaseDuasFases::Confirmacao && i == 0)
                                                     throw db::DbError(QStringLiteral("queda simulada"));
                                             }),
                     db::DbError);
        EXPECT_FALSE(ca.transaction().inTransaction());
        EXPECT_FALSE(cb.transaction().inTransaction());
    }
    EXPECT_EQ(valor(a), u"velho");
    EXPECT_EQ(valor(b), u"velho");

    // Between the commits, the connection alive: B is committed before the call returns.
    {
        db::Connection ca, cb;
        trabalha(ca, cb);
        db::ConfirmaEmDuasFases({&ca.transaction(), &cb.transaction()}, QStringLiteral("Teste"),
                                [](db::FaseDuasFases f, std::size_t i) {
                                    if (f == db::FaseDuasFases::Confirmacao && i == 1)
                                        throw db::DbError(QStringLiteral("queda simulada"));
                                });
    }
    EXPECT_EQ(valor(a), u"novo");
    EXPECT_EQ(valor(b), u"novo");

    // B's connection lost between the commits: its work waits in limbo, and is committed
    // once the database is reached again.
    SetUp();
    {
        db::Connection ca, cb;
        trabalha(ca, cb);
        EXPECT_THROW(db::ConfirmaEmDuasFases({&ca.transaction(), &cb.transaction()}, QStringLiteral("Teste"),
                                             [&cb](db::FaseDuasFases f, std::size_t i) {
                                                 if (f != db::FaseDuasFases::Confirmacao || i != 1) return;
                                                 cb.close();
                                                 throw db::DbError(QStringLiteral("conexão perdida"));
                                             }),
                     db::ConfirmacaoPendente);
    }
    EXPECT_EQ(valor(a), u"novo");
    EXPECT_EQ(valor(b), u"em limbo");
    const db::ResultadoPendentes r = resolve(b);
    EXPECT_EQ(r.confirmadas, 1);
    EXPECT_EQ(valor(b), u"novo");
}

// While the coordinator is between its steps, its prepared transactions belong to it:
// another attachment resolving the databases leaves them alone. A limbo transaction
// another program prepared is never touched.
TEST_F(DuasFases, WorkInProgressAndOtherProgramsTransactionsAreLeftAlone)
{
    db::Connection ca, cb;
    trabalha(ca, cb);
    db::ConfirmaEmDuasFases({&ca.transaction(), &cb.transaction()}, QStringLiteral("Teste"),
                            [&](db::FaseDuasFases f, std::size_t i) {
                                if (f != db::FaseDuasFases::Confirmacao || i != 0) return;
                                for (const db::ConnectionParams &p : {a, b}) {
                                    const db::ResultadoPendentes r = resolve(p);
                                    EXPECT_EQ(r.confirmadas + r.desfeitas, 0);
                                    EXPECT_EQ(r.pendentes.size(), 1);
                                }
                            });
    EXPECT_EQ(valor(a), u"novo");
    EXPECT_EQ(valor(b), u"novo");

    db::Connection outro(a);
    outro.transaction().start();
    db::Query(outro, QStringLiteral("UPDATE T SET V = 'outro'")).execute();
    const long long id = outro.transaction().id();
    outro.transaction().prepare("outro programa");
    outro.close();  // left in limbo
    const db::ResultadoPendentes r = resolve(a);
    EXPECT_EQ(r.confirmadas + r.desfeitas, 0);
    EXPECT_TRUE(r.pendentes.isEmpty());
    EXPECT_EQ(valor(a), u"em limbo");
    db::Connection limpa(a);
    limpa.endLimboTransaction(id, false);
    EXPECT_EQ(valor(a), u"novo");
}

}  // namespace
