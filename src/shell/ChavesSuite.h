#pragma once
// The secrets the module shares with the rest of the suite, and whether the module may
// start without the suite. They are settings of the installation, section QORA of the
// suite's configuration file, and each falls back to the suite's built-in value when the
// key is absent or empty:
//
//   ChaveAutenticacao  4 characters: key of the hand-shake fields
//   TextoAutenticacao  18 characters, 10 capital letters then 8 digits: the text the
//                      module sends and the suite's main module must send back
//   ChaveSenha         4 characters: key of the users' codes and rights in table SENHA
//   PermiteDesign      "S" lets "design" as the user argument start the module without
//                      the hand-shake (for development machines); anything else, or
//                      absent, refuses it
//
// The values are never written to a log or shown in a message; a malformed value is
// reported by naming its key and file only.

#include <QString>

namespace q582 {

struct ChavesSuite {
    QString chaveAutenticacao;
    QString textoAutenticacao;
    QString chaveSenha;
    bool permiteDesign = false;

    // The built-in values (what an installation without these keys uses).
    static ChavesSuite padrao();
    // Reads `arquivo`; a missing file gives the built-in values. Throws ErroAplicacao
    // naming the key and the file when a value present does not have the form above.
    static ChavesSuite ler(const QString &arquivo);
    // Reads the suite's configuration file in use.
    static ChavesSuite ler();
};

}  // namespace q582
