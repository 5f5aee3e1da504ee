#pragma once
// The net current revenue stores, in the year's data folder:
//   "ANX3_RCL_TOT.XML"         totals: one row per exercise with the twelve-month net
//                              current revenue at the end of each bimester (append-only);
//   "ANX3_RCL_Q582_CONF.XML"   the line configuration of the statement, rebuilt from the
//                              defaults (emptied first) every time it is seeded;
//   "ANX3_RCL_Q582_Dados.XML"  the previous year's monthly figures over the line structure
//                              copied from the configuration (keyed on `SEQ`).
//
// What the routines would otherwise read from the entity's records (the exercise year,
// its state, whether the revenue table has employer contributions "1210.29.01") is
// passed in by the caller, which holds the data module.

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo3_RCL_Q204 {

inline constexpr auto ArquivoTot = "ANX3_RCL_TOT.XML";
inline constexpr auto ArquivoConf = "ANX3_RCL_Q582_CONF.XML";
inline constexpr auto ArquivoDados = "ANX3_RCL_Q582_Dados.XML";

// Creates the totals file in `pasta` when missing, then appends the rows of the previous
// and the current exercise titled "TOTAL RECEITA CORRENTE LIQUIDA", all values 0.
void CRIA_ARQUIVO_TOT(ClientDataSet &ds, const QString &pasta, int exercicio);
void LINHAS_PADRAO_TOT(ClientDataSet &ds, const QString &caminho, int exercicio);

// The configuration for the entity's state `uf` ("PR" and "MS" have their own deduction
// blocks); `temPatronal`: the revenue table holds a code beginning "1210.29.01".
void CRIA_ARQUIVO_CONF(ClientDataSet &ds, const QString &pasta, const QString &uf, bool temPatronal);
void LINHAS_PADRAO_CONF(ClientDataSet &ds, const QString &pasta, const QString &uf, bool temPatronal);
// Keyed on `SEQ`; an edited line keeps its former `FILTRO` in `FILTROANT`.
void INSERE_LINHA_CONF(ClientDataSet &ds, const QString &codre, const QString &recur,
                       const QString &nocat, int seq, const QString &tipo, const QString &total,
                       const QString &tpem, const QString &calculo, const QString &filtro);

// Creates the data store when missing, then copies the configuration's line structure
// into it (codes, descriptions, formulas), keeping the typed values.
void CRIA_ARQUIVO_DADOS(ClientDataSet &ds, const QString &pasta);
void LINHAS_PADRAO_DADOS(ClientDataSet &ds, const QString &pasta);

}  // namespace q582::Anexo3_RCL_Q204
