#pragma once
// The shared data module: the one object every window and builder reaches the database
// through. It is created first at start-up and lives for the whole run (Tdm::dm()). It
// owns both exercise databases (`Conexao` the current one, `ConexaoAnt` the previous
// one), the scratch queries, the builders' query chain, the report header and the
// parameter datasets, the portal table and the report pipelines every template links to
// by name ("Cliente", "DBPARAM", "Logotipo"). Creating it installs its error handler as
// the handler of the whole process.
//
// Neither connection is open after construction: start-up calls ConectaConexao and
// ConectaConexaoAnt. Each runs the connection's before-connect step every time (the
// configuration is read again), attaches, and for `Conexao` runs the after-connect step.
// Both then end what a computation over the two exercises left in limbo when its process
// was killed between their commits (see platform/db/DuasFases.h), before anything reads
// it. When the module cannot go on (no current-year database) the step shows its message
// and sets FinalizarAplicacao(); the start-up ends the application.
//
//   Tdm dm;                       // start-up
//   if (!dm.ConectaConexao()) ... end the application
//   dm.ConectaConexaoAnt();       // failure tolerated: EXISTE_BASE_ANTERIOR stays false
//   dm.LigaCadeiaClasse(dm.Conexao);
//   dm.cdsClasse.SetCommandText(sql); dm.cdsClasse.Open(); ...

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "shell/CabecalhoPublicacao.h"
#include "shell/EstadoExecucao.h"
#include "shell/TratadorErros.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace q582 {

// A query that can be moved from one connection to the other (the builders' scalar
// queries). Moving drops the text and parameters it had.
class QueryReligavel {
public:
    explicit QueryReligavel(db::Connection &conexao) : m_query(std::make_unique<db::Query>(conexao)) {}
    void Liga(db::Connection &conexao);
    db::Connection &Conexao() const { return m_query->connection(); }
    db::Query &operator*() { return *m_query; }
    db::Query *operator->() { return m_query.get(); }

private:
    std::unique_ptr<db::Query> m_query;
};

// "NN.NNN.NNN/NNNN-NN" from a CNPJ stored with or without its punctuation. A CNPJ
// missing altogether gives an empty text.
QString FormataCnpj(const QString &cgc);

class Tdm {
public:
    // The clock of FONTE_RODAPE and the publication headers (tests fix it).
    using Relogio = std::function<QDateTime()>;

    explicit Tdm(EstadoExecucao &estado = EstadoExecucao::atual());
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // The data module of the run: the one alive (the last created). Throws
    // std::logic_error when there is none.
    static Tdm &dm();

    EstadoExecucao &Estado() { return m_estado; }
    void DefineRelogio(Relogio relogio);
    // Who may publish on the portal; by default the rights of the user of the command
    // line in table SENHA.
    std::function<bool(db::Connection &)> PermissaoPublicar;

    // ---- Connections ------------------------------------------------------------------
    db::Connection Conexao;
    db::Connection ConexaoAnt;
    // The mode of ConexaoAnt's before-connect step: 2 points it at the current exercise's
    // database (see ConexaoAntNoAnoAtual); anything else at the previous exercise's.
    int TagConexaoAnt = 0;

    // Before-connect step, attach, after-connect step. False when not connected: the
    // user has been told why and FinalizarAplicacao() is set (the module cannot work
    // without the current exercise). Never throws.
    bool ConectaConexao();
    // The same for ConexaoAnt in the mode of TagConexaoAnt. In the normal mode a missing
    // previous-year database informs the user once and clears EXISTE_BASE_ANTERIOR.
    bool ConectaConexaoAnt();
    // A before-connect step found that the module cannot go on.
    bool FinalizarAplicacao() const { return m_finalizar; }

    // ---- Scratch queries and datasets (close, set text, open, read, close) -------------
    db::Query QrAux;
    db::Query qrAtualiza;
    db::Query qrAtualAnt;  // on ConexaoAnt
    db::Query qrCliente;   // the suite's client record with its entity code
    db::Query cdsaux;
    DataSetProvider dspAtualiza;
    ClientDataSet cdsAtualiza;
    DataSetProvider dspAUX_ANT;
    ClientDataSet QRAUX_ANT;  // despite its name it reads the current year

    // ---- The builders' query chains --------------------------------------------------------
    // sqlClasse -> dspClasse -> cdsClasse, and the scalar query qrClasse, bound together.
    DataSetProvider dspClasse;
    ClientDataSet cdsClasse;
    QueryReligavel qrClasse;
    // Closes cdsClasse and qrClasse and binds the chain and qrClasse to `conexao`. It stays
    // there until the next run binds it again.
    void LigaCadeiaClasse(db::Connection &conexao);
    // Second chain (on Conexao) and the previous-year scalar query (on ConexaoAnt).
    DataSetProvider dspClasseA;
    ClientDataSet cdsClasseA;
    QueryReligavel qrClasseA;

