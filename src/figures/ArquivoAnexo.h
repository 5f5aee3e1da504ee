#pragma once
// What every annex store unit shares. A store is a client dataset kept as an XML data
// packet in the year's data folder; its unit exports `CRIA_ARQUIVO` (create the file
// when missing, then seed it), `LINHAS_PADRAO` (write the default lines) and
// `INSERE_LINHA` (write one line), all working through a dataset the caller owns.
//
// Keyed stores locate a line by its key and edit it, so seeding again refreshes codes,
// descriptions and formulas and keeps the typed values; append-only stores add the
// lines each time (their callers seed them only when the file is new).
//
// A line that cannot be written (a field missing or of another type, a failed post)
// shows the store error message and ends the whole operation with AbortoSilencioso:
// nothing more is written and the file keeps what it held before. A file that cannot
// be loaded throws the dataset layer's own error, and is left as it is too.

#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetTypes.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <vector>

namespace q582 {

class ClientDataSet;

// The four-line warning about a store file whose structure does not fit.
QString MensagemErroArmazem(const QString &arquivo);

using LayoutArmazem = std::vector<FieldDef>;

namespace armazem {

// One field of a store's layout.
FieldDef Campo(const QString &nome, FieldType tipo, int tamanho = 0);

// The fields of the monthly layout from `SEQ` to `VALOR24` (`IE`, `DTLAN`, `CALCULO`
// in between), with `SEQ` of the given type.
void AdicionaCamposMensais(LayoutArmazem &campos, FieldType tipoSeq);

// Creates the file at `caminho` with `campos` when no file exists there (whatever the
// case of its name). The dataset is left closed.
void CriaSeFaltar(ClientDataSet &ds, const QString &caminho, const LayoutArmazem &campos);

// The frame of every LINHAS_PADRAO: load `caminho` into `ds` with Tag 1, run `escreve`,
// save, close, Tag 0. A failure of `escreve` leaves the file untouched; the dataset
// is closed with its file name set either way.
void LinhasPadrao(ClientDataSet &ds, const QString &caminho, const std::function<void()> &escreve);

// Writes one line: with a key field, the line with that key is edited (else appended);
// without one (empty `campoChave`) a line is appended. `preenche` sets the fields of the
// current record. The dataset's fields must match `campos` in name and type.
void InsereLinha(ClientDataSet &ds, const LayoutArmazem &campos, const QString &campoChave,
                 const QVariant &chave, const std::function<void()> &preenche);

// A default line's fixed text as its store keeps it: cut to the width `campos` gives
// `campo` (default descriptions longer than their field, "TIT" in the two-character
// TPEM). Only the default lines are cut, here: any other text too long for its field is
// refused.
QString TextoPadrao(const LayoutArmazem &campos, const QString &campo, const QString &texto);

// The keyed INSERE_LINHA of the monthly stores that carry `NORDE`: sets `NORDE`, `CODRE`,
// `RECUR`, `NOCAT`, `SEQ`, `TIPO`, `TPEM` and `CALCULO`; the month columns stay.
void InsereLinhaMensal(ClientDataSet &ds, const LayoutArmazem &campos, const QString &norde,
                       const QString &codre, const QString &recur, const QString &nocat,
                       const QVariant &seq, const QString &tipo, const QString &tpem,
                       const QString &calculo);

// For the routines that guard their whole body: any failure of `corpo` shows the store
// message with the dataset's file name and ends the operation with AbortoSilencioso; a
// save the folder or disk refused shows the save's own message (naming the file) instead.
void Guarda(ClientDataSet &ds, const std::function<void()> &corpo);

// `pasta` + `nome` as the data folder really spells it.
QString Caminho(const QString &pasta, const QString &nome);

}  // namespace armazem

}  // namespace q582
