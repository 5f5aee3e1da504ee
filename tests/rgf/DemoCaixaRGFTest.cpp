// The demo municipality as it stands, through the yearly RGF windows: "Entidade" for
// annex V, then annex VI; each shows figures per destination of resources in every block
// (the demo needed nothing more: its accounts, ledger and commitments carry their links).
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"

#include "rreo/ExecucaoAnexoTeste.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class DemoCaixaRGF : public teste::ExecucaoAnexoTeste {
protected:
    // How many rows of `cds` (as it filters) have a non-zero `campo`, per VINCULADO.
    static QMap<QString, int> comValor(ClientDataSet &cds, const char *campo)
    {
        QMap<QString, int> n;
        for (cds.First(); !cds.Eof(); cds.Next())
            if (cds.FieldByName(QLatin1String(campo)).AsFloat() != 0) ++n[cds.FieldByName("VINCULADO").AsString()];
        return n;
    }
};

TEST_F(DemoCaixaRGF, CashObligationsAndUnpaidCommitmentsShowPerLinkInEveryBlock)
{
    Anexo05RGF v(*dm);
    v.FormCreate();
    v.FormShow();
    v.btnPoderClick();
    ASSERT_TRUE(v.Executa());
    EXPECT_TRUE(QFile::exists(v.arquivoPdf()));
    for (const char *campo : {"CAIXA", "OBRIGACOES"}) {
        SCOPED_TRACE(campo);
        const QMap<QString, int> tabela = comValor(v.cdsImpressao, campo);
        EXPECT_GE(tabela.value(QStringLiteral("A")), 1);
        EXPECT_GE(tabela.value(QStringLiteral("B")), 1);
    }
    EXPECT_GE(comValor(v.cdsAnexoVPR, "CAIXA").value(QStringLiteral("C")), 1);

    Anexo06RGF vi(*dm);
    vi.FormCreate();
    vi.FormShow();
    vi.btnPoderClick();
    ASSERT_TRUE(vi.Executa());
    EXPECT_TRUE(QFile::exists(vi.arquivoPdf()));
    for (const char *campo : {"SALDO_ANT_FINAL_PR", "INSC_PR", "INSC_NP", "DISPONIBILIDADE"}) {
        SCOPED_TRACE(campo);
        EXPECT_GE(comValor(vi.cdsAnexoVI, campo).value(QStringLiteral("A")), 1);
    }
    EXPECT_GE(comValor(vi.cdsAnexoVI, "INSC_NP").value(QStringLiteral("B")), 1);
}

}  // namespace
