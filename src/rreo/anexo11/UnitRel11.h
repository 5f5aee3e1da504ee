#pragma once
// Annex XI of the budget execution summary: credit-operation revenue against capital
// expenditure for a bimester. `Anexo11` is the print run on the annex window frame (the
// six lines of QuadroAnexo11, the report, the sheet "Anexo XI - Op Crédito", the
// publication text file "AN11-560.TXT", the SIGAP copies and the flag FazAnexoXI);
// `TForm11` is its dialog ("Anexo XI", form name "Form11").
//
// Annex data files (data folder, every run; read by the simplified summary and the state
// MS export), XML data packets with the fields NATUR GRUPO ORDEM CODIGO NOME EXPORTAR
// PREV_INICIAL PREV_ATUAL PERIODO ACUMULADA SALDO LINHAMA, amounts in the run's unit:
//   "QUADROXI633R.XML" the revenue line (ORDEM 1), "QUADROXI633D.XML" the four
//   expenditure lines (ORDEM 2 to 5), "QUADROXI633A.XML" the result (ORDEM 6);
// in a SIGAP run also "ANX11R_RREO_SIGAP.XML", "ANX11D_RREO_SIGAP.XML",
// "ANX11A_RREO_SIGAP.XML" with the same contents.
//
// "Exportar arquivo LRF MS" is offered only to entities of state MS (checked); the flag
// follows the box as the user can see it, so elsewhere it is always False.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo11/RelatorioAnexo11.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

class Anexo11 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoReceitas = "QUADROXI633R.XML";
    static constexpr const char *ArquivoDespesas = "QUADROXI633D.XML";
    static constexpr const char *ArquivoApuracao = "QUADROXI633A.XML";

    explicit Anexo11(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsReceitas{QStringLiteral("cdsReceitas")};
    ClientDataSet cdsDespesas{QStringLiteral("cdsDespesas")};
    ClientDataSet cdsApuracao{QStringLiteral("cdsApuracao")};
    report::ClientDataSetPipeline ppReceitas{QStringLiteral("ppReceitas"), cdsReceitas};
    report::ClientDataSetPipeline ppDespesas{QStringLiteral("ppDespesas"), cdsDespesas};
    report::ClientDataSetPipeline ppApuracao{QStringLiteral("ppApuracao"), cdsApuracao};
    RelatorioAnexo11 relatorio{ppReceitas, ppDespesas, ppApuracao};

    // The builder's options of the last run.
    const ParametrosConstrutor &parametros() const { return m_parametros; }

    // The frame's modes, then `ckms` unchecked wherever it stays hidden.
    void FormShow() override;

    // The rows of the three datasets with a LINHAMA, in row LINHAMA.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void ArquivosSigap(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;
    // The gauge back to 0 once the preview has closed.
    void AoFecharVisualizacao(const PeriodoAnexo &periodo) override;

private:
    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_parametros;
};

class TForm11 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm11(Tdm &dm, QWidget *pai = nullptr);
    ~TForm11() override;

    Anexo11 &anexo() { return m_anexo; }

private:
    Anexo11 m_anexo;
};

}  // namespace q582
