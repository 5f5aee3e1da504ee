/*
 * Gives the run one shared set of export flags, cleared together through a table of member
 * pointers.
 */
#include "shell/DMMS.h"

namespace q582 {

TDMMS::TDMMS(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("DMMS"));
}

TDMMS::~TDMMS() = default;

TDMMS &TDMMS::dm()
{
    return exigido("TDMMS: nenhum módulo de dados criado");
}

// X sits at index 7, before IX at 8. A flag left out here would keep its value through
// LimpaSinalizadores.
bool TDMMS::*const TDMMS::Sinalizadores[15] = {
    &TDMMS::FazAnexoI,   &TDMMS::FazAnexoII,   &TDMMS::FazAnexoIII,  &TDMMS::FazAnexoIV,  &TDMMS::FazAnexoV,
    &TDMMS::FazAnexoVI,  &TDMMS::FazAnexoVII,  &TDMMS::FazAnexoX,    &TDMMS::FazAnexoIX,  &TDMMS::FazAnexoXI,
    &TDMMS::FazAnexoXIII, &TDMMS::FazAnexoXIV, &TDMMS::FazAnexoXVI,  &TDMMS::FazAnexoXVII, &TDMMS::FazAnexoXVIII,
};

void TDMMS::LimpaSinalizadores()
{
    for (auto s : Sinalizadores)
        this->*s = false;
}

}  // namespace q582
