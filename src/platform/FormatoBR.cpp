/*
 * Writes numbers and dates in Brazilian form and reads typed figures back. For output, a double
 * becomes plain text in TextoDecimal, which rounds on its exact decimal digits, while a Currency
 * supplies its own plain text; both then pass through AgrupaBR. For input, LeNumeroDigitado
 * reduces the typed text to a plain number, which LeMoedaDigitada and DecimalDigitado convert.
 * MoedaDigitada and DecimalDigitado turn a failed reading into an ErroAplicacao. The functions
 * keep no state between calls.
 */
#include "platform/FormatoBR.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace q582 {
namespace {

// A request outside 0 to this limit is clamped, not refused: -1 formats as 0 decimals and 30 as
// 18.
constexpr int MaxDecimais = 18;

// A non-negative decimal number: `digitos` are its significant digits, the first one
// weighted 10^expoente.
struct NumeroDecimal {
    std::string digitos;
    int expoente = 0;

    // Keeps the first `quantos` digits, rounding half away from zero on the next one.
    void arredonda(int quantos)
    {
        if (quantos >= int(digitos.size())) return;
        // The first digit lies at least two places below the last one kept, so the value cannot
        // reach half a unit: 0.004 to one decimal gives -1 here.
        if (quantos < 0) { digitos = "0"; expoente = 0; return; }
        // Read before the resize drops it. With `quantos` 0 the first digit alone decides: 0.06 to
        // one decimal empties the digits, then the carry below makes 0.1.
        const bool sobe = digitos[std::size_t(quantos)] >= '5';
        digitos.resize(std::size_t(quantos));
        if (sobe) {
            int i = quantos - 1;
            while (i >= 0 && digitos[std::size_t(i)] == '9') digitos[std::size_t(i--)] = '0';
            if (i >= 0) {
                ++digitos[std::size_t(i)];
            } else {
                // Every kept digit was a 9: 9.99 to two digits goes from "99" to "100" with the
                // exponent raised to 1, which reads as 10.0.
                digitos.insert(digitos.begin(), '1');
                ++expoente;
            }
        }
        if (digitos.empty()) { digitos = "0"; expoente = 0; }
    }

    // Positions outside the stored digits read as zero. For 1234.5 the exponent is 3, so weight 0
    // is index 3, the "4", and weight 4 gives '0'.
    char digitoDePeso(int peso) const
    {
        const int i = expoente - peso;
        return i >= 0 && i < int(digitos.size()) ? digitos[std::size_t(i)] : '0';
    }
};

// The exact decimal expansion of |valor|: a double has at most 767 significant
// digits, and std::to_chars writes them exactly and without regard to the locale.
NumeroDecimal expansaoExata(double valor)
{
    NumeroDecimal n;
    if (valor == 0) { n.digitos = "0"; return n; }
    // Room for one digit, the point, 800 more digits and the exponent, so the conversion always
    // fits and its error code needs no test.
    char texto[1024];
    const auto r = std::to_chars(texto, texto + sizeof texto, std::fabs(valor),
                                 std::chars_format::scientific, 800);
    const std::string s(texto, r.ptr);  // "d.ddd...e+XX"
    const auto e = s.find('e');
    n.digitos = s.substr(0, 1) + s.substr(2, e - 2);
    n.expoente = std::stoi(s.substr(e + 1));
    return n;
}

}  // namespace

QString AgrupaBR(const QString &texto)
{
    // The sign is set aside so that it does not count as a digit; otherwise "-123456" would become
    // "-.123.456".
    const bool negativo = texto.startsWith(u'-');
    const QString semSinal = negativo ? texto.mid(1) : texto;
    const qsizetype ponto = semSinal.indexOf(u'.');
    QString inteiro = ponto < 0 ? semSinal : semSinal.left(ponto);
    // Going from right to left keeps the positions still to visit unmoved by earlier insertions:
    // 1234567 gets points at 4, then at 1.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    QString r = negativo ? u'-' + inteiro : inteiro;
    if (ponto >= 0) r += u',' + semSinal.mid(ponto + 1);
    return r;
}

QString TextoDecimal(double valor, int decimais)
{
    if (!std::isfinite(valor)) return {};
    decimais = std::clamp(decimais, 0, MaxDecimais);
    NumeroDecimal n = expansaoExata(valor);
    n.arredonda(18);
    // Digits before the point plus decimals. The exponent is read after the first rounding, which
    // may have raised it. 1234.5 to 0 decimals keeps 3 + 1 + 0 = 4 digits and gives 1235.
    n.arredonda(n.expoente + 1 + decimais);

    QString inteiro;
    for (int peso = std::max(n.expoente, 0); peso >= 0; --peso)
        inteiro += QLatin1Char(n.digitoDePeso(peso));
    QString fracao;
    for (int peso = -1; peso >= -decimais; --peso) fracao += QLatin1Char(n.digitoDePeso(peso));

    // Tested after rounding, so -0.004 to two decimals gives "0.00" without a sign.
    const bool zero = n.digitos == "0";
    QString r = (valor < 0 && !zero) ? u'-' + inteiro : inteiro;
    if (decimais > 0) r += u'.' + fracao;
    return r;
}

