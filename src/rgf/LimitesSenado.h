#pragma once
// The Senate limits of RGF annexes II, III and IV, typed by the user in the limits store
// ("LIMITES_Q516.XML" for II and III, "LIMITES_Q913.XML" for IV; rows "DCL", "DGC" and
// two "OPE"), and what annexes II and III make of them: the limit row, each column the
// typed percentage of that column's RCL.
//
//   LimitesSenado::PreparaArmazem(pastaDados, pastaAnterior, Limites_SF::ArquivoQ516);  // at show
//   auto l = LimitesSenado::LeTipo(caminho, "DCL");
//   ColunasRGF limite = LimitesSenado::Aplica(*l, rcl);

#include "platform/Currency.h"

#include <QString>

#include <array>
#include <optional>

namespace q582 {

class ClientDataSet;

// The four amount columns of annexes II and III: the previous exercise's close and the
// three periods.
struct ColunasRGF {
    Currency EXER_ANT;
    std::array<Currency, 3> QUADR{};  // QUADR1 .. QUADR3
    bool operator==(const ColunasRGF &) const = default;
};

// One row of the limits store.
struct LinhaLimite {
    int SEQ = 0;
    QString TIPO;
    QString DISCRICAO;
    double SALD_ANT = 0;
    std::array<double, 3> QUAD{};  // QUAD1 .. QUAD3
};

class LimitesSenado {
public:
    LimitesSenado() = delete;

    // The store at window show: when `arquivo` is missing from the data folder, last
    // year's file of that name is copied in (its typed percentages carry over); when there
    // is none, or the copy fails, the default store (four rows at 0) is created. Returns
    // the store's path.
    static QString PreparaArmazem(const QString &pastaDados, const QString &pastaAnterior, const QString &arquivo);

    // The first row of kind `tipo` ("DCL", "DGC", "OPE"), or of key `seq`; nullopt when
    // absent. A store that cannot be read shows the stores' message and aborts.
    static std::optional<LinhaLimite> LeTipo(const QString &caminho, const QString &tipo);
    static std::optional<LinhaLimite> LeSeq(const QString &caminho, int seq);
    // The current record of a dataset over the store.
    static LinhaLimite LinhaAtual(ClientDataSet &cds);

    // Annexes II and III: every column := the limit's percentage of that column's RCL
    // (EXER_ANT by SALD_ANT, QUADRk by QUADk), whatever the period; 4 decimals.
    static ColunasRGF Aplica(const LinhaLimite &limite, const ColunasRGF &rcl);
    // The report label beside the limit row: "<" + QUAD1 + "% >" ("<120% >", "<16,5% >").
    static QString RotuloPercentual(const LinhaLimite &limite);
};

}  // namespace q582
