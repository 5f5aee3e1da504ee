// Writes 'novo' into table T of two databases in one two-phase commit, killing itself
// (SIGKILL: nothing of this process runs afterwards, as when the user ends it or the
// machine stops) just before one step: "preparacao" or "confirmacao" and the
// participant's index; "-" runs to the end.
//
//   q582-confirma-e-morre /tmp/A.FDB /tmp/B.FDB confirmacao 1
#include "platform/db/Connection.h"
#include "platform/db/DuasFases.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <csignal>
#include <iostream>

using namespace q582;

int main(int argc, char **argv)
{
    if (argc != 5) return 2;
    try {
        db::ConnectionParams pa, pb;
        pa.database = QString::fromLocal8Bit(argv[1]);
        pb.database = QString::fromLocal8Bit(argv[2]);
        const QString fase = QString::fromLatin1(argv[3]);
        const std::size_t indice = std::size_t(QByteArray(argv[4]).toInt());
        db::Connection a(pa), b(pb);
        for (db::Connection *c : {&a, &b}) {
            c->transaction().start();
            db::Query(*c, QStringLiteral("UPDATE T SET V = 'novo'")).execute();
        }
        db::ConfirmaEmDuasFases({&a.transaction(), &b.transaction()}, QStringLiteral("Teste"),
                                [&](db::FaseDuasFases f, std::size_t i) {
                                    const bool preparacao = f == db::FaseDuasFases::Preparacao;
                                    if (i == indice && fase == (preparacao ? u"preparacao" : u"confirmacao"))
                                        std::raise(SIGKILL);
                                });
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
