/*
 * Answers yes-or-no questions about the client, and its entity type, from the database. The state
 * and year tests read the client data set, while the others run a query on each call. The forms
 * without an argument use the shared data module.
 */
#include "shell/RotinasCliente.h"

#include "shell/BaseDados.h"

namespace q582 {
namespace {

// A column of the client record, upper-cased and trimmed.
QString campoCliente(Tdm &dm, const QString &campo)
{
    // Opened on first need and left open for later calls.
    if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
    return dm.cdsCliente.FieldByName(campo).AsString().trimmed().toUpper();
}

}  // namespace

bool VerificaAPLIC(Tdm &dm)
{
    return campoCliente(dm, QStringLiteral("EST")) == u"MT";
}

bool VerificaAPLIC() { return VerificaAPLIC(Tdm::dm()); }

bool VerificaAUDESP(Tdm &dm)
{
    bool numero = false;
    // An empty or non-numeric year makes the answer false.
    const int ano = campoCliente(dm, QStringLiteral("MEXER")).toInt(&numero);
    return numero && ano >= 2006 && campoCliente(dm, QStringLiteral("EST")) == u"SP";
}

bool VerificaAUDESP() { return VerificaAUDESP(Tdm::dm()); }

bool UsaPCASP(Tdm &dm)
{
    // This query is shared, so a caller must not be reading a result from it.
    db::Query &q = dm.cdsaux;
    q.close();
    q.setSql(QStringLiteral("select pcasp, mexer, est from cadcli"));
    q.open();
    const bool usa = !q.eof() && q.value(QStringLiteral("PCASP")).toString().trimmed() == u"S";
    q.close();
    return usa;
}

bool UsaPCASP() { return UsaPCASP(Tdm::dm()); }

QString TipoEntidadeCliente(Tdm &dm)
{
    // CLNT1 serves when the entity has no TABEMPRESA row or a null TIPO.
    db::Query q(dm.Conexao, QStringLiteral("SELECT COALESCE(TABEMPRESA.TIPO, CADCLI.CLNT1) AS TIPO FROM CADCLI "
                                           "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

bool ClienteLegislativo(Tdm &dm)
{
    const QString tipo = TipoEntidadeCliente(dm);
    // "2" must be the whole type, but "C" only its first letter.
    return tipo == u"2" || tipo.left(1).toUpper() == u"C";
}

}  // namespace q582
