#pragma once
// The print file of annex III, "ANX3_RCL_Q582_PRINT.XML" in the year's data folder: the
// typed-in store of previous-year figures ("ANX3_RCL_Q582_Dados.XML") with the builder's
// months of the previous exercise added to VALOR01 .. VALOR12 and those of the current
// one to VALOR13 .. VALOR24, the current forecast in PREV_ATUAL, totalled by the store's
// line formulas. The report shows twelve consecutive columns of it, the months that end
// with the bimester; the net current revenue of those months and of the whole previous
// exercise go into the totals store "ANX3_RCL_TOT.XML" (in reais, whatever the unit).
//
//   ImpressaoRCL p(pasta);
//   p.CalcDig(&cdsRCLant, cdsRCL);      // null: no previous exercise's database
//   p.CamposCalculados();
//   const Currency anterior = p.Calcula_RCL();
//   const Currency periodo = p.CALCULA_RCL_TOT(bimestre);
//   if (milhares) p.Acerto_Valores();
//   ...preview...
//   ImpressaoRCL::GravaTotais(pasta, ano, bimestre, periodo, anterior);

#include "platform/Currency.h"

#include <QString>
#include <QStringList>

namespace q582 {

class ClientDataSet;

class ImpressaoRCL {
public:
    static constexpr const char *Arquivo = "ANX3_RCL_Q582_PRINT.XML";

    // `pasta`: the year's data folder.
    explicit ImpressaoRCL(const QString &pasta);

    QString caminho() const;

    // Rebuilds the print file from the typed-in store and the builders' lines (in
    // reais), met by SEQ. Throws ErroAplicacao naming the store when it is missing; there
    // is then no print file.
    void CalcDig(ClientDataSet *cdsRCLant, ClientDataSet &cdsRCL);
    // The value pass, then the title pass, over the 24 months and the forecast.
    void CamposCalculados();
    // Net current revenue of the whole previous exercise: line 45 over VALOR01 .. VALOR12.
    Currency Calcula_RCL() const;
    // Net current revenue of the twelve months that end with `bimestre`: line 45 over
    // the window's columns.
    Currency CALCULA_RCL_TOT(int bimestre) const;
    // The file in thousands: every month and the forecast divided by 1000 (4 decimals,
    // half to even), negative amounts too.
    void Acerto_Valores();

    // The window of bimester b: VALOR(COLUNA_FINAL - 11) .. VALOR(COLUNA_FINAL), with
    // COLUNA_FINAL = 12 + 2b.
    static int ColunaFinal(int bimestre) { return 12 + 2 * bimestre; }
    static QStringList ColunasJanela(int bimestre);
    // "MAI/2025" .. "ABR/2026": the caption of each window column for exercise `ano`.
    static QStringList MesesJanela(int bimestre, int ano);

    // Writes BIM<bimestre> and SALD_ANT of exercise `ano` into the totals store in
    // `pasta` (created with its default rows when missing); the other bimesters stay.
    // Throws what the store's loading or saving throws; the file is then untouched.
    static void GravaTotais(const QString &pasta, int ano, int bimestre, Currency total, Currency saldoAnterior);

    // Line 45, the net current revenue.
    static constexpr int LinhaLiquida = 45;

private:
    Currency somaLinhaLiquida(const QStringList &colunas) const;

    QString m_pasta;
};

}  // namespace q582
