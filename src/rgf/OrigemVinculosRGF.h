#pragma once
// The rows of RGF annexes V and VI (and of their SIGAP stores) are the resources of the
// VINCODIGO table: a message about such a row names the resource to correct.

#include "platform/dataset/OrigemCadastro.h"

namespace q582 {

inline OrigemCadastro OrigemVinculosRGF()
{
    return {QStringLiteral("VINCODIGO"),
            {{QStringLiteral("VINGRUPO"), QStringLiteral("grupo")}, {QStringLiteral("VINCODIGO"), QStringLiteral("código")}}};
}

// "Corrija o cadastro: tabela VINCODIGO, grupo 001, código 002."
inline QString IndicacaoVinculoRGF(const QString &grupo, const QString &codigo)
{
    return IndicacaoCadastro(OrigemVinculosRGF(), [&](const QString &campo) {
        return campo == QStringLiteral("VINGRUPO") ? grupo : codigo;
    });
}

}  // namespace q582
