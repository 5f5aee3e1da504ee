/*
 * Turns the text of a stored filter into an SQL condition plus the list of values to bind to it.
 * LeCondicao passes the text to separa, which cuts it into symbols, and Leitor then walks them
 * once by recursive descent, building the SQL while it collects the quoted texts. No part of the
 * input but those texts reaches the result, and they travel only in `valores`. Whatever does not
 * fit leaves as ErroCondicao from the point where reading stopped.
 */
#include "sigap/CondicaoConta.h"

#include <vector>

namespace q582::anexo109p {

namespace {

// Quoted texts have their own kind, so 'OR' inside quotes is a value and can't be taken for the
// connective.
struct Simbolo {
    enum Tipo { Palavra, Texto, Pontuacao, Fim } tipo;
    QString valor;  // words upper case; texts without their quotes
};

// The list ends in a Fim symbol. Leitor relies on it: its position moves only past a matched word,
// mark or text, so looking at the current symbol stays within the list.
std::vector<Simbolo> separa(const QString &t)
{
    std::vector<Simbolo> s;
    int i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString texto;
            ++i;
            for (;;) {
                if (i >= t.size()) throw ErroCondicao(QStringLiteral("texto sem aspas de fechamento"));
                if (t[i] == u'\'') {
                    if (i + 1 < t.size() && t[i + 1] == u'\'') {  // '' is one quote
                        texto += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                texto += t[i++];
            }
            s.push_back({Simbolo::Texto, texto});
        } else if (c.isLetter() || c == u'_') {
            QString palavra;
            while (i < t.size() && (t[i].isLetterOrNumber() || t[i] == u'_')) palavra += t[i++];
            // Upper case here is what lets the reader compare with "BALCO" or "LIKE" directly;
            // quoted texts keep their case.
            s.push_back({Simbolo::Palavra, palavra.toUpper()});
        } else if (c == u'<' && i + 1 < t.size() && t[i + 1] == u'>') {
            s.push_back({Simbolo::Pontuacao, QStringLiteral("<>")});
            i += 2;
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=') {
            s.push_back({Simbolo::Pontuacao, QString(c)});
            ++i;
        } else {
            throw ErroCondicao(QStringLiteral("caractere não permitido \"%1\"").arg(c));
        }
    }
    s.push_back({Simbolo::Fim, {}});
    return s;
}

class Leitor {
public:
    explicit Leitor(std::vector<Simbolo> s) : m_s(std::move(s)) {}

    // Symbols left after a full condition are an error, so "balco = '1' balco" is refused and not
    // cut short.
    CondicaoConta le()
    {
        QString sql = condicao();
        if (atual().tipo != Simbolo::Fim) throw ErroCondicao(QStringLiteral("\"%1\" inesperado").arg(atual().valor));
        return {sql, m_valores};
    }

private:
    const Simbolo &atual() const { return m_s[m_pos]; }
    bool palavra(const char *p)
    {
        if (atual().tipo == Simbolo::Palavra && atual().valor == QLatin1String(p)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool pontuacao(const char *p)
    {
        if (atual().tipo == Simbolo::Pontuacao && atual().valor == QLatin1String(p)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    [[noreturn]] void espera(const QString &oQue)
    {
        const QString achou = atual().tipo == Simbolo::Fim ? QStringLiteral("o fim da condição") : QStringLiteral("\"%1\"").arg(atual().valor);
        // Both values go in one arg call, so a "%1" in the user's text is not replaced in turn.
        throw ErroCondicao(QStringLiteral("esperava %1 e encontrou %2").arg(oQue, achou));
    }
    // The value is stored before the name is built, so the size is its number from 1: the first
    // text becomes :C1 and matches the first entry of m_valores.
    QString texto()
    {
        if (atual().tipo != Simbolo::Texto) espera(QStringLiteral("um texto entre aspas"));
        m_valores << m_s[m_pos++].valor;
        // Cast so that a pattern longer than the column ('311100%') is not truncated.
        return QStringLiteral("CAST(:C%1 AS VARCHAR(250))").arg(m_valores.size());
    }

    // OR is read above AND, which therefore binds tighter, as in SQL; parentheses come back
    // through fator.
    QString condicao()
    {
        QString sql = termo();
        while (palavra("OR")) sql += QStringLiteral(" OR ") + termo();
        return sql;
    }
    QString termo()
    {
        QString sql = fator();
        while (palavra("AND")) sql += QStringLiteral(" AND ") + fator();
        return sql;
    }
    QString fator()
    {
        if (pontuacao("(")) {
            const QString dentro = condicao();
            if (!pontuacao(")")) espera(QStringLiteral("\")\""));
            return u'(' + dentro + u')';
        }
        if (!palavra("BALCO")) espera(QStringLiteral("a coluna balco"));
        if (pontuacao("=")) return QStringLiteral("BALCO = ") + texto();
        if (pontuacao("<>")) return QStringLiteral("BALCO <> ") + texto();
        // NOT is accepted only before LIKE or IN, since = and <> were tried earlier. For example,
        // "balco not in ('1','2')" becomes BALCO NOT IN with :C1 and :C2, each in its cast.
        const bool nao = palavra("NOT");
        const QString prefixo = nao ? QStringLiteral("BALCO NOT ") : QStringLiteral("BALCO ");
        if (palavra("LIKE")) return prefixo + QStringLiteral("LIKE ") + texto();
        if (palavra("IN")) {
            if (!pontuacao("(")) espera(QStringLiteral("\"(\""));
            QStringList itens{texto()};
            while (pontuacao(",")) itens << texto();
            if (!pontuacao(")")) espera(QStringLiteral("\")\""));
            return prefixo + QStringLiteral("IN (") + itens.join(QStringLiteral(", ")) + u')';
        }
        espera(QStringLiteral("like, in ou ="));
    }

    std::vector<Simbolo> m_s;
    std::size_t m_pos = 0;
    QStringList m_valores;
};

}  // namespace

CondicaoConta LeCondicao(const QString &filtro)
{
    if (filtro.trimmed().isEmpty()) throw ErroCondicao(QStringLiteral("condição vazia"));
    return Leitor(separa(filtro)).le();
}

}  // namespace q582::anexo109p
