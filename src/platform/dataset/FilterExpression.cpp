/*
 * Turns filter text into a tree of nodes and decides, row by row, whether the row passes. The
 * constructor runs the nested parser, which appends nodes to m_nodes and yields the root's index;
 * bind() then ties names to columns and gives literals the kind of the field they face; matches()
 * walks the bound tree. A tree with fields therefore needs a successful bind() before the first
 * matches(). Nodes refer to each other by index, and evaluation yields True, False or Unknown, of
 * which only True at the root lets a row through.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/dataset/Collation.h"
#include "platform/dataset/ValueConversion.h"

namespace q582::detail {
namespace {

// Callers rely on this not returning: several go straight on with no return value after it. Both
// strings go through one arg() call, so a "%2" typed inside the filter is not taken for a
// placeholder.
[[noreturn]] void invalid(const QString &text, const QString &why)
{
    throw DataSetError(DataSetError::Kind::InvalidFilter,
                       QStringLiteral("Filtro inválido \"%1\": %2.").arg(text, why));
}

// The same decimal value always gives the same long double: trailing zeros are dropped
// first, so 0.01 held as (1, 2) and as (100, 4) goes through the same divisions.
long double scaledToNumber(std::int64_t digits, int scale)
{
    // Currency 12.5 is held as 125000 with scale 4; three zeros go, leaving 125 with scale 1, then
    // one division. The literal "12,50" arrives as 1250 with scale 2 and ends at the same 125 and
    // 1, so == holds between them. Zero simply runs the scale down to 0.
    while (scale > 0 && digits % 10 == 0) {
        digits /= 10;
        --scale;
    }
    long double v = static_cast<long double>(digits);
    for (int i = 0; i < scale; ++i) v /= 10;
    return v;
}

}  // namespace

// Recursive descent over the text: or-expression := and ( OR and )*, and := not
// ( AND not )*, not := NOT not | comparison, comparison := term [ op term | IS [NOT] NULL ].
class FilterExpression::Parser {
public:
    // Keeps a reference to the text, not a copy, so the string passed in must outlive the parser.
    Parser(FilterExpression &owner, const QString &text) : m_owner(owner), m_text(text) {}

    // Returns the root's index, or -1 for empty or blank text, which matches() treats as "every
    // row passes".
    int parse()
    {
        next();
        if (m_kind == Tok::End) return -1;
        const int root = orExpr();
        // The grammar stops at the first token it cannot use. Without this check "A = 1 B" would
        // be accepted and its tail ignored.
        if (m_kind != Tok::End) invalid(m_text, QStringLiteral("texto inesperado em \"%1\"").arg(m_token));
        return root;
    }

private:
    enum class Tok { End, Name, Text, Number, Oper, LParen, RParen };

    // Hands back an index rather than a reference because a later push_back may move the nodes.
    // Operands are added before the node that uses them.
    int add(Node n)
    {
        m_owner.m_nodes.push_back(std::move(n));
        return int(m_owner.m_nodes.size()) - 1;
    }

    // Keywords are ordinary Name tokens recognised by position; the bracket test lets [OR] or
    // [NULL] serve as field names.
    bool isWord(const char *word) const
    {
        return m_kind == Tok::Name && !m_bracketed && m_token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Also builds the one-operand nodes, with right left at -1 so that bindNode skips it.
    int binary(Op op, int left, int right)
    {
        Node n;
        n.op = op;
        n.left = left;
        n.right = right;
        return add(std::move(n));
    }

    // The loop groups to the left, and taking andExpr() as operand makes AND bind tighter: A OR B
    // AND C becomes Or(A, And(B, C)).
    int orExpr()
    {
        int left = andExpr();
        while (isWord("OR")) {
            next();
            left = binary(Op::Or, left, andExpr());
        }
        return left;
    }

    int andExpr()
    {
        int left = notExpr();
        while (isWord("AND")) {
            next();
            left = binary(Op::And, left, notExpr());
        }
        return left;
    }

    // NOT takes in a whole comparison, so NOT A = 1 negates the result of A = 1. Calling itself
    // allows NOT NOT.
    int notExpr()
    {
        if (isWord("NOT")) {
            next();
            return binary(Op::Not, notExpr(), -1);
        }
        return comparison();
    }

    // Accepts at most one operator. In "A < B < C" the second "<" is left over and refused by
    // whoever called, either parse() or the parenthesis check in term().
    int comparison()
    {
        const int left = term();
        if (isWord("IS")) {
            next();
            bool negated = false;
            if (isWord("NOT")) {
                negated = true;
                next();
            }
            if (!isWord("NULL")) invalid(m_text, QStringLiteral("esperado NULL depois de IS"));
            next();
            return binary(negated ? Op::IsNotNull : Op::IsNull, left, -1);
        }
        // With no operator the term stands as a condition by itself, such as a boolean field or a
        // parenthesised group.
        if (m_kind != Tok::Oper) return left;
        Node n;
        n.op = Op::Compare;
        static const std::pair<const char *, Cmp> ops[] = {{"=", Cmp::Eq},  {"<>", Cmp::Ne}, {"!=", Cmp::Ne},
                                                           {"<", Cmp::Lt},  {"<=", Cmp::Le}, {">", Cmp::Gt},
                                                           {">=", Cmp::Ge}};
        // The whole token is compared, so "<" does not match "<=". next() lets only these seven
        // spellings through, so one entry matches; this has to happen before next() clears
        // m_token.
        for (const auto &[text, cmp] : ops)
            if (m_token == QLatin1String(text)) n.cmp = cmp;
        next();
        n.left = left;
        n.right = term();
        return add(std::move(n));
    }

    // Reads one operand and moves past it. The token's text is copied into the node first, since
    // next() overwrites it.
    int term()
    {
        Node n;
        switch (m_kind) {
        case Tok::LParen: {
            next();
            const int inner = orExpr();
            if (m_kind != Tok::RParen) invalid(m_text, QStringLiteral("falta fechar parênteses"));
            next();
            // Parentheses leave no node of their own; the grouping survives in the shape of the
            // tree.
            return inner;
        }
        case Tok::Text:
            n.op = Op::Text;
            n.text = m_token;
            break;
        case Tok::Number:
            n.op = Op::Number;
            n.text = m_token;
            n.number = m_number;
            break;
        case Tok::Name:
            if (isWord("NULL")) {
                n.op = Op::Null;
            } else if (isWord("TRUE") || isWord("FALSE")) {
                n.op = Op::Boolean;
                n.boolean = isWord("TRUE");
            } else {
                n.op = Op::Field;
                n.text = m_token;
            }
            break;
        default:
            invalid(m_text, m_kind == Tok::End ? QStringLiteral("expressão incompleta")
                                               : QStringLiteral("texto inesperado em \"%1\"").arg(m_token));
        }
        next();
        return add(std::move(n));
    }

    // Scans the next token into m_kind and m_token, one token ahead of the grammar. At the end of
    // the text it gives End with an empty token, and repeated calls keep giving End.
    void next()
    {
        const QString &s = m_text;
        while (m_pos < s.size() && s[m_pos].isSpace()) ++m_pos;
        m_token.clear();
        m_bracketed = false;
        if (m_pos >= s.size()) {
            m_kind = Tok::End;
            return;
        }
        const QChar c = s[m_pos];
        if (c == u'(' || c == u')') {
            m_kind = c == u'(' ? Tok::LParen : Tok::RParen;
            m_token = c;
            ++m_pos;
        } else if (c == u'\'' || c == u'"') {
            m_kind = Tok::Text;
            // For 'a''b' the token is a'b: the first quote of the pair is added, m_pos steps onto
            // the second, and the loop's own increment passes it. A quote of the other kind is
            // plain text.
            for (++m_pos;; ++m_pos) {
                if (m_pos >= s.size()) invalid(m_text, QStringLiteral("texto sem aspas de fechamento"));
                if (s[m_pos] == c) {
                    if (m_pos + 1 < s.size() && s[m_pos + 1] == c) {
                        m_token += c;  // doubled quote inside the literal
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                m_token += s[m_pos];
            }
        } else if (c == u'[') {
            // The name runs to the first ']', so a bracketed name cannot contain one. Blanks
            // inside it are allowed, and those at its edges are dropped.
            const qsizetype end = s.indexOf(u']', m_pos);
            if (end < 0) invalid(m_text, QStringLiteral("falta fechar colchetes"));
            m_kind = Tok::Name;
            m_bracketed = true;
            m_token = s.mid(m_pos + 1, end - m_pos - 1).trimmed();
            m_pos = end + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && m_pos + 1 < s.size() && (s[m_pos + 1].isDigit() || s[m_pos + 1] == u'.'))) {
            m_kind = Tok::Number;
            // Stepping over the first character here is what admits a leading '-'. Digits and
            // points are then gathered loosely, and parseDouble judges the result.
            const qsizetype start = m_pos++;
            while (m_pos < s.size() && (s[m_pos].isDigit() || s[m_pos] == u'.')) ++m_pos;
            if (m_pos < s.size() && (s[m_pos] == u'e' || s[m_pos] == u'E')) {
                ++m_pos;
                if (m_pos < s.size() && (s[m_pos] == u'+' || s[m_pos] == u'-')) ++m_pos;
                while (m_pos < s.size() && s[m_pos].isDigit()) ++m_pos;
            }
            m_token = s.mid(start, m_pos - start);
            if (!parseDouble(m_token, u'.', m_number)) invalid(m_text, QStringLiteral("número inválido \"%1\"").arg(m_token));
        } else if (c.isLetter() || c == u'_') {
            m_kind = Tok::Name;
            const qsizetype start = m_pos;
            while (m_pos < s.size() && (s[m_pos].isLetterOrNumber() || s[m_pos] == u'_' || s[m_pos] == u'$')) ++m_pos;
            m_token = s.mid(start, m_pos - start);
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            m_kind = Tok::Oper;
            m_token = c;
            ++m_pos;
            // '>' joins only a preceding '<', while '=' joins any of the four starting characters,
            // so "==" is formed here and then refused by the list below.
            if (m_pos < s.size() && (s[m_pos] == u'=' || (c == u'<' && s[m_pos] == u'>'))) m_token += s[m_pos++];
            static const QStringList valid = {"=", "<>", "!=", "<", "<=", ">", ">="};
            // The second test refuses a further operator character: "=>" is read as "=" with ">"
            // still waiting, and is reported as one bad operator.
            if (!valid.contains(m_token) || (m_pos < s.size() && (s[m_pos] == u'=' || s[m_pos] == u'<' || s[m_pos] == u'>')))
                invalid(m_text, QStringLiteral("operador inválido \"%1\"").arg(m_token + (m_pos < s.size() ? QString(s[m_pos]) : QString())));
        } else {
            invalid(m_text, QStringLiteral("caractere inesperado '%1'").arg(c));
        }
    }

    FilterExpression &m_owner;
    const QString &m_text;
    // Index of the first character not yet consumed.
    qsizetype m_pos = 0;
    Tok m_kind = Tok::End;
    QString m_token;
    // Set for Number tokens only; after other tokens it still holds an earlier value.
    double m_number = 0;
    bool m_bracketed = false;
};

FilterExpression::FilterExpression(const QString &text) : m_text(text)
{
    // The parser gets the member, not the parameter, so messages raised later by bind() quote the
    // same text.
    m_root = Parser(*this, m_text).parse();
}

void FilterExpression::bind(const std::vector<FieldDef> &fields, FilterOptions options)
{
    // Case handling is consulted for every row in compare(), whereas m_partial acts only during
    // binding, when prefix literals are marked.
    m_caseInsensitive = options & FilterCaseInsensitive;
    m_partial = !(options & FilterNoPartialCompare);
    // Literal nodes are converted in place, so every bind starts from the parsed state.
    for (Node &n : m_nodes) {
        n.column = -1;
        n.constant = {};
        n.prefix = false;
    }
    if (m_root >= 0) bindNode(m_root, fields);
}

void FilterExpression::bindNode(int index, const std::vector<FieldDef> &fields)
{
    Node &n = m_nodes[std::size_t(index)];
    // Operands are bound first because the Compare case below reads their def and constant. The
    // reference n survives the recursion since binding adds no nodes.
    if (n.left >= 0) bindNode(n.left, fields);
    if (n.right >= 0) bindNode(n.right, fields);
    switch (n.op) {
    case Op::Field: {
        // The loop runs to the end, so if two names differ only in case the last one is used.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(n.text, Qt::CaseInsensitive) == 0) n.column = int(i);
        if (n.column < 0)
            throw DataSetError(DataSetError::Kind::FieldNotFound,
                               QStringLiteral("Campo '%1' não encontrado (filtro \"%2\").").arg(n.text, m_text));
        // The definition is copied into the node, so evaluation does not need the caller's vector
        // again.
        n.def = fields[std::size_t(n.column)];
        const Storage s = storageOf(n.def.type);
        if (s == Storage::Bytes || s == Storage::Nested)
            invalid(m_text, QStringLiteral("o campo '%1' não pode ser filtrado").arg(n.text));
        break;
    }
    case Op::Text:
        // The operand holds a view of n.text, so the node's text must stay unchanged while the
        // binding is in use.
        n.constant = {Operand::Text, 0, 0, n.text};
        break;
    case Op::Number:
        n.constant = {Operand::Number, n.number, 0, {}};
        break;
    case Op::Boolean:
        n.constant = {Operand::Bool, n.boolean ? 1.0L : 0.0L, 0, {}};
        break;
    case Op::Compare: {
        Node &l = m_nodes[std::size_t(n.left)];
        Node &r = m_nodes[std::size_t(n.right)];
        // Two fields are left for compare() to reconcile row by row, and two literals keep the
        // constants given by their own nodes.
        const bool lConst = l.op != Op::Field, rConst = r.op != Op::Field;
        if (lConst && !rConst) convertLiteral(l, r, n);
        if (rConst && !lConst) convertLiteral(r, l, n);
        break;
    }
    // A NULL literal keeps the default operand from the reset in bind(), whose kind is Null.
    default:
        break;
    }
}

// A literal compared with a field takes the field's kind once, at bind time.
void FilterExpression::convertLiteral(Node &lit, const Node &field, const Node &cmp)
{
    if (lit.op == Op::Null) return;
    const FieldDef &def = field.def;
    const Storage storage = storageOf(def.type);
    if (storage == Storage::String) {
        // A number against a text field compares with the number as written.
        lit.constant = {Operand::Text, 0, 0, lit.text};
        // A boolean has no text of its own, so TRUE against a text field compares as "True". The
        // view is taken again on the next line because this assignment replaces the string it
        // pointed into.
        if (lit.op == Op::Boolean) lit.text = lit.boolean ? QStringLiteral("True") : QStringLiteral("False");
        lit.constant.text = lit.text;
        const bool equality = cmp.cmp == Cmp::Eq || cmp.cmp == Cmp::Ne;
        // Only quoted literals qualify, and only with = or <>. '9*' is stored with prefixText "9";
        // with < or > the asterisk stays an ordinary character.
        if (m_partial && equality && lit.op == Op::Text && lit.text.endsWith(u'*')) {
            lit.prefix = true;
            lit.prefixText = lit.text.chopped(1);
        }
        return;
    }
    // The 1 or 0 set by bindNode stays, so TRUE against an integer field compares with 1.
    if (lit.op == Op::Boolean) return;
    if (lit.op == Op::Number && def.type == FieldType::Float) return;  // double against double
    // A literal against a typed field: read it as that field's value.
    const QString text = lit.text.trimmed();
    auto fail = [&] {
        invalid(m_text, QStringLiteral("'%1' não é um valor válido para o campo '%2'").arg(lit.text, def.name));
    };
    if (def.type == FieldType::Date || def.type == FieldType::DateTime || def.type == FieldType::SQLTimeStamp ||
        def.type == FieldType::Time) {
        FieldDef asMoment = def;
        // Date literals are read as date-times because operand() brings date columns to
        // milliseconds too; both sides must share that unit.
        asMoment.type = def.type == FieldType::Time ? FieldType::Time : FieldType::DateTime;
        try {
            const Value v = fromText(text, asMoment);
            // This throw lands in the catch below, which raises the same message again, so a null
            // result and a failed conversion are reported alike.
            if (isNull(v)) fail();
            lit.constant = {Operand::Moment, 0, std::get<std::int64_t>(v), {}};
        } catch (const DataSetError &) {
            fail();
        }
        return;
    }
    if (def.type == FieldType::Boolean) {
        try {
            FieldDef asBool = def;
            const Value v = fromText(text, asBool);
            if (isNull(v)) fail();
            lit.constant = {Operand::Bool, static_cast<long double>(std::get<std::int64_t>(v)), 0, {}};
        } catch (const DataSetError &) {
            fail();
        }
        return;
    }
    // Numbers: "2024", "12.5" or "12,5"; exact decimals compare exactly with exact fields.
    double d;
    // The point is tried before the comma, and text that neither reading accepts is refused at
    // bind time instead of failing on each row.
    if (!parseDouble(text, u'.', d) && !parseDouble(text, u',', d)) fail();
    const QChar separator = text.contains(u',') ? u',' : u'.';
    const qsizetype point = text.indexOf(separator);
    // For "12,50" the separator is at index 2 of 5 characters, giving 2 decimals. The cap of 18 is
    // the same limit operand() puts on a column's scale.
    const int decimals = point < 0 ? 0 : int(std::min<qsizetype>(18, text.size() - point - 1));
    std::int64_t exact;
    // Taking the scaled integer through scaledToNumber repeats the divisions operand() performs on
    // stored decimals, so equal values meet as equal. If parseScaled declines, the double read
    // above is used.
    if (def.type != FieldType::Float && parseScaled(text, separator, decimals, exact))
        lit.constant = {Operand::Number, scaledToNumber(exact, decimals), 0, {}};
    else
        lit.constant = {Operand::Number, static_cast<long double>(d), 0, {}};
}

// False and Unknown both drop the row; the difference matters only inside the tree, where NOT
// turns False into True but leaves Unknown alone.
bool FilterExpression::matches(ConstRowView row) const
{
    return m_root < 0 || evaluate(m_root, row) == Tri::True;
}

FilterExpression::Tri FilterExpression::evaluate(int index, ConstRowView row) const
{
    const Node &n = m_nodes[std::size_t(index)];
    switch (n.op) {
    case Op::Or: {
        const Tri a = evaluate(n.left, row);
        if (a == Tri::True) return Tri::True;
        // An Unknown left side does not settle an OR: a True on the right still wins. AND below
        // mirrors this, with False as the deciding value.
        const Tri b = evaluate(n.right, row);
        if (b == Tri::True) return Tri::True;
        return a == Tri::Unknown || b == Tri::Unknown ? Tri::Unknown : Tri::False;
    }
    case Op::And: {
        const Tri a = evaluate(n.left, row);
        if (a == Tri::False) return Tri::False;
        const Tri b = evaluate(n.right, row);
        if (b == Tri::False) return Tri::False;
        return a == Tri::Unknown || b == Tri::Unknown ? Tri::Unknown : Tri::True;
    }
    case Op::Not: {
        const Tri a = evaluate(n.left, row);
        return a == Tri::Unknown ? Tri::Unknown : (a == Tri::True ? Tri::False : Tri::True);
    }
    case Op::IsNull:
    case Op::IsNotNull: {
        // Reads the row directly rather than through operand(), which would turn a NULL text into
        // '' and hide it. A literal other than NULL counts as not null.
        const Node &target = m_nodes[std::size_t(n.left)];
        const bool null = target.op == Op::Null ||
                          (target.op == Op::Field && isNull(row[std::size_t(target.column)]));
        return null == (n.op == Op::IsNull) ? Tri::True : Tri::False;
    }
    case Op::Compare: return compare(n, row);
    case Op::Field: {
        // A field alone: a true boolean (or non-zero number).
        const Operand v = operand(n, row);
        if (v.kind == Operand::Null) return Tri::Unknown;
        // Text and date fields standing alone give False, and so does a NULL text, since operand()
        // has already made it ''.
        return (v.kind == Operand::Number || v.kind == Operand::Bool) && v.number != 0 ? Tri::True : Tri::False;
    }
    case Op::Boolean: return n.boolean ? Tri::True : Tri::False;
    // A lone text, number or NULL literal is no condition: it gives Unknown, so a filter of just 5
    // passes no row, and neither does NOT 5.
    default: return Tri::Unknown;
    }
}

FilterExpression::Operand FilterExpression::operand(const Node &n, ConstRowView row) const
{
    // Literals were prepared by bind(), so only fields are converted per row. For a text field the
    // result is a view into the row, valid only while that row's value is.
    if (n.op != Op::Field) return n.constant;
    const Value &v = row[std::size_t(n.column)];
    const Storage storage = storageOf(n.def.type);
    if (storage == Storage::String) {
        // The platform's rule: a NULL text compares as ''.
        static const QString empty;
        return {Operand::Text, 0, 0, isNull(v) ? QStringView(empty) : QStringView(std::get<QString>(v))};
    }
    if (isNull(v)) return {};
    if (storage == Storage::Double) return {Operand::Number, std::get<double>(v), 0, {}};
    const std::int64_t x = std::get<std::int64_t>(v);
    switch (n.def.type) {
    case FieldType::Boolean: return {Operand::Bool, static_cast<long double>(x), 0, {}};
    case FieldType::Currency: return {Operand::Number, scaledToNumber(x, 4), 0, {}};
    case FieldType::BCD:
    // The column's size serves as its count of decimals, held to 0..18: a stored 1250 with size 2
    // becomes 12.5.
    case FieldType::FMTBcd: return {Operand::Number, scaledToNumber(x, std::clamp(n.def.size, 0, 18)), 0, {}};
    // Date columns hold days; multiplying puts them on the millisecond scale of date-times, so the
    // two kinds can be compared with each other.
    case FieldType::Date: return {Operand::Moment, 0, x * MsPerDay, {}};
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return {Operand::Moment, 0, x, {}};
    default: return {Operand::Number, static_cast<long double>(x), 0, {}};
    }
}

// Reduces both sides to c, negative, zero or positive, and then lets the operator interpret it.
FilterExpression::Tri FilterExpression::compare(const Node &n, ConstRowView row) const
{
    const Node &ln = m_nodes[std::size_t(n.left)];
    const Node &rn = m_nodes[std::size_t(n.right)];
    Operand a = operand(ln, row), b = operand(rn, row);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return Tri::Unknown;

    int c = 0;
    // Here c is just 0 or 1, with no ordering, which is enough because prefix is set only for =
    // and <>. With codlo<>'9*', a value of "912" gives c = 0, so <> is False and the row is
    // dropped.
    const Node *prefixNode = ln.prefix ? &ln : (rn.prefix ? &rn : nullptr);
    if (prefixNode && a.kind == Operand::Text && b.kind == Operand::Text) {
        const QStringView value = prefixNode == &ln ? b.text : a.text;
        c = startsWithText(value, prefixNode->prefixText, m_caseInsensitive) ? 0 : 1;
    } else if (a.kind == Operand::Text && b.kind == Operand::Text) {
        c = collate(a.text, b.text, m_caseInsensitive);
    } else {
        // Field against field of other kinds: a text side is read as a number.
        auto asNumber = [](Operand &o) {
            if (o.kind != Operand::Text) return true;
            double d;
            // Column text is tried with a comma first, the reverse of the order used for literals
            // in convertLiteral. Text that is not a number makes the comparison Unknown rather
            // than an error.
            if (!parseDouble(o.text, u',', d) && !parseDouble(o.text, u'.', d)) return false;
            o = {Operand::Number, static_cast<long double>(d), 0, {}};
            return true;
        };
        if (!asNumber(a) || !asNumber(b)) return Tri::Unknown;
        // A date against a number has no common scale, so neither = nor <> holds. Bool and Number
        // may mix, since both keep their value in number.
        if ((a.kind == Operand::Moment) != (b.kind == Operand::Moment)) return Tri::Unknown;
        if (a.kind == Operand::Moment)
            c = (a.moment > b.moment) - (a.moment < b.moment);
        else
            c = (a.number > b.number) - (a.number < b.number);
    }
    bool result = false;
    switch (n.cmp) {
    case Cmp::Eq: result = c == 0; break;
    case Cmp::Ne: result = c != 0; break;
    case Cmp::Lt: result = c < 0; break;
    case Cmp::Le: result = c <= 0; break;
    case Cmp::Gt: result = c > 0; break;
    case Cmp::Ge: result = c >= 0; break;
    }
    return result ? Tri::True : Tri::False;
}

}  // namespace q582::detail
