#pragma once
// The one rule for text that goes into any XML the module writes (the audit courts'
// files and the client-dataset data files alike): characters XML 1.0 forbids are
// replaced, and a run says once that it replaced some.

#include <QString>
#include <QStringList>

namespace q582 {

// Text as XML 1.0 can hold it: each character it forbids (a control character other than
// tab, line feed and carriage return; U+FFFE and U+FFFF; half a surrogate pair) replaced,
// U+000B (the line break word processors type) by a line feed, any other by a blank;
// nothing else in the text is touched and its length stays. Every text and attribute a
// DocumentoXml holds and every text value of a data file passes through here (the names
// from the database reach the files with whatever other programs stored in them).
QString TextoXmlValido(const QString &texto);

// While one exists on the thread, counts the characters TextoXmlValido replaces, so that
// a run writing files says once, at its end, that some text was changed, and where.
//
//   ContagemTrocasXml trocas;
//   ...build and write the files...
//   if (trocas.quantidade() > 0) mensagem += "\r" + AvisoTrocasXml(trocas);
class ContagemTrocasXml {
public:
    ContagemTrocasXml();
    ~ContagemTrocasXml();
    ContagemTrocasXml(const ContagemTrocasXml &) = delete;
    ContagemTrocasXml &operator=(const ContagemTrocasXml &) = delete;

    int quantidade() const { return m_quantidade; }
    void conta(int n) { m_quantidade += n; }
    // Where the changed texts were (OrigemTextoXml) and what they became, each once, in
    // the order met; texts changed with no origin set are counted only.
    const QStringList &locais() const { return m_locais; }
    void anota(const QString &local);

private:
    ContagemTrocasXml *m_anterior;
    int m_quantidade = 0;
    QStringList m_locais;
};

// Where the texts written while it exists come from, as the writer knows it: the file,
// template, table, record and field ("arquivo RREO_ANX2_DESPESA.XML", "linha 7, campo
// NOME"). Nested ones join, outermost first, so a text TextoXmlValido changes is listed by
// the run's notice at its place, for the user to correct it there.
class OrigemTextoXml {
public:
    explicit OrigemTextoXml(const QString &onde);
    ~OrigemTextoXml();
    OrigemTextoXml(const OrigemTextoXml &) = delete;
    OrigemTextoXml &operator=(const OrigemTextoXml &) = delete;

    // The places open on the thread, outermost first, joined by ", "; empty when none.
    static QString Atual();

private:
    OrigemTextoXml *m_anterior;
    QString m_onde;
};

// The notice of a run whose texts had characters replaced: how many, and the places of
// those texts when their writers named them.
QString AvisoTrocasXml(const ContagemTrocasXml &trocas);

}  // namespace q582
