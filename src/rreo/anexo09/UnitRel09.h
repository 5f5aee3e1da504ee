#pragma once
// Annex IX of the budget execution summary: unpaid commitments by power and organ.
// `Anexo09` is the annex's print run on the annex window frame; `TForm09` its dialog
// ("Anexo IX", form name "Form09").
//
// The run first refuses, with its "Operação Cancelada!" warnings, while carried-over
// commitments lack their power and organ or their modality, or hold a unit of no
// registered power and organ (RestosPoderOrgao::Recusa); nothing is computed or written
// then. Otherwise RestosPoderOrgao computes the rows from
// 31 December of the previous year to the bimester's end and writes "RREO_ANX09_462.XML",
// "STN462ANX09.XML" (and in a SIGAP run "ANX9_RREO_SIGAP.XML"); the report previews,
// then the PDF "STN_RREO_ANX09" + bimester + ".PDF" (portal "RREO_ANX9"), the cells of the
// state MA sheet "Anexo IX - RP", "AN09-560.TXT" and the MS flag FazAnexoIX.
//
// "Restos" opens the classification upkeep window ("frmrestosManu") to mend what the
// refusal names; the next run reads the database again.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo09/RelatorioAnexo9.h"
#include "rreo/anexo09/RestosPoderOrgao.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

class QPushButton;

namespace q582 {

class Anexo09 : public ProtocoloAnexo {
public:
    explicit Anexo09(Tdm &dm);

    Progresso *progresso = &m_semProgresso;

    ClientDataSet CdsTemp{QStringLiteral("CdsTemp")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), CdsTemp};
    RelatorioAnexo9 relatorio{ppDBPipeline1};

    // The period of the last run.
    const PeriodoAnexo09 &periodo09() const { return m_periodo; }

    // The previous year in C15, G15, H15, the fixed zeros, then the rows with a LINHAMA.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    // From 31 December of the previous year to the bimester's last day.
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    // The refusal check, before anything else: a warning and the run ends silently.
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    ProgressoNulo m_semProgresso;
    PeriodoAnexo09 m_periodo;
};

class TForm09 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm09(Tdm &dm, QWidget *pai = nullptr);
    ~TForm09() override;

    QPushButton *BitBtn1 = nullptr;  // "Restos"

    Anexo09 &anexo() { return m_anexo; }

    // The run, with "&Imprimir", "Restos" and "Fechar" disabled while it lasts.
    void BtnImprimirClick();
    // Opens the classification upkeep window modally, this window its owner.
    void BitBtn1Click();

private:
    Anexo09 m_anexo;
};

}  // namespace q582
