#include "shell/Rotinas.h"

#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/Win1252.h"
#include "platform/db/Query.h"
#include "shell/Formatadores.h"

#include <QDate>
#include <QStringList>

#include <cmath>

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
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return valor.toString();
    default:
        return literalSql(valor.toString().trimmed());
    }
}

}  // namespace

double ArredondaValor(double valor, int decimais)
{
    if (!std::isfinite(valor)) return valor;
    return TextoDecimal(valor, decimais).toDouble();
}

Currency ArredondaValor(Currency valor, int decimais)
{
    return valor.rounded(decimais);
}

int DiasNoMes(int mes, int ano)
{
    const QDate primeiro(ano, mes, 1);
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
    if (!numero)
        throw ErroAplicacao(QStringLiteral("'%1' não é um valor inteiro válido").arg(mes));
    return NOMES_MESES[n];
}

QString FiltroReceitaDeducao(const QString &filtro)
{
    QString f1 = filtro.toUpper();
    f1.remove(QStringLiteral("AND")).remove(u'(').remove(u')');
    f1.replace(QStringLiteral("RECDIS."), QStringLiteral("R."));
    f1 = f1.trimmed();
    const QString f2 = QString(f1).replace(QStringLiteral("R."), QStringLiteral("F.")).trimmed();
    return QStringLiteral(" AND (") + f1 + QStringLiteral(" OR ") + f2 + QStringLiteral(") ");
}

QString FiltroLista(const QString &lista, const QString &campo)
{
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

QString FiltroPesquisa(const QString &campo, const QString &pesquisa)
{
    QStringList partes;
    for (const QString &item : pesquisa.split(u';')) {
        const QString termo = item.trimmed().toUpper();
        const QString padrao = partes.isEmpty() ? termo + u'%' : u'%' + termo + u'%';
        partes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ")
                      + literalSql(padrao) + u')';
    }
    return partes.join(QStringLiteral(" AND "));
}

QString FiltroEmpresasGrupo(db::Connection &conexao, const QString &prefixo,
                            const QVariant &grupo)
{
    db::Query q(conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = :GRUPO "
                                        "ORDER BY EMPRESA"));
    q.setParam(QStringLiteral("GRUPO"), grupo);
    QStringList condicoes;
    for (q.open(); !q.eof(); q.next())
        condicoes << prefixo + QStringLiteral("EMPRESA=") + valorSql(q.value(0));
    return condicoes.isEmpty() ? QString()
                               : u'(' + condicoes.join(QStringLiteral(" OR ")) + u')';
}

QString RetiraEspeciais(const QString &texto)
{
    // Through the ANSI code page first: what it cannot hold turns into "?", then a blank.
    const QString ansi = fromWin1252(toWin1252(texto));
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
    const int faltam = largura - texto::contaCaracteres(texto);
    return faltam > 0 ? QString(faltam, u' ') + texto : texto;
}

QString PreencheDireita(const QString &texto, const QString &preenchimento, int largura)
{
    const int vezes = largura - texto::contaCaracteres(texto);
    return vezes > 0 ? texto + preenchimento.repeated(vezes) : texto;
}

}  // namespace q582
