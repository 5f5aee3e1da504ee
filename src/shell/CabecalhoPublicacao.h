#pragma once
// The first record of every fixed-width publication text file ("AN01-560.TXT" for the
// RREO, "AN01-559.TXT" for the RGF): one line naming the entity, its city, the exercise,
// when the file was made and the end of the period it covers. The data module reads the
// entity and fills it (Tdm::CABECALHO_PUBLICA_RREO / _RGF); the layout lives here.
//
// With a 4-character year the record has 239 characters, all of them Windows-1252, so
// the file holds 239 bytes before its line break.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace q582 {

enum class FamiliaPublicacao { RREO, RGF };

// What the record says about the entity, as the database holds it.
struct EntidadePublicacao {
    QString nome;        // TABEMPRESA.NOME
    QVariant tipo;       // TABEMPRESA.TIPO (NULL allowed)
    QString cidade;      // CADCLI.CID
    QString exercicio;   // CADCLI.MEXER, as stored
};

// The publication system's one-character entity kind for an entity type 1 to 10. A type
// outside that range (or none) has no kind: the position is left blank so that every
// later field stays in its place.
QString CodigoTipoEntidade(const QVariant &tipo);

// The header record made at `agora` for a period ending on `dataFinal`. Name and city are
// cut to their widths (80 and 40) and filled with blanks. An invalid date or time cannot
// fill its field: ErroAplicacao.
QString RegistroCabecalhoPublicacao(FamiliaPublicacao familia, const EntidadePublicacao &entidade,
                                    const QDateTime &agora, const QDate &dataFinal);

}  // namespace q582
