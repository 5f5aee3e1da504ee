/*
 * Keeps the connections to the current and previous exercises' databases, and the datasets and
 * report pipelines built on them. The constructor wires providers, datasets and handlers, then
 * makes the object reachable through dm() and its error handler the process's. ConectaConexao
 * opens the current exercise, loads its year into the shared state and finishes pending writes,
 * while ConectaConexaoAnt serves either exercise according to TagConexaoAnt. Header, footer and
 * publication texts are built from these connections, mostly through the shared query QrAux, so
 * its contents do not survive such calls.
 */
#include "shell/BaseDados.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/DuasFases.h"
#include "platform/report/ReportPipeline.h"
#include "shell/BasesExercicio.h"
#include "shell/Caminhos.h"
#include "shell/PermissaoUsuario.h"
#include "shell/PortalWeb.h"
#include "shell/UParamObrigacoes.h"

#include <stdexcept>

namespace q582 {
namespace {

// Set at the end of the constructor and not owned: whoever creates the Tdm also destroys it.
Tdm *g_dm = nullptr;

const QString kTituloErroBase = QStringLiteral("Erro na Base de Dados");
const QString kPortaria = QStringLiteral("Portaria Nº 407 de 2011");

// The suite's client record with its entity code.
const QString kSqlCliente = QStringLiteral(
    "SELECT  A.*,A.ENDERE||'     -     CNPJ:'||A.CGC AS End_CGC,"
    "'Orçamento Programa     -     Exercício de  '||A.Mexer as Ano\nFROM CADCLI A");

// The reported entity with the year, state and city of the single client record; the
// address and the CNPJ fall back to the client record's when the entity has none.
const QString kSqlCabRel = QStringLiteral(
    "SELECT E.EMPRESA, E.NOME AS CLNT1, C.EST, C.MEXER, C.CID,"
    " COALESCE(E.ENDERECO, C.ENDERE) AS ENDERECO, COALESCE(E.CGC, C.CGC) AS CGC"
    " FROM TABEMPRESA E, CADCLI C WHERE E.EMPRESA = :EMPRESA");

// Without a client record the subquery is null, which equals no entity, so the query returns no
// row instead of failing.
const QString kSqlNomeEntidadeSuite = QStringLiteral(
    "SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E WHERE E.EMPRESA = (SELECT FIRST 1 C.EMPRESA FROM CADCLI C)");

// Short month names of the footer's date, as the suite's Portuguese systems write them.
const char *const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};

TipoAlteracao tipoAlteracao(UpdateStatus s)
{
    switch (s) {
    case UpdateStatus::Inserted: return TipoAlteracao::Inclusao;
    case UpdateStatus::Deleted: return TipoAlteracao::Exclusao;
    default: return TipoAlteracao::Alteracao;
    }
}

// Skipping is the result for both Pular and Padrao, and for a value outside the listed ones.
ReconcileAction acaoReconciliacao(AcaoErroDados a)
{
    switch (a) {
    case AcaoErroDados::Cancelar: return ReconcileAction::Cancel;
    case AcaoErroDados::Abortar: return ReconcileAction::Abort;
    case AcaoErroDados::Pular:
    case AcaoErroDados::Padrao: break;
    }
    return ReconcileAction::Skip;
}

}  // namespace

// Only lays the text out and checks nothing: mid past the end gives empty text, so "123" becomes
// "12.3./-". Blank input gives an empty string without separators.
QString FormataCnpj(const QString &cgc)
{
    const QString c = cgc.trimmed();
    if (c.isEmpty()) return {};
    // The first three groups come from the text without dots, the last two from the
    // digits alone, so "98.765.432/0001-10" and "98765432000110" give the same layout.
    QString semPontos = c;
    semPontos.remove(u'.');
    QString digitos = semPontos;
    digitos.remove(u'/').remove(u'-');
    return semPontos.mid(0, 2) + u'.' + semPontos.mid(2, 3) + u'.' + semPontos.mid(5, 3) + u'/' + digitos.mid(8, 4) +
           u'-' + digitos.mid(12, 2);
}

// On a change of connection the query object itself is replaced, so SQL set earlier is lost and a
// reference to the old object must not be kept. On the same connection it is only closed.
void QueryReligavel::Liga(db::Connection &conexao)
{
    m_query->close();
    if (&m_query->connection() != &conexao) m_query = std::make_unique<db::Query>(conexao);
}

