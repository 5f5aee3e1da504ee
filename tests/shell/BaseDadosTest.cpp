/*
 * Runs Tdm, the module's shared database object, against the test installation's databases for the
 * current and the previous year. Each test builds a fresh Tdm on a fixed clock but leaves it
 * unconnected, so that a test can first delete a database file; the others call conecta(), which
 * opens the current year and then the previous one. Dialogs go to a recorder that also supplies
 * the scripted answers, so the checks cover what was stored, what the user was told and what state
 * was left behind. Rows are read back with plain queries, apart from the datasets under test.
 */
#include "shell/BaseDados.h"
#include "shell/BasesExercicio.h"

#include "ConflitoAtualizacao.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/GravaDataSet.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPipeline.h"
#include "shell/PortalWeb.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// The seconds are there to show that they are dropped: 09:07:30 gives "09h e 07m" in the footer
// and "0907" in the publication header.
const QDateTime kAgoraBaseDados(QDate(2026, 3, 5), QTime(9, 7, 30));
const QString kNomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA");
// Follows from kAgoraBaseDados and kNomePrefeitura, so a change to either must be made here too.
// The month is a lower-case Portuguese abbreviation and two spaces separate the date from the
// hour.
const QString kRodape = QStringLiteral(
    "FONTE: QORA - Contabilidade, PREFEITURA MUNICIPAL DE VILA QUIMERA, Data/hora da emissão: 05/mar/2026  09h e 07m");

class BaseDados : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it puts the databases and the configuration file in
        // place.
        teste::InstalacaoTeste::SetUp();
        dm = std::make_unique<Tdm>(estado);
        // The clock is set before any connection or dataset is opened, so no text is built from
        // the real time.
        dm->DefineRelogio([] { return kAgoraBaseDados; });
    }
    void TearDown() override
    {
        // Tdm goes before the base fixture's teardown, so its connections do not outlive the
        // installation they use.
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    // An ASSERT that fails here leaves only this helper and marks the test as failed; the body of
    // the test still goes on.
    void conecta()
    {
        ASSERT_TRUE(dm->ConectaConexao());
        ASSERT_TRUE(dm->ConectaConexaoAnt());
    }
    void executa(const QString &sql, const QVariant &valor = {})
    {
        db::Query q(dm->Conexao, sql);
        // The value is bound only when the statement has a parameter V, so plain SQL runs without
        // one.
        if (q.hasParam("V")) q.setParam("V", valor);
        q.execute();
    }
    // Writes the bytes as they are and returns the path. The content need not be a real PDF: the
    // tests only compare it with what the portal table holds. The file is closed when f goes out
    // of scope, before the caller passes the path on.
    QString pdf(const QString &nome, const QByteArray &conteudo)
    {
        const QString arquivo = pasta.filePath(nome);
        QFile f(arquivo);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return arquivo;
    }
    // Rows of the portal table as "CODIGOREL|PERIODO|ENTIDADE|PDF".
    QStringList linhasPortal()
    {
        QStringList linhas;
        // Ordering by CODIGO keeps the expected lists stable. EXERCICIO and GRUPO stand between
        // the entity and the PDF, and an empty period leaves an empty field:
        // "RGF_ANX2||2|2026|FISCAL|%PDF-sim".
        db::Query q(dm->Conexao, "SELECT CODIGOREL, PERIODO, ENTIDADE, EXERCICIO, GRUPO, PDF FROM TAB_TRANSP_WEB ORDER BY CODIGO");
        for (q.open(); !q.eof(); q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString(),
                                  QString::fromLatin1(q.value(5).toByteArray())}
                          .join('|');
        return linhas;
    }

    // Declared before dm, which is built on it and sees later changes to it: tests set
    // EMPRESA_CAMARA here after connecting and the next call uses it.
    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    QTemporaryDir pasta;
};

}  // namespace

// The result depends on the digits alone: existing punctuation, complete or partial, and outer
// spaces make no difference. Empty input stays empty instead of becoming a row of separators.
TEST(FormataCnpj, LaysOutPunctuatedAndBareNumbersAlike)
{
    const struct { const char *cgc; const char *esperado; } casos[] = {
        {"98.765.432/0001-10", "98.765.432/0001-10"},
        {"98765432000110", "98.765.432/0001-10"},
        {"98765432/0001-10", "98.765.432/0001-10"},
        {" 98.765.432/0001-10 ", "98.765.432/0001-10"},
        {"", ""},
    };
    for (const auto &c : casos) EXPECT_EQ(FormataCnpj(QLatin1String(c.cgc)), QLatin1String(c.esperado)) << c.cgc;
}

