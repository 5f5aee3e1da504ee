/*
 * Turns amounts, months, lists and search texts into rounded values, names, SQL fragments and
 * plain text, with no state kept between calls. The largest part rewrites a revenue filter: it is
 * cut into pieces, a recursive descent checks their order and marks columns and parentheses, and
 * the pieces are then written out once for each alias. Values placed in SQL text go through one
 * quoting helper, while column names and prefixes are inserted as given.
 */
#include "shell/Rotinas.h"

#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/Win1252.h"
#include "platform/db/Query.h"
#include "shell/Formatadores.h"

#include <QDate>
#include <QStringList>

#include <cmath>
#include <vector>

namespace q582 {
namespace {

// An SQL string literal: the text between single quotes, each quote inside doubled.
QString literalSql(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A key read from the database, written back into SQL: numbers as they are, texts as
// literals.
QString valorSql(const QVariant &valor)
{
    // The column's type decides, not its content: a text key "01 " becomes '01' in quotes and
    // keeps its zero, while an integer 1 is written bare.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return valor.toString();
    default:
        return literalSql(valor.toString().trimmed());
    }
}

// A revenue filter read as SQL: comparisons on columns of RECDIS joined by OR, in
// parentheses or not, after an optional leading AND (what FiltroLista writes for the
// revenue lines). Read into its pieces, it is written again for another alias of RECDIS;
// texts between quotes are never touched, and anything else is refused.
class CondicaoReceita {
public:
    explicit CondicaoReceita(const QString &filtro) : m_filtro(filtro)
    {
        // Everything is checked during construction, so an object that exists holds an accepted
        // filter and para can write it without further tests.
        le();
        // The closing Fim piece is there even for a blank filter, so a single piece means there
        // was nothing to read.
        if (m_pecas.size() == 1) recusa(QStringLiteral("filtro vazio"));
        if (palavra(u"AND")) omite();
        expressao();
        // expressao stops at a closing parenthesis for termo to take; at this level no parenthesis
        // is open, so one left over has no partner.
        if (simbolo(u")")) recusa(QStringLiteral("parêntese sem par"));
    }

    // The condition on `alias` in place of RECDIS, as written but for the leading AND and
    // the parentheses (an OR of comparisons needs none), words in upper case.
    QString para(const QString &alias) const
    {
        QString sql;
        // For alias R, " and (RECDIS.CODRE like '11%')" comes out as "R.CODRE LIKE '11%'": the
        // omitted pieces leave only their blanks, and the outer ones are trimmed at the end.
        for (const Peca &p : m_pecas) {
            sql += p.brancos;
            if (p.omitida) continue;
            if (p.coluna)
                sql += alias + u'.' + p.texto.section(u'.', 1).toUpper();
            else
                sql += p.tipo == Tipo::Texto || p.tipo == Tipo::Numero ? p.texto : p.texto.toUpper();
        }
        return sql.trimmed();
    }

private:
    enum class Tipo { Palavra, Texto, Numero, Simbolo, Fim };
    struct Peca {
        Tipo tipo;
        QString texto;    // as written; a text with its quotes
        QString brancos;  // the blanks before it, kept so the result reads as the filter
        // Set by comparacao once the piece is known to be RECDIS.something; para then swaps the
        // table name for the alias.
        bool coluna = false;
        bool omitida = false;
    };

    [[noreturn]] void recusa(const QString &motivo) const
    {
        throw ErroAplicacao(
            QStringLiteral(u"Filtro de receita não aceito para as deduções (%1):\r%2").arg(motivo, m_filtro));
    }

