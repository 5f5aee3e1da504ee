#pragma once
// Annex XVIII of the budget execution summary, the simplified summary. `Anexo18` is its
// print run on the annex window frame: the checks that the other annexes left their
// files, a warning for files of another period or unit, the summary "ANX17_RESUMO.XML"
// (ResumoAnexo18), the report with its seven sub-reports, the PDF "STN_RREO_ANX17" + b
// (portal "RREO_ANX17"), for entities of state MS the annex XI part
// "ANX11_RESUMOMS.XML", the state MA sheet "Anexo XVIII - Simplificado" and the flag
// FazAnexoXVIII. `TForm18` is its dialog ("Form18").
//
// ANX11_RESUMOMS.XML (data folder, state MS only, whatever "Exportar arquivo LRF MS"
// says): SEQ (1 revenue, 5 expenditure) NOME ACUMULADA SALDO.

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo18/RelatorioAnexo18.h"
#include "rreo/anexo18/ResumoAnexo18.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

class Anexo18 : public ProtocoloAnexo {
public:
    explicit Anexo18(Tdm &dm);

    ResumoAnexo18 resumo;

    // The report's data, each on the new summary file (index GRUPO;ORDEM) with its filter.
    ClientDataSet cdsAnx17{QStringLiteral("cdsAnx17")};        // sections A, B, C, R, P
    ClientDataSet cdsAnx17_NP{QStringLiteral("cdsAnx17_NP")};  // N
    ClientDataSet cdsAnx13{QStringLiteral("cdsAnx13")};        // G
    ClientDataSet cdsAtivos{QStringLiteral("cdsAtivos")};      // H
    ClientDataSet cdsSaude{QStringLiteral("cdsSaude")};        // S
    ClientDataSet cdsPagar{QStringLiteral("cdsPagar")};        // U
    ClientDataSet cdsMDE{QStringLiteral("cdsMDE")};            // annex X's minimums, by SEQ
    ClientDataSet cdsXMLPLA{QStringLiteral("cdsXMLPLA")};      // the whole summary by LINHAMA

    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsAnx17};
    report::ClientDataSetPipeline ppDBNominal{QStringLiteral("ppDBNominal"), cdsAnx17_NP};
    report::ClientDataSetPipeline ppDBPagar{QStringLiteral("ppDBPagar"), cdsPagar};
    report::ClientDataSetPipeline ppDBMDE{QStringLiteral("ppDBMDE"), cdsMDE};
    report::ClientDataSetPipeline ppDBAnx11{QStringLiteral("ppDBAnx11"), resumo.cdsAnx11};
    report::ClientDataSetPipeline ppDBAnx13{QStringLiteral("ppDBAnx13"), cdsAnx13};
    report::ClientDataSetPipeline ppDBAtivos{QStringLiteral("ppDBAtivos"), cdsAtivos};
    report::ClientDataSetPipeline ppDBSaude{QStringLiteral("ppDBSaude"), cdsSaude};
    RelatorioAnexo18 relatorio{{ppDBPipeline1, ppDBNominal, ppDBPagar, ppDBMDE, ppDBAnx11, ppDBAnx13, ppDBAtivos, ppDBSaude}};

    // The summary has no year-end option of its own: it copies the annexes that have one.
    void combomesChange(int indice) override;

    // The summary lines by LINHAMA, the minimums of education and the annex XI lines.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    QString NomeArquivoPdf(const PeriodoAnexo &periodo) const override;
    // The input checks and the warning, then the summary.
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    // The report's datasets on the new summary; without annex X's minimums the run ends
    // here (the summary stays written).
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    // After the preview: the annex XI part for the state MS export.
    void Visualiza(report::Report &relatorio) override;
};

class TForm18 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm18(Tdm &dm, QWidget *pai = nullptr);
    ~TForm18() override;

    Anexo18 &anexo() { return m_anexo; }

private:
    Anexo18 m_anexo;
};

}  // namespace q582