TEST_F(BaseDados, ConnectsBothExercisesAndSettlesTheRunState)
{
    conecta();
    EXPECT_TRUE(dialogos.mostrados.empty());
    EXPECT_FALSE(dm->FinalizarAplicacao());
    EXPECT_EQ(estado.ANO_BANCO, "2026");
    EXPECT_EQ(estado.NUM_PORTARIA, "407");
    EXPECT_EQ(estado.TEXTO_PORTARIA, QStringLiteral("Portaria Nº 407 de 2011"));
    EXPECT_TRUE(estado.EXISTE_BASE_ANTERIOR);
    EXPECT_TRUE(estado.BASE_ANTERIOR_OK);
    EXPECT_EQ(dm->ENTIDADE_PADRAO(), "1");
    // MEXER holds the year of the database it is read from, so this proves which file ConexaoAnt
    // is really on, beyond the flags checked above.
    db::Query ant(dm->ConexaoAnt, "SELECT MEXER FROM CADCLI");
    ant.open();
    EXPECT_EQ(ant.value(0).toString(), "2025");
}

TEST_F(BaseDados, MissingCurrentExerciseEndsTheModule)
{
    ASSERT_TRUE(QFile::remove(arquivoBanco(Ano)));
    EXPECT_FALSE(dm->ConectaConexao());
    EXPECT_TRUE(dm->FinalizarAplicacao());
    // ASSERT, because the lines below index the first box and would read past the end of an empty
    // list.
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    // Named with the file looked for and the keys its path comes from, to correct them.
    EXPECT_EQ(dialogos.mostrados[0].texto,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                             "Arquivo procurado: %1\r\r"
                             "Esse caminho vem da chave \"Caminho_Base_Dados\" da seção [QORA] de %2, seguida de "
                             "\"ARQ\" e do ano da chave \"Ano\". Corrija essas chaves (ou coloque a Base de Dados "
                             "nesse caminho) e abra o sistema novamente.")
                  .arg(ParametrosBaseExercicio(ConfiguracaoSuite::ler(), 0).database, instalacao().arquivoIni()));
    EXPECT_EQ(dialogos.mostrados[0].titulo, "Erro na Base de Dados");
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Erro);

    // Without the suite's configuration no database can be found either.
    ASSERT_TRUE(QFile::remove(instalacao().arquivoIni()));
    // The same Tdm tries again, so the first box is still recorded and the new one is at index 1.
    EXPECT_FALSE(dm->ConectaConexao());
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[1].texto.contains(QStringLiteral("Arquivo de configuração não encontrado")))
        << dialogos.mostrados[1].texto.toStdString();
}

TEST_F(BaseDados, MissingPreviousExerciseInformsOnceAndGoesOn)
{
    ASSERT_TRUE(QFile::remove(arquivoBanco(Ano - 1)));
    // Both flags start as true so that the false values below can only come from the connecting
    // calls clearing them.
    estado.EXISTE_BASE_ANTERIOR = estado.BASE_ANTERIOR_OK = true;  // left from an earlier connect
    ASSERT_TRUE(dm->ConectaConexao());
    EXPECT_FALSE(dm->ConectaConexaoAnt());
    // Unlike a missing current year, a missing previous one does not ask for the module to end.
    EXPECT_FALSE(dm->FinalizarAplicacao());
    EXPECT_FALSE(estado.EXISTE_BASE_ANTERIOR);
    EXPECT_FALSE(estado.BASE_ANTERIOR_OK);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    // The second argument of ParametrosBaseExercicio counts years back: 1 gives the previous
    // year's database, 0 the current one.
    EXPECT_EQ(dialogos.mostrados[0].texto,
              QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão "
                             "incompletos sem essas informações!\r\rArquivo procurado: ") +
                  ParametrosBaseExercicio(ConfiguracaoSuite::ler(), 1).database);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Informacao);
}

