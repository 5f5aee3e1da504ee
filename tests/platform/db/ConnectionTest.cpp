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
        p.database = QDir(pasta.path()).filePath(forcadas ? "F.FDB" : "A.FDB");
        db::Connection::create(p, 8192, forcadas);
        db::Connection c(p);
        db::Query q(c, "SELECT MON$FORCED_WRITES, MON$PAGE_SIZE FROM MON$DATABASE");
        q.open();
        EXPECT_EQ(q.value(0).toInt(), forcadas ? 1 : 0);
        EXPECT_EQ(q.value(1).toInt(), 8192);
    }
}
