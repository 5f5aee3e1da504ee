#pragma once
// Annex IV of the fiscal management report: the credit operations contracted in the
// period (PERIODO) and from January to the period's end (ACUMULADO), subject or not to
// the Senate's contracting limit, then the apuração block (GRUPO 2 to 8: the net current
// revenue, the totals considered and the limits), whose amounts the shared RGF routines
// fill after the run. An operation is a movement of the year: the opening entries (IE 1
// to 3) are not operations and stay out of both columns. In a SIGAP run on the module's
// own chart EXERC_ANT holds the opening balance (entries whose history names "Saldo de
// Balanco") and a second line 16 breaks down the external operations.
//
// Two line tables, one per chart (USA_PLANO_TCE "S": the audit court's; anything else the
// module's own). One ledger statement fills every line (rgf/RazaoRGF.h). Amounts are
// credits less debits, in the run's unit.
//
//   ParametrosConstrutor p;  // DATAI, DATAF, DIVISOR
//   TRGF_ANX4::GeraQuadro(cdsOPC, progresso, "Q", p, dm);

#include "anexos/ConstrutorAnexo.h"
#include "anexos/ContasLinha.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace q582 {

class TRGF_ANX4 {
public:
    TRGF_ANX4() = delete;

    static constexpr const char *Arquivo = "RGF_ANX4.XML";
    static constexpr const char *ArquivoSigap = "ANX4_RGF_SIGAP.XML";

    // The first line of the apuração block (GRUPO 2, the net current revenue) by chart.
    static int LinhaRCL(bool planoTce) { return planoTce ? 30 : 26; }

    // Every line's amounts in reais by ORDEM (PERIODO, ACUMULADO, EXERC_ANT), totals
    // included, whatever the unit: the RGF summary keeps them so.
    using EmReais = std::map<int, std::array<Currency, 3>>;

    // Fills `CDS` (its field definitions cleared first) and saves RGF_ANX4.XML;
    // `TIPO_PERIODO` ("Q" or "S") goes into TIPOGERACAO. Returns the amounts in reais.
    static EmReais GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPO_PERIODO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // Saves `cdsOPC` (every row, whatever its filter) as the SIGAP store, replacing it.
    static void GravaSigap(ClientDataSet &cdsOPC);

    // A line of the table. A line leaves out the accounts a line it is totalled with
    // takes, so that no account counts twice in a total.
    struct Linha {
        int ordem;
        int grupo;
        int linhama;
        int linhams;
        QString sigap;
        QString exportar;
        QString nome;
        ContasLinha contas;  // none: a heading, a total or an apuração line
        bool soSigap = false;
    };
    static std::vector<PassoAnexo<Linha>> Passos(bool planoTce, bool sigap);
};

}  // namespace q582
