#pragma once
// Store of the previous year's own-pension-regime figures of RREO annex V, one column
// per bimester: "ANX5_PREV_Q316.XML" in the year's data folder. Fields: `SEQ` Integer,
// `TPEM` Integer (always 0, so every formula line is a value line), `NOCAT` String(55),
// `CALCULO` String(80), `VALOR01`..`VALOR06` Currency (bimesters 1 to 6).

#include <QString>

namespace q582 {
class ClientDataSet;
}

namespace q582::Anexo5_PREV_Q316 {

inline constexpr auto Arquivo = "ANX5_PREV_Q316.XML";

// Creates the file in `pasta` when missing, then seeds it (see ArquivoAnexo.h).
void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta);
void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta);
// Keyed on `SEQ`; the bimester values of an existing line are kept.
void INSERE_LINHA(ClientDataSet &ds, int seq, const QString &nocat, const QString &calculo);

}  // namespace q582::Anexo5_PREV_Q316