QString FormataMoeda(Currency valor, int decimais)
{
    decimais = std::clamp(decimais, 0, MaxDecimais);
    // Currency holds 4 decimals: further ones are zeros.
    QString texto = valor.toString(std::min(decimais, 4));
    if (decimais > 4) texto += QString(decimais - 4, u'0');
    return AgrupaBR(texto);
}

QString FormataMoeda(double valor, int decimais)
{
    return AgrupaBR(TextoDecimal(valor, decimais));
}

QString FormataDataBR(const QDate &data)
{
    if (!data.isValid()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// True for an empty text, so callers that need a digit test for emptiness themselves. Only ASCII
// digits pass, unlike QChar::isDigit.
bool soDigitosMoeda(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "1.234.567": a first group of one to three digits (not a lone leading zero), then
// groups of three, joined by points.
bool agrupadoEmMilharesMoeda(QStringView s)
{
    const QList<QStringView> grupos = s.split(u'.');
    if (grupos.size() < 2) return false;
    const QStringView primeiro = grupos.front();
    // These refusals let a single point be read as decimal: "0.125" fails on its leading zero and
    // "1234.567" on its four-digit first group.
    if (primeiro.isEmpty() || primeiro.size() > 3 || !soDigitosMoeda(primeiro) || (primeiro.front() == u'0'))
        return false;
    return std::all_of(grupos.begin() + 1, grupos.end(),
                       [](QStringView g) { return g.size() == 3 && soDigitosMoeda(g); });
}

}  // namespace

std::optional<QString> LeNumeroDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) ++i;
    const QStringView sinal = QStringView(t).first(i);
    const QStringView corpo = QStringView(t).sliced(i);
    QStringView inteiro = corpo, decimais;
    if (const qsizetype virgula = corpo.indexOf(u','); virgula >= 0) {
        inteiro = corpo.first(virgula);
        decimais = corpo.sliced(virgula + 1);
        // One side may be empty ("5," or ",5") but not both. A second comma falls among the
        // decimals and fails the digit test.
        if (!soDigitosMoeda(decimais) || (inteiro.isEmpty() && decimais.isEmpty())) return std::nullopt;
    } else if (corpo.contains(u'.') && !agrupadoEmMilharesMoeda(corpo)) {
        // No comma and no grouping: a single point before the decimals.
        const qsizetype ponto = corpo.indexOf(u'.');
        if (corpo.indexOf(u'.', ponto + 1) >= 0) return std::nullopt;
        inteiro = corpo.first(ponto);
        decimais = corpo.sliced(ponto + 1);
        if (!soDigitosMoeda(inteiro) || !soDigitosMoeda(decimais) || (inteiro.isEmpty() && decimais.isEmpty()))
            return std::nullopt;
    }
    // Also catches badly grouped thousands before a comma, such as "12.34,5"; empty text and a
    // lone sign are refused in the next branch.
    if (inteiro.contains(u'.')) {
        if (!agrupadoEmMilharesMoeda(inteiro)) return std::nullopt;
    } else if (!soDigitosMoeda(inteiro) || (inteiro.isEmpty() && decimais.isEmpty())) {
        return std::nullopt;
    }
    QString simples = sinal.toString() + inteiro.toString().remove(u'.');
    if (!decimais.isEmpty()) simples += u'.' + decimais.toString();
    return simples;
}

std::optional<Currency> LeMoedaDigitada(const QString &texto)
{
    const std::optional<QString> simples = LeNumeroDigitado(texto);
    if (!simples) return std::nullopt;
    return Currency::parse(*simples);
}

QString MensagemMoedaInvalida(const QString &texto)
{
    return QStringLiteral("\"%1\" não é um valor válido. Digite o valor como é mostrado, com ponto nos milhares "
                          "e vírgula nos centavos: 1.234,56 ou -2.400.000,50.")
        .arg(texto.trimmed());
}

Currency MoedaDigitada(const QString &texto)
{
    if (const auto valor = LeMoedaDigitada(texto)) return *valor;
    throw ErroAplicacao(MensagemMoedaInvalida(texto));
}

double DecimalDigitado(const QString &texto)
{
    if (const std::optional<QString> simples = LeNumeroDigitado(texto)) {
        bool lido = false;
        const double valor = simples->toDouble(&lido);  // C locale: "." before the decimals
        // A figure beyond the range of a double gets the same refusal as unreadable text.
        if (lido && std::isfinite(valor)) return valor;
    }
    throw ErroAplicacao(MensagemMoedaInvalida(texto));
}

}  // namespace q582