// Of the queries, qrAtualAnt and qrClasseA start on ConexaoAnt. The providers, dspAUX_ANT and
// dspClasseA among them, all start on Conexao.
Tdm::Tdm(EstadoExecucao &estado)
    : Conexao(),
      ConexaoAnt(),
      QrAux(Conexao),
      qrAtualiza(Conexao),
      qrAtualAnt(ConexaoAnt),
      qrCliente(Conexao, kSqlCliente),
      cdsaux(Conexao),
      dspAtualiza(Conexao),
      cdsAtualiza(QStringLiteral("cdsAtualiza")),
      dspAUX_ANT(Conexao),
      QRAUX_ANT(QStringLiteral("QRAUX_ANT")),
      dspClasse(Conexao),
      cdsClasse(QStringLiteral("cdsClasse")),
      qrClasse(Conexao),
      dspClasseA(Conexao),
      cdsClasseA(QStringLiteral("cdsClasseA")),
      qrClasseA(ConexaoAnt),
      dspCabRel(Conexao, kSqlCabRel),
      cdsCabRel(QStringLiteral("cdsCabRel")),
      dspCliente(Conexao, QStringLiteral("Select * From CADCLI")),
      cdsCliente(QStringLiteral("cdsCliente")),
      dspParamOrc(Conexao, QStringLiteral("select * from PARAMORC")),
      cdsParamOrc(QStringLiteral("cdsParamOrc")),
      dspParamEdu(Conexao, QStringLiteral("SELECT * FROM PARAMEDU")),
      cdsParamEdu(QStringLiteral("cdsParamEdu")),
      dspPARAM(Conexao, QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 1")),
      cdsPARAM(QStringLiteral("cdsPARAM")),
      dspLogo(Conexao, QStringLiteral("select * from LOGO")),
      cdsLogo(QStringLiteral("cdsLogo")),
      dspTABWEB(Conexao, QStringLiteral("select * from TAB_TRANSP_WEB")),
      DSTABWEB(QStringLiteral("DSTABWEB")),
      CdsPlanoC(QStringLiteral("CdsPlanoC")),
      CdsDetalhe(QStringLiteral("CdsDetalhe")),
      ppCliente(QStringLiteral("Cliente"), cdsCabRel),
      ppDBPARAM(QStringLiteral("DBPARAM"), cdsPARAM),
      ppLogo(QStringLiteral("Logotipo"), cdsLogo),
      m_estado(estado),
      m_relogio([] { return QDateTime::currentDateTime(); })
{
    // SALVA_WEB passes this function on as its permission check; being a member, it can be
    // replaced after construction.
    PermissaoPublicar = [](db::Connection &c) { return PermissaoUsuario(c); };

    // Pairs each dataset with the provider that feeds it. CdsPlanoC and CdsDetalhe are left out:
    // DefineCampos below gives them their fields.
    const std::pair<DataSetProvider *, ClientDataSet *> ligacoes[] = {
        {&dspAtualiza, &cdsAtualiza}, {&dspAUX_ANT, &QRAUX_ANT},   {&dspClasse, &cdsClasse},
        {&dspClasseA, &cdsClasseA},   {&dspCabRel, &cdsCabRel},    {&dspCliente, &cdsCliente},
        {&dspParamOrc, &cdsParamOrc}, {&dspParamEdu, &cdsParamEdu}, {&dspPARAM, &cdsPARAM},
        {&dspLogo, &cdsLogo},         {&dspTABWEB, &DSTABWEB}};
    for (const auto &[dsp, cds] : ligacoes) cds->SetProvider(dsp);
    for (DataSetProvider *dsp : {&dspAtualiza, &dspAUX_ANT, &dspClasse, &dspClasseA, &dspCabRel, &dspTABWEB})
        dsp->SetAllowCommandText(true);
    dspTABWEB.SetUpdateMode(UpdateMode::WhereKeyOnly);

    // The parameter and the four calculated fields must exist before the first open, since the two
    // handlers set below find them by name.
    cdsCabRel.Params().CreateParam(QStringLiteral("EMPRESA"));
    cdsCabRel.AddCalculatedField(QStringLiteral("END_CGC"), FieldType::String, 165, FieldKind::InternalCalc);
    cdsCabRel.AddCalculatedField(QStringLiteral("ANO"), FieldType::String, 47, FieldKind::InternalCalc);
    cdsCabRel.AddCalculatedField(QStringLiteral("FONTE_REL"), FieldType::String, 255, FieldKind::InternalCalc);
    cdsCabRel.AddCalculatedField(QStringLiteral("PORTARIA_REL"), FieldType::String, 255, FieldKind::InternalCalc);
    cdsCabRel.BeforeOpen = [this](ClientDataSet &) { cdsCabRelBeforeOpen(); };
    cdsCabRel.OnCalcFields = [this](ClientDataSet &cds) { cdsCabRelCalcFields(cds); };

    ObrigacoesFinanceiras::DefineCampos(CdsPlanoC, CdsDetalhe);

    for (report::ReportPipeline *p : {&ppCliente, &ppDBPARAM, &ppLogo}) report::SharedPipelines::add(*p);

    ligaErros();
    // Comes last, so dm() never returns a module whose constructor is still wiring it.
    g_dm = this;
}

Tdm::~Tdm()
{
    // Both registrations are undone only if they still point to this object; a Tdm created later
    // keeps its own.
    if (g_dm == this) g_dm = nullptr;
    if (&TratadorErros::atual() == &m_tratador) TratadorErros::instala(nullptr);
    // Takes out the same three pipelines the constructor added, as the shared list would otherwise
    // refer to destroyed members.
    for (report::ReportPipeline *p : {&ppCliente, &ppDBPARAM, &ppLogo}) report::SharedPipelines::remove(*p);
}

Tdm &Tdm::dm()
{
    if (!g_dm) throw std::logic_error("Tdm: o módulo de dados ainda não foi criado");
    return *g_dm;
}

void Tdm::DefineRelogio(Relogio relogio)
{
    // An empty function brings back the system clock, so m_relogio can always be called.
    m_relogio = relogio ? std::move(relogio) : Relogio([] { return QDateTime::currentDateTime(); });
}

// The process-wide error handler is this module's: it names the installation's support
// contact, reopens, rolls back and reads the maintenance lock on `Conexao`; the shared
// datasets send it the posts they refused and the changes the database refused.
void Tdm::ligaErros()
{
    m_tratador.setSuporte(ContatoSuporte::ler());
    AcoesErro acoes;
    // These actions capture this and run later, when an error is handled; the destructor therefore
    // uninstalls the handler before the module is gone.
    acoes.reabreConexao = [this] { ConectaConexao(); };
    acoes.desfazTransacao = [this] {
        // An error may arrive with no transaction open, and then there is nothing to roll back.
        if (Conexao.transaction().inTransaction()) Conexao.transaction().rollback();
    };
    // The configuration is read at each call, not kept from start-up. The 0 selects the current
    // exercise, as in ConectaConexao.
    acoes.leBloqueio = [] { return LeBloqueioBanco(ParametrosBaseExercicio(ConfiguracaoSuite::ler(), 0)); };
    m_tratador.setAcoes(std::move(acoes));
    TratadorErros::instala(&m_tratador);

    const std::pair<ClientDataSet *, DataSetTdm> tratados[] = {{&cdsClasse, DataSetTdm::cdsClasse},
                                                               {&cdsClasseA, DataSetTdm::cdsClasseA},
                                                               {&cdsParamOrc, DataSetTdm::cdsParamOrc},
                                                               {&cdsParamEdu, DataSetTdm::cdsParamEdu},
                                                               {&DSTABWEB, DataSetTdm::DSTABWEB}};
    for (const auto &[cds, qual] : tratados) {
        // The message is shown; the post is abandoned and the record stays in edit mode.
        cds->OnPostError = [](ClientDataSet &, const DataSetError &e) {
            TratadorErros::atual().ErroAoGravar(e);
            return PostErrorAction::Abort;
        };
        // The tag is captured by value because the handler outlives this loop. It tells the error
        // handler which dataset the change came from, and the answer is translated into the
        // dataset's own action.
        cds->OnReconcileError = [qual](ClientDataSet &, const ReconcileError &e) {
            return acaoReconciliacao(
                TratadorErros::atual().ErroAoReconciliar(qual, tipoAlteracao(e.kind), e.message));
        };
    }
}

// ---- Connections ---------------------------------------------------------------------

bool Tdm::ConectaConexao()
{
    // Closing first lets the error handler call this again as its reopen action, whatever state
    // the connection is in.
    Conexao.close();
    // The configuration is read again at every connect, the support contact with it.
    m_tratador.setSuporte(ContatoSuporte::ler());
    try {
        const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
        const DiagnosticoBase d = AbreBase(Conexao, ParametrosBaseExercicio(cfg, 0), cfg.arquivo);
        // A base that does not open ends here with its diagnosis in a dialog; exceptions take the
        // catch below. Both paths set m_finalizar and return false.
        if (d.situacao != SituacaoBase::Aberta) {
            // A missing file is named with the keys its path comes from.
            MensagemDlg(d.mensagem(), TipoDialogo::Erro, BotaoOk, kTituloErroBase);
            m_finalizar = true;
            return false;
        }
        // Both steps stay inside the try: if either throws, the connection is closed again, so
        // true means that the year is loaded and pending writes were dealt with.
        ConexaoAfterConnect();
        ConcluiGravacoesPendentes(Conexao);
        return true;
    } catch (const std::exception &) {
        Conexao.close();
        m_finalizar = true;
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

void Tdm::ConcluiGravacoesPendentes(db::Connection &conexao)
{
    // Work written to both exercises at once that a killed process left half-way:
    // completed or undone before any report reads it.
    const QStringList pendentes = db::ResolvePendentes(conexao).pendentes;
    // What is still pending brings a warning only; the caller goes on with the connection open.
    if (!pendentes.isEmpty()) MensagemDlg(db::MensagemPendentes(pendentes), TipoDialogo::Aviso, BotaoOk);
}

void Tdm::ConexaoAfterConnect()
{
    // Closed and reopened so that the year comes from the database just connected, not from rows
    // loaded before.
    cdsCliente.Close();
    cdsCliente.Open();
    m_estado.ANO_BANCO = cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString();
    m_estado.NUM_PORTARIA = QStringLiteral("407");
    m_estado.TEXTO_PORTARIA = kPortaria;
}

bool Tdm::ConectaConexaoAnt()
{
    ConexaoAnt.close();
    // Tag 2 points ConexaoAnt at the current exercise, as ConexaoAntNoAnoAtual does for its
    // lifetime; other values mean the previous one.
    const bool anoAtual = TagConexaoAnt == 2;
    try {
        const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
        const DiagnosticoBase d = AbreBase(ConexaoAnt, ParametrosBaseExercicio(cfg, anoAtual ? 0 : 1), cfg.arquivo);
        const bool aberta = d.situacao == SituacaoBase::Aberta;
        // This branch returns before the two flags below are touched, so they go on describing the
        // previous exercise's database. A current base that fails to open is an error that sets
        // m_finalizar.
        if (anoAtual) {
            // The current exercise's database gone in the middle of a run.
            if (!aberta) {
                MensagemDlg(d.mensagem(), TipoDialogo::Erro, BotaoOk, kTituloErroBase);
                m_finalizar = true;
            }
            return aberta;
        }
        // A missing previous base is no fatal error: the flags record it, the user is told and
        // m_finalizar is left alone.
        m_estado.EXISTE_BASE_ANTERIOR = m_estado.BASE_ANTERIOR_OK = aberta;
        if (aberta) ConcluiGravacoesPendentes(ConexaoAnt);
        if (!aberta) {
            QString texto = QStringLiteral(
                "Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão incompletos sem "
                "essas informações!");
            // Say where it was looked for, so that a wrong folder or year can be corrected; a
            // file that is there but cannot be opened: say why as well.
            if (d.situacao == SituacaoBase::NaoEncontrada)
                texto += QStringLiteral("\r\rArquivo procurado: %1").arg(d.caminho);
            else
                texto += QStringLiteral("\r\r") + d.mensagem();
            MensagemDlg(texto, TipoDialogo::Informacao, BotaoOk);
        }
        return aberta;
    } catch (const std::exception &) {
        ConexaoAnt.close();
        // An exception must not leave the flags claiming a previous base that is now closed; as
        // above, they are kept when the current exercise was being opened.
        if (!anoAtual) m_estado.EXISTE_BASE_ANTERIOR = m_estado.BASE_ANTERIOR_OK = false;
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

void Tdm::LigaCadeiaClasse(db::Connection &conexao)
{
    // The dataset is closed before its provider and query move to the other connection, so it
    // shows no rows of the former one; the caller has to open it again.
    cdsClasse.Close();
    dspClasse.SetConnection(conexao);
    qrClasse.Liga(conexao);
}

// ---- Report header --------------------------------------------------------------------

void Tdm::cdsCabRelBeforeOpen()
{
    Param &empresa = cdsCabRel.Params().ParamByName(QStringLiteral("EMPRESA"));
    // The entity chosen in the shared state comes before the client record's. " 12 " selects
    // entity 12, while "12A" throws and the header is not opened.
    const QString camara = m_estado.EMPRESA_CAMARA.trimmed();
    if (!camara.isEmpty()) {
        bool ok = false;
        const int codigo = camara.toInt(&ok);
        if (!ok) throw ErroAplicacao(QStringLiteral("Código de entidade inválido: \"%1\".").arg(camara));
        empresa.SetAsInteger(codigo);
        return;
    }
    qrCliente.close();
    qrCliente.open();
    // Without a client record the parameter is null, which equals no entity in SQL, so the header
    // opens without rows.
    empresa.SetValue(qrCliente.eof() ? QVariant() : qrCliente.value(QStringLiteral("EMPRESA")));
    qrCliente.close();
}

void Tdm::cdsCabRelCalcFields(ClientDataSet &cds)
{
    // An entity without a CNPJ still gets the label, followed by nothing, since FormataCnpj
    // returns an empty text.
    cds.FieldByName(QStringLiteral("END_CGC"))
        .SetAsString(cds.FieldByName(QStringLiteral("ENDERECO")).AsString() + QStringLiteral("  -  CNPJ: ") +
                     FormataCnpj(cds.FieldByName(QStringLiteral("CGC")).AsString()));
    cds.FieldByName(QStringLiteral("ANO"))
        .SetAsString(QStringLiteral("Orçamento Programa     -     Exercício de  ") +
                     cds.FieldByName(QStringLiteral("MEXER")).AsString());
    // This runs a query on QrAux while the header is being calculated, so a result held open in
    // QrAux is lost when cdsCabRel opens.
    cds.FieldByName(QStringLiteral("FONTE_REL")).SetAsString(FONTE_RODAPE());
    cds.FieldByName(QStringLiteral("PORTARIA_REL")).SetAsString(kPortaria);
}

QString Tdm::FONTE_RODAPE()
{
    QrAux.close();
    QrAux.setSql(kSqlNomeEntidadeSuite);
    QrAux.open();
    const QString nome = QrAux.eof() ? QString() : QrAux.value(QStringLiteral("NOME")).toString();
    QrAux.close();

    // The clock is read once, so date and time belong to the same instant even around midnight.
    const QDateTime agora = m_relogio();
    const QDate hoje = agora.date();
    // Must come before the month lookup: an invalid QDate has month 0, and the index would be -1.
    if (!hoje.isValid()) throw ErroAplicacao(QStringLiteral("Data inválida para o rodapé do relatório."));
    // Day 5 of month 3 gives "05/mar/" and the four-digit year; 9:07 gives "09h e 07m" below.
    const QString data = QStringLiteral("%1/%2/%3")
                             .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(kMesesCurtos[hoje.month() - 1]))
                             .arg(hoje.year(), 4, 10, QLatin1Char('0'));
    const QString hora = QStringLiteral("%1h e %2m")
                             .arg(agora.time().hour(), 2, 10, QLatin1Char('0'))
                             .arg(agora.time().minute(), 2, 10, QLatin1Char('0'));
    return QStringLiteral("FONTE: QORA - Contabilidade, ") + nome + QStringLiteral(", ") +
           QStringLiteral("Data/hora da emissão: ") + data + QStringLiteral("  ") + hora;
}

QString Tdm::ENTIDADE_PADRAO()
{
    // Opens the client record on demand and leaves it open for later calls.
    if (!cdsCliente.Active()) cdsCliente.Open();
    return cdsCliente.FieldByName(QStringLiteral("EMPRESA")).AsString();
}

// ---- Publication header -----------------------------------------------------------------

QString Tdm::CABECALHO_PUBLICA_RREO(const QString &ENTIDADE, const QDate &DATA_FINAL)
{
    return cabecalho(FamiliaPublicacao::RREO, ENTIDADE, DATA_FINAL);
}

QString Tdm::CABECALHO_PUBLICA_RGF(const QString &ENTIDADE, const QDate &DATA_FINAL)
{
    return cabecalho(FamiliaPublicacao::RGF, ENTIDADE, DATA_FINAL);
}

// Common path of both publication headers, which differ only in the family they pass. A blank
// entity is replaced by the client record's.
QString Tdm::cabecalho(FamiliaPublicacao familia, const QString &entidade, const QDate &dataFinal)
{
    QString codigo = entidade.trimmed();
    QrAux.close();
    if (codigo.isEmpty()) {
        QrAux.setSql(kSqlNomeEntidadeSuite);
        QrAux.open();
        if (!QrAux.eof()) codigo = QrAux.value(QStringLiteral("EMPRESA")).toString();
        QrAux.close();
    }
    // Built here because two failures share it: a code that is not a number, and a number with no
    // row. If no client record supplied a code, the empty text fails the conversion and ends in
    // the same error.
    const QString naoEncontrada =
        QStringLiteral("A entidade \"%1\" não foi encontrada no cadastro de entidades (TABEMPRESA).").arg(codigo);
    bool ok = false;
    const int empresa = codigo.toInt(&ok);
    if (!ok) throw ErroAplicacao(naoEncontrada);

    // City and year come from subqueries, so a missing client record leaves them null and the
    // entity is still found; the join in kSqlCabRel would return no row.
    QrAux.setSql(QStringLiteral(
        "SELECT E.NOME, E.TIPO, (SELECT FIRST 1 CID FROM CADCLI) AS CIDADE,"
        " (SELECT FIRST 1 MEXER FROM CADCLI) AS EXERCICIO FROM TABEMPRESA E WHERE E.EMPRESA = :EMPRESA"));
    QrAux.setParam(QStringLiteral("EMPRESA"), empresa);
    QrAux.open();
    if (QrAux.eof()) {
        // The shared query is closed before throwing, so the next user does not find it open.
        QrAux.close();
        throw ErroAplicacao(naoEncontrada);
    }
    // The values are copied out so that QrAux can be closed before the text is composed.
    EntidadePublicacao dados;
    dados.nome = QrAux.value(QStringLiteral("NOME")).toString();
    dados.tipo = QrAux.value(QStringLiteral("TIPO"));
    dados.cidade = QrAux.value(QStringLiteral("CIDADE")).toString();
    dados.exercicio = QrAux.value(QStringLiteral("EXERCICIO")).toString();
    QrAux.close();
    return RegistroCabecalhoPublicacao(familia, dados, m_relogio(), dataFinal);
}

// ---- Portal ------------------------------------------------------------------------------

void Tdm::SALVA_WEB(const QString &familia, const QString &codigo, const QString &titulo, const QString &periodo,
                    const QString &arquivo)
{
    // Permission is checked before the question, so a user who may not publish is never asked. The
    // dialog's default button is No.
    if (!PodePublicarWeb(Conexao, PermissaoPublicar)) return;
    if (MensagemDlg(QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?"),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("PUBLICAR WEB ?"), {},
                    BotaoNao) != BotaoSim)
        return;
    // A header already open is used as it stands: year and entity are those it was loaded with,
    // even if the shared state has changed since.
    if (!cdsCabRel.Active()) cdsCabRel.Open();
    PublicaWeb(cdsCabRel.FieldByName(QStringLiteral("MEXER")).AsString(),
               cdsCabRel.FieldByName(QStringLiteral("EMPRESA")).AsString(), QStringLiteral("FISCAL"), familia, codigo,
               titulo, periodo, arquivo, DSTABWEB);
}

// ---- ConexaoAnt on the current exercise ------------------------------------------------------

ConexaoAntNoAnoAtual::ConexaoAntNoAnoAtual(Tdm &dm)
    : m_dm(dm), m_tagAnterior(dm.TagConexaoAnt), m_estavaAberta(dm.ConexaoAnt.isOpen())
{
    // The tag must be set before connecting, because ConectaConexaoAnt reads it to choose the
    // exercise. The old tag and open state were saved in the initializers, before anything
    // changed.
    m_dm.TagConexaoAnt = 2;
    m_conectada = m_dm.ConectaConexaoAnt();
}

ConexaoAntNoAnoAtual::~ConexaoAntNoAnoAtual()
{
    // The order matters: the tag is restored before reconnecting, or the connection would reopen
    // on the current exercise. It reopens only if it was open before, and a nested use gets back
    // tag 2 from the outer one.
    m_dm.ConexaoAnt.close();
    m_dm.TagConexaoAnt = m_tagAnterior;
    if (m_estavaAberta) m_dm.ConectaConexaoAnt();
}

}  // namespace q582