TEST_F(BaseDados, CurrentYearModeOfThePreviousConnectionIsUndoneByItsOpener)
{
    conecta();
    // Queries anew on each call, so it tells where ConexaoAnt points at that moment.
    auto exercicioAnt = [this] {
        db::Query q(dm->ConexaoAnt, "SELECT MEXER FROM CADCLI");
        q.open();
        return q.value(0).toString();
    };
    {
        // A scope guard: while it lives, ConexaoAnt reads the current year and TagConexaoAnt is 2.
        // The inner block exists to end its life, after which the tag is 0 and the connection is
        // back on 2025.
        ConexaoAntNoAnoAtual anoAtual(*dm);
        ASSERT_TRUE(anoAtual.Conectada());
        EXPECT_EQ(dm->TagConexaoAnt, 2);
        EXPECT_EQ(exercicioAnt(), "2026");
    }
    EXPECT_EQ(dm->TagConexaoAnt, 0);
    EXPECT_EQ(exercicioAnt(), "2025");
    // A later reconnection still reads last year.
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    EXPECT_EQ(exercicioAnt(), "2025");
}

TEST_F(BaseDados, HeaderReportsTheSuiteEntityOrTheChosenChamber)
{
    conecta();
    // EMPRESA_CAMARA has not been set yet, so the header describes the suite's own entity, 1.
    dm->cdsCabRel.Open();
    EXPECT_EQ(dm->cdsCabRel.RecordCount(), 1);
    EXPECT_EQ(dm->cdsCabRel.FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(dm->cdsCabRel.FieldByName("CLNT1").AsString(), kNomePrefeitura);
    EXPECT_EQ(dm->cdsCabRel.FieldByName("EST").AsString(), "GO");
    EXPECT_EQ(dm->cdsCabRel.FieldByName("CID").AsString(), "VILA QUIMERA");
    EXPECT_EQ(dm->cdsCabRel.FieldByName("END_CGC").AsString(),
              QStringLiteral("Praça das Araucárias Imaginárias, 100 - Centro  -  CNPJ: 98.765.432/0001-10"));
    EXPECT_EQ(dm->cdsCabRel.FieldByName("ANO").AsString(),
              QStringLiteral("Orçamento Programa     -     Exercício de  2026"));
    EXPECT_EQ(dm->cdsCabRel.FieldByName("FONTE_REL").AsString(), kRodape);
    EXPECT_EQ(dm->cdsCabRel.FieldByName("PORTARIA_REL").AsString(), QStringLiteral("Portaria Nº 407 de 2011"));
    // Every report template reads the header through the shared pipeline.
    report::ReportPipeline *cliente = report::SharedPipelines::find("Cliente");
    // Looked up by name and checked before use, since the lookup gives a pointer that would be
    // null if no pipeline were registered as "Cliente".
    ASSERT_NE(cliente, nullptr);
    cliente->first();
    EXPECT_EQ(cliente->value("CLNT1").toString(), kNomePrefeitura);
    // The dataset must be closed and opened again for a change of entity to show; the entity is
    // taken on opening.
    dm->cdsCabRel.Close();

    // Each open takes the entity current at that moment.
    estado.EMPRESA_CAMARA = "2";
    dm->cdsCabRel.Open();
    EXPECT_EQ(dm->cdsCabRel.FieldByName("EMPRESA").AsInteger(), 2);
    EXPECT_EQ(dm->cdsCabRel.FieldByName("CLNT1").AsString(), QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA"));
    EXPECT_EQ(dm->cdsCabRel.FieldByName("END_CGC").AsString(),
              QStringLiteral("Rua dos Vereadores Fictícios, 45 - Centro  -  CNPJ: 98.765.433/0001-55"));
    EXPECT_EQ(dm->cdsCabRel.FieldByName("MEXER").AsString(), "2026");
    dm->cdsCabRel.Close();
}

TEST_F(BaseDados, HeaderFallsBackOnTheClientRecordsAddressAndBareCnpj)
{
    conecta();
    // With both columns null, address and CNPJ come from CADCLI. The result has no " - Centro",
    // and 98765432000110 gains its punctuation through the same layout as a stored, punctuated
    // number.
    executa("UPDATE TABEMPRESA SET ENDERECO = NULL, CGC = NULL WHERE EMPRESA = 1");
    dm->cdsCabRel.Open();
    // CADCLI keeps the CNPJ as 14 bare digits.
    EXPECT_EQ(dm->cdsCabRel.FieldByName("END_CGC").AsString(),
              QStringLiteral("Praça das Araucárias Imaginárias, 100  -  CNPJ: 98.765.432/0001-10"));
}

TEST_F(BaseDados, FooterAtAFixedClock)
{
    conecta();
    EXPECT_EQ(dm->FONTE_RODAPE(), kRodape);
    // The new clock counts from the next call, so the footer is built each time and not kept. The
    // date also covers a two-digit day and the last month.
    dm->DefineRelogio([] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59)); });
    EXPECT_TRUE(dm->FONTE_RODAPE().endsWith(QStringLiteral("emissão: 31/dez/2026  23h e 59m")));
}

