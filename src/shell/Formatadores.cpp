/*
 * Turns dates, times, amounts and free text into fields for fixed-width records. Values that
 * cannot fill their field raise ErroAplicacao, while EspacosDireita cuts text that is too long.
 * Padding and cutting rest on the helpers in texto, which count a surrogate pair as one character;
 * both amount forms end in the Currency one, which checks the range.
 */
#include "shell/Formatadores.h"

#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"

namespace q582 {
namespace {

constexpr std::int64_t MaiorCampoValor = 999'999'999'999'999;  // 15 digits of cents

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

namespace texto {

int contaCaracteres(const QString &s)
{
    int n = 0;
    // A surrogate pair moves i by two and n by one; a lone surrogate counts as one character.
    for (qsizetype i = 0; i < s.size(); ++i, ++n)
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    return n;
}

QString primeirosCaracteres(const QString &s, int n)
{
    // i counts code units and c characters, so the cut falls after a whole pair.
    qsizetype i = 0;
    for (int c = 0; c < n && i < s.size(); ++c, ++i)
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    return s.left(i);
}

QString troca(const QString &s, QStringView de, QStringView para)
{
    Q_ASSERT(de.size() == para.size());
    QString r = s;
    // Each character is looked up once, so a replacement is never itself replaced.
    for (QChar &c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para[i];
    }
    return r;
}

}  // namespace texto

QString FormataData(const QDate &data)
{
    // A year above 9999 would take five digits and shift the rest of the record.
    if (!data.isValid() || data.year() < 1 || data.year() > 9999)
        throw ErroAplicacao(QStringLiteral("Data inválida para o arquivo de publicação."));
    return doisDigitos(data.day()) + doisDigitos(data.month())
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString FormataHora(const QTime &hora)
{
    if (!hora.isValid())
        throw ErroAplicacao(QStringLiteral("Hora inválida para o arquivo de publicação."));
    return doisDigitos(hora.hour()) + doisDigitos(hora.minute());
}

QString FormataValor(Currency valor)
{
    // Scale / 100 is the raw units in one cent; after rounding to cents the division leaves no
    // remainder.
    const std::int64_t centavos = valor.rounded(2).raw() / (Currency::Scale / 100);
    if (centavos > MaiorCampoValor || centavos < -MaiorCampoValor)
        throw ErroAplicacao(QStringLiteral("O valor %1 não cabe no campo de valor do arquivo "
                                           "de publicação (15 dígitos).")
                                .arg(FormataMoeda(valor)));
    // The sign comes off before the zeros go on, or -50 cents would have it in the middle of the
    // field. An amount such as -0.004 is already 0 here and gets "+".
    const QString digitos = QString::number(centavos < 0 ? -centavos : centavos);
    return (centavos < 0 ? u'-' : u'+') + ZerosEsquerda(digitos, 15);
}

QString FormataValor(double valor)
{
    const QString texto = TextoDecimal(valor, 2);
    if (texto.isEmpty())
        throw ErroAplicacao(QStringLiteral("Valor inválido para o arquivo de publicação."));
    // Going through decimal text gives the Currency the rounded cents, not the binary fraction of
    // the double.
    const auto exato = Currency::parse(texto);
    if (!exato)
        throw ErroAplicacao(QStringLiteral("O valor %1 não cabe no campo de valor do arquivo "
                                           "de publicação (15 dígitos).")
                                .arg(FormataMoeda(valor)));
    return FormataValor(*exato);
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    const int faltam = largura - texto::contaCaracteres(texto);
    // A text longer than the width comes back whole, so callers needing an exact width must check
    // it first, as FormataValor does.
    return faltam > 0 ? QString(faltam, u'0') + texto : texto;
}

QString EspacosDireita(int largura, const QString &texto)
{
    // Cut before filling, so the result has exactly the asked width either way.
    const QString cortado = texto::primeirosCaracteres(texto, largura);
    const int faltam = largura - texto::contaCaracteres(cortado);
    return faltam > 0 ? cortado + QString(faltam, u' ') : cortado;
}

QString SoNumeros(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString TiraAcentos(const QString &texto)
{
    // The two tables pair letters by position, so a letter added to one needs its partner at the
    // same place in the other.
    return texto::troca(texto,
                        u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ",
                        u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
}

QString LimpaTexto(const QString &texto)
{
    // A line feed is blanked as well as the carriage return: left in a field it would
    // split the fixed-width record in two.
    QString r = texto::troca(texto, u"'\"\\/\r\n", u"      ");
    r.remove(u'-');
    // Trimming comes last to drop blanks left by replaced characters at the ends: "'abc/" gives
    // "ABC". Inner blanks stay, so a CR LF pair leaves two.
    return TiraAcentos(r).toUpper().trimmed();
}

}  // namespace q582
