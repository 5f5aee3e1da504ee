#pragma once
// Summary store of RGF annex VII, "ANX07_Q582.XML": `GRUPO` Integer, `ORDEM` Integer
// (unique; the annex windows locate lines by it), `DISCRICAO` String(80), `VALOR01`
// Currency, `VALOR02` Float, `LINHAMA` Integer, then what each row was computed for, set
// by the annex that writes it: `PERIODO` String(40) (the period in words, "1º
// quadrimestre de 2026"), `DATAFIM` Date (the period's last day) and `UNIDADE` Integer
// (the unit the annex computed in: 1 reais, 1000 thousands brought back to reais). Those
// three come after the others, so the readers that take the first six by name read the
// file as before; a row no annex has written leaves them empty. Append-only: its callers
// create it only when the file is missing.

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
// A file written before the rows carried their period and unit, loaded into `ds`: its
// rows take the whole layout, those fields empty. False when nothing was missing.
bool ATUALIZA_LEIAUTE(ClientDataSet &ds);

}  // namespace q582::Anexo7_Q913
