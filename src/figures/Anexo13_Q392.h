#pragma once
// Store of the actuarial projection of RREO annex XIII: "ANX13_RREO_Q392.XML" in the
// year's data folder, one row per exercise: `ANO` Integer, `RECEITA`, `DESPESA`, `SALDO`
// Currency (R$ 1), and `RESULTADO` Currency (RECEITA - DESPESA) once the annex window has
// saved the table. Read by the RREO simplified summary by `ANO`.

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo13_Q392 {

inline constexpr auto Arquivo = "ANX13_RREO_Q392.XML";
inline constexpr int Exercicios = 75;

// Defines the typed fields (ANO, RECEITA, DESPESA, SALDO) on a closed `ds`.
void DefineCampos(ClientDataSet &ds);
// Creates `Dir` + Arquivo with its four fields, empty, when missing.
void Cria_Tabela_Anx13_Q392(ClientDataSet &Q, const QString &Dir);
// 75 rows from `ANO` on: a missing year is appended with zeros, an existing one kept.
void Incluir_Anx13(ClientDataSet &Q, int ANO);
// The file in `Dir` created when missing and seeded from `ano` - 1.
void CriaSemeada(const QString &Dir, int ano);

}  // namespace q582::Anexo13_Q392
