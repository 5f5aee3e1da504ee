#pragma once
// What every test of an annex print run stands on: the demo installation, the data
// module connected at a fixed clock, the publication text files' folder configured (and
// the parameter EXPORTLRF on), the export data module, dialogs answered from a script
// and every preview closed as soon as it shows.
#include "rreo/FechaVisualizacoes.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"
#include "support/DialogoRoteiro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace q582::teste {

class ExecucaoAnexoTeste : public InstalacaoTeste {
protected:
    // The clock of the header records and portal entries.
    static inline const QDateTime Agora{QDate(2026, 7, 10), QTime(8, 30)};

    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        dm->DefineRelogio([] { return Agora; });
        ASSERT_TRUE(dm->ConectaConexao());
        executa("UPDATE PARAMORC SET EXPORTLRF = 'S'");
        pastaPublica = pasta.filePath(QStringLiteral("publica"));
        ASSERT_TRUE(QDir().mkpath(pastaPublica));
        IniFile(ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("QORA.INI")))
            .writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), pastaPublica);
    }
    void TearDown() override
    {
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    void executa(const char *sql) { db::Query(dm->Conexao, QString::fromUtf8(sql)).execute(); }
    // The bytes of a publication text file ("AN01-560.TXT"); empty when missing.
    QByteArray arquivoPublicado(const QString &nome) const
    {
        QFile f(QDir(pastaPublica).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    TDMMS tdmms;
    DialogoRoteiro dialogos;
    FechaVisualizacoes fecha;
    QTemporaryDir pasta;
    QString pastaPublica;
};

}  // namespace q582::teste
