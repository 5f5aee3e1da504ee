#pragma once
// RGF annex II, the consolidated and net consolidated debt with the pension regime's
// debt, for a quadrimester or semester. `Anexo02RGF` is the print run on the RGF period
// frame: the main table (TRGF_ANX2) and the pension table of every period of the year
// (TRGF_ANX2_PR::PrevidenciaPorPeriodo) outside the pension link typed in the panel; the
// period's RCL in row 40 with the shares of rows 50 and 60; the Senate limit of the store
// "LIMITES_Q516.XML" in row 70; the state MS files "Q516AX02BMA.XML" / "Q516AX02AMA.XML";
// the summary rows 4 (DCL) and 5 (limit) for annex VII; the SIGAP files in a SIGAP run;
// the report, "STN_RGF_ANX02_" + p + "QUAD.PDF" / "SEM.PDF", "AN02-559.TXT" and the state
// MA sheet "Anexo II - Dívida". `TFGF_Anx02` is its dialog (form name "FGF_Anx02").
//
// Without the period's RCL the user is asked about RREO annex III and the run stops:
// nothing prints, no file is written and the summary rows keep their figures.
//
// Amounts are in the run's unit everywhere but the summary rows, which take the DCL and
// the limit computed in R$ (never the printed thousands multiplied back).

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/LimitesSenado.h"
#include "rgf/PainelLimitesSenado.h"
#include "rgf/ProtocoloRGF.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/anexo02/RelatorioAnexo2RGF.h"
#include "shell/JanelaAnexo.h"

#include <array>

class QLineEdit;

namespace q582 {

class Anexo02RGF : public ProtocoloRGF {
public:
    explicit Anexo02RGF(Tdm &dm);

    // The pension link typed in the panel (three characters each).
    QString VINGRUPO, VINCODIGO;
    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsDCL{QStringLiteral("cdsDCL")};            // the main table
    ClientDataSet CdsPrevTemp{QStringLiteral("CdsPrevTemp")};  // the pension table, every period
    PainelLimitesSenado limitesSenado{TabelaLimites::AnexoII()};  // "Parâmetros"
    ClientDataSet cdsParDCL{QStringLiteral("cdsParDCL")};      // the limits store, all its rows
    std::array<Currency, 4> DEDUCOES_II{};                     // row 20 before clamping
    report::ClientDataSetPipeline ppDCL{QStringLiteral("ppDCL"), cdsDCL};
    report::ClientDataSetPipeline ppPrevidencia{QStringLiteral("ppPrevidencia"), CdsPrevTemp};
    RelatorioAnexo2RGF relatorio{ppDCL, ppPrevidencia};

    // The limits store is prepared (last year's copied, or the default created).
    void FormShow() override;

    // "PERIODO: JANEIRO A AGOSTO/2026".
    static QString TextoPeriodo(const PeriodoRGF &periodo, const QString &ano);

    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    QString ReferenciaPiaui() const override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void ArquivosSigap(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    // Row 40 := the RCL of each column up to the period, rows 50 and 60 the shares of the
    // DC and the DCL, row 70 the limit; the summary rows 4 and 5.
    void PreencheRCLeLimites(const TotaisRCL &rcl, int unidade);

    ProgressoNulo m_semProgresso{6};
    // The summary rows' figures in reais, column by column, whatever unit is printed.
    std::array<Currency, 4> m_dclEmReais{};
    ColunasRGF m_limiteEmReais;
};

class TFGF_Anx02 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFGF_Anx02(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx02() override;

    Anexo02RGF &anexo() { return m_anexo; }

    QLineEdit *VINGRUPO = nullptr;
    QLineEdit *VINCODIGO = nullptr;
    QuadroLimitesSenado *Panel4 = nullptr;  // the Senate limits, shown by "Parâmetros"

protected:
    void mostraProprio() override;
    void leProprio() override;

private:
    Anexo02RGF m_anexo;
};

}  // namespace q582
