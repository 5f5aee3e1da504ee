#pragma once
// Annex II of the budget execution summary: the expenditure by function and
// subfunction. `Anexo02` is the annex's print run on the shared protocol (the builder
// TRREO_ANX2_DESPESA, which leaves the annex data file, the report, the state MA
// workbook cells of sheet "Anexo II - Função", the publication text file
// "AN02-560.TXT", the export flag FazAnexoII); `TForm02` is its dialog ("Anexo II").
//
// The data file it leaves in the year's data folder, read by the audit-court exports:
//   RREO_ANX2_DESPESA.XML  GRUPO ORDEM LINHAMA FUNCAO NFUNCAO CODIGO NOME DOT_INICIAL
//                          CRED_ADD DOT_ATUAL DEMP_PER DEMP_ACUM DEMP_PERC DEMP_TPERC
//                          DLIQ_PER DLIQ_ACUM DLIQ_PERC DLIQ_TPERC SALDO SALDOEMP
//                          RP_NAO_PROCESSADO
// amounts in the run's unit, rounded to cents.
//
// The publication text file holds one record per subfunction row: "Des" for the
// expenditure other than intra-budget, "Dio" for the intra-budget one, each coded by the
// function (2 digits) and the subfunction (3 digits); function and total rows are never
// records (they would count their subfunctions twice).

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo02/RelatorioAnexo2.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

class Anexo02 : public ProtocoloAnexo {
public:
    explicit Anexo02(Tdm &dm);

    Progresso *progressoDES = &m_semProgresso;

    ClientDataSet cdsRREO_ANX2_DES{QStringLiteral("cdsRREO_ANX2_DES")};
    report::ClientDataSetPipeline ppDBPipDES{QStringLiteral("ppDBPipDES"), cdsRREO_ANX2_DES};
    RelatorioAnexo2 relatorio{ppDBPipDES};

    // The builder's options of the last run.
    const ParametrosConstrutor &parametros() const { return m_parametros; }

    // Sheet rows B..J of the rows that have one. The functions without a sheet row are
    // kept for the message that follows the workbook's cells.
    QList<CelulaPlanilha> CelulasPlanilha() override;
    // "Solicite ao Suporte a Inclusão da Linha:" and the functions without a sheet row.
    void PlanilhaGravada() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    // Without the period words.
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override { return PrefixoPeriodoBimestre(periodo); }
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;

private:
    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_parametros;
    QStringList m_semLinha;  // "FUNCAO - NOME" of the functions without a sheet row
};

class TForm02 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm02(Tdm &dm, QWidget *pai = nullptr);
    ~TForm02() override;

    Anexo02 &anexo() { return m_anexo; }

private:
    Anexo02 m_anexo;
};

}  // namespace q582
