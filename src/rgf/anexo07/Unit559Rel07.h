#pragma once
// RGF annex VII, the simplified summary of the fiscal management report, for a
// quadrimester or semester. It computes nothing from the ledger: it reads the summary rows
// "ANX07_Q582.XML" that annexes I to IV and VI leave behind, first setting the Senate
// limits as fixed shares of the period's net current revenue (`CALCULO_LIMITES_RCL`) and
// every row's share of that revenue (`Perc_RCL`). `Anexo07RGF` is the print run (the
// report, "STN_RGF_ANX07_" + p + "QUAD.PDF" / "SEM.PDF", "Q516AX07MA.XML" for the state
// MS export, the state MA sheet "ANEXO VII - Limites", FazAnexoVII); `TFGF_Anx07` its
// dialog (form name "FGF_Anx07").
//
// The unit only changes what prints: in thousands the report (and the workbook, which
// takes the figures as printed) divides the amounts; the summary file and
// "Q516AX07MA.XML" keep reais.
//
// Each summary row says the period and unit its annex computed it for. Before anything is
// written the run names the annexes whose rows are of another period (their amounts would
// be divided by this period's RCL), or were computed in thousands for a report in reais
// (rounded to the thousands), and goes on only when the user confirms; "Não", the answer
// Enter gives, leaves every file as it was.
//
// Q516AX07MA.XML (data folder): the summary rows as they stand after the limits (fields
// of the summary file); with "Exportar arquivo LRF MS" its row 12 is "VALOR TOTAL", the
// unprocessed commitments and the opening cash balances of the entity ("Por Entidade")
// or of all ("Consolidado").

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/ProtocoloRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo07/RelatorioAnexo7RGF.h"
#include "shell/JanelaAnexo.h"

class QRadioButton;

namespace q582 {

class Anexo07RGF : public ProtocoloRGF {
public:
    static constexpr const char *ArquivoMS = "Q516AX07MA.XML";
    // The Senate limits as percentages of the RCL, by summary row.
    static constexpr int Limites[4][2] = {{5, 120}, {7, 22}, {10, 16}, {11, 7}};

    explicit Anexo07RGF(Tdm &dm);

    bool opConsolidado = false;  // "Consolidado"; else "Por Entidade"
    Currency RCL_PERIODO;

    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};          // the summary rows, in reais
    ClientDataSet cdsImpressao{QStringLiteral("cdsImpressao")};  // the same in the report's unit
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsImpressao};
    RelatorioAnexo7RGF relatorio{ppDBPipeline1};

    // Rows 5, 7, 10 and 11 of the summary file in `pastaDados` := their share of `rcl`,
    // recorded as computed for `origem` (created with its twelve zero rows when missing);
    // nothing changes when `rcl` is not above 0.
    static void CALCULO_LIMITES_RCL(const QString &pastaDados, Currency rcl, const OrigemResumo &origem);
    // Every row below 12: VALOR02 := VALOR01 ÷ `rcl` × 100 (when `rcl` is above 0).
    static void Perc_RCL(const QString &pastaDados, Currency rcl);

    static QString Titulo(bool consolidado);

    // The annexes whose printed summary rows (`linhas`, as read from the file) were not
    // computed for `periodo`, or were computed in a unit coarser than `unidade`, one line
    // each in the warning's words ("Anexo II (Dívida Consolidada Líquida): calculado para
    // o 1º quadrimestre de 2026"). The rows this window sets (the Senate limits) are not
    // looked at, nor row 12 unless the period closes the year, nor a row no annex has
    // written (zero, no period).
    static QStringList FontesForaDoPeriodo(const std::vector<LinhaResumoLida> &linhas, const PeriodoRGF &periodo,
                                           int unidade);
    static QString AvisoForaDoPeriodo(const QStringList &fontes, const PeriodoRGF &periodo);

    // The sheet rows: the summary rows as printed (LINHAMA - 1: B VALOR01, C VALOR02).
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    // "PERIODO: ATÉ O 3º QUADRIMESTRE DE 2026".
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    // The state PI header: "Referência: JANEIRO A DEZEMBRO/2026" (January to the period's end).
    QString ReferenciaPiaui() const override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    // Row 12 of "Q516AX07MA.XML" from the database (the MS export's own figures).
    void ArquivoDadosMS(const PeriodoAnexo &periodo) override;
};

class TFGF_Anx07 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFGF_Anx07(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx07() override;

    Anexo07RGF &anexo() { return m_anexo; }

    QRadioButton *opConsolidado = nullptr;
    QRadioButton *opEntidade = nullptr;

protected:
    void mostraProprio() override;
    void leProprio() override;

private:
    Anexo07RGF m_anexo;
};

}  // namespace q582