    // Cuts the filter into pieces from left to right. Each round takes the blanks, then one piece
    // whose kind follows from its first character, and the round that finds the end adds Fim and
    // returns.
    void le()
    {
        const QString &f = m_filtro;
        qsizetype i = 0;
        for (;;) {
            const qsizetype inicio = i;
            while (i < f.size() && f[i].isSpace()) ++i;
            Peca p{Tipo::Fim, {}, f.mid(inicio, i - inicio)};
            if (i == f.size()) {
                m_pecas.push_back(p);
                return;
            }
            const qsizetype comeco = i;
            const QChar c = f[i];
            if (c == u'\'') {
                // '' inside a text is a quote of the text.
                for (++i;; ++i) {
                    if (i == f.size()) recusa(QStringLiteral("texto entre aspas sem fim"));
                    if (f[i] != u'\'') continue;
                    // A doubled quote is skipped as a pair, so 'D''A' is read as one text and its
                    // middle does not end it.
                    if (i + 1 < f.size() && f[i + 1] == u'\'') {
                        ++i;
                        continue;
                    }
                    break;
                }
                ++i;
                p.tipo = Tipo::Texto;
            } else if (c.isLetter() || c == u'_') {
                while (i < f.size() && (f[i].isLetterOrNumber() || f[i] == u'_' || f[i] == u'$' || f[i] == u'.')) ++i;
                // The dot belongs to the word, so RECDIS.CODRE arrives as one piece and comparacao
                // can check table and column together.
                p.tipo = Tipo::Palavra;
            } else if (c.isDigit()) {
                while (i < f.size() && (f[i].isDigit() || f[i] == u'.')) ++i;
                // Only digits and dots are taken, so a signed number such as -1 is refused at its
                // sign.
                p.tipo = Tipo::Numero;
            } else if (c == u'(' || c == u')' || c == u'=') {
                ++i;
                p.tipo = Tipo::Simbolo;
            } else if (c == u'<' || c == u'>' || (c == u'!' && f.mid(i + 1, 1) == u"=")) {
                ++i;  // "<", ">", and with "=" (or "<>"), "!="
                if (i < f.size() && (f[i] == u'=' || (c == u'<' && f[i] == u'>'))) ++i;
                p.tipo = Tipo::Simbolo;
            } else {
                recusa(QStringLiteral("caractere não esperado '%1'").arg(c));
            }
            p.texto = f.mid(comeco, i - comeco);
            m_pecas.push_back(p);
        }
    }

    // m_pos never passes the Fim piece: the parser steps forward only over a piece it has just
    // recognised as something else.
    const Peca &atual() const { return m_pecas[m_pos]; }
    bool palavra(QStringView w, std::size_t adiante = 0) const
    {
        // Looking ahead past the end lands on Fim, which matches no word, so callers need no
        // bounds test.
        const Peca &p = m_pecas[std::min(m_pos + adiante, m_pecas.size() - 1)];
        return p.tipo == Tipo::Palavra && p.texto.compare(w, Qt::CaseInsensitive) == 0;
    }
    bool simbolo(QStringView s) const { return atual().tipo == Tipo::Simbolo && atual().texto == s; }
    void omite() { m_pecas[m_pos++].omitida = true; }

    // Reads terms joined by OR and leaves a closing parenthesis to the caller, which knows whether
    // one is open.
    void expressao()
    {
        termo();
        while (palavra(u"OR")) {
            ++m_pos;
            termo();
        }
        // Since the parentheses are dropped on output, AND would change the grouping: (a OR b) AND
        // c would be written as a OR b AND c, where AND binds first.
        if (palavra(u"AND")) recusa(QStringLiteral("só se aceitam comparações ligadas por OR"));
        if (atual().tipo != Tipo::Fim && !simbolo(u")"))
            recusa(QStringLiteral("esperado OR em vez de %1").arg(atual().texto));
    }

    void termo()
    {
        if (!simbolo(u"(")) {
            comparacao();
            return;
        }
        // The module's filters nest two levels at most; the bound keeps the reading's
        // own depth small whatever the text.
        if (++m_niveis > 32) recusa(QStringLiteral("parênteses demais"));
        omite();
        expressao();
        if (!simbolo(u")")) recusa(QStringLiteral("parêntese sem par"));
        omite();
        // Lowered again on closing, so the limit counts nesting and not pairs side by side as in
        // (a) OR (b).
        --m_niveis;
    }

