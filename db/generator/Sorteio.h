#pragma once
// Deterministic draws for the demo data. The standard distributions differ between
// library versions, so the ranges are mapped from the raw 64-bit engine here: the same
// seed gives the same municipality on every machine.

#include "platform/Currency.h"

#include <cstdint>
#include <random>

namespace q582::gerador {

class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : m_motor(semente) {}

    // An integer in [minimo, maximo] (both included).
    int entre(int minimo, int maximo)
    {
        if (maximo <= minimo) return minimo;
        const std::uint64_t faixa = std::uint64_t(maximo - minimo) + 1;
        return minimo + int(m_motor() % faixa);
    }

    // True with the given chance in percent.
    bool chance(int porcento) { return entre(1, 100) <= porcento; }

    // `base` varied by up to +-`variacaoPorMil` thousandths, in whole cents.
    Currency variar(Currency base, int variacaoPorMil)
    {
        const int fator = 1000 + entre(-variacaoPorMil, variacaoPorMil);
        return fracao(base, fator, 1000);
    }

    // base * numerador / denominador, truncated to whole cents (exact integer arithmetic).
    static Currency fracao(Currency base, std::int64_t numerador, std::int64_t denominador)
    {
        const std::int64_t centavos = base.raw() / 100;
        return Currency::fromRaw(centavos * numerador / denominador * 100);
    }

private:
    std::mt19937_64 m_motor;
};

}  // namespace q582::gerador
