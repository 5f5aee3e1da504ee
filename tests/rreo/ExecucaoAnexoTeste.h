#pragma once
// What every test of an annex print run stands on: the demo installation, the data
// module connected at a fixed clock, the publication text files' folder configured (and
// the parameter EXPORTLRF on), the export data module, dialogs answered from a script
// and every preview closed as soon as it shows.
#include "rreo/FechaVisualizacoes.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/Currency.h"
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

// An amount written as the reports print it ("1.234,56").
inline Currency valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto)); }

class ExecucaoAnexoTeste : public InstalacaoTeste {
protected:
    // Empties the exercise's expenditure (appropriations and every movement of them), for
    // a test that puts a small exercise of its own in its place.
    static constexpr const char *ApagaDespesa = R"(
UPDATE DESPES SET PKEMPA = NULL;
DELETE FROM DESPAG;
DELETE FROM DESLIQ;
DELETE FROM FRESPA;
DELETE FROM DESPES;
DELETE FROM DESALD;
DELETE FROM DESDIS;
)";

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
    // What the user does in annex IX's "Restos" before the demo's annex IX prints: its
    // carried commitment without a modality gets one, and the one whose unit (999999)
    // belongs to no registered power gets a unit of the exercise.
    void ClassificaRestosDaDemo()
    {
        executa("UPDATE DESPES SET CATEC_ANT = '3.3.90.39.00' "
                "WHERE CATEC_ANT IS NULL OR SUBSTRING(CATEC_ANT FROM 5 FOR 2) = ''");
        executa("UPDATE DESPES SET CODLO_ANT = (SELECT MIN(CODLO) FROM TABUNIDADE) WHERE CODLO_ANT = '999999'");
    }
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

// The fixture of one annex's print run: the test's own exercise put in place by
// PreparaExercicio, then `anexo` created over the data module (and destroyed before it).
template <class Anexo>
class ExecucaoDoAnexo : public ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        PreparaExercicio();
        anexo = std::make_unique<Anexo>(*dm);
    }
    void TearDown() override
    {
        anexo.reset();
        ExecucaoAnexoTeste::TearDown();
    }
    virtual void PreparaExercicio() {}

    // An interactive run of the period at `indice` of the list the window shows.
    void roda(int indice, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->combomesChange(indice);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }

    std::unique_ptr<Anexo> anexo;
};

}  // namespace q582::teste
