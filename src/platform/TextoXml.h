#pragma once
// The one rule for text that goes into any XML the module writes (the audit courts'
// files and the client-dataset data files alike): characters XML 1.0 forbids are
// replaced, and a run says once that it replaced some.

#include <QString>

namespace q582 {

// Text as XML 1.0 can hold it: each character it forbids (a control character other than
// tab, line feed and carriage return; U+FFFE and U+FFFF; half a surrogate pair) replaced,
// U+000B (the line break word processors type) by a line feed, any other by a blank;
// nothing else in the text is touched and its length stays. Every text and attribute a
// DocumentoXml holds and every text value of a data file passes through here (the names
// from the database reach the files with whatever other programs stored in them).
QString TextoXmlValido(const QString &texto);

// While one exists on the thread, counts the characters TextoXmlValido replaces, so that
// a run writing files says once, at its end, that some text was changed.
//
//   ContagemTrocasXml trocas;
//   ...build and write the files...
//   if (trocas.quantidade() > 0) mensagem += "\r" + AvisoTrocasXml(trocas.quantidade());
class ContagemTrocasXml {
public:
    ContagemTrocasXml();
    ~ContagemTrocasXml();
    ContagemTrocasXml(const ContagemTrocasXml &) = delete;
    ContagemTrocasXml &operator=(const ContagemTrocasXml &) = delete;

    int quantidade() const { return m_quantidade; }
    void conta(int n) { m_quantidade += n; }

private:
    ContagemTrocasXml *m_anterior;
    int m_quantidade = 0;
};

// The notice of a run whose texts had `quantidade` characters replaced.
QString AvisoTrocasXml(int quantidade);

}  // namespace q582
