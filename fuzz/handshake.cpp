// Any bytes arriving on the hand-shake socket: the envelopes are taken apart and every
// record read as the main module's answer and as a module's request; whatever they
// hold, the reader gives fields within their room or nothing, never a crash. An answer
// read is written again and reads back the same.
#include "Fuzz.h"

#include "shell/ProtocoloSuite.h"

using namespace q582;

namespace {

const TEvCriptografa &cripto()
{
    static const TEvCriptografa c(QStringLiteral("ChaveDeTesteDoFuzz"));
    return c;
}

void leRegistro(const QByteArray &registro)
{
    if (const auto r = LeResposta(cripto(), registro)) {
        const auto relida = LeResposta(cripto(), MontaResposta(cripto(), *r));
        if (!relida || relida->eco != r->eco || relida->logado != r->logado || relida->permitido != r->permitido
            || relida->dadosUsuario != r->dadosUsuario)
            fuzz::Falha("a resposta reescrita não se lê igual", r->eco);
    }
    LePedido(cripto(), registro);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray entrada = fuzz::Bytes(data, size);
    leRegistro(entrada);  // a record without its envelope

    QByteArray buffer = entrada;
    for (;;) {
        const qsizetype antes = buffer.size();
        quint32 identificador = 0;
        QByteArray registro;
        const Envelope e = DesempacotaCopyData(buffer, identificador, registro);
        if (e != Envelope::Completo) break;
        if (buffer.size() >= antes) fuzz::Falha("um envelope lido não saiu do buffer");
        leRegistro(registro);
    }
    HexParaTexto(cripto(), QString::fromLatin1(entrada));
    return 0;
}