TEST_F(BaseDados, PublicationHeadersOfTheSuiteEntityAndAChosenOne)
{
    conecta();
    // The record is fixed width, so every field depends on the lengths before it. The name has 36
    // characters and gets 44 spaces to fill 80; "MASTER" and the city are each padded to 40. A
    // name longer than 80 would make the padding count negative and shift what follows.
    const QString esperado = QStringLiteral("00   ") + kNomePrefeitura + QString(80 - kNomePrefeitura.size(), u' ') +
                             QStringLiteral("00000" "2026" "0112" "575" "05032026" "05032026" "0907" "05032026"
                                            "00001" "WIN") +
                             QStringLiteral("MASTER") + QString(34, u' ') + QStringLiteral("1") +
                             QStringLiteral("VILA QUIMERA") + QString(28, u' ') +
                             QStringLiteral("2NN" "28022026" "28022026" "01");
    // A blank entity code stands for the suite's entity, so it must give the same record as "1".
    EXPECT_EQ(dm->CABECALHO_PUBLICA_RREO("  ", QDate(2026, 2, 28)), esperado);
    EXPECT_EQ(dm->CABECALHO_PUBLICA_RREO("1", QDate(2026, 2, 28)), esperado);

    const QString rgf = dm->CABECALHO_PUBLICA_RGF("3", QDate(2026, 4, 30));
    // Positions count from 0: the name starts after the 5 characters of "00   " and fills 5 to 84.
    EXPECT_EQ(rgf.mid(5, 80).trimmed(), QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE VILA QUIMERA"));
    // 5 + 80 + 5 + 4 + 4 = 98. This is where the two reports differ: "574" here, "575" in the RREO
    // record.
    EXPECT_EQ(rgf.mid(98, 3), "574");
    // From 98, the fields of 3, 8, 8, 4, 8, 5, 3 and 40 characters lead to 177. Entity 3 has "6"
    // here where entity 1 has "1".
    EXPECT_EQ(rgf.mid(177, 1), "6");
    // The last 18 characters are the reference date twice, 8 characters each, and "01".
    EXPECT_EQ(rgf.right(18), "3004202630042026" "01");

    // The code travels as a parameter: a text that is not an entity is refused.
    EXPECT_THROW(dm->CABECALHO_PUBLICA_RREO("99", QDate(2026, 2, 28)), ErroAplicacao);
    EXPECT_THROW(dm->CABECALHO_PUBLICA_RREO("1 OR 1=1", QDate(2026, 2, 28)), ErroAplicacao);
}

TEST_F(BaseDados, RepublishingKeepsOneRowWithTheLastPdf)
{
    conecta();
    const QString periodo = "1 - Janeiro - Fevereiro";
    // The first two calls differ only in the file, so the second must replace the first PDF; the
    // third changes the period and must add a row.
    ASSERT_TRUE(PublicaWeb("2026", "1", "FISCAL", "RREO", "RREO_ANX14", "Anexo 14", periodo,
                           pdf("a.pdf", "%PDF-primeiro"), dm->DSTABWEB));
    ASSERT_TRUE(PublicaWeb("2026", "1", "FISCAL", "RREO", "RREO_ANX14", "Anexo 14", periodo,
                           pdf("b.pdf", "%PDF-segundo"), dm->DSTABWEB));
    // Another period of the same report is a row of its own.
    ASSERT_TRUE(PublicaWeb("2026", "1", "FISCAL", "RREO", "RREO_ANX14", "Anexo 14", "2 - Março - Abril",
                           pdf("c.pdf", "%PDF-outro"), dm->DSTABWEB));
    EXPECT_EQ(linhasPortal(), (QStringList{"RREO_ANX14|1 - Janeiro - Fevereiro|1|2026|FISCAL|%PDF-segundo",
                                           QStringLiteral("RREO_ANX14|2 - Março - Abril|1|2026|FISCAL|%PDF-outro")}));
    // A missing file stores nothing.
    EXPECT_TRUE(PublicaWeb("2026", "1", "FISCAL", "RGF", "RGF_ANX2", "Anexo 2", "", pasta.filePath("nao.pdf"),
                           dm->DSTABWEB));
    // The missing file above still returned true and showed no box, so a true result means that
    // nothing failed, not that a row was written.
    EXPECT_EQ(linhasPortal().size(), 2);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(BaseDados, PortalNeverAsksWhenTheClientRecordDoesNotAllowIt)
{
    conecta();
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    bool perguntouDireitos = false;
    // The single = is meant: the lambda notes that it was called and returns true. The right would
    // thus be granted, which leaves TRANSP_WEB = 'N' as the only reason for not publishing.
    dm->PermissaoPublicar = [&](db::Connection &) { return perguntouDireitos = true; };
    dm->SALVA_WEB("RREO", "RREO_ANX14", "Anexo 14", "1 - Janeiro - Fevereiro", pdf("a.pdf", "%PDF"));
    EXPECT_TRUE(dialogos.mostrados.empty());
    EXPECT_FALSE(perguntouDireitos);
    EXPECT_TRUE(linhasPortal().isEmpty());
}

TEST_F(BaseDados, PortalPublishesTheReportedEntityOnYes)
{
    conecta();
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    // A chosen chamber takes the place of the suite's entity, so the stored row must carry 2 and
    // not 1.
    estado.EMPRESA_CAMARA = "2";
    // The answer is queued before the call, because SALVA_WEB shows its question and needs the
    // reply before it returns.
    dialogos.responde(BotaoNao);
    dm->SALVA_WEB("RGF", "RGF_ANX2", "Anexo 2", "", pdf("a.pdf", "%PDF-nao"));
    EXPECT_TRUE(linhasPortal().isEmpty());
    dialogos.responde(BotaoSim);
    dm->SALVA_WEB("RGF", "RGF_ANX2", "Anexo 2", "", pdf("b.pdf", "%PDF-sim"));
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto,
              QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?"));
    EXPECT_EQ(dialogos.mostrados[1].titulo, "PUBLICAR WEB ?");
    // No is the default button, so a stray Enter publishes nothing.
    EXPECT_EQ(dialogos.mostrados[1].padrao, BotaoNao);
    EXPECT_EQ(linhasPortal(), QStringList{"RGF_ANX2||2|2026|FISCAL|%PDF-sim"});

    // Without the user's right nothing is asked either.
    dm->PermissaoPublicar = [](db::Connection &) { return false; };
    // No answer is queued for this call, and the count of boxes stays at the two from before.
    dm->SALVA_WEB("RGF", "RGF_ANX2", "Anexo 2", "", pdf("c.pdf", "%PDF-sem-direito"));
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
}

TEST_F(BaseDados, RefusedPublicationIsReportedAndFails)
{
    conecta();
    // The constraint makes the database itself refuse the row, a failure that shows only when the
    // insert is sent.
    executa("ALTER TABLE TAB_TRANSP_WEB ADD CONSTRAINT CK_TESTE_PORTAL CHECK (CODIGOREL <> 'RECUSADO')");
    EXPECT_FALSE(PublicaWeb("2026", "1", "FISCAL", "RREO", "RECUSADO", "Anexo", "1 - Janeiro - Fevereiro",
                            pdf("a.pdf", "%PDF"), dm->DSTABWEB));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith("O seguinte erro ocorreu:"));
    // The constraint's name can only come from the database's own message, so this shows that the
    // message is passed on to the user.
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains("CK_TESTE_PORTAL")) << dialogos.mostrados[0].texto.toStdString();
    EXPECT_TRUE(linhasPortal().isEmpty());
}

