#pragma once
// Monthly own-pension-regime store "ANX5_PREV_Q168.XML": the monthly layout with `SEQ`
// Integer, `NOCAT` String(55) and `NORDE` String(2) after `VALOR24`; `CODRE` holds the
// revenue or expense code mask of the line. The data-entry window creates it.

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo5_PREV_Q168 {

inline constexpr auto Arquivo = "ANX5_PREV_Q168.XML";

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta);
void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta);
// Keyed on `SEQ`; the typed values of an existing line are kept.
void INSERE_LINHA(ClientDataSet &ds, const QString &norde, const QString &codre,
                  const QString &recur, const QString &nocat, int seq, const QString &tipo,
                  const QString &tpem, const QString &calculo);

}  // namespace q582::Anexo5_PREV_Q168
