#pragma once
// Aggregates kept for the length of one run. While one exists on the thread, the annex
// builders keep every aggregate they send with its result, under a key that names the
// database, the statement text and the values of the parameters it names: a statement
// met again is answered from memory and not sent. The print protocol opens one around
// the builders of every annex run; whoever runs several annexes in one go (the exports'
// batch) opens one around them all, and the scope each run opens inside it leaves the
// outer one serving, so the batch computes each aggregate once. Only for a time in which
// the exercise's movements stay as they are; without one every statement runs.
//
//   SomasDaExecucao somas;
//   TRREO_ANX1_RECEITA::GeraQuadro(...);   // runs the unpaid commitments' procedure...
//   TRREO_ANX1_DESPESA::GeraQuadro(...);   // ...and finds its figures here

#include "platform/Currency.h"

#include <QHash>
#include <QString>

#include <vector>

namespace q582 {

class SomasDaExecucao {
public:
    SomasDaExecucao();
    ~SomasDaExecucao();
    SomasDaExecucao(const SomasDaExecucao &) = delete;
    SomasDaExecucao &operator=(const SomasDaExecucao &) = delete;

    // The scope in force on this thread (the outermost one), or null.
    static SomasDaExecucao *atual();
    // What was kept under `chave` in this scope; null when nothing was.
    const std::vector<Currency> *procura(const QString &chave) const;
    void guarda(const QString &chave, std::vector<Currency> valores);

private:
    bool m_ativo;  // false inside another scope
    QHash<QString, std::vector<Currency>> m_somas;
};

}  // namespace q582