TEST_F(BaseDados, BuildersChainReportsRefusedChangesAndFollowsItsConnection)
{
    conecta();
    // Binds cdsClasse and qrClasse to one connection; the builders' SQL then runs on whichever
    // year was bound last.
    dm->LigaCadeiaClasse(dm->Conexao);
    dm->cdsClasse.SetCommandText("SELECT * FROM PARAMRELATORIO");
    dm->cdsClasse.Open();
    dm->cdsClasse.Append();
    dm->cdsClasse.FieldByName("ID").SetAsInteger(1);  // the row that already exists
    dm->cdsClasse.Post();
    // Post accepts the duplicate key because it only changes the local records; the refusal comes
    // when the change is sent. The result is the number of failed records, and 0 is the number of
    // errors tolerated.
    EXPECT_EQ(dm->cdsClasse.ApplyUpdates(0), 1);
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("Violação de Chave Primária")))
        << dialogos.mostrados[0].texto.toStdString();
    // Closed first, since the dataset is about to get another connection and another statement.
    dm->cdsClasse.Close();

    // Rebound to the previous exercise, both the chain and the scalar query read it.
    dm->LigaCadeiaClasse(dm->ConexaoAnt);
    dm->cdsClasse.SetCommandText("SELECT MEXER FROM CADCLI");
    dm->cdsClasse.Open();
    EXPECT_EQ(dm->cdsClasse.FieldByName("MEXER").AsString(), "2025");
    dm->qrClasse->setSql("SELECT MEXER FROM CADCLI");
    dm->qrClasse->open();
    EXPECT_EQ(dm->qrClasse->value(0).toString(), "2025");
}

