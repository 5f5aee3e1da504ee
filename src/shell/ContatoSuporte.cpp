#include "shell/ContatoSuporte.h"

#include "platform/IniFile.h"
#include "shell/Caminhos.h"

namespace q582 {

ContatoSuporte ContatoSuporte::padrao()
{
    // No address is invented: an installation without the keys tells whoever reads the
    // message where the contact is to be configured.
    return {QStringLiteral("o suporte técnico do sistema"),
            QStringLiteral("(não configurado: chave Suporte_Email do QORA.INI)"),
            QStringLiteral("(não configurado: chave Suporte_Site do QORA.INI)")};
}

ContatoSuporte ContatoSuporte::ler(const QString &arquivo)
{
    ContatoSuporte c = padrao();
    try {
        const IniFile ini(arquivo);
        const QString secao = QStringLiteral("QORA");
        for (auto [chave, destino] : {std::pair{"Suporte_Nome", &c.nome}, std::pair{"Suporte_Email", &c.email},
                                      std::pair{"Suporte_Site", &c.site}}) {
            const QString valor = ini.readString(secao, QString::fromLatin1(chave)).trimmed();
            if (!valor.isEmpty()) *destino = valor;
        }
    } catch (...) {
        // An unreadable file: the messages still name someone to call.
    }
    return c;
}

ContatoSuporte ContatoSuporte::ler()
{
    return ler(ArquivoConfiguracaoSuite());
}

}  // namespace q582
