/*
 * Lets layout tables be written with plain UTF-8 literals, by converting them and passing them on
 * to the QString builders of RegistrosTexto.
 */
#include "anexos/LeiautesTexto.h"

namespace q582::registro {

std::vector<CampoTexto> comPrefixo(const char *anexo, const char *tipo, std::vector<CampoTexto> resto)
{
    std::vector<CampoTexto> campos{constante(anexo), constante(tipo), textoDe({QStringLiteral("EXPORTAR")}, 10),
                                   ano(), mes()};
    campos.insert(campos.end(), resto.begin(), resto.end());
    return campos;
}

GrupoTexto linhaFixa(const char *anexo, const char *tipo, const char *chave, std::vector<CampoTexto> resto)
{
    // Width 10 matches EXPORTAR in comPrefixo, so year and month stand at the same position in
    // fixed lines and dataset records.
    return linhaFixa(anexo, tipo, chave, 10, std::move(resto));
}

GrupoTexto grupo(int conjunto, const char *filtro, std::vector<CampoTexto> campos)
{
    return grupo(conjunto, QString::fromUtf8(filtro), std::move(campos));
}

QStringList L(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes) l << QString::fromUtf8(n);
    return l;
}

}  // namespace q582::registro
