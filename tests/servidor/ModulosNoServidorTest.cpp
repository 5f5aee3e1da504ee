// The module against a real Firebird 3 server, as an installation with several users
// runs it. scripts/test.sh starts the server (loopback only, a port of its own) and says
// where through the environment:
//   Q582_TESTE_SERVIDOR        "127.0.0.1/<porta>"
//   Q582_TESTE_SERVIDOR_PASTA  the folder the server opens databases in
//   Q582_TESTE_SERVIDOR_SENHA  the password of the module's user on that server
// Each test copies this year's demo database into that folder and attaches through the
// server in the "host/port:path" form. Without those variables every test is skipped.
#include "shell/BaseDados.h"

#include "figures/restos/ApuracaoRestos.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/dataset/GravaDataSet.h"
#include "platform/db/DuasFases.h"
#include "platform/db/Query.h"
#include "shell/ConflitoAtualizacao.h"
#include "support/DialogoRoteiro.h"
#include "support/ProgressoComAcao.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class ModulosNoServidor : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        const QString servidor = qEnvironmentVariable("Q582_TESTE_SERVIDOR");
        const QString pastaServidor = qEnvironmentVariable("Q582_TESTE_SERVIDOR_PASTA");
        const QString senha = qEnvironmentVariable("Q582_TESTE_SERVIDOR_SENHA");
        if (servidor.isEmpty() || pastaServidor.isEmpty() || senha.isEmpty())
            GTEST_SKIP() << "sem servidor Firebird de teste: scripts/test.sh inicia um e define Q582_TESTE_SERVIDOR, "
                            "Q582_TESTE_SERVIDOR_PASTA e Q582_TESTE_SERVIDOR_SENHA";
        teste::InstalacaoTeste::SetUp();
        arquivoServidor = QDir(pastaServidor)
                              .filePath(QStringLiteral("QORA%1-%2.FDB")
                                            .arg(Ano)
                                            .arg(QUuid::createUuid().toString(QUuid::Id128)));
        ASSERT_TRUE(QFile::copy(arquivoBanco(), arquivoServidor)) << arquivoServidor.toStdString();
        // The whole "host/port:path" string, as the client library takes it.
        params.database = servidor + u':' + arquivoServidor;
        params.password = senha;

        dm = std::make_unique<Tdm>(estado);
        ASSERT_NO_THROW(dm->Conexao.open(params));
        ASSERT_NO_THROW(outro.open(params));
    }
    void TearDown() override
    {
        dm.reset();
        outro.close();
        if (!arquivoServidor.isEmpty()) QFile::remove(arquivoServidor);
        teste::InstalacaoTeste::TearDown();
    }

    static QVariant valor(db::Connection &c, const QString &sql)
    {
        db::Query q(c, sql);
        q.open();
        return q.eof() ? QVariant() : q.value(0);
    }
    // A PDF of bytes of every value, larger than a network packet so that the blob crosses
    // several, written to the test's folder: its file name and its bytes.
    std::pair<QString, QByteArray> pdfGrande(const QString &nome, quint32 semente)
    {
        QByteArray bytes = "%PDF-1.4\n";
        QRandomGenerator gerador(semente);
        while (bytes.size() < 300 * 1024) bytes.append(char(gerador.bounded(256)));
        const QString arquivo = pasta.filePath(nome);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return {arquivo, bytes};
    }

    QString arquivoServidor;
    db::ConnectionParams params;
    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;  // this user's module
    db::Connection outro;     // another user's module on the same database
    teste::DialogoRoteiro dialogos;
    QTemporaryDir pasta;
};

}  // namespace

