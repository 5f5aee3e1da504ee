#pragma once
// The year-end computation of unpaid commitments ("Apurar Restos à Pagar"): which
// commitments of exercise `ano` are still unpaid at 31 December and how much of each is
// processed (liquidated) or not, written into FRESPA of the computation database; the
// not-processed parts inscribed while each resource's cash covers them; and the table
// copied into the current year's database.
//
// The stored procedure CALCULA_APAGAR is read once, by one statement that sorts its rows
// by their budget line and amounts (Inscricao), inside the block that writes them
// (SqlGeracao), so that the rows never travel to the program:
//   'R' earlier exercises' commitments (extra-budget lines of accounts 3211...)
//   'E' the exercise's commitments with nothing left unliquidated
//   'N' only an unliquidated part;  'F' both parts
// A row that fits none (negative amounts) is left out and counted, because the RGF
// annex I window compares FRESPA's total with the procedure's.
//
//   ApuracaoRestos a(dm.Conexao, dm.ConexaoAnt, ano, RegrasEstado::DoCliente(dm));
//   a.Apura(progresso, copia);
//
// Apura is one unit of work: the rebuild, the marking and the copy run in one transaction
// per database, committed as one (a two-phase commit) only when all of them are done, so
// a failure or a killed process leaves both exercises' FRESPA as they were, or both new,
// and no report ever reads a table rebuilt but not yet marked. Its transactions do not wait on locks: a second user
// computing the same exercise meets the first one's rows at once (ConflitoComOutroUsuario)
// instead of queueing behind it. The steps called alone (Gera_FRESPA, Processa_Restos,
// Copia_FRESPA) are each one transaction of their own.

#include "figures/restos/RestosComum.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <map>

namespace q582 {

class Progresso;
class Tdm;
namespace db {
class DbError;
enum class FaseDuasFases;
}

// The state rules of the rebuild, read from the client record.
struct RegrasEstado {
    bool MT2014 = false;             // state MT in exercise 2014: sub-element from BALCO_TCE
    bool AUDESP = false;             // state SP audit system: the SP unit codes
    bool RestosProcessados = false;  // state SP or the new chart: RPROC and NPROCLIQUID
    static RegrasEstado DoCliente(Tdm &dm);
};

struct ResultadoApuracao {
    std::map<QString, int> linhas;  // rows written by INSC
    int deixadas = 0;               // rows of the RGF total that no status takes
    Currency totalDeixado;          // and their APAGAR
};

class ApuracaoRestos {
public:
    // `atual`: this year's database (the SP codes, the annulments, the copy's target);
    // `calculo`: the database of exercise `ano` (the same one in the current-year mode).
    ApuracaoRestos(db::Connection &atual, db::Connection &calculo, int ano, RegrasEstado regras);

    // The block that rebuilds FRESPA from one read of the procedure (parameters :DATA,
    // '31.12.' + year, and the state rules :MT2014, :PROCESSADOS, :AUDESP as 0 or 1);
    // FRESPA must be empty before it runs.
    static QString SqlGeracao();
    // The status of a procedure row; an empty text when none fits.
    static QString Inscricao(const QString &extra, const QString &balco, Currency processado,
                             Currency naoProcessado);

    // Annulments of this year take the creditor and resource of the commitment they
    // annul. Errors are ignored (the alignment only tidies data the rebuild reads).
    void AlinhaAnulacoes();
    // Replaces every row of FRESPA in one transaction.
    ResultadoApuracao Gera_FRESPA(Progresso &progresso);
    // Per resource, in the order of commitments with a processed part first and then by
    // date, inscribes while the not-processed parts fit the cash; stops at the first that
    // does not. One transaction per resource.
    void Processa_Restos(Progresso &progresso);
    // Replaces FRESPA of this year's database by the computation database's rows, every
    // stored column as typed, in one transaction.
    void Copia_FRESPA();

    // The three steps as one unit of work (the copy only when `copia`). With the copy the
    // two databases commit as one (db::ConfirmaEmDuasFases): both prepared, then the
    // computation database committed and this year's right after. Killed in between,
    // both tables end up new, or both as before, once db::ResolvePendentes has run (the
    // data module runs it on connecting); db::ConfirmacaoPendente says that this year's
    // copy is prepared and waits for it. Throws what failed; etapa() tells where.
    enum class Etapa { Geracao, Marcacao, Copia, ConfirmacaoCopia };
    ResultadoApuracao Apura(Progresso &progresso, bool copia);
    Etapa etapa() const { return m_etapa; }
    // The progress text before each step of the two-phase commit (participant 0 the
    // computation database, 1 this year's).
    static QString TextoGravacao(db::FaseDuasFases fase, std::size_t participante, int ano);

    // Whether a database error of Apura means that another user is computing (or changing)
    // the unpaid commitments of the same exercise: a lock conflict on FRESPA, or a row of
    // theirs committed under a key this computation writes.
    static bool ConflitoComOutroUsuario(const db::DbError &erro);
    static QString MensagemConflito(int ano);

private:
    QVariant codAudesp(const QString &tabela, const QString &codigo);
    void completaCodigosAudesp();
    // Runs a step's writes: inside Apura's transaction, or in one of its own.
    void naTransacao(db::Connection &conexao, const std::function<void()> &trabalho);

    db::Connection &m_atual;
    db::Connection &m_calculo;
    int m_ano;
    RegrasEstado m_regras;
    QHash<QString, QVariant> m_codAudesp;
    bool m_naUnidade = false;
    Etapa m_etapa = Etapa::Geracao;
};

// The whole command of the window: `modo` 0 computes last year's commitments on
// `calculo` = last year's database and copies them here; 2 computes this year's, with
// both connections on this year's database. Shows the messages; false when it stopped.
bool ApuraRestos(Tdm &dm, db::Connection &atual, db::Connection &calculo, int modo, Progresso &progresso);

}  // namespace q582
