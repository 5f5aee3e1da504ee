#pragma once
// Summary store of RGF annex VII, "ANX07_Q582.XML": `GRUPO` Integer, `ORDEM` Integer
// (unique; the annex windows locate lines by it), `DISCRICAO` String(80), `VALOR01`
// Currency, `VALOR02` Float, `LINHAMA` Integer. Append-only: its callers create it only
// when the file is missing.

#include "platform/Currency.h"

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo7_Q913 {

inline constexpr auto Arquivo = "ANX07_Q582.XML";

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho);
// Appends the twelve summary lines with both values 0.
void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho);
// Appends summary line `ordem` (1 to 12) as LINHAS_PADRAO creates it, both values 0;
// false (nothing appended) for any other.
bool INSERE_LINHA_PADRAO(ClientDataSet &ds, int ordem);
void INSERE_LINHA(ClientDataSet &ds, int grupo, int ordem, const QString &discricao,
                  Currency valor01, double valor02, int linhama);

}  // namespace q582::Anexo7_Q913