// Both modules are attached at the same time, each through the server over TCP on the
// loopback address (not the embedded engine), and each sees what the other committed.
TEST_F(ModulosNoServidor, TwoModulesAttachThroughTheServerAtOnce)
{
    EstadoExecucao estadoSegundo;
    Tdm segundo(estadoSegundo);
    ASSERT_NO_THROW(segundo.Conexao.open(params));

    for (db::Connection *c : {&dm->Conexao, &segundo.Conexao, &outro}) {
        db::Query q(*c, "SELECT MON$REMOTE_PROTOCOL, MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS "
                        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        q.open();
        EXPECT_EQ(q.value(0).toString().trimmed(), "TCPv4");
        EXPECT_TRUE(q.value(1).toString().startsWith("127.0.0.1/")) << q.value(1).toString().toStdString();
    }
    EXPECT_GE(valor(outro, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PROTOCOL IS NOT NULL "
                           "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                  .toInt(),
              2);

    // Each module reads the client record of the exercise.
    for (Tdm *m : {dm.get(), &segundo}) {
        m->cdsCliente.Open();
        EXPECT_EQ(m->cdsCliente.FieldByName("MEXER").AsString(), "2026");
        m->cdsCliente.Close();
    }

    // A change committed by one is read by the other.
    db::Query(segundo.Conexao, "UPDATE CADCLI SET BLOQNOME = 'SEGUNDO'").execute();
    EXPECT_EQ(valor(dm->Conexao, "SELECT BLOQNOME FROM CADCLI").toString(), "SEGUNDO");
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// The other user changes the same record and commits while this module's save waits on
// it: the save is refused with one message, no transaction is left open, the typed
// change stays pending, and saving again keeps both users' changes.
TEST_F(ModulosNoServidor, AnUpdateConflictBetweenTwoModulesShowsOneMessageAndLosesNothing)
{
    dm->cdsParamOrc.Open();
    dm->cdsParamOrc.Edit();
    dm->cdsParamOrc.FieldByName("EXPORTLRF").SetAsString("S");

    outro.transaction().start();
    db::Query(outro, "UPDATE PARAMORC SET IMPRIMEVINC = 'S'").execute();

    teste::ConflitoDeAtualizacao(
        params, teste::IdConexao(dm->Conexao),
        [&] { EXPECT_NO_THROW(GravaTransacao(dm->Conexao, dm->cdsParamOrc)); },
        [&] { outro.transaction().commit(); });

    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains("UPDATE CONFLICTS WITH CONCURRENT UPDATE",
                                                     Qt::CaseInsensitive))
        << dialogos.mostrados[0].texto.toStdString();
    EXPECT_FALSE(dm->Conexao.transaction().inTransaction());
    EXPECT_EQ(dm->cdsParamOrc.ChangeCount(), 1);
    EXPECT_EQ(dm->cdsParamOrc.FieldByName("EXPORTLRF").AsString(), "S");

    dm->cdsParamOrc.Close();  // reread the record as the other user left it
    dm->cdsParamOrc.Open();
    dm->cdsParamOrc.Edit();
    dm->cdsParamOrc.FieldByName("EXPORTLRF").SetAsString("S");
    GravaTransacao(dm->Conexao, dm->cdsParamOrc);
    EXPECT_EQ(valor(outro, "SELECT EXPORTLRF || IMPRIMEVINC FROM PARAMORC").toString(), "SS");
    EXPECT_EQ(dialogos.mostrados.size(), 1u);
}

// The portal publication goes through the server while the other user's module reads
// the portal table: nothing waits, the other module sees the whole PDF, and publishing
// the same report again leaves one row with the new PDF.
TEST_F(ModulosNoServidor, PortalPublicationIsSeenWholeByTheOtherModule)
{
    db::Query(dm->Conexao, "UPDATE CADCLI SET TRANSP_WEB = 'S'").execute();
    dm->PermissaoPublicar = [](db::Connection &) { return true; };

    outro.transaction().start();
    const QString linhas = "SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'RREO_ANX14'";
    EXPECT_EQ(valor(outro, linhas).toInt(), 0);

    const auto [primeiroArquivo, primeiro] = pdfGrande("a.pdf", 1);
    dialogos.responde(BotaoSim);
    dm->SALVA_WEB("RREO", "RREO_ANX14", "Anexo 14", "1 - Janeiro - Fevereiro", primeiroArquivo);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);  // the question, no error

    const QString conteudo = "SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'RREO_ANX14'";
    EXPECT_EQ(valor(outro, linhas).toInt(), 1);
    EXPECT_EQ(valor(outro, conteudo).toByteArray(), primeiro);

    const auto [segundoArquivo, segundo] = pdfGrande("b.pdf", 2);
    dialogos.responde(BotaoSim);
    dm->SALVA_WEB("RREO", "RREO_ANX14", "Anexo 14", "1 - Janeiro - Fevereiro", segundoArquivo);
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(valor(outro, linhas).toInt(), 1);
    EXPECT_EQ(valor(outro, conteudo).toByteArray(), segundo);
    outro.transaction().commit();
}

// A dataset saved while the other module is in the middle of reading the same table:
// the save neither waits nor fails, the reader goes on to the end of its rows, and its
// next reading shows every saved value.
TEST_F(ModulosNoServidor, ASaveWhileAnotherModuleReadsTheTable)
{
    dm->LigaCadeiaClasse(dm->Conexao);
    dm->cdsClasse.SetCommandText("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    dm->cdsClasse.Open();
    const int empresas = dm->cdsClasse.RecordCount();
    ASSERT_GE(empresas, 2);

    outro.transaction().start();
    db::Query leitura(outro, "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    leitura.open();
    ASSERT_FALSE(leitura.eof());  // the reader holds its cursor on the first row

    for (dm->cdsClasse.First(); !dm->cdsClasse.Eof(); dm->cdsClasse.Next()) {
        dm->cdsClasse.Edit();
        dm->cdsClasse.FieldByName("NOME").SetAsString("GRAVADO " + dm->cdsClasse.FieldByName("EMPRESA").AsString());
        dm->cdsClasse.Post();
    }
    EXPECT_TRUE(GravaDataSet(dm->Conexao, dm->cdsClasse));
    EXPECT_EQ(dm->cdsClasse.ChangeCount(), 0);
    EXPECT_FALSE(dm->Conexao.transaction().inTransaction());

    int lidas = 0;
    for (; !leitura.eof(); leitura.next()) ++lidas;
    EXPECT_EQ(lidas, empresas);
    leitura.close();
    EXPECT_EQ(valor(outro, "SELECT COUNT(*) FROM TABEMPRESA WHERE NOME = 'GRAVADO ' || EMPRESA").toInt(), empresas);
    outro.transaction().commit();
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// Two modules publish the same report and period at the same moment: the other module's
// publication holds its row, not yet committed, when this one starts. This one waits,
// then finds that row and replaces its PDF: one row, holding the PDF published last.
TEST_F(ModulosNoServidor, PublishingTheSameReportAtOnceLeavesOneRowWithTheLastPdf)
{
    db::Query(dm->Conexao, "UPDATE CADCLI SET TRANSP_WEB = 'S'").execute();
    EstadoExecucao estadoSegundo;
    Tdm segundo(estadoSegundo);
    ASSERT_NO_THROW(segundo.Conexao.open(params));
    for (Tdm *m : {dm.get(), &segundo}) m->PermissaoPublicar = [](db::Connection &) { return true; };

    const auto [primeiroArquivo, primeiro] = pdfGrande("a.pdf", 1);
    const auto [segundoArquivo, ultimo] = pdfGrande("b.pdf", 2);
    segundo.Conexao.transaction().start();  // the other module in the middle of its publication
    dialogos.responde(BotaoSim);
    segundo.SALVA_WEB("RREO", "RREO_ANX03", "Anexo 3", "1 - Janeiro - Fevereiro", primeiroArquivo);

    dialogos.responde(BotaoSim);
    teste::ConflitoDeAtualizacao(
        params, teste::IdConexao(dm->Conexao),
        [&] { dm->SALVA_WEB("RREO", "RREO_ANX03", "Anexo 3", "1 - Janeiro - Fevereiro", segundoArquivo); },
        [&] { segundo.Conexao.transaction().commit(); });

    EXPECT_EQ(dialogos.mostrados.size(), 2u);  // the two questions, no error
    EXPECT_EQ(valor(outro, "SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'RREO_ANX03'").toInt(), 1);
    EXPECT_EQ(valor(outro, "SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'RREO_ANX03'").toByteArray(), ultimo);
    EXPECT_FALSE(dm->Conexao.transaction().inTransaction());
}

// Two modules compute this year's unpaid commitments at once: the second one, started
// while the first is marking, is told that another user is computing and changes nothing;
// the first completes.
TEST_F(ModulosNoServidor, ComputingTheUnpaidCommitmentsAtOnceOneCompletesTheOtherIsTold)
{
    EstadoExecucao estadoSegundo;
    Tdm segundo(estadoSegundo);
    ASSERT_NO_THROW(segundo.Conexao.open(params));
    db::Connection calculo(params), calculoSegundo(params);
    const QString linhas = "SELECT COUNT(*) || ' ' || COALESCE(SUM(APAGAR), 0) FROM FRESPA";
    const QString antes = valor(outro, linhas).toString();

    teste::ProgressoComAcao progresso;
    bool tentou = false;
    progresso.acao = [&](const Progresso &p) {
        if (p.posicao() != 61 || tentou) return;  // between the first and the second resource
        tentou = true;
        ProgressoNulo doSegundo;
        EXPECT_FALSE(ApuraRestos(segundo, segundo.Conexao, calculoSegundo, 2, doSegundo));
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, ApuracaoRestos::MensagemConflito(2026));
        EXPECT_EQ(valor(outro, linhas).toString(), antes);
    };
    EXPECT_TRUE(ApuraRestos(*dm, dm->Conexao, calculo, 2, progresso));
    ASSERT_TRUE(tentou);
    ASSERT_GE(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, "Calculo Efetuado com Sucesso !!!!");
    EXPECT_GT(valor(outro, "SELECT COUNT(*) FROM FRESPA WHERE INSC = 'S'").toInt(), 0);
}

// Through the server, a process killed after last year's commit and before this year's:
// the server keeps this year's prepared work in limbo once it sees the process gone, and
// resolving this year's database (as the data module does on connecting, with the
// module's own user) commits it, so both exercises hold the same new table.
TEST_F(ModulosNoServidor, AProcessKilledBetweenTheTwoExercisesCommitsIsCompletedThroughTheServer)
{
    const QString anteriorServidor = QString(arquivoServidor).replace(QStringLiteral("QORA%1-").arg(Ano),
                                                                      QStringLiteral("QORA%1-").arg(Ano - 1));
    ASSERT_TRUE(QFile::copy(arquivoBanco(Ano - 1), anteriorServidor));
    db::ConnectionParams paramsAnterior = params;
    paramsAnterior.database = QString(params.database).replace(arquivoServidor, anteriorServidor);
    const QString tabela = "SELECT LIST(PKEMP || ':' || INSC || ':' || APAGAR, ',') FROM "
                           "(SELECT PKEMP, INSC, APAGAR FROM FRESPA ORDER BY PKEMP)";
    db::Query(outro, "INSERT INTO FRESPA (PKEMP, NEMPG, INSC, APAGAR) VALUES (999999, 1, 'S', 12.34)").execute();

    QProcess filho;
    filho.start(QStringLiteral(Q582_APURA_E_MORRE),
                {params.database, paramsAnterior.database, QStringLiteral("2025"),
                 ApuracaoRestos::TextoGravacao(db::FaseDuasFases::Confirmacao, 1, 2025), params.password});
    ASSERT_TRUE(filho.waitForFinished(120000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardError().toStdString();

    // The server notices the process gone on its own time: until then the work is
    // another attachment's and stays pending.
    db::ResultadoPendentes r;
    for (int tentativa = 0; tentativa < 150; ++tentativa) {
        r = db::ResolvePendentes(dm->Conexao);
        if (r.pendentes.isEmpty()) break;
        QThread::msleep(200);
    }
    EXPECT_TRUE(r.pendentes.isEmpty()) << r.pendentes.join(u'\n').toStdString();
    EXPECT_EQ(r.confirmadas, 1);
    db::Connection anterior(paramsAnterior);
    const QString nova = valor(anterior, tabela).toString();
    EXPECT_FALSE(nova.contains("999999"));
    EXPECT_EQ(valor(outro, tabela).toString(), nova);
    anterior.close();
    QFile::remove(anteriorServidor);
}

