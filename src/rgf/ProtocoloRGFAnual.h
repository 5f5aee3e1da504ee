#pragma once
// The print run of the RGF windows that report the whole year per destination of
// resources (annexes V and VI): no period to choose (January to December of the
// exercise), and for an executive module the choice between a consolidated report (the
// chamber's accounts and commitments included) and a report of the entity alone, made
// on the panel `pnlConsolidado` before "&Imprimir" is offered.
//
//   class Anexo05RGF : public ProtocoloRGFAnual { ... };
//   anexo.FormShow();               // executive module: the panel shows, printing waits
//   anexo.btnPoderClick();          // "Entidade": the chamber is left out
//   anexo.BtnImprimirClick();
//
// The chamber a run leaves out (`CamaraDoExecutivo`) and the cash builder's options are
// the same for both annexes; what each writes is its own.

#include "rgf/ProtocoloRGF.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

#include <QStringList>

namespace q582 {

namespace db {
class Connection;
}

// The name of entity `empresa` in TABEMPRESA (the chamber a run reports); empty when none.
QString NomeEmpresaRGF(db::Connection &conexao, const QString &empresa);

class ProtocoloRGFAnual : public ProtocoloRGF {
public:
    ProtocoloRGFAnual(Tdm &dm, const ConstantesJanela &constantes, DescricaoAnexo descricao);

    // ---- The window's own controls ---------------------------------------------------------
    bool pnlConsolidadoVisivel = false;
    bool BtnImprimirHabilitado = true;
    QStringList Memo1;
    // CONSOLIDADO_ANX5 / CONSOLIDADO_ANX6: "Consolidado" was chosen; False on every show.
    bool consolidado = false;

    // The frame's batch settings, then: a chamber being reported prints at once; an
    // executive module (own entity of type 1) first chooses on the panel.
    void FormShow() override;
    // "Consolidado" / "Entidade": the panel goes and "&Imprimir" is offered.
    virtual void btnConsolidadoClick();
    virtual void btnPoderClick();

    // "Referência: JANEIRO a DEZEMBRO /" + the year of the last run.
    QString referenciaAno() const;

    static QString CaptionPanel();

protected:
    // The period line of the state PI region of the window's report ("PERI2").
    QString rotuloPeriodoPI;

    // "Referência: JANEIRO a DEZEMBRO /" + year, on the report and, in the state PI
    // layout, on its own period line too.
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void Visualiza(report::Report &relatorio) override;

    bool ConfirmaPeriodo() override { return true; }
    // 01/01 to 31/12 of the exercise.
    PeriodoAnexo CalculaPeriodo(int ano) const override;

    // The chamber of an executive module (an entity of type 2 that is not the module's
    // own); empty when there is none.
    QString CamaraDoExecutivo();
    // The cash builder's options of this run: the chamber chosen in the main window, the
    // entity left out, the state's obligations file, 31 December, the MS split.
    TRGF462DispCaixa::Opcoes OpcoesCaixa(const PeriodoAnexo &periodo, const QString &excluida);
    // The entity header's state ("EST").
    QString Estado();
    // The header's value of `campo`, read afresh.
    QString Cabecalho(const QString &campo);
    // The first column of `sql` (no parameters: the statements are fixed); empty when none.
    QString Consulta(const QString &sql);
};

}  // namespace q582
