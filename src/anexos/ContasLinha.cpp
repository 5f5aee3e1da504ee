/*
 * Turns an account line's prefixes into one SQL condition of LIKE and NOT LIKE tests, with the
 * further condition ANDed at the end.
 */
#include "anexos/ContasLinha.h"

namespace q582 {

QString ContasLinha::Condicao(const QString &coluna) const
{
    if (contas.isEmpty()) return {};
    QStringList partes;
    for (const QString &p : contas) partes << QStringLiteral("%1 LIKE '%2%'").arg(coluna, p);
    QStringList condicao{u'(' + partes.join(QStringLiteral(" OR ")) + u')'};
    for (const QString &p : exceto) condicao << QStringLiteral("%1 NOT LIKE '%2%'").arg(coluna, p);
    if (!ressalva.isEmpty()) condicao << u'(' + ressalva + u')';
    // A lone OR list already has its parentheses; with more parts an outer pair keeps the ANDs
    // together when the result stands beside an OR.
    return condicao.size() == 1 ? condicao.front() : u'(' + condicao.join(QStringLiteral(" AND ")) + u')';
}

ContasLinha ContasLinha::ComRessalva(const QString &mais) const
{
    ContasLinha c = *this;
    // Each side gets its own parentheses, so "a OR b" with "c" becomes "(a OR b) AND (c)".
    c.ressalva = ressalva.isEmpty() ? mais : u'(' + ressalva + QStringLiteral(") AND (") + mais + u')';
    return c;
}

void AcrescentaPrefixos(const ContasLinha &contas, QStringList &prefixos)
{
    for (const QString &p : contas.contas)
        if (!prefixos.contains(p)) prefixos << p;
}

ContasLinha RestosProcessadosNaData(bool trintaEUmDeDezembro)
{
    if (trintaEUmDeDezembro) return {{QStringLiteral("3211")}};
    return {{QStringLiteral("321101")}, {}, QStringLiteral("{C}.IE <> 35 AND {C}.IE <> 36")};
}

}  // namespace q582
