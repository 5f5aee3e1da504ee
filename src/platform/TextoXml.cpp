/*
 * Cleans text on its way into XML and tells the run what was changed. TextoXmlValido replaces
 * forbidden characters, adds their number to the innermost ContagemTrocasXml on the thread and,
 * when an OrigemTextoXml with a name is open, notes the place too. Both classes form a chain
 * through a thread-local pointer and m_anterior, so their objects must be destroyed in reverse
 * order of creation, as locals are. AvisoTrocasXml turns the totals into the notice.
 */
#include "platform/TextoXml.h"

#include <algorithm>

namespace q582 {

namespace {

thread_local ContagemTrocasXml *contagemTrocasXmlAtual = nullptr;
thread_local OrigemTextoXml *origemTextoXmlAtual = nullptr;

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
    if (trocas > 0 && contagemTrocasXmlAtual) {
        contagemTrocasXmlAtual->conta(trocas);
        // The text as it was written, enough of it to be found where it was typed.
        if (const QString onde = OrigemTextoXml::Atual(); !onde.isEmpty()) {
            // simplified() folds line breaks and runs of blanks, so a place fills one line of the
            // notice. An excerpt of 80 characters becomes 57 plus "...", 60 in all.
            QString trecho = r.simplified();
            if (trecho.size() > 60) trecho = trecho.left(57) + QStringLiteral("...");
            contagemTrocasXmlAtual->anota(onde + QStringLiteral(": \"") + trecho + u'"');
        }
    }
    return r;
}

// While an inner counter exists the outer one receives nothing, and the inner total is not added
// to it afterwards.
ContagemTrocasXml::ContagemTrocasXml() : m_anterior(contagemTrocasXmlAtual) { contagemTrocasXmlAtual = this; }

ContagemTrocasXml::~ContagemTrocasXml() { contagemTrocasXmlAtual = m_anterior; }

void ContagemTrocasXml::anota(const QString &local)
{
    if (!m_locais.contains(local)) m_locais << local;
}

OrigemTextoXml::OrigemTextoXml(const QString &onde) : m_anterior(origemTextoXmlAtual), m_onde(onde)
{
    origemTextoXmlAtual = this;
}

OrigemTextoXml::~OrigemTextoXml() { origemTextoXmlAtual = m_anterior; }

QString OrigemTextoXml::Atual()
{
    QStringList partes;
    // The chain runs from innermost to outermost, so prepending puts the outermost place first.
    for (const OrigemTextoXml *o = origemTextoXmlAtual; o; o = o->m_anterior)
        if (!o->m_onde.isEmpty()) partes.prepend(o->m_onde);
    return partes.join(QStringLiteral(", "));
}

QString AvisoTrocasXml(const ContagemTrocasXml &trocas)
{
    QString aviso = QStringLiteral(u"Atenção: %1 caractere(s) de controle nos textos (nomes e descrições), que o XML "
                                   u"não admite, foram gravados como espaço ou quebra de linha.")
                        .arg(trocas.quantidade());
    const QStringList &locais = trocas.locais();
    if (locais.isEmpty()) return aviso;
    aviso += QStringLiteral(u"\rCorrija-os onde foram digitados:");
    // With 13 places the notice lists 10 and ends with "(e mais 3)".
    const qsizetype mostrados = std::min<qsizetype>(locais.size(), 10);
    for (qsizetype i = 0; i < mostrados; ++i) aviso += u'\r' + locais[i];
    if (locais.size() > mostrados) aviso += QStringLiteral("\r(e mais %1)").arg(locais.size() - mostrados);
    return aviso;
}

}  // namespace q582
