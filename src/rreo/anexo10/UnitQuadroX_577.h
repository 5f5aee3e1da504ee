#pragma once
// Annex X of the budget execution summary: revenue and expense with the maintenance and
// development of education (MDE), FUNDEB and the 25 % and 60 % minimums. `Anexo10` is
// the annex's print run on the annex window frame: the computation CalculoAnexo10, the
// report, the data files in the year's data folder ("ANX10_577.XML" the annex rows,
// "ANX10_MDE.XML" the minimums, in a SIGAP run "ANX10_RREO_SIGAP.XML"), the empty MA
// staging file "Q392AX10MA.XML" and the sheet "Anexo X - MDE - Municípios" filled from
// the rows, the publication text file "AN10-560.TXT" and the flag FazAnexoX.
// `TFQuadroX_577` is its dialog ("Anexo X", form name "FQuadroX_577").
//
// "ANX10_577.XML" is deleted when the window is created, so that another annex or an
// export never reads a bimester's rows that this run did not compute.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "rreo/anexo10/RelatorioAnexo10.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

class QCheckBox;

namespace q582 {

class Anexo10 : public ProtocoloAnexo {
public:
    explicit Anexo10(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    // The run's bimester ("01".."06") and unit ("1", "1000"), as the rows carry them.
    QString BIM_RR;
    QString UNID_RR;

    ClientDataSet cdsREC_DESP{QStringLiteral("cdsREC_DESP")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsREC_DESP};
    RelatorioAnexo10 relatorio{ppDBPipeline1};

    // The options of the last run.
    const OpcoesAnexo10 &opcoes() const { return m_opcoes; }

    // The sheet cells of the annex rows by LINHAMA.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    // The commitment switch and the expense titles from PARAMORC.EMPENHADOSPR.
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void ArquivosSigap(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    // The minimums file from the annex rows just saved; a failure shows the stores'
    // warning and ends the run silently.
    void MDE_XML();
    QString caminhoDados(const char *arquivo) const;

    ProgressoNulo m_semProgresso;
    OpcoesAnexo10 m_opcoes;
};

class TFQuadroX_577 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFQuadroX_577(Tdm &dm, QWidget *pai = nullptr);
    ~TFQuadroX_577() override;

    Anexo10 &anexo() { return m_anexo; }

    // "Considerar Contribuição ao FUNDEB no Cálculo do Item 31. (25%)": shown for state MA,
    // unticked; no step of the run reads it.
    QCheckBox *chMA = nullptr;

protected:
    void mostraProprio() override;

private:
    Tdm &m_dm;
    Anexo10 m_anexo;
};

}  // namespace q582
