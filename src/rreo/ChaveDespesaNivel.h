#pragma once
// The suite's procedure DESPESA_NIVEL counts the reservation commitments ('RD') or not
// as the client record's switch CADCLI.RD_DESPESANIVEL says; the module's parameter
// PARAMEDU.RD is what the reports must follow. While a ChaveDespesaNivel lives, the
// switch holds that parameter for its connection alone: the update runs inside the
// connection's transaction, the caller's statements over the procedure run in that same
// transaction, and the end of the guard rolls it back. No other user ever sees the
// switch changed and nothing stays behind, whether the run ends well, fails or the
// connection is lost.
//
//   {
//       ChaveDespesaNivel chave(dm.qrClasse.Conexao());   // reads PARAMEDU.RD
//       ... SELECT ... FROM DESPESA_NIVEL(...) ...
//   }                                                     // CADCLI as it was
//
// When the connection's transaction is already active (a caller's work in progress),
// the guard keeps to a savepoint of it instead, and undoes only its own update.

#include <QString>

namespace q582 {

namespace db {
class Connection;
}

class ChaveDespesaNivel {
public:
    // Sets the switch to PARAMEDU.RD ("F" when the table has no value).
    explicit ChaveDespesaNivel(db::Connection &conexao);
    // Sets the switch to `rd` ('T' or 'F').
    ChaveDespesaNivel(db::Connection &conexao, const QString &rd);
    ~ChaveDespesaNivel();
    ChaveDespesaNivel(const ChaveDespesaNivel &) = delete;
    ChaveDespesaNivel &operator=(const ChaveDespesaNivel &) = delete;

    // "SELECT COALESCE(RD,'F') FROM PARAMEDU": 'T' or 'F' ("F" for an empty table).
    static QString ParametroRD(db::Connection &conexao);

    const QString &valor() const { return m_valor; }

private:
    db::Connection &m_conexao;
    QString m_valor;
    bool m_iniciouTransacao = false;
};

}  // namespace q582
