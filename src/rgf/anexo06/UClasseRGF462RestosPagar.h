#pragma once
// The year-end unpaid commitments per destination of resources (RGF annex VI): the year's
// commitments still to pay, those inscribed from the year, the earlier years' still to
// pay on 31 December and on 1 January, beside the net cash of each link.
//
//   TRGF462RestosPagar::Opcoes o;  o.caixa = opcoesDoQuadroDeCaixa;  o.UNIDADE = 1000;
//   std::vector<LinhaRestosRGF> linhas = TRGF462RestosPagar::GeraQuadro(dm.Conexao, o, &progresso);
//   TRGF462RestosPagar::PreencheDataSet(linhas, cdsAnexoVI);
//
// The cash table (TRGF462DispCaixa) gives the rows: a link with unpaid commitments but
// neither cash nor expenditure does not appear. A year without budget commitments still
// shows the cash rows with their earlier years' commitments. With MS every query splits
// by power, the pension entity's rows as "P", so the pension rows find their amounts.
// Amounts are summed exactly; all but APAGAR, PROCESSADO and NPROCESSADO are divided by
// the unit (1 or 1000) once, without rounding.

#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

#include <vector>

namespace q582 {

struct LinhaRestosRGF {
    QString VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULADO, PODER;
    // In reais.
    Currency APAGAR, PROCESSADO, NPROCESSADO;
    // In the unit.
    double SALDO_ANT_FINAL_PR = 0, SALDO_ANT_FINAL_NP = 0, SALDO_ANT_FINAL_TOTAL = 0;
    double SALDO_ANT_PR = 0, SALDO_ANT_NP = 0, SALDO_ANT_TOTAL = 0;
    double INSC_PR = 0, INSC_NP = 0, PAGO = 0;
    double DISPONIBILIDADE = 0;
    // INSC_NP and DISPONIBILIDADE in reais, whatever the unit: the RGF summary keeps them so.
    Currency INSC_NP_REAIS, DISPONIBILIDADE_REAIS;
};

class TRGF462RestosPagar {
public:
    struct Opcoes {
        TRGF462DispCaixa::Opcoes caixa;  // entity, MS, state, obligations file, 31 December
        QString dataInicial;             // 1 January of the exercise, as dd.mm.yyyy
        int exercicio = 0;
        int UNIDADE = 1;
    };

    static std::vector<LinhaRestosRGF> GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                 Progresso *progresso = nullptr);

    // `CDS` with the annex VI fields in order (PAGO_ANT_PR, PAGO_ANT_NP and ANULADO empty),
    // indexed on the name and filtered on the rows with an amount of the year.
    static void PreencheDataSet(const std::vector<LinhaRestosRGF> &linhas, ClientDataSet &CDS);
};

}  // namespace q582