TEST_F(BaseDados, ObligationPlansCarryTheirAccountsNested)
{
    // These datasets live in memory, so this test needs no connection.
    dm->CdsPlanoC.CreateDataSet();
    for (const char *plano : {"PCASP", "TCE"}) {
        dm->CdsPlanoC.Append();
        dm->CdsPlanoC.FieldByName("tipoplano").SetAsString(plano);
        dm->CdsPlanoC.FieldByName("Ativo").SetAsString("S");
        dm->CdsPlanoC.Post();
        // The account is added while its plan is the current record, and that is what ties the two
        // together; the plan must be posted first.
        dm->CdsDetalhe.Append();
        dm->CdsDetalhe.FieldByName("TIPO").SetAsString(plano);
        dm->CdsDetalhe.FieldByName("CONTA").SetAsString(QStringLiteral("2188%1").arg(plano));
        dm->CdsDetalhe.Post();
    }
    // After the loop TCE is the current plan. Moving back to PCASP must bring its own account into
    // view and hide the other, so the count is 1 and not 2.
    ASSERT_TRUE(dm->CdsPlanoC.Locate("tipoplano", "PCASP"));
    EXPECT_EQ(dm->CdsDetalhe.RecordCount(), 1);
    EXPECT_EQ(dm->CdsDetalhe.FieldByName("CONTA").AsString(), "2188PCASP");
}

// A post the shared dataset refuses is told through TrataErroBanco and abandoned silently:
// the record stays in insert mode for the user to complete or cancel, nothing is stored.
TEST_F(BaseDados, SharedDatasetsRefusedPostIsToldAndTheRecordStaysInEdit)
{
    conecta();
    struct Caso { ClientDataSet *cds; const char *sql; };
    // A null sql marks a dataset that already has its own statement; the two chain datasets are
    // given one here.
    const Caso casos[] = {
        {&dm->cdsClasse, "SELECT * FROM PARAMRELATORIO"}, {&dm->cdsClasseA, "SELECT * FROM PARAMEDU"},
        {&dm->cdsParamOrc, nullptr}, {&dm->cdsParamEdu, nullptr}, {&dm->DSTABWEB, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cds->Name().toStdString());
        if (c.sql) c.cds->SetCommandText(c.sql);
        c.cds->Open();
        const int linhas = c.cds->RecordCount();
        // Cleared in each round, so that the count of one box below belongs to this dataset alone.
        dialogos.mostrados.clear();
        c.cds->Append();  // the key (NOT NULL) left empty
        // AbortoSilencioso stops the caller without a second message, the box having been shown
        // already.
        EXPECT_THROW(c.cds->Post(), AbortoSilencioso);
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto,
                  QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
        EXPECT_EQ(c.cds->State(), DataSetState::Insert);
        // Cancel drops the unfinished record, which brings the count back to what it was before
        // Append.
        c.cds->Cancel();
        EXPECT_EQ(c.cds->RecordCount(), linhas);
        c.cds->Close();
    }
    // Datasets of their own keep the error for their caller.
    dm->cdsPARAM.Open();
    dm->cdsPARAM.Append();
    EXPECT_THROW(dm->cdsPARAM.Post(), DataSetError);
}

