#pragma once
// Annex XIV of the budget execution summary: revenue from the sale of assets and the
// application of those resources, for the whole exercise. `Anexo14` is the annex's print
// run on the annex window frame (the builder TRREO_ANX14_REC_DES over 01/01 to 31/12,
// the report, the state MA staging rows "Q780AX14MA.XML" and sheet "Anexo XIV -
// Alienação", the publication text file "AN14-560.TXT", for the state MS export the
// annex data file "ANX14_RREO.XML" and the flag FazAnexoXIV); `TForm14` is its dialog
// ("Anexo XIV", form name "Form14").
//
// ANX14_RREO.XML (data folder, only when "Exportar arquivo LRF MS" is checked): the
// annex dataset whole: GRUPO ORDEM LINHAMA NATU CODIGO NOME EXPORTAR PREV_INICIAL
// ALTERACAO PREV_ATUAL ACUMULADA SALDO, amounts in the run's unit. Revenue lines ("C")
// carry forecast, changes, updated forecast, realised and the rest to realise; application
// lines ("D") appropriation, changes, updated appropriation, applied (paid from the 'AA'
// accounts) and the rest to apply; line 14 ("S") the realised revenue less the application
// in ACUMULADA and SALDO. The report prints PREV_ATUAL, ACUMULADA and SALDO.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "anexos/MapasPlanilha.h"
#include "rreo/anexo14/RelatorioAnexo14.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

class Anexo14 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoMS = "ANX14_RREO.XML";

    explicit Anexo14(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsAnx14{QStringLiteral("cdsAnx14")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsAnx14};
    RelatorioAnexo14 relatorio{ppDBPipeline1};

    // The builder's options of the last run.
    const ParametrosConstrutor &parametros() const { return m_parametros; }

    // Sheet rows of the staging rows with a LINHA (LINHA + 2: B, C, E).
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    // The whole exercise, whatever the period text says.
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    // Every annex line, also those with no sheet row: LINHA = LINHAMA, B = PREV_ATUAL,
    // C = ACUMULADA, E = SALDO.
    void PreencheEstagio(ClientDataSet &cdsXML) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void ArquivoDadosMS(const PeriodoAnexo &periodo) override;

private:
    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_parametros;
};

class TForm14 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm14(Tdm &dm, QWidget *pai = nullptr);
    ~TForm14() override;

    Anexo14 &anexo() { return m_anexo; }

private:
    Anexo14 m_anexo;
};

}  // namespace q582
