#pragma once
// RGF annex IV, credit operations, for a quadrimester or semester. `Anexo04RGF` is the
// print run: at show the limits store "LIMITES_Q913.XML" is made when missing;
// "&Imprimir" runs TRGF_ANX4 into `cdsOPC`, splits it into the main table (GRUPO 1) and
// the apuração block `cdsAPURACAO` (GRUPO > 1, a clone), then asks for the period's RCL
// (missing: the shared question, nothing printed, the summary rows untouched) and fills
// the apuração rows (`Limites`); it writes summary rows 8 to 11 (in R$, from the amounts
// in reais, never the printed thousands multiplied back), re-saves
// "RGF_ANX4.XML" with the MS box, the SIGAP store in a SIGAP run, previews, saves
// "STN_RGF_ANX04_" + p + "QUAD.PDF" / "SEM.PDF" (portal "RGF_ANX4"), the sheet "Anexo IV -
// Op de Crédito" (state MA) and "AN04-559.TXT". `TFGF_Anx04` is its dialog ("FGF_Anx04").
//
// The limits typed in the store's OPE rows are percentages of the RCL, as the panel asks:
// the limit row's amount := value × RCL ÷ 100 and its share := value.

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/PainelLimitesSenado.h"
#include "rgf/ProtocoloRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo04/RelatorioAnexo4RGF.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "shell/JanelaAnexo.h"

#include <optional>
#include <vector>

namespace q582 {

class Anexo04RGF : public ProtocoloRGF {
public:
    explicit Anexo04RGF(Tdm &dm);

    ClientDataSet cdsOPC{QStringLiteral("cdsOPC")};            // the builder's lines; GRUPO 1 shown
    ClientDataSet cdsAPURACAO{QStringLiteral("cdsAPURACAO")};  // its clone; GRUPO > 1
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsOPC};
    report::ClientDataSetPipeline ppDBApuracao{QStringLiteral("ppDBApuracao"), cdsAPURACAO};
    RelatorioAnexo4RGF relatorio{ppDBPipeline1, ppDBApuracao};
    PainelLimitesSenado limitesSenado{TabelaLimites::AnexoIV()};  // "Parâmetros"

    void FormShow() override;
    // The limits panel's columns follow the period kind.
    void OPClick(int indice) override;

    // The apuração rows from the RCL row (GRUPO 2, in the run's unit) and the typed limits
    // (percentages; nullopt: the store lacks the row, whose limit stays 0): GRUPO 4 :=
    // line I's ACUMULADO and its share, 5 := the general limit, 7 := the
    // revenue-anticipation limit, 8 := GRUPO 4. GRUPO 6, the revenue-anticipation
    // operations, keeps the builder's amounts.
    static void Limites(ClientDataSet &cdsOPC, ClientDataSet &cdsAPURACAO, std::optional<double> limiteGeral,
                        std::optional<double> limiteAntecipacao);

    // Annex VII's rows from a completed run, in R$ with their shares of the RCL, whatever
    // the unit printed: 8 line I's ACUMULADO, 9 the revenue-anticipation operations
    // (GRUPO 6), both from the builder's amounts in reais `emReais`; 10 the general limit
    // (GRUPO 5), 11 the revenue-anticipation limit (GRUPO 7), each the percentage its row
    // holds of `rclEmReais`.
    static std::vector<LinhaResumo> LinhasResumo(ClientDataSet &cdsOPC, const TRGF_ANX4::EmReais &emReais,
                                                 Currency rclEmReais);

    // The last run's amounts in reais and its RCL in reais (what LinhasResumo takes).
    const TRGF_ANX4::EmReais &emReais() const { return m_emReais; }
    Currency rclEmReais() const { return m_rclEmReais; }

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
    void ArquivoDadosMS(const PeriodoAnexo &periodo) override;

private:
    TRGF_ANX4::EmReais m_emReais;  // the last run's amounts in reais
    Currency m_rclEmReais;         // and its RCL
};

class TFGF_Anx04 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFGF_Anx04(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx04() override;

    Anexo04RGF &anexo() { return m_anexo; }
    QuadroLimitesSenado *Panel4 = nullptr;  // the Senate limits, shown by "Parâmetros"

private:
    Anexo04RGF m_anexo;
};

}  // namespace q582