// A field the dataset does not have: the structure box that sends the user to update
// the database, naming the field and the dataset.
TEST_F(BaseDados, MissingFieldShowsTheStructureBox)
{
    conecta();
    dm->cdsCliente.Open();
    try {
        dm->cdsCliente.FieldByName("RREO_NOVO");
        // Reached only if the lookup does not throw; FAIL then records the failure and returns
        // from the test.
        FAIL() << "campo inexistente encontrado";
    } catch (...) {
        // Hands the exception to the application's error handler, which turns it into the box
        // checked below.
        TratadorErros::atual().AppException(std::current_exception());
    }
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].titulo, "ERRO DE ESTRUTURA");
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Informacao);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(
        "O Campo \"RREO_NOVO\" não foi encontrado na tabela cdsCliente!! \rAtualize a estrutura dos arquivos!!!\r"
        "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"))
        << dialogos.mostrados[0].texto.toStdString();
}

// Saving inside a transaction someone else began, another user changes the same record
// meanwhile: the update conflict is rolled back by the error handler, and the save ends
// with that one message, no transaction left open and the change still pending, so that
// a second try stores it.
TEST_F(BaseDados, UpdateConflictInAForeignTransactionShowsOneMessageAndKeepsTheChange)
{
    conecta();
    dm->cdsParamOrc.Open();
    dm->cdsParamOrc.Edit();
    // The edit is left unposted: GravaTransacao has to post it before sending it.
    dm->cdsParamOrc.FieldByName("EXPORTLRF").SetAsString("S");

    db::Connection outra(parametrosBanco());
    outra.transaction().start();
    // Changes another column of the same record and stays uncommitted, so the conflict is over the
    // record and not over one value.
    db::Query(outra, "UPDATE PARAMORC SET IMPRIMEVINC = 'S'").execute();

    dm->Conexao.transaction().start();  // begun by the caller, not by the save
    // The save goes in one callback and the other user's commit in the other, since the conflict
    // needs the two to overlap. The save must not throw: the user has already been told.
    teste::ConflitoDeAtualizacao(
        parametrosBanco(), teste::IdConexao(dm->Conexao),
        [&] { EXPECT_NO_THROW(GravaTransacao(dm->Conexao, dm->cdsParamOrc)); },
        [&] { outra.transaction().commit(); });

    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith("Ocorreram Problemas e a operação foi desfeita!"))
        << dialogos.mostrados[0].texto.toStdString();
    // The rollback ends even the transaction the caller began, so the caller has none left to
    // commit after a failed save.
    EXPECT_FALSE(dm->Conexao.transaction().inTransaction());
    EXPECT_EQ(dm->cdsParamOrc.ChangeCount(), 1);
    EXPECT_EQ(dm->cdsParamOrc.FieldByName("EXPORTLRF").AsString(), "S");

    // The user tries again once the other user is done: both changes are kept.
    dm->cdsParamOrc.Close();  // reread the record as it is now
    dm->cdsParamOrc.Open();
    dm->cdsParamOrc.Edit();
    dm->cdsParamOrc.FieldByName("EXPORTLRF").SetAsString("S");
    // No transaction is begun by the caller this time, so the save has to start and commit its
    // own.
    GravaTransacao(dm->Conexao, dm->cdsParamOrc);
    // Read through the other connection, which sees the save only if it was committed. The first S
    // is this user's change, the second the other user's, so neither was overwritten.
    db::Query q(outra, "SELECT EXPORTLRF, IMPRIMEVINC FROM PARAMORC");
    q.open();
    EXPECT_EQ(q.value(0).toString() + q.value(1).toString(), "SS");
}
