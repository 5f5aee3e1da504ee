/*
 * Builds the data module that holds a report's default templates: a dataset fed by a provider with
 * a fixed query, whose two parameters the caller fills before opening it. Nothing is opened here;
 * construction connects the parts and sets how refused updates are handled.
 */
#include "shell/UdmRelatorios.h"

#include "shell/BaseDados.h"
#include "shell/TratadorErros.h"

namespace q582 {

TdmRelatorios::TdmRelatorios(Tdm &dm, QObject *dono)
    : QObject(dono),
      qrVersao(dm.Conexao, QStringLiteral("SELECT NROSCRIPT FROM VERSAO")),
      dspFR_RELATORIO(dm.Conexao, QStringLiteral("SELECT * FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = :FORM "
                                                 "AND COMPONENTE = :REPORT AND PADRAO = 'S' ORDER BY CODIGO")),
      cdsFR_RELATORIO(QStringLiteral("cdsFR_RELATORIO"))
{
    setObjectName(QStringLiteral("dmRelatorios"));
    cdsFR_RELATORIO.SetProvider(&dspFR_RELATORIO);
    // The names must match :FORM and :REPORT in the provider's query.
    cdsFR_RELATORIO.Params().CreateParam(QStringLiteral("FORM"));
    cdsFR_RELATORIO.Params().CreateParam(QStringLiteral("REPORT"));
    cdsFR_RELATORIO.OnReconcileError = [](ClientDataSet &, const ReconcileError &e) {
        TrataErroBanco(e.message);
        return ReconcileAction::Skip;
    };
}

TdmRelatorios::~TdmRelatorios() = default;

TdmRelatorios &TdmRelatorios::dmRelatorios()
{
    return exigido("TdmRelatorios: o módulo de relatórios ainda não foi criado");
}

}  // namespace q582
