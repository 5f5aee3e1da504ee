#pragma once
// The data module of the report templates (instance `dmRelatorios`): created at start-up
// after the button images and kept for the whole run. A report can be printed with a
// layout kept in the database instead of the layout it was designed with; templates are
// rows of RB_RELATORIOS (current exercise, `Conexao` of the shared data module), found
// by folder 0, the form key and the report component's name, both upper-cased.
//
//   TdmRelatorios &r = TdmRelatorios::dmRelatorios();
//   r.cdsFR_RELATORIO.Params().ParamByName("FORM").SetAsString("FRMRESTOS");
//   r.cdsFR_RELATORIO.Params().ParamByName("REPORT").SetAsString("PPREPORT1");
//   r.cdsFR_RELATORIO.Open();     // the report's default template(s), by code
//
// Rows the database refuses while the updates are applied are reported through
// TrataErroBanco and stay pending.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/db/Query.h"
#include "shell/ModuloDaExecucao.h"

#include <QObject>

namespace q582 {

class Tdm;

class TdmRelatorios : public QObject, public ModuloDaExecucao<TdmRelatorios> {
    Q_OBJECT
public:
    explicit TdmRelatorios(Tdm &dm, QObject *dono = nullptr);
    ~TdmRelatorios() override;

    // The module of the run (the last created). Throws std::logic_error when there is none.
    static TdmRelatorios &dmRelatorios();

    // The number of the last structure script the suite applied ("SELECT NROSCRIPT FROM
    // VERSAO").
    db::Query qrVersao;
    // The default template of a report: every column of the RB_RELATORIOS rows with PASTA
    // 0, FORMULARIO = :FORM, COMPONENTE = :REPORT and PADRAO 'S', by code.
    DataSetProvider dspFR_RELATORIO;
    ClientDataSet cdsFR_RELATORIO;
};

}  // namespace q582
