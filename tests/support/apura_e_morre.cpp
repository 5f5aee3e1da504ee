// Computes the unpaid commitments of exercise <ano> on <calculo> and copies them to
// <atual> (ApuracaoRestos::Apura), killing itself (SIGKILL: nothing of this process runs
// afterwards) as soon as its progress shows <texto>; an empty text runs to the end. A
// sixth argument is the password, for databases behind a server.
//
//   q582-apura-e-morre /tmp/QORA2026.FDB /tmp/QORA2025.FDB 2025 "Gravando a cópia no exercício atual"
#include "figures/restos/ApuracaoRestos.h"
#include "platform/Progresso.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

using namespace q582;

namespace {

class MorreNoTexto final : public Progresso {
public:
    explicit MorreNoTexto(QString texto) : m_texto(std::move(texto)) {}

protected:
    void mostra() override
    {
        if (!m_texto.isEmpty() && texto() == m_texto) std::raise(SIGKILL);
    }

private:
    QString m_texto;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) return 2;
    try {
        db::ConnectionParams atual, calculo;
        atual.database = args[1];
        calculo.database = args[2];
        atual.password = calculo.password = args.value(5);
        db::Connection a(atual), c(calculo);
        MorreNoTexto progresso(args[4]);
        ApuracaoRestos(a, c, args[3].toInt(), RegrasEstado{}).Apura(progresso, true);
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
