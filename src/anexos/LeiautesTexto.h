#pragma once
// The short spellings the annexes' publication text layouts share, over the one writer of
// anexos/RegistrosTexto.h. Each annex keeps its layout as data in its own folder
// (`LeiautesAnexoNN`: rreo/anexo14/LeiautesAnexo14.h, rgf/anexo02/LeiautesAnexo2RGF.h), and
// its window writes it:
//
//   EscreveRegistros(LeiauteTextoAnexo14(), texto, {&cdsAnx14}, DATA_INICIAL, DATA_FINAL);

#include "anexos/RegistrosTexto.h"

#include <initializer_list>
#include <vector>

namespace q582::registro {

// The common prefix: annex, kind, EXPORTAR (width 10), year, month; then `resto`.
std::vector<CampoTexto> comPrefixo(const char *anexo, const char *tipo, std::vector<CampoTexto> resto);
// A fixed line with the common prefix, keyed by `chave` in place of EXPORTAR.
GrupoTexto linhaFixa(const char *anexo, const char *tipo, const char *chave, std::vector<CampoTexto> resto);
GrupoTexto grupo(int conjunto, const char *filtro, std::vector<CampoTexto> campos);
// A list of field names: L({"CAIXA", "OBRIGACOES"}).
QStringList L(std::initializer_list<const char *> nomes);

}  // namespace q582::registro
