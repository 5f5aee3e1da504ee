#pragma once
// A gauge that lets a test act at a given point of a long computation: `acao` runs on
// every change of position or text and may throw (an injected fault) or do what another
// user would do meanwhile.
#include "platform/Progresso.h"

#include <functional>

namespace q582::teste {

class ProgressoComAcao final : public Progresso {
public:
    std::function<void(const Progresso &)> acao;

protected:
    void mostra() override
    {
        if (acao) acao(*this);
    }
};

}  // namespace q582::teste
