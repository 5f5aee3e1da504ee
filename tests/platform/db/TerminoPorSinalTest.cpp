#include "platform/db/Query.h"
#include "platform/db/TerminoPorSinal.h"

#include "TempDatabase.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// In a process of its own (as the module): the signal reaches the program's ending, the
// connection still answers, and closing it ends at once (left to the client library, the
// signal would start closing the connections under the program and its close would hang).
[[noreturn]] void recebeSigtermComConexaoAberta()
{
    std::promise<void> sinal;
    db::AoSinalDeTermino([&sinal] { sinal.set_value(); });
    test::TempDatabase banco;
    db::Connection c(banco.params());
    ::kill(::getpid(), SIGTERM);
    if (sinal.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready) std::_Exit(1);
    db::Query q(c, "SELECT 1 FROM RDB$DATABASE");
    q.open();
    if (q.value(0).toInt() != 1) std::_Exit(2);
    q.close();
    c.close();
    std::_Exit(7);
}

}  // namespace

TEST(TerminoPorSinalDeathTest, SigtermIsHandedToTheProgramWhichThenClosesItsConnections)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(recebeSigtermComConexaoAberta(), ::testing::ExitedWithCode(7), "");
}
