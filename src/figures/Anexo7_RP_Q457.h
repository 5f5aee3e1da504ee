#pragma once
// Store of the primary-result statement of RREO annex VII: "ANX7_RP_Q168.XML" in the
// year's data folder, the monthly layout with `SEQ` Float (line 16.1 exists), `NOCAT`
// String(60) and `NORDE` String(3) after `VALOR24`: "C" revenue line, "D" expense line,
// "M" the fiscal-goal line (`SEQ` 100, its goal kept in `VALOR01`).

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo7_RP_Q457 {

inline constexpr auto Arquivo = "ANX7_RP_Q168.XML";

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta);
void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta);
// Clears the dataset's filter (the data-entry window hides the goal line with one),
// then keyed on `SEQ`; the typed values of an existing line are kept.
// The goal's unit. This module keeps the goal in reais and says so on the goal line:
// `VALOR24` (a column the goal line never uses) holds MarcaReais. An earlier program
// kept the goal in the unit chosen when it was confirmed (reais or thousands of reais) and
// left no mark, so an unmarked goal cannot be read as reais: its readers refuse it with
// MensagemMetaSemUnidade and ask for the goal to be typed again.
inline constexpr int MarcaReais = 1;
// Whether the current row (the goal line) holds a goal that cannot be read: a non-zero
// VALOR01 without the mark (a store without VALOR24 counts as unmarked).
bool MetaSemUnidade(ClientDataSet &linhaMeta);
// Marks the current row, in edit, as holding its goal in reais.
void MarcaMetaEmReais(ClientDataSet &linhaMeta);
QString MensagemMetaSemUnidade(const QString &arquivo);

void INSERE_LINHA(ClientDataSet &ds, const QString &norde, const QString &codre,
                  const QString &recur, const QString &nocat, double seq, const QString &tipo,
                  const QString &tpem, const QString &calculo);

}  // namespace q582::Anexo7_RP_Q457
