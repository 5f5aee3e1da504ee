#pragma once
// Makes every write of this process past `bytes` of a file fail while it lives, like a
// full disk or a quota (root ignores permissions, so a read-only folder would not do).
// Keep its life short: the test's own output to a file is limited as well.

#include <csignal>
#include <sys/resource.h>

namespace q582::teste {

class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = m_antes;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeTamanho()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteDeTamanho(const LimiteDeTamanho &) = delete;
    LimiteDeTamanho &operator=(const LimiteDeTamanho &) = delete;

private:
    rlimit m_antes{};
    void (*m_sinal)(int);
};

}  // namespace q582::teste
