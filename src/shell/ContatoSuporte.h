#pragma once
// Who the user is sent to when a message says to call support or to fetch the suite's
// table definitions (TABDEF): the support contact's name and e-mail and the address of
// the maker's download site. They are settings of the installation, section QORA of the
// suite's configuration file, each falling back to the built-in value when the key is
// absent or empty:
//
//   Suporte_Nome   name of the support contact ("... e contate <nome>")
//   Suporte_Email  e-mail of the support contact ("ou email <email>")
//   Suporte_Site   the maker's download site, quoted by the structure messages
//                  ("... no site \"<site>\" - \"Downloads\".") and by the TABDEF
//                  messages of the transparency pages
//
// One reader for every message that names them, so a message never ends with an empty
// name or address.

#include <QString>

namespace q582 {

struct ContatoSuporte {
    QString nome;
    QString email;
    QString site;

    // The built-in values (what an installation without these keys shows).
    static ContatoSuporte padrao();
    // Reads `arquivo`; a missing file or key gives the built-in value. Never throws.
    static ContatoSuporte ler(const QString &arquivo);
    // Reads the suite's configuration file in use.
    static ContatoSuporte ler();

    bool operator==(const ContatoSuporte &) const = default;
};

}  // namespace q582
