#include "figures/FormulaLinha.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/Rotinas.h"

#include <QRegularExpression>

#include <cmath>

namespace q582 {

PoliticaFormula PoliticaFormula::ArmazemValores()
{
    return {};
}

PoliticaFormula PoliticaFormula::ArmazemTitulos(bool chaveInteira)
{
    PoliticaFormula p;
    p.leitura = chaveInteira ? LeituraOperando::Inteiro : LeituraOperando::DecimalComma;
    return p;
}

PoliticaFormula PoliticaFormula::Construtor()
{
    PoliticaFormula p;
    p.leitura = LeituraOperando::Inteiro;
    p.expandeSoma = true;
    p.ausenteContaZero = true;
    p.somaDuplicadas = true;
    p.divisaoPelaPrimeira = true;
    p.arredonda2Casas = true;
    return p;
}

PoliticaFormula PoliticaFormula::ValoresPorLinha()
{
    PoliticaFormula p;
    p.leitura = LeituraOperando::Inteiro;
    p.ausenteContaZero = true;
    p.divisaoPelaPrimeira = true;
    return p;
}

QStringList ColunasValor(int n)
{
    QStringList nomes;
    for (int k = 1; k <= n; ++k)
        nomes << QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0'));
    return nomes;
}

namespace {

bool ehOperador(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

[[noreturn]] void erroOperando(const QString &operando, const QString &formula)
{
    throw DataSetError(DataSetError::Kind::Conversion,
                       QStringLiteral(u"'%1' não é um número de linha válido na fórmula \"%2\"")
                           .arg(operando, formula));
}

// The line number an operand names, or a conversion error.
double leChave(const QString &operando, LeituraOperando leitura, const QString &formula,
               bool estrito)
{
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
    // Blanks around the number do not count ("3+  4+" is "3+4+").
    QString texto = operando.trimmed();
    if (leitura == LeituraOperando::Inteiro) {
        // The builders read the operand buffer itself, blanks included.
        if (!inteiro.match(estrito ? operando : texto).hasMatch()) erroOperando(operando, formula);
        return texto.toDouble();
    }
    if (leitura == LeituraOperando::Decimal) {
        const auto ponto = texto.indexOf(u'.');
        if (ponto >= 0) texto[ponto] = u',';
    }
    if (!decimal.match(texto).hasMatch()) erroOperando(operando, formula);
    texto.replace(u',', u'.');
    return texto.toDouble();
}

// The values of the line(s) numbered `chave` under the policy; nothing when absent.
std::optional<std::vector<Currency>> consulta(const TabelaFormula &linhas, double chave,
                                              int colunas, bool somaDuplicadas)
{
    std::optional<std::vector<Currency>> achado;
    for (const auto &linha : linhas) {
        if (linha.chave != chave) continue;
        if (!achado) achado.emplace(std::size_t(colunas), Currency());
        for (int k = 0; k < colunas && k < int(linha.valores.size()); ++k)
            (*achado)[std::size_t(k)] += linha.valores[std::size_t(k)];
        if (!somaDuplicadas) break;
    }
    return achado;
}

// Accumulators of the stores: doubles on the 4-decimal scale (value x 10,000), brought
// back to Currency with rounding half to even, as the stores always computed them.
class AcumuladorArmazem {
public:
    AcumuladorArmazem(int n, const PoliticaFormula &p) : m_acc(std::size_t(n), 0.0), m_soSoma(p.soSomaESubtrai) {}
    void aplica(QChar op, const std::vector<Currency> &v)
    {
        for (std::size_t k = 0; k < m_acc.size(); ++k) {
            const double r = double(v[k].raw());
            double &a = m_acc[k];
            if ((op == u'*' || op == u'/') && k < m_soSoma.size() && m_soSoma[k]) continue;
            if (op == u'+') a += r;
            else if (op == u'-') a -= r;
            else if (op == u'*') a = a * r / double(Currency::Scale);
            else a = (r == 0) ? 0.0 : a * double(Currency::Scale) / r;
        }
    }
    std::vector<Currency> resultado() const
    {
        std::vector<Currency> out;
        for (double a : m_acc) {
            const double bruto = std::nearbyint(a);  // default rounding mode: half to even
            if (!std::isfinite(bruto) || std::fabs(bruto) >= 9.2e18)
                throw DataSetError(DataSetError::Kind::OutOfRange,
                                   QStringLiteral(u"Valor fora dos limites no cálculo da fórmula"));
            out.push_back(Currency::fromRaw(std::int64_t(bruto)));
        }
        return out;
    }

private:
    std::vector<double> m_acc;
    std::vector<bool> m_soSoma;
};

// Accumulators of the builders: exact money, rounded to 2 decimals at the end when the
// policy says so.
class AcumuladorConstrutor {
public:
    AcumuladorConstrutor(int n, const PoliticaFormula &p) : m_acc(std::size_t(n)), m_arredonda(p.arredonda2Casas) {}
    void aplica(QChar op, const std::vector<Currency> &v)
    {
        if (op == u'/' && (v.empty() || v[0].isZero())) {
            for (auto &a : m_acc) a = Currency();
            return;
        }
        for (std::size_t k = 0; k < m_acc.size(); ++k) {
            Currency &a = m_acc[k];
            if (op == u'+') a += v[k];
            else if (op == u'-') a -= v[k];
            else if (op == u'*') a = a.multipliedBy(v[k]);
            else a = a.dividedBy(v[k]).value_or(Currency());  // another column's 0: 0
        }
    }
    std::vector<Currency> resultado() const
    {
        std::vector<Currency> out;
        for (const auto &a : m_acc) out.push_back(m_arredonda ? ArredondaValor(a, 2) : a);
        return out;
    }

private:
    std::vector<Currency> m_acc;
    bool m_arredonda;
};

// Calls termo(operator, line number) for every term of the formula, left to right.
template <class Termo>
void percorreTermos(const QString &formula, const PoliticaFormula &p, Termo termo)
{
    const QString texto = p.expandeSoma ? FormulaLinha::ExpandeSoma(formula) : formula;
    // A range written out holds only numbers and operators: checking its buffer as it
    // grows would cost a check per digit of every term, and never fail.
    const bool confereBuffer = p.expandeSoma && texto == formula;
    QString operando;
    for (QChar c : texto) {
        if (!ehOperador(c)) {
            operando += c;
            // The builders check the buffer as it grows, so a letter fails at once.
            if (confereBuffer) leChave(operando, p.leitura, formula, true);
            continue;
        }
        termo(c, leChave(operando, p.leitura, formula, p.expandeSoma));
        operando.clear();
    }
    // Text after the last operator is ignored.
}

template <class Acumulador>
std::vector<Currency> avalia(const QString &formula, int colunas, const PoliticaFormula &p,
                             const TabelaFormula &linhas)
{
    Acumulador acc(colunas, p);
    percorreTermos(formula, p, [&](QChar op, double chave) {
        auto valores = consulta(linhas, chave, colunas, p.somaDuplicadas);
        if (!valores && p.ausenteContaZero) valores.emplace(std::size_t(colunas), Currency());
        if (valores) acc.aplica(op, *valores);
    });
    return acc.resultado();
}

}  // namespace

std::vector<Currency> FormulaLinha::Avalia(const QString &formula, int colunas,
                                           const PoliticaFormula &politica,
                                           const TabelaFormula &linhas)
{
    // Exact money wherever a divisor's first column rules the line (the stores' doubles
    // know no such rule).
    if (politica.arredonda2Casas || politica.divisaoPelaPrimeira)
        return avalia<AcumuladorConstrutor>(formula, colunas, politica, linhas);
    return avalia<AcumuladorArmazem>(formula, colunas, politica, linhas);
}

std::vector<double> FormulaLinha::Operandos(const QString &formula, const PoliticaFormula &politica)
{
    std::vector<double> chaves;
    try {
        percorreTermos(formula, politica, [&](QChar, double chave) { chaves.push_back(chave); });
    } catch (const DataSetError &) {
        // The evaluation itself reports the unreadable operand.
    }
    return chaves;
}

QString FormulaLinha::ExpandeSoma(const QString &formula)
{
    if (!formula.contains(QStringLiteral("SOMA"))) return formula;
    const auto abre = formula.indexOf(u'(');
    const auto meio = formula.indexOf(u':', abre + 1);
    const auto fecha = formula.indexOf(u')', meio + 1);
    bool okA = false, okB = false;
    const int a = abre < 0 || meio < 0 ? 0 : formula.mid(abre + 1, meio - abre - 1).trimmed().toInt(&okA);
    const int b = meio < 0 || fecha < 0 ? 0 : formula.mid(meio + 1, fecha - meio - 1).trimmed().toInt(&okB);
    // A range longer than any table of lines (a mistyped or damaged formula) is an operand
    // that cannot be read, rather than a flood of terms written out and summed: at most
    // 10,000 lines (the longest range the builders write has 14).
    constexpr qint64 maximoLinhas = 10000;
    if (!okA || !okB || qint64(b) - a >= maximoLinhas) erroOperando(formula, formula);
    QString texto;
    for (qint64 n = a; n <= b; ++n) texto += QString::number(n) + u'+';
    return texto;
}

TabelaFormula FormulaLinha::LeTabela(ClientDataSet &cds, const QString &campoChave,
                                     const QStringList &colunas)
{
    TabelaFormula linhas;
    Field &chave = cds.FieldByName(campoChave);
    std::vector<Field *> campos;
    for (const auto &nome : colunas) campos.push_back(&cds.FieldByName(nome));
    for (cds.First(); !cds.Eof(); cds.Next()) {
        LinhaFormula linha;
        linha.chave = chave.AsFloat();
        for (Field *f : campos) linha.valores.push_back(f->AsCurrency());
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

void Totaliza_Linha(const QString &campoChave, int alvo, const QString &formula,
                    ClientDataSet &cds, const QStringList &colunas)
{
    // Operands are read from every row, as they stand now, whatever the caller's filter.
    cds.SetFiltered(false);
    TabelaFormula linhas;
    {
        ClientDataSet copia;
        copia.CloneCursor(cds, true);
        linhas = FormulaLinha::LeTabela(copia, campoChave, colunas);
    }
    const auto valores = FormulaLinha::Avalia(formula, int(colunas.size()),
                                              PoliticaFormula::Construtor(), linhas);
    if (!cds.Locate(campoChave, alvo)) return;
    cds.Edit();
    for (int k = 0; k < colunas.size(); ++k)
        cds.FieldByName(colunas[k]).SetAsCurrency(valores[std::size_t(k)]);
    cds.Post();
}

}  // namespace q582
