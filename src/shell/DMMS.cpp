#include "shell/DMMS.h"

#include <stdexcept>

namespace q582 {

namespace {
TDMMS *g_atual = nullptr;
}

TDMMS::TDMMS(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("DMMS"));
    g_atual = this;
}

TDMMS::~TDMMS()
{
    if (g_atual == this) g_atual = nullptr;
}

TDMMS &TDMMS::dm()
{
    if (!g_atual) throw std::logic_error("TDMMS: nenhum módulo de dados criado");
    return *g_atual;
}

}  // namespace q582
