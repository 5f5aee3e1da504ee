#pragma once
// The files of one SIGAP run, replaced as a whole. The court takes the files of a period
// together: a run that fails halfway (a full disk, a store refused) must not leave the
// output folder with some of this run's files beside the earlier period's. Each file is
// written first into a temporary folder inside the output folder; Confirma then moves the
// earlier files of those names aside and the new ones in, and puts everything back when
// any move fails. Until Confirma the output folder is untouched.
//
//   ConjuntoSigap conjunto(v.PastaXML);
//   conjunto.Grava(MontaRetLimDespesaPessoal(v));
//   ...
//   conjunto.Confirma();   // all new, or (it throws) all as before

#include "sigap/ArquivoSigap.h"

#include "platform/ErroAplicacao.h"

#include <QStringList>
#include <QTemporaryDir>

namespace q582::sigap {

// Confirma could not put every file back after a failed move (never expected): the
// message says where each file is, and the temporary folder is kept.
class ConjuntoIncompleto : public ErroAplicacao {
public:
    using ErroAplicacao::ErroAplicacao;
};

class ConjuntoSigap {
public:
    // `pasta` ends in a separator (PastaComSeparador). A folder that cannot hold the
    // temporary folder (missing, read-only, full) throws ErroAplicacao naming it.
    explicit ConjuntoSigap(const QString &pasta);
    ~ConjuntoSigap();
    ConjuntoSigap(const ConjuntoSigap &) = delete;
    ConjuntoSigap &operator=(const ConjuntoSigap &) = delete;

    // Writes the file of `registros` into the temporary folder (GerarXML); a file that
    // cannot be written throws ErroAplicacao naming it and the reason.
    void Grava(const RegistrosSigap &registros);

    // Puts the written files in the output folder in place of the earlier files of the
    // same names (any letter case), and returns their names. When a move fails, every
    // file already moved goes back and it throws ErroAplicacao: the folder is as before
    // (ConjuntoIncompleto when a file could not go back).
    QStringList Confirma();

private:
    QString m_pasta;
    QTemporaryDir m_temporaria;
    QStringList m_arquivos;  // names written, in order
};

// The files of `arquivos` (names, any letter case) that `pasta` holds, as spelt there.
QStringList ArquivosNaPasta(const QString &pasta, const QStringList &arquivos);

}  // namespace q582::sigap
