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

}  // namespace q582
