#pragma once
// Store of RREO annex XVII (public-private partnerships), two files in the year's data
// folder, every figure typed by the user:
//   "ANX17_PPP_ESP.XML" (assets and liabilities): `SEQ` Integer (1 to 17; the MS export finds
//     the lines by it), `TITULO` String(120), `SALDO_INICIAL`, `BIMESTRE`, `ACUMULADA`,
//     `SALDO` Float;
//   "ANX17_PPP_DES.XML" (expenses): `SEQ` Integer (1 on every line), `TITULO`
//     String(120) (the MS export finds the lines by this text), `COLUNA00` (the year
//     before the exercise) .. `COLUNA10` (the exercise + 9) Float.
// Only seeding adds lines (the dataset's Tag is 99 meanwhile).

#include <QString>

#include <array>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo17_PPP {

inline constexpr auto ArquivoEspecificacao = "ANX17_PPP_ESP.XML";
inline constexpr auto ArquivoDespesas = "ANX17_PPP_DES.XML";

enum class Tabela { Especificacao, Despesas };

void INSER_LINHA_ESP(ClientDataSet &ds, int SEQ, const QString &TITULO, double INICIAL, double BIMESTRE,
                     double ACUMULADO, double SALDO);
void INSER_LINHA_DESP(ClientDataSet &ds, int SEQ, const QString &TITULO, const std::array<double, 11> &COL);

// One table of the store in `pasta`: its file created when missing, loaded into `ds`,
// and seeded with its fixed lines (amounts 0) when it holds none.
void CRIA_XML(ClientDataSet &ds, Tabela tabela, const QString &pasta);

}  // namespace q582::Anexo17_PPP
