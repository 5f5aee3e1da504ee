// The history panel "Parâmetros" of annex I: the rules of a typed cell, the flag toggled
// by a click, and the edits reaching the history file, also across a print run's row.
#include "rgf/anexo01/PainelHistorico.h"

#include "platform/ErroAplicacao.h"
#include "rgf/anexo01/HistoricoLimite.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class PainelHistoricoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        historico = std::make_unique<HistoricoLimite>(pasta.path() + u'/');
        historico->Prepara(QString());
    }
    void abre()
    {
        painel.BitBtn3Click(historico->caminho());
        ASSERT_TRUE(painel.Panel3Visivel);
        ASSERT_TRUE(painel.cdsTPD.Active());
    }
    // A quadrimester typed as the grid types it: one cell posted at a time.
    void digita(int ano, int q, const char *trcl, const char *tdp)
    {
        ClientDataSet &c = painel.cdsTPD;
        c.Append();
        c.FieldByName("ANO").SetAsInteger(ano);
        c.Post();
        const QString quadrimestre = QStringLiteral("0%1").arg(q);  // as the pick list gives it
        for (const auto &[campo, texto] : {std::pair<const char *, QString>{"QUADRIMESTRE", quadrimestre},
                                           {"TRCL", QLatin1String(trcl)}, {"TDP", QLatin1String(tdp)}}) {
            c.Edit();
            c.FieldByName(QLatin1String(campo)).SetAsString(texto);
            c.Post();
        }
    }
    const RegistroHistorico *linha(const std::vector<RegistroHistorico> &h, int ano, int q)
    {
        for (const RegistroHistorico &r : h)
            if (r.ANO == ano && r.QUADRIMESTRE == q) return &r;
        return nullptr;
    }

    QTemporaryDir pasta;
    std::unique_ptr<HistoricoLimite> historico;
    PainelHistorico painel;
    teste::DialogoRoteiro dialogos;
};

TEST_F(PainelHistoricoTeste, RegrasDeUmaCelulaDigitada)
{
    abre();
    const struct {
        const char *trcl, *tdp, *perc;  // empty: left blank
        double limite;
        double percEsperado;
        bool excedeu;
    } casos[] = {
        {"1000", "540", "", 54, 54, false},    // equal to the limit is no excess
        {"1000", "550", "", 54, 55, true},
        {"1000", "70", "", 6, 7, true},        // a chamber's limit
        {"1000", "580", "", 60, 58, false},    // consolidated
        {"", "", "", 54, 0, false},            // blanks become 0
        {"0", "100", "", 54, 0, false},        // no RCL: no share rather than a division by zero
        {"1000", "0", "56,5", 54, 56.5, true}, // no DTP: the share typed stands
    };
    int ano = 2000;
    for (const auto &c : casos) {
        painel.limiteMaximo = c.limite;
        ClientDataSet &cds = painel.cdsTPD;
        cds.Append();
        cds.FieldByName("ANO").SetAsInteger(++ano);
        cds.FieldByName("QUADRIMESTRE").SetAsInteger(1);
        if (*c.trcl) cds.FieldByName("TRCL").SetAsString(QLatin1String(c.trcl));
        if (*c.tdp) cds.FieldByName("TDP").SetAsString(QLatin1String(c.tdp));
        if (*c.perc) cds.FieldByName("PERC").SetAsString(QLatin1String(c.perc));
        cds.Post();
        const std::string caso = std::string(c.trcl) + " / " + c.tdp + " / " + c.perc;
        EXPECT_DOUBLE_EQ(cds.FieldByName("PERC").AsFloat(), c.percEsperado) << caso;
        EXPECT_EQ(cds.FieldByName("SIT").AsBoolean(), c.excedeu) << caso;
        EXPECT_FALSE(cds.FieldByName("TRCL").IsNull()) << caso;
        EXPECT_FALSE(cds.FieldByName("TDP").IsNull()) << caso;
    }
}

TEST_F(PainelHistoricoTeste, CliqueInverteEFecharGrava)
{
    historico->Limites(2026, 1, Currency(500), Currency(1000), 50, 54);
    abre();
    ASSERT_EQ(painel.cdsTPD.RecordCount(), 1);
    painel.DBGrid1CellClick(QStringLiteral("TDP"));  // only the flag's cell toggles
    EXPECT_FALSE(painel.cdsTPD.FieldByName("SIT").AsBoolean());
    painel.DBGrid1CellClick(QStringLiteral("SIT"));
    EXPECT_TRUE(painel.cdsTPD.FieldByName("SIT").AsBoolean());
    EXPECT_EQ(painel.cdsTPD.State(), DataSetState::Browse);

    // a quadrimester never run, typed: 56 % of the RCL
    digita(2025, 3, "1000", "560");
    EXPECT_DOUBLE_EQ(painel.cdsTPD.FieldByName("PERC").AsFloat(), 56);
    EXPECT_TRUE(painel.cdsTPD.FieldByName("SIT").AsBoolean());

    painel.BitBtn3Click(historico->caminho());
    EXPECT_FALSE(painel.Panel3Visivel);
    painel.Fecha();
    const auto h = historico->Le();
    ASSERT_EQ(h.size(), 2u);
    // the flag set by the click stands (50 % is below the limit)
    EXPECT_TRUE(linha(h, 2026, 1)->SIT);
    EXPECT_EQ(linha(h, 2025, 3)->TDP, Currency(560));
    // the note follows the file: the excess typed for the 3rd of 2025 opens it
    const Trajetoria t = Nota(h, 2026, 1, 54);
    EXPECT_TRUE(t.visivel);
    EXPECT_EQ(t.colunas[0], (ColunaNota{2025, 3}));
}

TEST_F(PainelHistoricoTeste, ExecucaoNoMeioNaoPerdeODigitado)
{
    abre();
    digita(2025, 3, "1000", "560");
    // a print run writes its period with the panel open
    painel.Grava();
    historico->Limites(2026, 2, Currency(530), Currency(1000), 53, 54);
    painel.Recarrega();
    EXPECT_EQ(painel.cdsTPD.RecordCount(), 2);  // the grid shows the run's row
    // typed after the run, then the window closes
    ASSERT_TRUE(painel.cdsTPD.Locate("ANO;QUADRIMESTRE", QVariantList{2026, 2}));
    painel.cdsTPD.Edit();
    painel.cdsTPD.FieldByName("TDP").SetAsString(QStringLiteral("600"));
    painel.cdsTPD.Post();
    painel.Fecha();
    const auto h = historico->Le();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(linha(h, 2025, 3)->TDP, Currency(560));
    EXPECT_EQ(linha(h, 2026, 2)->TDP, Currency(600));
    EXPECT_TRUE(linha(h, 2026, 2)->SIT);
}

TEST_F(PainelHistoricoTeste, HistoricoIlegivelFicaIntacto)
{
    QFile f(historico->caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<nao e um pacote");
    f.close();
    EXPECT_THROW(painel.BitBtn3Click(historico->caminho()), AbortoSilencioso);
    EXPECT_FALSE(painel.Panel3Visivel);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("ANX1_RGF_Q582_TPD.XML"))) << dialogos.mostrados[0].texto.toStdString();
    painel.Fecha();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nao e um pacote"));
}

}  // namespace