    void comparacao()
    {
        // NOT may stand before a single comparison only. Before a parenthesis it is refused,
        // because a column must follow, so dropping parentheses cannot change what it negates.
        if (palavra(u"NOT")) ++m_pos;
        // The reference stays valid while m_pos moves on, because no piece is added once le has
        // finished.
        const Peca &coluna = atual();
        const QStringList partes = coluna.texto.split(u'.');
        const bool deRecdis = coluna.tipo == Tipo::Palavra && partes.size() == 2
                              && partes[0].compare(u"RECDIS", Qt::CaseInsensitive) == 0 && !partes[1].isEmpty();
        if (!deRecdis)
            recusa(coluna.tipo == Tipo::Fim ? QStringLiteral("esperada uma coluna de RECDIS")
                                            : QStringLiteral("esperada uma coluna de RECDIS em vez de %1").arg(coluna.texto));
        m_pecas[m_pos++].coluna = true;

        // NOT counts as an operator only together with LIKE, hence the look at two pieces before
        // stepping over both.
        if (palavra(u"NOT") && palavra(u"LIKE", 1))
            m_pos += 2;
        else if (palavra(u"LIKE") || simbolo(u"=") || simbolo(u"<>") || simbolo(u"!=") || simbolo(u"<")
                 || simbolo(u">") || simbolo(u"<=") || simbolo(u">="))
            ++m_pos;
        else
            recusa(QStringLiteral("esperado um operador de comparação após %1").arg(coluna.texto));

        // Only a literal may stand on the right, which keeps out other columns, function calls and
        // sub-queries. The message names the operator just passed.
        if (atual().tipo != Tipo::Texto && atual().tipo != Tipo::Numero)
            recusa(QStringLiteral("esperado um texto entre aspas ou um número após %1").arg(m_pecas[m_pos - 1].texto));
        ++m_pos;
    }

