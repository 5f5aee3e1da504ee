/*
 * The first scope built on a thread registers itself in a thread-local pointer, which atual()
 * returns; scopes built inside it leave the pointer alone, both when they start and when they end.
 */
#include "shell/SomasDaExecucao.h"

namespace q582 {

namespace {

thread_local SomasDaExecucao *somasAtuais = nullptr;

}  // namespace

SomasDaExecucao::SomasDaExecucao() : m_ativo(somasAtuais == nullptr)
{
    if (m_ativo) somasAtuais = this;
}

SomasDaExecucao::~SomasDaExecucao()
{
    if (m_ativo) somasAtuais = nullptr;
}

SomasDaExecucao *SomasDaExecucao::atual() { return somasAtuais; }

const std::vector<Currency> *SomasDaExecucao::procura(const QString &chave) const
{
    const auto it = m_somas.constFind(chave);
    // The pointer leads into the hash, so a later guarda can invalidate it.
    return it == m_somas.cend() ? nullptr : &*it;
}

void SomasDaExecucao::guarda(const QString &chave, std::vector<Currency> valores)
{
    m_somas.insert(chave, std::move(valores));
}

}  // namespace q582