    // ---- Report header, client record, parameters ---------------------------------------------
    // The reported entity (one row): EMPRESA_CAMARA when set, else the suite's own entity.
    // Columns EMPRESA, CLNT1, EST, MEXER, CID and the calculated END_CGC, ANO, FONTE_REL
    // and PORTARIA_REL (a window may write its own text into PORTARIA_REL).
    DataSetProvider dspCabRel;
    ClientDataSet cdsCabRel;
    DataSetProvider dspCliente;
    ClientDataSet cdsCliente;  // CADCLI
    DataSetProvider dspParamOrc;
    ClientDataSet cdsParamOrc;
    DataSetProvider dspParamEdu;
    ClientDataSet cdsParamEdu;
    DataSetProvider dspPARAM;
    ClientDataSet cdsPARAM;  // report signatures, PARAMRELATORIO row 1
    DataSetProvider dspLogo;
    ClientDataSet cdsLogo;
    DataSetProvider dspTABWEB;
    ClientDataSet DSTABWEB;  // portal rows (PublicaWeb replaces its command)

    // Plan types of the other-financial-obligations filter (tipoplano, Ativo, contas)
    // and the nested accounts of the current plan type (TIPO, CONTA). Kept closed
    // until a user loads or creates them.
    ClientDataSet CdsPlanoC;
    ClientDataSet CdsDetalhe;

    // ---- Report pipelines ("Cliente", "DBPARAM", "Logotipo") ---------------------------------
    report::ClientDataSetPipeline ppCliente;
    report::ClientDataSetPipeline ppDBPARAM;
    report::ClientDataSetPipeline ppLogo;

    // ---- Routines -----------------------------------------------------------------------------
    // Report footer: "FONTE: QORA - Contabilidade, " + the suite entity's name +
    // ", Data/hora da emissão: " + dd/mmm/yyyy + "  " + hh"h e "mm"m" (the stray closing
    // quote older footers printed is left out).
    QString FONTE_RODAPE();
    // EMPRESA of the client record (CADCLI), as text.
    QString ENTIDADE_PADRAO();
    // The publication header record of entity `ENTIDADE` (blank: the suite's own) for a
    // period ending on `DATA_FINAL`. An entity not in TABEMPRESA: ErroAplicacao.
    QString CABECALHO_PUBLICA_RREO(const QString &ENTIDADE, const QDate &DATA_FINAL);
    QString CABECALHO_PUBLICA_RGF(const QString &ENTIDADE, const QDate &DATA_FINAL);
    // Offers the PDF `arquivo` to the transparency portal: only when publication is
    // allowed (PodePublicarWeb) and the user answers Yes; stored under the reported
    // entity and year of cdsCabRel, group "FISCAL".
    void SALVA_WEB(const QString &familia, const QString &codigo, const QString &titulo, const QString &periodo,
                   const QString &arquivo);

private:
    void ConexaoAfterConnect();
    // Ends what a two-phase commit over both exercises left in limbo in the database of
    // `conexao` (see DuasFases.h); what cannot be ended now is told, and the run goes on.
    void ConcluiGravacoesPendentes(db::Connection &conexao);
    void cdsCabRelBeforeOpen();
    void cdsCabRelCalcFields(ClientDataSet &cds);
    void ligaErros();
    QString cabecalho(FamiliaPublicacao familia, const QString &entidade, const QDate &dataFinal);

    EstadoExecucao &m_estado;
    Relogio m_relogio;
    bool m_finalizar = false;
    TratadorErros m_tratador;
};

// Points ConexaoAnt at the current exercise's database (mode 2) while it lives, as the
// unpaid-commitments window needs in its current-year mode, and puts it back on the
// previous exercise's when it ends (reconnecting only when it was connected before), so
// that no later reader takes this year's figures for last year's.
class ConexaoAntNoAnoAtual {
public:
    explicit ConexaoAntNoAnoAtual(Tdm &dm);
    ~ConexaoAntNoAnoAtual();
    ConexaoAntNoAnoAtual(const ConexaoAntNoAnoAtual &) = delete;
    ConexaoAntNoAnoAtual &operator=(const ConexaoAntNoAnoAtual &) = delete;

    // ConexaoAnt is attached to the current exercise's database.
    bool Conectada() const { return m_conectada; }

private:
    Tdm &m_dm;
    int m_tagAnterior;
    bool m_estavaAberta;
    bool m_conectada = false;
};

}  // namespace q582
