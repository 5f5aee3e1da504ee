#pragma once
// RGF annex VI, "DEMONSTRATIVO DOS RESTOS A PAGAR": per destination of resources the
// unpaid commitments at the end of the year (liquidated and unpaid, committed and not
// liquidated; from earlier years and from the year) beside the net cash before the
// year's unliquidated commitments are inscribed. `Anexo06RGF` is the print run (the
// builder TRGF462RestosPagar over the cash table, the report with its fixed cancelled-
// commitments column, "STN_RGF_ANX06.PDF", the file the audit-court exports read, row 12
// of the RGF summary, FazAnexoVI); `TFGF_Anx06` its dialog ("Anexo VI", form name
// "FGF_Anx06").
//
// A run decides first whether the module reports a chamber: a chamber chosen in the main
// window, or the module's own entity of type 2 (or, without a type, named "C..."), makes
// the run legislative (ENTIDADE_LEGISLATIVA, and EMPRESA_CAMARA := that entity); both
// run-wide values keep what the run wrote, so the windows opened later report the chamber.
//
// ANX6_RGF_SIGAP.XML (data folder, written in a SIGAP run or with "Exportar arquivo LRF
// MS"): every row of the annex table, all fields in order (PAGO_ANT_PR, PAGO_ANT_NP and
// ANULADO empty); APAGAR, PROCESSADO, NPROCESSADO in reais, the others in the unit.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/JanelaRGFAnual.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "rgf/RelatorioDestinacaoRGF.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

#include <vector>

namespace q582 {

class Anexo06RGF : public ProtocoloRGFAnual {
public:
    static constexpr const char *ArquivoSigap = "ANX6_RGF_SIGAP.XML";

    explicit Anexo06RGF(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsAnexoVI{QStringLiteral("cdsAnexoVI")};
    ClientDataSet cdsAnexoVIPR{QStringLiteral("cdsAnexoVIPR")};  // the pension block (a clone)
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsAnexoVI};
    report::ClientDataSetPipeline ppDBPipeline2{QStringLiteral("ppDBPipeline2"), cdsAnexoVIPR};
    RelatorioDestinacaoRGF relatorio;

    // The entity the last run left out (the chamber of an executive run "Entidade").
    const QString &empresaExcluida() const { return m_excluida; }

    static QString Titulo(bool consolidado);
    static ModeloDestinacao Modelo();
    // The printed rows: earmarked and non-earmarked (pension rows: `previdencia`) with an
    // amount in a printed column.
    static QString FiltroImpressao(bool previdencia);

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    // The data file, row 12 of the summary, the state MA notice.
    void AoFecharVisualizacao(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    // ENTIDADE_LEGISLATIVA (and EMPRESA_CAMARA for a chamber's own module).
    void EntidadeLegislativa();
    void Resumo_Limite(const PeriodoAnexo &periodo);

    ProgressoNulo m_semProgresso;
    QString m_excluida;
    std::vector<LinhaRestosRGF> m_linhas;  // the last run's builder lines (their amounts in reais)
};

class TFGF_Anx06 : public JanelaRGFAnual {
    Q_OBJECT
public:
    explicit TFGF_Anx06(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx06() override;

    Anexo06RGF &anexo() { return m_anexo; }

private:
    Anexo06RGF m_anexo;
};

}  // namespace q582
