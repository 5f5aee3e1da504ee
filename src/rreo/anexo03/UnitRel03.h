#pragma once
// Annex III of the budget execution summary: the net current revenue of the twelve
// months that end with the chosen bimester. `Anexo03` is the annex's print run on the
// shared protocol: the builder on the previous exercise's database and on the current
// one (always in reais), the print file (ImpressaoRCL) with the typed-in previous-year
// figures, the report, the PDF "STN_RREO_ANX03" + bimester + ".PDF" offered to the
// portal as "RREO_ANX4", the state MA sheet "Anexo III - RCL", "AN03-560.TXT", the
// export flag FazAnexoIII and, when the preview closes, the period's net current revenue
// in the totals store "ANX3_RCL_TOT.XML" that the RGF annexes read. `TForm03` is its
// dialog ("Anexo III").
//
// Entities of state SP choose how the FUNDEB deduction is measured (`chFundeb`): by
// the lesser of the FUNDEB receipts and the deductions booked for it over the window.
// The choice lives in CADCLI.RREO_RCL_FUNDEB of the current exercise's database.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo03/RelatorioAnexo3.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

class Anexo03 : public ProtocoloAnexo {
public:
    explicit Anexo03(Tdm &dm);

    // ---- The window's own state ---------------------------------------------------------
    bool chFundebVisivel = false;  // "Dedução do FUNDEB" / "Conforme Layout AUDESP" (state SP)
    bool chFundebMarcado = false;
    Progresso *progressoREC = &m_semProgresso;

    // Rebuilds the line configuration, creates the typed-in store when missing, and
    // reads the FUNDEB choice (an empty one becomes "S"); CADCLI.RREO_RCL_FUNDEB is then
    // "N" until the next print.
    void FormShow() override;

    // ---- Datasets ---------------------------------------------------------------------------
    ClientDataSet cdsRCLant{QStringLiteral("cdsRCLant")};
    ClientDataSet cdsRCL{QStringLiteral("cdsRCL")};
    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};
    report::ClientDataSetPipeline ppDBPipeline{QStringLiteral("ppDBPipeline"), cdsPrint};
    RelatorioAnexo3 relatorio{ppDBPipeline};

    // ---- Results of the last run ------------------------------------------------------------
    int COLUNA_FINAL = 0;
    Currency TOTAL_RCL;           // net current revenue of the window, in reais
    Currency SALDO_RCL_ANTERIOR;  // of the whole previous exercise, in reais
    const ParametrosConstrutor &parametros() const { return m_parametros; }

    // "9795" or "1724": which revenues measure the FUNDEB deduction over the twelve
    // months that end with `bimestre` (the FUNDEB receipts when they are the lesser).
    QString CodigoDeducaoFundeb(int bimestre);

    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void AoFecharVisualizacao(const PeriodoAnexo &periodo) override;

private:
    // CADCLI.RREO_RCL_FUNDEB of the current exercise's database := `valor`.
    void gravaFundeb(const QString &valor);

    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_parametros;
    int m_bimestre = 0;
};

class TForm03 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm03(Tdm &dm, QWidget *pai = nullptr);
    ~TForm03() override;

    Anexo03 &anexo() { return m_anexo; }

    QCheckBox *chFundeb = nullptr;

protected:
    void mostraProprio() override;
    void leProprio() override;

private:
    Anexo03 m_anexo;
};

}  // namespace q582
