#pragma once
// The data modules the whole run reaches by name (TDMMS::dm(), TDMImg::dm(), ...): each
// is created once at start-up and the last one created is the run's. A module derives
// from ModuloDaExecucao<itself>.

#include <stdexcept>

namespace q582 {

template <class Modulo>
class ModuloDaExecucao {
public:
    ModuloDaExecucao(const ModuloDaExecucao &) = delete;
    ModuloDaExecucao &operator=(const ModuloDaExecucao &) = delete;

protected:
    ModuloDaExecucao() { s_atual = this; }
    ~ModuloDaExecucao()
    {
        if (s_atual == this) s_atual = nullptr;
    }

    // The module of the run; null when none is alive.
    static Modulo *atual() { return static_cast<Modulo *>(s_atual); }
    // The module of the run; std::logic_error with `semModulo` when none is alive.
    static Modulo &exigido(const char *semModulo)
    {
        if (!s_atual) throw std::logic_error(semModulo);
        return *atual();
    }

private:
    static inline ModuloDaExecucao *s_atual = nullptr;
};

}  // namespace q582
