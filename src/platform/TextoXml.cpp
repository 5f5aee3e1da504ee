#include "platform/TextoXml.h"

namespace q582 {

namespace {

thread_local ContagemTrocasXml *contagemTrocasXmlAtual = nullptr;

bool proibidoEmTextoXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

}  // namespace

QString TextoXmlValido(const QString &texto)
{
    QString r = texto;
    int trocas = 0;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = r.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < r.size() && r.at(i + 1).isLowSurrogate()) {
            ++i;  // a whole pair: a character beyond U+FFFF, which XML takes
            continue;
        }
        if (proibidoEmTextoXml(c) || QChar::isSurrogate(c)) {
            r[i] = c == 0x0B ? QChar(u'\n') : QChar(u' ');
            ++trocas;
        }
    }
    if (trocas > 0 && contagemTrocasXmlAtual)
        contagemTrocasXmlAtual->conta(trocas);
    return r;
}

ContagemTrocasXml::ContagemTrocasXml() : m_anterior(contagemTrocasXmlAtual) { contagemTrocasXmlAtual = this; }

ContagemTrocasXml::~ContagemTrocasXml() { contagemTrocasXmlAtual = m_anterior; }

QString AvisoTrocasXml(int quantidade)
{
    return QStringLiteral(u"Atenção: %1 caractere(s) de controle nos textos (nomes e descrições), que o XML não "
                          u"admite, foram gravados como espaço ou quebra de linha.")
        .arg(quantidade);
}

}  // namespace q582
