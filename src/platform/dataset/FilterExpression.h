#pragma once
// The filter language of client datasets, read once per Filter assignment into a tree
// that is then evaluated for every row.
//
//   SEQ = 144                       ANO = '2024'          TIPO='DGC'
//   (SEQ < 11) OR (SEQ > 18)        NOT (NATU = 'A')      funcao <> codigo
//   codlo<>'9*'   (a trailing * in a literal compared with = or <> matches by prefix)
//   CALCULO<>''   PODER IS NULL     ATIVO = TRUE
//
// Field names and the words AND, OR, NOT, IS, NULL, TRUE, FALSE are read without regard
// to case; [NAME] quotes a field name. Literals: 'text' ('' inside for a quote),
// "text", numbers with a point (12.5). A literal compared with a field takes the
// field's type: '2024' against an integer field is the number 2024, '31/12/2024'
// against a date field the date.
//
// NULL: a text field that is NULL compares as the empty text (so CALCULO<>'' keeps only
// rows with a formula, whether the others hold NULL or ''). Any other NULL makes its
// comparison unknown: the row passes neither "X = 0" nor "X <> 0", and "NOT" of an
// unknown stays unknown (three-valued logic, as in SQL); only IS NULL sees it.
//
// Texts compare by collation (Collation.h): trailing blanks never count.

#include "platform/dataset/DataStore.h"

#include <QString>

#include <vector>

namespace q582::detail {

class FilterExpression {
public:
    // Reads the text; throws DataSetError(InvalidFilter) when it is not well formed.
    explicit FilterExpression(const QString &text);
    // Bound literals point into the tree: never copied, rebuilt from the text instead.
    FilterExpression(const FilterExpression &) = delete;
    FilterExpression &operator=(const FilterExpression &) = delete;

    // Resolves the field names against `fields` and converts literals to the types they
    // are compared with. Throws DataSetError (FieldNotFound, InvalidFilter).
    void bind(const std::vector<FieldDef> &fields, FilterOptions options);

    bool matches(ConstRowView row) const;
    bool isEmpty() const { return m_root < 0; }

private:
    enum class Op { Or, And, Not, Compare, IsNull, IsNotNull, Field, Text, Number, Boolean, Null };
    enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };
    enum class Tri { False, True, Unknown };

    // What one side of a comparison evaluates to.
    struct Operand {
        enum Kind { Null, Number, Text, Moment, Bool } kind = Null;
        long double number = 0;
        std::int64_t moment = 0;  // ms since Julian day 0 (dates, date-times) or ms of day (times)
        QStringView text;
    };

    struct Node {
        Op op = Op::Null;
        Cmp cmp = Cmp::Eq;
        int left = -1, right = -1;
        QString text;  // field name, or literal text as written
        long double number = 0;
        bool boolean = false;
        // Bound state.
        int column = -1;
        FieldDef def;
        Operand constant;   // a literal converted for its comparison
        bool prefix = false;  // literal ending in '*': compare by prefix
        QString prefixText;
    };

    class Parser;

    Tri evaluate(int node, ConstRowView row) const;
    Tri compare(const Node &n, ConstRowView row) const;
    Operand operand(const Node &n, ConstRowView row) const;
    void bindNode(int node, const std::vector<FieldDef> &fields);
    void convertLiteral(Node &literal, const Node &field, const Node &comparison);

    QString m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
    bool m_caseInsensitive = false;
    bool m_partial = true;
};

}  // namespace q582::detail
