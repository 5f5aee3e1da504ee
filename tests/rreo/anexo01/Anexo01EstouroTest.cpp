// Annex I's print run over receipts whose sum money cannot hold: a hundred receipts of
// 9.999.999.999.999,99 (the most a DINHEIRO column holds) add up to about
// 1.000.000.000.000.000,00, past the 922.337.203.685.477,5807 of money. The run stops
// with the handler's message before anything is written: no data file, no PDF, no
// portal row, no publication text file, no wrapped-around total anywhere.
#include "rreo/anexo01/UnitRel01.h"

#include "rreo/ExecucaoAnexoTeste.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class Anexo01Estouro : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        // Everything in place to publish: the portal flag, the right to publish, the
        // publication folder (set up by the base).
        executa("UPDATE CADCLI SET TRANSP_WEB = 'S', EST = 'SP'");
        dm->PermissaoPublicar = [](db::Connection &) { return true; };
        executa("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (900001, '1112.02.00', 'N', 0)");
        db::Transaction &t = dm->Conexao.transaction();
        t.start();
        db::Query recebe(dm->Conexao, QStringLiteral("INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) "
                                                     "VALUES (:SEQ, 900001, DATE '2026-01-15', 9999999999999.99)"));
        for (int i = 1; i <= 100; ++i) {
            recebe.setParam(QStringLiteral("SEQ"), 900000 + i);
            recebe.execute();
        }
        t.commit();
    }

    int linhasPortal()
    {
        db::Query q(dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB"));
        q.open();
        return q.value(0).toInt();
    }

    // Every file under `pasta`, by its path.
    static QStringList arquivosEm(const QString &pasta)
    {
        QStringList arquivos;
        for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) arquivos << it.next();
        return arquivos;
    }
};

}  // namespace

TEST_F(Anexo01Estouro, ARunWhoseSumsLeaveMoneyStopsBeforeWritingAnything)
{
    const int portalAntes = linhasPortal();
    const QStringList dadosAntes = arquivosEm(RetornaCaminho(QStringLiteral("D")));
    const QStringList paginasAntes = arquivosEm(RetornaCaminho(QStringLiteral("AP")));

    Anexo01 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(0);
    anexo.BtnImprimirClick();

    // One message, the handler's, naming the sum that does not fit (the demo's own
    // receipts of the line come on top of the hundred) and its column.
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    const QString mensagem = dialogos.mostrados.front().texto;
    const QRegularExpression esperada(QStringLiteral(
        "^Ocorreram Problemas\\.\\.\\.\\rValor monetário fora da faixa permitida \\(de -922\\.337\\.203\\.685\\.477,5808 a "
        "922\\.337\\.203\\.685\\.477,5807\\): o valor 1\\.000\\.000\\.[0-9.]+,[0-9]{2} da coluna \\w+\\.$"));
    EXPECT_TRUE(esperada.match(mensagem).hasMatch()) << mensagem.toStdString();

    // Nothing written: no PDF, no portal row, no publication text file, no data file,
    // not even the revenue builder's own copy (written only by a finished run).
    EXPECT_TRUE(anexo.arquivoPdf().isEmpty());
    EXPECT_EQ(linhasPortal(), portalAntes);
    EXPECT_TRUE(arquivosEm(pastaPublica).isEmpty());
    EXPECT_EQ(arquivosEm(RetornaCaminho(QStringLiteral("D"))), dadosAntes);
    EXPECT_EQ(arquivosEm(RetornaCaminho(QStringLiteral("AP"))), paginasAntes);
}
