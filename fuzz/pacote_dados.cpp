// Any bytes as a data file: the reader either refuses them with the layer's error or
// gives rows that the writer either refuses with the layer's error (a text XML cannot
// hold) or writes so that the reader reads them back unchanged (a file the module saved
// must always open again).
#include "Fuzz.h"

#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataPacket.h"

using namespace q582;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    detail::NestedStore lido;
    try {
        lido = detail::readDataPacket(fuzz::Bytes(data, size), QStringLiteral("fuzz.xml"));
    } catch (const ErroAplicacao &) {
        return 0;
    }
    QByteArray escrito;
    try {
        escrito = detail::writeDataPacket(*lido);
    } catch (const ErroAplicacao &) {
        return 0;  // a text no XML file can hold: the save is refused, naming the field
    }
    try {
        const detail::NestedStore relido = detail::readDataPacket(escrito, QStringLiteral("reescrito.xml"));
        const QByteArray reescrito = detail::writeDataPacket(*relido);
        if (reescrito != escrito)
            fuzz::Falha("o pacote reescrito não se lê igual",
                        QString::fromUtf8(escrito) + "\n" + QString::fromUtf8(reescrito));
    } catch (const ErroAplicacao &e) {
        fuzz::Falha("o pacote que o módulo escreveu não se lê de volta", e.mensagem() + "\n" + QString::fromUtf8(escrito));
    }
    return 0;
}
