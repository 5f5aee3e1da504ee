/*
 * Describes the annex's text export as data: three groups of records drawn from the same cash
 * rows, one for each value of VINCULADO, all with one field layout. The layout is built on the
 * first call and shared by later ones.
 */
#include "rgf/anexo05/LeiautesAnexo5RGF.h"

#include "anexos/LeiautesTexto.h"
#include "shell/Formatadores.h"

namespace q582 {

namespace {

// RGF V's groups: the resource links of one kind.
GrupoTexto grupoRgf5(const char *filtro, const char *nome)
{
    using namespace registro;
    // The groups differ only in filter and name, so a change of field or width here reaches all
    // three.
    return grupo(0, filtro,
                 {constante("05"), brancos(3), textoFixo(EspacosDireita(15, QString::fromUtf8(nome))),
                  ano(), mes(), valor(L({"CAIXA"})), valor(L({"OBRIGACOES"})),
                  textoDe(L({"VINGRUPO", "VINCODIGO"}), 10), textoDe(L({"VINGRUPO", "VINCODIGO"}), 15),
                  textoDe(L({"VINCODIGONOME"}), 80)});
}

}  // namespace

const LeiauteTexto &LeiauteTextoAnexo5RGF()
{
    // A link is exported when its cash, obligations or net amount is not zero; a row with all
    // three at zero is left out.
    static const LeiauteTexto leiaute{
        QStringLiteral("RGF V"), QStringLiteral("AN05-559.TXT"),
        {grupoRgf5(" ((VINCULADO = 'A') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ", "RecVincDis"),
         grupoRgf5(" ((VINCULADO = 'B') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ", "RecNVinDis"),
         grupoRgf5(" (VINCULADO = 'C') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ", "RecDisRPPS")}};
    return leiaute;
}

}  // namespace q582