    QString m_filtro;
    std::vector<Peca> m_pecas;  // ends with a Fim piece holding the trailing blanks
    std::size_t m_pos = 0;
    int m_niveis = 0;  // parentheses open at the current piece
};

}  // namespace

double ArredondaValor(double valor, int decimais)
{
    if (!std::isfinite(valor)) return valor;
    // The rounding is done on decimal text and read back, so the result is the double nearest to
    // the rounded decimal.
    return TextoDecimal(valor, decimais).toDouble();
}

Currency ArredondaValor(Currency valor, int decimais)
{
    return valor.rounded(decimais);
}

int DiasNoMes(int mes, int ano)
{
    const QDate primeiro(ano, mes, 1);
    // QDate also accepts negative years and years beyond 9999, so the year needs its own range
    // test. February 2024 passes and gives 29.
    if (!primeiro.isValid() || ano < 1 || ano > 9999)
        throw ErroAplicacao(QStringLiteral("Data inválida: mês %1 de %2.").arg(mes).arg(ano));
    return primeiro.daysInMonth();
}

QString NomesMeses::operator[](int mes) const
{
    static const QString nomes[] = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : QString();
}

QString NomeMes(const QString &mes)
{
    bool numero = false;
    const int n = mes.trimmed().toInt(&numero);
    // An empty or blank text is no number and throws too, whereas "13" converts and gets an empty
    // name from the table.
    if (!numero)
        throw ErroAplicacao(QStringLiteral("'%1' não é um valor inteiro válido").arg(mes));
    return NOMES_MESES[n];
}

QString FiltroReceitaDeducao(const QString &filtro)
{
    // Read once and written twice: "RECDIS.CODRE like '11%'" gives " AND (R.CODRE LIKE '11%' OR
    // F.CODRE LIKE '11%') ".
    const CondicaoReceita condicao(filtro);
    return QStringLiteral(" AND (") + condicao.para(QStringLiteral("R")) + QStringLiteral(" OR ")
           + condicao.para(QStringLiteral("F")) + QStringLiteral(") ");
}

QString FiltroLista(const QString &lista, const QString &campo)
{
    // Exclusions must all hold: joined by OR, "not like '11%'" and "not like '12%'" would let
    // through every non-null value. The word is found only with a blank on both sides, so campo
    // has to end in one after NOT.
    const QString juncao = campo.toUpper().contains(QStringLiteral(" NOT "))
                               ? QStringLiteral(" AND ")
                               : QStringLiteral(" OR ");
    QString condicao;
    for (const QString &padrao : lista.split(u';', Qt::SkipEmptyParts)) {
        if (condicao.isEmpty())
            condicao = campo + QStringLiteral(" like ") + literalSql(padrao);
        else
            condicao += juncao + campo + QStringLiteral(" like") + literalSql(padrao);
    }
    return condicao.isEmpty() ? QString() : QStringLiteral(" and (") + condicao + u')';
}

QStringList TermosPesquisa(const QString &pesquisa)
{
    QStringList padroes;
    // Empty items are kept, unlike in FiltroLista, so an empty search still yields one item and
    // the pattern "%". "silva; rua" gives "SILVA%" and "%RUA%".
    for (const QString &item : pesquisa.split(u';')) {
        const QString termo = item.trimmed().toUpper();
        padroes << (padroes.isEmpty() ? termo + u'%' : u'%' + termo + u'%');
    }
    return padroes;
}

QString FiltroPesquisa(const QString &campo, const QString &pesquisa)
{
    QStringList partes;
    // The column is upper-cased because the patterns already are; without it, mixed-case data
    // would not match.
    for (const QString &padrao : TermosPesquisa(pesquisa))
        partes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ")
                      + literalSql(padrao) + u')';
    return partes.join(QStringLiteral(" AND "));
}

QString FiltroEmpresasGrupo(db::Connection &conexao, const QString &prefixo,
                            const QVariant &grupo)
{
    db::Query q(conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = :GRUPO "
                                        "ORDER BY EMPRESA"));
    q.setParam(QStringLiteral("GRUPO"), grupo);
    QStringList condicoes;
    // The prefix is glued to the column name, so it must bring its own dot: "A." gives
    // "(A.EMPRESA=1 OR A.EMPRESA=5)".
    for (q.open(); !q.eof(); q.next())
        condicoes << prefixo + QStringLiteral("EMPRESA=") + valorSql(q.value(0));
    return condicoes.isEmpty() ? QString()
                               : u'(' + condicoes.join(QStringLiteral(" OR ")) + u')';
}

QString RetiraEspeciais(const QString &texto)
{
    // Through the ANSI code page first: what it cannot hold turns into "?", then a blank.
    const QString ansi = fromWin1252(toWin1252(texto));
    // The two lists pair up by position, row by row, so a character added to one needs its
    // replacement at the same place in the other. The parameter texto does not hide the namespace,
    // since only namespaces and types are looked up before "::".
    return texto::troca(ansi,
                        u"*?!@#´`¨^~\"><§¢¬£³²¹'\f,"
                        u"‡&çÇº°ª"
                        u"àáâãäèéêëìíîïòóôõöùúûü"
                        u"ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜ",
                        u"                       "
                        u"cEcCooa"
                        u"aaaaaeeeeiiiiooooouuuu"
                        u"AAAAAEEEEIIIIOOOOOUUUU");
}

QString TiraMascara(const QString &texto)
{
    return QString(texto).remove(u'/').remove(u'.').remove(u'-');
}

QString EspacosEsquerda(const QString &texto, int largura)
{
    // A text already at or over the width gives zero or less and is returned whole.
    const int faltam = largura - texto::contaCaracteres(texto);
    return faltam > 0 ? QString(faltam, u' ') + texto : texto;
}

QString PreencheDireita(const QString &texto, const QString &preenchimento, int largura)
{
    // Counts missing characters, not fillings, so the width is met exactly only by a one-character
    // filling: "ab" filled with ".-" to 4 becomes "ab.-.-".
    const int vezes = largura - texto::contaCaracteres(texto);
    return vezes > 0 ? texto + preenchimento.repeated(vezes) : texto;
}

}  // namespace q582
