#pragma once
// Annex II of the fiscal management report, the own pension scheme's (RPPS) consolidated
// debt, from the entries of the pension entity (TABEMPRESA.TIPO 8) or of the pension link
// VINCULO_RPPS. Every amount is a balance:
//   EXER_ANT   the close of the previous exercise (opening entries, IE 1 to 3)
//   BIM_ANT    before the period's first month (a period starting in January: EXER_ANT)
//   BIM_ATUAL  the end of the period's last month
// Own chart: the cash row 5 reads the cash book of the bank accounts (1 January: the
// opening balance); the audit court's chart reads its ledger for every row.
//
// Each month-end is a balance at its own date: the processed unpaid commitments take the
// year-end accounts at 31 December (and at the previous exercise's close), the year's
// otherwise, whatever the period.
//
// The statements hold every month-end of the year whatever the period, so that the
// window's runs for the year and for each period (PrevidenciaPorPeriodo) send each once
// inside the run's SomasDaExecucao.
//
//   ParametrosConstrutor p;  // DATAI, DATAF, DIVISOR, UF_ENTE, VINCULO_RPPS
//   TRGF_ANX2_PR::GeraQuadro(cdsPREV, progresso, "Q", p, dm);
//   TRGF_ANX2_PR::PrevidenciaPorPeriodo(CdsPrevTemp, progresso, "Q", p, dm);

#include "anexos/ConstrutorAnexo.h"
#include "anexos/ContasLinha.h"

#include <QString>

#include <vector>

namespace q582 {

class TRGF_ANX2_PR {
public:
    TRGF_ANX2_PR() = delete;

    static constexpr int LinhaCaixa = 5;
    static constexpr const char *Arquivo = "RGF_ANX02_PR.XML";

    // Fills `CDS` for the period of `parametros`; `TIPO_PERIODO` ("Q" or "S") goes into
    // TIPOGERACAO.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPO_PERIODO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // The pension table printed and exported (the window's CdsPrevTemp): one row per
    // pension row, DESCRICAO, EXPORTAR, EXERC_ANT (the year's opening balance), QUAD1 to
    // QUAD3 (BIM_ATUAL at the end of each quadrimester, or of each semester with QUAD3 0,
    // whatever the chosen period), LINHAMA, SIGAPLRF_RO, TIPOGERACAO. The dates of
    // `parametros` are not read; the year is `ano`.
    static void PrevidenciaPorPeriodo(ClientDataSet &CdsPrevTemp, Progresso &BARRAPROGRESSO, const QString &TIPO_PERIODO,
                                      int ano, const ParametrosConstrutor &parametros, Tdm &dm);

    struct Linha {
        int seq;
        int grupo;
        int linhama;
        QString nome;
        QString exportar;
        QString sigap;
        char natureza;
        enum class Fonte { Nenhuma, Razao, Caixa } fonte;
        ContasLinha contas;            // on {C}/{T} for the ledger, on {D} (DESCON) for the cash book
        ContasLinha contasNoAno = {};  // a balance within the year, when it differs from 31 December's

        const ContasLinha &ContasNaData(bool trintaEUmDeDezembro) const
        {
            return trintaEUmDeDezembro || contasNoAno.Vazia() ? contas : contasNoAno;
        }
    };
    static std::vector<PassoAnexo<Linha>> Passos(bool planoTce, const QString &UF_ENTE);
};

}  // namespace q582
