#pragma once
// The print run of an RGF window that reports a four-month or six-month period (annexes
// I, II, III, IV and VII): the annex window frame with the period kind `OP` and the
// boxes `comboQ` and `comboS` in place of the bimester box. It checks the period
// (`Datas`), dates the run, names the PDF ("STN_RGF_ANX0n_" + p + "QUAD.PDF" /
// "SEM.PDF") and gives the portal the visible box's text. A window derives from it as
// from ProtocoloAnexo and reads the chosen period with `periodoDaExecucao()`.
//
//   class Anexo02RGF : public ProtocoloRGF {
//       Anexo02RGF(Tdm &dm) : ProtocoloRGF(dm, ConstantesDe(u"TFGF_Anx02")) {}
//       void ExecutaConstrutores(const PeriodoAnexo &) override { ... periodoDaExecucao().campoRCL() ... }
//   };

#include "rgf/PeriodoRGF.h"
#include "anexos/ConstantesJanelas.h"
#include "shell/ProtocoloAnexo.h"

#include <optional>

namespace q582 {

class ProtocoloRGF : public ProtocoloAnexo {
public:
    ProtocoloRGF(Tdm &dm, const ConstantesJanela &constantes);
    ProtocoloRGF(Tdm &dm, const ConstantesJanela &constantes, DescricaoAnexo descricao);

    const ConstantesJanela &constantes() const { return m_constantes; }

    // The batch openers' settings, then the prompt of the kind they set.
    void FormShow() override;
    // `OPClick`: the kind's box shown and its prompt; the boxes keep their choices.
    void OPClick(int indice) override;

    // The visible box's text ("3 - Setembro  a  Dezembro"); empty when nothing is chosen.
    QString textoPeriodoRGF() const;
    // The period the boxes show in `ano`; nullopt when nothing is chosen.
    std::optional<PeriodoRGF> periodoEscolhido(int ano) const;
    // The period of the current (or last) run.
    const PeriodoRGF &periodoDaExecucao() const { return m_periodo; }

protected:
    // `Datas`: "Atenção Informe o Quadrimestre Desejado" (or "...Semestre...") when the
    // visible box is blank.
    bool ConfirmaPeriodo() override;
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    QString NomeArquivoPdf(const PeriodoAnexo &periodo) const override;
    // The state PI layout's reference line ("PERI1") of the window's own wording; empty:
    // the frame's "Referência: " + the period words.
    virtual QString ReferenciaPiaui() const { return {}; }
    void Visualiza(report::Report &relatorio) override;
    // A chamber chosen in the main window (`EMPRESA_CAMARA`): `rotulo` prints its name.
    // False (nothing changed) when none is chosen.
    bool NomeDaCamara(report::Report &relatorio, const QString &rotulo = QStringLiteral("cli1"));
    // The same, and the run is the chamber's (`MODO_CAMARA` set, never cleared here).
    void CabecalhoDaCamara(report::Report &relatorio, const QString &rotulo = QStringLiteral("cli1"));

private:
    const ConstantesJanela &m_constantes;
    mutable PeriodoRGF m_periodo;
};

}  // namespace q582
