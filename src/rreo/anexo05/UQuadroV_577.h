#pragma once
// Annex V of the budget execution summary: the revenues and expenses of the own pension
// regime (RPPS). `Anexo05` is the annex's print run on the annex window frame;
// `TFQuadroV_577` its dialog ("Anexo V", form name "FQuadroV_577").
//
// The run: the previous exercise's database is used for the last-year column when the
// suite has one and "QORA" + (QORA.INI [QORA] ano - 1) + ".FDB" is reachable; the
// computation (CalculoAnexo5) deletes and rewrites the annex data file
// "RREO_ANX05_577.XML", which the seven report views then read back, each filtered on
// its tables. After the preview: the PDF "STN_RREO_ANX05" + bimester + ".PDF" (portal
// "RREO_ANX5"), the empty MA staging file "Q780AX05MA.XML", the sheet "Anexo V - RPPS"
// (from the data file and the report's period captions), "AN05-560.TXT" and the MS flag
// FazAnexoV. A run that fails leaves FazAnexoV False, and no data file.

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rreo/anexo05/CalculoAnexo5.h"
#include "rreo/anexo05/RelatorioAnexo5.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

#include <array>
#include <memory>

namespace q582 {

class Anexo05 : public ProtocoloAnexo {
public:
    explicit Anexo05(Tdm &dm);
    ~Anexo05() override;

    Progresso *progresso = &m_semProgresso;

    // The annex data file as the run left it, in SEQ order.
    ClientDataSet cdsREC_DESP{QStringLiteral("cdsREC_DESP")};
    // The report's views of it: tables 1, 2-3, 4, 5, 6, 7, 8.
    std::array<ClientDataSet, 7> cdsDADOS;
    static const std::array<const char *, 7> FiltrosDados;

    RelatorioAnexo5 &relatorio() { return *m_relatorio; }

    // The previous exercise's database was used for the last-year column.
    bool BASE_ANTERIOR_ANX5 = false;

    // The data file's rows by LINHAMA, then the period captions' cells.
    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return m_relatorio->Relatorio; }
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;

private:
    ProgressoNulo m_semProgresso;
    std::vector<std::unique_ptr<report::ClientDataSetPipeline>> m_pipelines;
    std::unique_ptr<RelatorioAnexo5> m_relatorio;
};

class TFQuadroV_577 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFQuadroV_577(Tdm &dm, QWidget *pai = nullptr);
    ~TFQuadroV_577() override;

    Anexo05 &anexo() { return m_anexo; }

private:
    Anexo05 m_anexo;
};

}  // namespace q582
