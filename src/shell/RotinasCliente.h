#pragma once
// Tests of the suite's client record (CADCLI) that windows and builders make to choose
// a state's rules: the state MT audit court's system, the state SP audit court's system,
// and the new public-sector chart of accounts. They read through the shared data
// module; a database error reaches the caller (the application-wide handler shows it:
// a column missing from CADCLI gets the box that asks for the database to be updated).

#include <QString>

namespace q582 {

class Tdm;

// The entity is in state MT: `cdsCliente` (opened when closed) has EST "MT", in any case.
bool VerificaAPLIC(Tdm &dm);
bool VerificaAPLIC();
// The entity reports to the state SP audit court's system: `cdsCliente` (opened when
// closed) has EST "SP", in any case, and an exercise year MEXER of 2006 or later (a year
// that is not a number is not).
bool VerificaAUDESP(Tdm &dm);
bool VerificaAUDESP();
// The database uses the new public-sector chart of accounts: CADCLI.PCASP is "S", read
// afresh through `cdsaux` ("select pcasp, mexer, est from cadcli"). No client record: false.
bool UsaPCASP(Tdm &dm);
bool UsaPCASP();

// The type of the module's own entity: TABEMPRESA.TIPO of the client record's entity,
// or CADCLI.CLNT1 when it has none, trimmed ("" without a client record).
QString TipoEntidadeCliente(Tdm &dm);
// That type says legislative: "2", or a first letter "C" in any case.
bool ClienteLegislativo(Tdm &dm);

}  // namespace q582
