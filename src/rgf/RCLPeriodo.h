#pragma once
// The net current revenue (RCL) an RGF window measures its limits against: the row of
// the year in "ANX3_RCL_TOT.XML" (written by RREO annex III and the totals window), whose
// fields hold the RCL of the twelve months ending with bimesters 2, 3, 4 and 6 and at the
// previous exercise's close. A value counts as calculated only when it is above 0.
//
// `RCL` is the routine every RGF window calls before its limits: it reads the file and,
// when the period's value is missing, tells the user and offers RREO annex III ("Form03")
// to compute it; the window then stops its run. What a window writes with the values
// (its RCL row, its percentages) is its own:
//
//   const auto rcl = RCLPeriodo::RCL(periodo, pastaDados, 2026, estado.NUM_PORTARIA);
//   if (!rcl) return;                       // the user has been told
//   linha.QUADR3 = RCLPeriodo::NaUnidade(rcl->campo("BIM6"), 1000);

#include "platform/Currency.h"

#include <QString>

#include <optional>

class QWidget;

namespace q582 {

struct PeriodoRGF;

struct TotaisRCL {
    Currency SALD_ANT, BIM2, BIM3, BIM4, BIM6;
    // A field by name ("BIM4", "SALD_ANT"); 0 for any other.
    Currency campo(const QString &nome) const;
    // The RCL of the twelve months ending with the period.
    Currency doPeriodo(const PeriodoRGF &periodo) const;
};

class RCLPeriodo {
public:
    RCLPeriodo() = delete;

    static constexpr const char *Arquivo = "ANX3_RCL_TOT.XML";

    // The year's row of the totals file in `pastaDados`; nullopt when the file is missing.
    // A year without a row reads 0 everywhere.
    static std::optional<TotaisRCL> Le(const QString &pastaDados, int ano);

    // The routine of the windows: the totals when the period's RCL is above 0. Otherwise
    // the user is told (file missing; or the question whether to compute annex III now,
    // whose "&Sim" opens "Form03" over `dono` when it is part of the build) and nullopt
    // comes back: the window's run stops. `porMes`: annex III's phrasing of the period.
    static std::optional<TotaisRCL> RCL(const PeriodoRGF &periodo, const QString &pastaDados, int ano,
                                        const QString &numPortaria, bool porMes = false, QWidget *dono = nullptr);

    // An amount in R$ in the report's unit (1 or 1000), kept to four decimals.
    static Currency NaUnidade(Currency reais, int unidade);
    // `valor` (in the unit) as a percentage of the RCL `rclReais` brought to the unit, to
    // four decimals; 0 when the RCL is not above 0 (annex II's rows 50 and 60).
    static Currency PercentualRCL(Currency valor, Currency rclReais, int unidade);
};

}  // namespace q582
