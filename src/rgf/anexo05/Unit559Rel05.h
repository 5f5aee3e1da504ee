#pragma once
// RGF annex V, "DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA": per destination of resources
// the year's gross cash, financial obligations and net cash, in three blocks (earmarked,
// not earmarked, own pension scheme). `Anexo05RGF` is the print run (the cash builder
// TRGF462DispCaixa, the report, "STN_RGF_ANX05.PDF", the file the audit-court exports
// read, the publication text file "AN05-559.TXT", FazAnexoV); `TFGF_Anx05` its dialog
// ("Anexo V", form name "FGF_Anx05"), whose "Parâmetros (Obrigações Financeiras)" opens
// the obligations editor.
//
// In a thousands run the report prints the amounts divided by 1000; the data file and
// the text file keep reais, as their readers expect.
//
// ANX5_RGF_Q248_DispCaixaSIGAP.XML (data folder, written in a SIGAP run or with
// "Exportar arquivo LRF MS"): every row of the table, the all-zero ones too: VINGRUPO
// VINCODIGO VINCODIGONOME VINCULADO CAIXA OBRIGACOES LIQUIDO PODER (PODER only with the
// MS box).

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/JanelaRGFAnual.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "rgf/RelatorioDestinacaoRGF.h"

class QPushButton;

namespace q582 {

class Anexo05RGF : public ProtocoloRGFAnual {
public:
    static constexpr const char *ArquivoSigap = "ANX5_RGF_Q248_DispCaixaSIGAP.XML";

    explicit Anexo05RGF(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsAnexoV{QStringLiteral("cdsAnexoV")};        // the builder's table, in reais
    ClientDataSet cdsImpressao{QStringLiteral("cdsImpressao")};  // the same in the report's unit
    ClientDataSet cdsAnexoVPR{QStringLiteral("cdsAnexoVPR")};    // the pension block (a clone)
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsImpressao};
    report::ClientDataSetPipeline ppDBPipeline2{QStringLiteral("ppDBPipeline2"), cdsAnexoVPR};
    RelatorioDestinacaoRGF relatorio;

    // The frame's settings, the obligations file created with the state's defaults when
    // missing, and the consolidation rule.
    void FormShow() override;
    void btnConsolidadoClick() override;
    void btnPoderClick() override;

    // The entity the last run left out (the chamber of an executive run "Entidade").
    const QString &empresaExcluida() const { return m_excluida; }

    static QString Titulo(bool consolidado);
    static ModeloDestinacao Modelo();

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void AoFecharVisualizacao(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    ProgressoNulo m_semProgresso;
    QString m_excluida;
};

class TFGF_Anx05 : public JanelaRGFAnual {
    Q_OBJECT
public:
    explicit TFGF_Anx05(Tdm &dm, QWidget *pai = nullptr);
    ~TFGF_Anx05() override;

    Anexo05RGF &anexo() { return m_anexo; }

    QPushButton *RzBitBtn1 = nullptr;  // "Parâmetros (Obrigações Financeiras)"

    // Opens the obligations editor ("FrmParamObrigacoes") modally; says so when this build
    // has none.
    void RzBitBtn1Click();

    // The openers' hook, registered with the window's factory: the resolution text
    // (TEXTO_RESOLUCAO) into the report label `ppResoPI`, which prints it in the footer.
    static void RecebeResolucao(JanelaRelatorio &janela, const QString &texto);

private:
    Anexo05RGF m_anexo;
};

}  // namespace q582
