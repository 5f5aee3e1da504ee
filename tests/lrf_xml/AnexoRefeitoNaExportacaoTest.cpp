// An annex printed for the export and then run again, the second run failing: the export
// no longer takes the first run's figures. "Gerar XML" refuses, naming the annex, and the
// annex's data file is still the good run's.
#include "lrf_xml/TransparenciaMS.h"

#include "figures/Limites_SF.h"
#include "rgf/ArmazensRGF.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class AnexoIVRefeito : public teste::ExecucaoDoAnexo<Anexo04RGF> {
protected:
    void PreparaExercicio() override
    {
        teste::GravaTotaisRCL(RetornaCaminho(u"D"_s), 2026, {{"BIM4", 950000}, {"BIM6", 1000000}});
        teste::GravaLimites(dados(Limites_SF::ArquivoQ913), u"SEQ"_s, {{3, 16.0}, {4, 7.0}});
    }
    static QString dados(const char *nome) { return QDir(RetornaCaminho(u"D"_s)).filePath(QString::fromLatin1(nome)); }
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(AnexoIVRefeito, GerarXmlRecusaOAnexoIVCujaUltimaExecucaoFalhou)
{
    bool gerou = false;
    TransparenciaMS::Servicos s;
    s.disponivel = [](const QString &form) { return form == u"FGF_Anx04"_s; };
    s.abreJanela = [this](const QString &, const PreparoJanela &p) {
        anexo->Tag = p.tag.value_or(0);
        anexo->varMes = p.varMes.value_or(0);
        anexo->FormCreate();
        anexo->FormShow();
        anexo->BtnImprimirClick();
        return 1;
    };
    s.geraXml = [&gerou](TDMMS &) {
        gerou = true;
        return ResultadoLrf{};
    };
    TransparenciaMS exportacao(tdmms, estado, s);
    exportacao.FormShow();
    exportacao.ComboPERChange(1);  // quadrimester
    exportacao.ComboREFChange(2);  // the third
    const int anexoIV = 3;
    ASSERT_TRUE(exportacao.link(anexoIV).habilitado);

    exportacao.LabAnexoClick(anexoIV);
    ASSERT_TRUE(tdmms.FazAnexoIV);
    const QByteArray impresso = conteudo(dados(TRGF_ANX4::Arquivo));
    ASSERT_FALSE(impresso.isEmpty());

    // Run again on the audit court's chart, whose ledger is gone: the run fails.
    estado.USA_PLANO_TCE = u"S"_s;
    executa("DROP TABLE CONDIA_TCE");
    exportacao.LabAnexoClick(anexoIV);
    EXPECT_FALSE(tdmms.FazAnexoIV);
    EXPECT_EQ(conteudo(dados(TRGF_ANX4::Arquivo)), impresso);

    dialogos.mostrados.clear();
    exportacao.btnGerarClick(pasta.path());
    EXPECT_FALSE(gerou);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados.front().texto.startsWith(
        u"Existem Anexos que não foram gerados para o Periodo QUADRIMESTRAL.\r\rFaça a geração dos Anexos IV, "_s))
        << dialogos.mostrados.front().texto.toStdString();
}
