#pragma once
// Limits store of the Senate resolutions, "LIMITES_Q516.XML" (RGF annexes II and III)
// and "LIMITES_Q913.XML" (RGF annex IV): `SEQ` Integer, `TIPO` String(3) ("DCL", "DGC",
// "OPE"), `DISCRICAO` String(45), `SALD_ANT` and `QUAD1`..`QUAD3` Float. Append-only:
// its callers create it only when the file is missing.

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Limites_SF {

inline constexpr auto ArquivoQ516 = "LIMITES_Q516.XML";
inline constexpr auto ArquivoQ913 = "LIMITES_Q913.XML";

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho);
// Appends the four limit lines with all values 0.
void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho);
// The description of default line `seq` (1 to 4); empty for any other.
QString DISCRICAO_PADRAO(int seq);
// The values are stored rounded to 4 decimal places.
void INSERE_LINHA(ClientDataSet &ds, int seq, const QString &tipo, const QString &discricao,
                  double saldAnt, double quad1, double quad2, double quad3);

}  // namespace q582::Limites_SF
