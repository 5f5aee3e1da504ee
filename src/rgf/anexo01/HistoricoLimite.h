#pragma once
// The personnel-expense history of RGF annex I ("ANX1_RGF_Q582_TPD.XML" in the data
// folder, one row per reported quadrimester: ANO, QUADRIMESTRE, TRCL, TDP, PERC, SIT),
// and the trajectory of return to the limit it gives (`Nota`): once a quadrimester
// exceeded the maximum limit, the excess must go within the two following ones, at least
// a third in the first.
//
//   HistoricoLimite h(pastaDados);
//   h.Limites(2026, 3, dtp, rcl, percentual, 54);     // the period into the history
//   Trajetoria t = Nota(h.Le(), 2026, 3, 54);

#include "platform/Currency.h"

#include <QString>

#include <optional>
#include <vector>

namespace q582 {

class ClientDataSet;

struct RegistroHistorico {
    int ANO = 0;
    int QUADRIMESTRE = 0;
    Currency TRCL, TDP;
    double PERC = 0;
    bool SIT = false;  // exceeded the maximum limit
};

// One column of the note: its year and quadrimester (0: none).
struct ColunaNota {
    int ano = 0;
    int quadrimestre = 0;
    QString rotuloPeriodo() const;  // "2º Quadrimestre"
    bool operator==(const ColunaNota &) const = default;
};

// The note's values; an unset value prints blank (and reaches the state RO file empty).
struct Trajetoria {
    bool visivel = false;
    ColunaNota colunas[3];
    std::optional<double> PERC_TDP_1, PERC_EXCEDENTE, REDUTOR_MINIMO, LIMITE_REDUZIDO, PERC_TDP_2, REDUTOR_RESIDUAL,
        LIMITE_FINAL, PERC_TDP_3;
};

// The trajectory for quadrimester `q` of `ano` against the maximum limit `limite` (%),
// from the history in (ANO, QUADRIMESTRE) order. Computed afresh at every call.
Trajetoria Nota(const std::vector<RegistroHistorico> &historico, int ano, int q, double limite);

class HistoricoLimite {
public:
    static constexpr const char *Arquivo = "ANX1_RGF_Q582_TPD.XML";

    explicit HistoricoLimite(const QString &pastaDados);
    const QString &caminho() const { return m_caminho; }

    // Window show: when missing, last year's history is copied in (`pastaAnterior`), or,
    // when there is none or the copy fails, an empty one is created.
    void Prepara(const QString &pastaAnterior);
    // `Cria_Tabela_Anx1_Q913`: an empty history at `arquivo` when none exists there.
    static void Cria_Tabela_Anx1_Q913(ClientDataSet &cds, const QString &arquivo);

    // The rows in (ANO, QUADRIMESTRE) order. A file that cannot be read shows the
    // stores' message and aborts; it is never overwritten.
    std::vector<RegistroHistorico> Le() const;
    // `Limites`: the row of (ano, q) written (appended when new) with the period's DTP,
    // RCL and share; exceeded when the share is above the limit (equal is not).
    void Limites(int ano, int q, Currency tdp, Currency trcl, double perc, double limiteMaximo);

private:
    QString m_caminho;
};

// The state RO file "ANX1_RGF_Q392_RETLIMSIGAP.XML": one row of the trajectory, numbers
// in its Float fields, unset values empty.
inline constexpr const char *ArquivoRetLimSigap = "ANX1_RGF_Q392_RETLIMSIGAP.XML";
void GravarRetLimDespesaPessoal(const QString &pastaDados, const Trajetoria &t);

}  // namespace q582
