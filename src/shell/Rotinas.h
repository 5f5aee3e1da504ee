#pragma once
// Small stateless routines that windows and builders of every part of the module call:
// rounding, calendar and month names, SQL filter fragments, text clean-up.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace q582 {

namespace db { class Connection; }

// `valor` rounded half away from zero to `decimais` (0 to 18) decimals, the way the
// suite always rounded amounts: from the value's text with 18 significant digits, so
// a stored 2.675 (really 2.67499999...) gives 2.67 and 0.005 gives 0.01.
// Not-a-number and infinities come back unchanged.
double ArredondaValor(double valor, int decimais);
// Exact rounding of money, half away from zero (four decimals and more: unchanged).
Currency ArredondaValor(Currency valor, int decimais);

// Days of `mes` (1 to 12) in `ano` (1 to 9999): 28 to 31. Other values: ErroAplicacao.
int DiasNoMes(int mes, int ano);

// Month names indexed 1 ("Janeiro") to 12 ("Dezembro"); any other index gives an
// empty text. The report windows name the last month of a period with it.
struct NomesMeses {
    QString operator[](int mes) const;
};
inline constexpr NomesMeses NOMES_MESES{};

// "Janeiro" to "Dezembro" for "1" to "12" (blanks around the number are ignored).
// Any other number gives an empty text; a text that is not a whole number:
// ErroAplicacao ("'abc' não é um valor inteiro válido").
QString NomeMes(const QString &mes);

// The builders' SQL fragments. Their filters are conditions from the module's own line
// tables; values typed by the user (search text, patterns) are written as SQL string
// literals with single quotes doubled, so they can never end the literal.

// " AND (f1 OR f2) ": `filtro`, comparisons on columns of RECDIS joined by OR (what
// FiltroLista writes for "RECDIS.CODRE", an optional leading AND and parentheses
// allowed), written once on R (f1, the revenue record) and once on F (f2, the record
// it deducts from in the same query): words upper-cased, the leading AND and the
// parentheses left out, texts between quotes as they are. Anything else (another
// table, AND between comparisons, a sub-query, a stray character) throws ErroAplicacao
// naming the filter, so a condition is never passed on half understood.
QString FiltroReceitaDeducao(const QString &filtro);
// " and (campo like 'p1' OR campo like'p2' ...)" for the patterns of `lista` separated
// by ";" (empty ones are skipped). The joining word is AND when `campo` contains
// " NOT ". No pattern at all gives an empty text (no restriction).
QString FiltroLista(const QString &lista, const QString &campo);
// The search text cut at ";" into trimmed, upper-cased items, the first one matching
// the start ("ITEM%") and the others anywhere ("%ITEM%"), each as
// " (Upper(campo) like 'ITEM%')", joined with " AND ". Empty search: "%" (everything).
QString FiltroPesquisa(const QString &campo, const QString &pesquisa);
// The LIKE patterns of that condition, in order: "ITEM%", then "%ITEM%" for each further
// item (for callers that pass them as query parameters).
QStringList TermosPesquisa(const QString &pesquisa);
// "(pEMPRESA=1 OR pEMPRESA=5 ...)" (p = `prefixo`) for the entities of group `grupo`
// in TABEMPREL, the group code passed to the query as a parameter; empty text when the
// group has no entity. Throws db::DbError when the query fails.
QString FiltroEmpresasGrupo(db::Connection &conexao, const QString &prefixo,
                            const QVariant &grupo);

// Text made plain for names and identifiers read by other systems: symbols become
// blanks, accented vowels and "ç" plain letters, "&" becomes "E", "º"/"ª" "o"/"a".
// Characters outside Windows-1252 become blanks too: "Ação & Cia." -> "Acao E Cia.".
QString RetiraEspeciais(const QString &texto);
// The text without "/", "." and "-" (a formatted CNPJ or account code).
QString TiraMascara(const QString &texto);
// Blanks put in front of `texto` until `largura` is reached; never cut.
QString EspacosEsquerda(const QString &texto, int largura);
// `preenchimento` appended (largura - length of `texto`) times; never cut.
QString PreencheDireita(const QString &texto, const QString &preenchimento, int largura);

}  // namespace q582
