/*
 * Saves the annex's datasets to disk and, for state MS, first copies pension amounts into the main
 * table in memory. That copy follows a fixed pairing of ORDEM to LINHAMA and edits the caller's
 * dataset, so the amounts remain there after the save.
 */
#include "rgf/anexo02/ArquivosAnx02.h"

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

#include <utility>

namespace q582 {

namespace {

// The main table's pension rows and the pension table's LINHAMA of the same caption.
constexpr std::pair<int, int> PrevidenciaPorOrdem[] = {
    {111, 42}, {112, 43}, {113, 44}, {114, 51}, {115, 45}, {116, 46}, {117, 48}, {118, 49}, {119, 50}, {200, 41},
};

void grava(ClientDataSet &cds, const char *nome)
{
    // The filter is off during the save, so the file doesn't depend on the caller's filter; its
    // state is then restored.
    const bool filtrado = cds.Filtered();
    cds.SetFiltered(false);
    cds.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(nome)));
    cds.SetFiltered(filtrado);
}

}  // namespace

void ArquivosAnx02::PreenchePrevidenciaMS(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, int SEMESTRE)
{
    const QString colunasDCL[] = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                                  QStringLiteral("QUADR3")};
    // Paired by position with colunasDCL, so both arrays must keep the same order.
    const QString colunasPrev[] = {QStringLiteral("EXERC_ANT"), QStringLiteral("QUAD1"), QStringLiteral("QUAD2"),
                                   QStringLiteral("QUAD3")};
    for (const auto &[ordem, linhama] : PrevidenciaPorOrdem) {
        // A row absent from the main table is skipped, not added.
        if (!cdsDCL.Locate(QStringLiteral("ORDEM"), ordem)) continue;
        const bool achou = CdsPrevTemp.Locate(QStringLiteral("LINHAMA"), linhama);
        cdsDCL.Edit();
        // With SEMESTRE 1, k takes 0 and 1: EXER_ANT and QUADR1 are written, QUADR2 and QUADR3
        // keep their values.
        for (int k = 0; k <= SEMESTRE && k < 4; ++k)
            cdsDCL.FieldByName(colunasDCL[k]).SetAsCurrency(achou ? CdsPrevTemp.FieldByName(colunasPrev[k]).AsCurrency()
                                                                  : Currency());
        cdsDCL.Post();
    }
}

void ArquivosAnx02::GravaMS(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, int SEMESTRE)
{
    PreenchePrevidenciaMS(cdsDCL, CdsPrevTemp, SEMESTRE);
    grava(CdsPrevTemp, PrevidenciaMS);
    grava(cdsDCL, MainMS);
}

void ArquivosAnx02::GravaSigap(ClientDataSet &cdsDCL, ClientDataSet &CdsPrevTemp, ClientDataSet &cdsParDCL)
{
    grava(cdsDCL, MainSigap);
    grava(CdsPrevTemp, PrevidenciaSigap);
    grava(cdsParDCL, LimitesSigap);
}

}  // namespace q582
