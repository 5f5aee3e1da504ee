#pragma once
// Annex I of the budget execution summary: the budget balance. `Anexo01` is the annex's
// print run on the shared protocol (revenue builder, then expenditure builder, the two
// annex data files, the two-part report, the state MA staging rows and workbook cells,
// the publication text file "AN01-560.TXT", the export flag FazAnexoI); `TForm01` is its
// dialog ("Anexo I").
//
// Entities of state MS choose, in an interactive run, between a month ("Mensal") and a
// bimester ("Bimestral"); everyone else, and every batch run, reports a bimester.
//
// The data files it leaves in the year's data folder, read by the simplified summary
// and the audit-court exports:
//   RREO_ANX01_REC_462.XML  PAGINA ORDEM GRUPO LINHAMS LINHAMA CODIGO NOME PREV_INICIAL
//                           PREV_ATUAL PERIODO ACUMULADA PERC1 PERC2 AREALIZAR FILTRO
//   RREO_ANX01_DES_462.XML  ORDEM GRUPO LINHAMA CODIGO NOME DOT_INICIAL CRED_ADD DOT_ATUAL
//                           DEMP_PER DEMP_ACUM DEMP_PERC DLIQ_PER DLIQ_ACUM DLIQ_PERC SALDO
//                           SALDOEMP RP_NAO_PROCESSADO FILTRO
// amounts in the run's unit, rounded to cents.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo01/RelatorioAnexo1.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

namespace q582 {

// The twelve months of the monthly mode ("01 - Janeiro" ... "12 - Dezembro").
QStringList MesesRREO();

class Anexo01 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoReceita = "RREO_ANX01_REC_462.XML";
    static constexpr const char *ArquivoDespesa = "RREO_ANX01_DES_462.XML";

    explicit Anexo01(Tdm &dm);

    // ---- The window's own state ---------------------------------------------------------
    bool pnlTipoVisivel = false;  // "Tipo": "Mensal" / "Bimestral" (state MS, interactive)
    bool GroupTipoHabilitado = true;
    bool OptMesMarcado = false;
    QString Panel1 = QStringLiteral("Bimestre de Referência");
    bool chRecIntra = false;   // "Detalhar Receita Intra-Orçamentárias"
    bool chDespIntra = false;  // "Detalhar Despesa Intra-Orçamentárias"
    Progresso *progressoREC = &m_semProgresso;
    Progresso *progressoDES = &m_semProgresso;

    // The period is one month: "Mensal" chosen by an entity of state MS.
    bool Mensal() const;
    const QString &estado() const { return m_estado; }

    // ---- Handlers -------------------------------------------------------------------------
    void FormShow() override;
    void OptMesClick();
    void OptBimClick();
    // The sixth-bimester option, for entities outside state MS only.
    void combomesChange(int indice) override;

    // ---- Datasets ---------------------------------------------------------------------------
    ClientDataSet cdsRREO_ANX1_REC{QStringLiteral("cdsRREO_ANX1_REC")};
    ClientDataSet cdsRREO_ANX1_DES{QStringLiteral("cdsRREO_ANX1_DES")};
    // The revenue lines as the report prints them: in the line table's order. In the
    // detailed form the builder's index follows the state MS template, where the lines
    // that template lacks (LINHAMS 0) would come first in their group, far from their
    // block; the data file and its readers keep that index.
    ClientDataSet cdsRelatorioRec{QStringLiteral("cdsRelatorioRec")};
    report::ClientDataSetPipeline ppDBPipRec{QStringLiteral("ppDBPipRec"), cdsRelatorioRec};
    report::ClientDataSetPipeline ppDBPipDes{QStringLiteral("ppDBPipDes"), cdsRREO_ANX1_DES};
    RelatorioAnexo1 relatorio{ppDBPipRec, ppDBPipDes};

    // The builders' options of the last run.
    const ParametrosConstrutor &parametrosReceita() const { return m_receita; }
    const ParametrosConstrutor &parametrosDespesa() const { return m_despesa; }

    // The state MA workbook cells of the annex rows. Rows that share a sheet row are not
    // written over one another: the detailed taxes and the detailed intra-budget block
    // leave the row to the line that totals them, and two lines of one sheet row (the
    // economic contributions) are added up, their percentages taken from the sums.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio1; }
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void PreencheEstagio(ClientDataSet &cdsXML) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QString NomeArquivoPdf(const PeriodoAnexo &periodo) const override;

private:
    int mesFinal(const PeriodoAnexo &periodo) const { return periodo.fim.month(); }

    ProgressoNulo m_semProgresso;
    QString m_estado;  // EST of the report header, upper case
    ParametrosConstrutor m_receita;
    ParametrosConstrutor m_despesa;
};

class TForm01 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm01(Tdm &dm, QWidget *pai = nullptr);
    ~TForm01() override;

    Anexo01 &anexo() { return m_anexo; }

    QWidget *pnlTipo = nullptr;
    QGroupBox *GroupTipo = nullptr;
    QRadioButton *OptMes = nullptr;
    QRadioButton *OptBim = nullptr;
    QCheckBox *chRecIntra = nullptr;
    QCheckBox *chDespIntra = nullptr;

protected:
    void mostraProprio() override;
    void leProprio() override;

private:
    Anexo01 m_anexo;
};

}  // namespace q582
