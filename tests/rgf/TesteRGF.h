#pragma once
// The fixture of the debt, guarantee and credit-operation annexes: an installation (the
// year's data folder) and an empty 2026 database holding the small ledger of
// ExercicioRGF.h, the run state on the module's own chart, state SP.
#include "rgf/ExercicioRGF.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/EstadoExecucao.h"

#include <QDate>
#include <QStringList>

namespace q582::teste {

class TesteRGF : public InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(CadastrosRGF), QStringLiteral("cadastros"));
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(MovimentosRGF), QStringLiteral("movimentos"));
        dm.LigaCadeiaClasse(dm.Conexao);
        estado.USA_PLANO_TCE = QStringLiteral("N");
        parametros.ANO_REF = QStringLiteral("2026");
        parametros.UF_ENTE = QStringLiteral("SP");
    }

    // The period `numero` of a quadrimester ("Q") or semester ("S") run of 2026.
    void periodo(const QString &tipo, int numero)
    {
        const int meses = tipo == u"S" ? 6 : 4;
        parametros.DATAI = QDate(2026, (numero - 1) * meses + 1, 1);
        parametros.DATAF = QDate(2026, numero * meses, 1).addMonths(1).addDays(-1);
    }

    // "col col ..." of the first line keyed `chave` = `valor` ("ausente" when none).
    static QString linha(ClientDataSet &cds, int valor, const QStringList &colunas, const QString &chave)
    {
        if (!cds.Locate(chave, valor)) return QStringLiteral("ausente");
        QStringList v;
        for (const QString &c : colunas) v << cds.FieldByName(c).AsCurrency().toString(2);
        return v.join(u' ');
    }

    BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ProgressoNulo progresso{0};
};

}  // namespace q582::teste
