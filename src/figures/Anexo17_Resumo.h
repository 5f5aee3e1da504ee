#pragma once
// Summary store of the RREO simplified summary, "ANX17_RESUMO.XML": `NATU` String(1),
// `GRUPO` Integer, `ORDEM` Integer, `DISCRICAO` String(100), the value columns
// `PREV_INICIAL`, `PREV_ATUAL`, `PERIODO`, `ACUMULADA`, `PERC`, `SALDO` (Currency) and
// `LINHAMA` Integer. Keyed on "GRUPO;ORDEM" (`ORDEM` 11 occurs in two groups). Its only
// user deletes the file and creates it again on every run.

#include "platform/Currency.h"

#include <QString>

#include <array>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo17_Resumo {

inline constexpr auto Arquivo = "ANX17_RESUMO.XML";

// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, PERC, SALDO.
using Valores = std::array<Currency, 6>;

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &caminho);
// Writes the 35 summary lines with all values 0.
void LINHAS_PADRAO(ClientDataSet &ds, const QString &caminho);
void INSERE_LINHA(ClientDataSet &ds, const QString &natu, int grupo, int ordem,
                  const QString &discricao, const Valores &valores, int linhama);

}  // namespace q582::Anexo17_Resumo
