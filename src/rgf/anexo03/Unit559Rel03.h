#pragma once
// RGF annex III, guarantees and counter-guarantees, for a quadrimester or semester.
// `Anexo03RGF` is the print run: at show the limits store "LIMITES_Q516.XML" is made when
// missing and the annex table "ANX03_Q516.XML" recreated with zero amounts; "&Imprimir"
// asks for the period's RCL first (missing: the shared question, and nothing is written),
// then fills the guarantee lines from the ledger (an error is shown and the run stops),
// the RCL line 8 and the Senate limit line 10, and the totals; it saves the copy for the
// state MS export ("Q516AX03AMA.XML"), writes summary rows 6 and 7 (computed in R$, never
// the printed thousands multiplied back) and the annex
// table, then previews, saves "STN_RGF_ANX03_" + p + "QUAD.PDF" / "SEM.PDF" (portal
// "RGF_ANX3"), the sheet "Anexo III - Garantias" (state MA) and "AN03-559.TXT".
// `TFGF_Anx03` is its dialog (form name "FGF_Anx03").

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/LimitesSenado.h"
#include "rgf/PainelLimitesSenado.h"
#include "rgf/ProtocoloRGF.h"
#include "rgf/anexo03/RelatorioAnexo3RGF.h"
#include "shell/JanelaAnexo.h"

namespace q582 {

class Anexo03RGF : public ProtocoloRGF {
public:
    explicit Anexo03RGF(Tdm &dm);

    ClientDataSet cdsDGC{QStringLiteral("cdsDGC")};  // the annex lines, tied to ANX03_Q516.XML
    PainelLimitesSenado limitesSenado{TabelaLimites::AnexoIII()};  // "Parâmetros"
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsDGC};
    RelatorioAnexo3RGF relatorio{ppDBPipeline1};

    // The limits store, and the annex table afresh (line 13 in a SIGAP run or state PR).
    void FormShow() override;

    // The sheet cells: B/E/H of each line's LINHAMA from EXER_ANT, QUADR1, QUADR2.
    QList<CelulaPlanilha> CelulasPlanilha() override;

    static QString ArquivoTabela();

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    // "PERIODO: JANEIRO A AGOSTO/2026".
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    QString ReferenciaPiaui() const override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    QString uf();

    // The summary rows' figures in reais, whatever unit is printed: the total guarantees
    // (line 7) and the Senate limit (line 10).
    std::array<Currency, 4> m_garantiasEmReais{};
    ColunasRGF m_limiteEmReais;
};

class TFGF_Anx03 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFGF_Anx03(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx03() override;

    Anexo03RGF &anexo() { return m_anexo; }
    QuadroLimitesSenado *Panel4 = nullptr;  // the Senate limits, shown by "Parâmetros"

private:
    Anexo03RGF m_anexo;
};

}  // namespace q582
