/*
 * Texts are checked in three linked forms: plain, enciphered characters, and hexadecimal digits.
 * The rule reverses the text and XORs the low byte of each character with a key character plus its
 * position, so undoing it needs the same key. Hand-computed vectors fix the rule itself, since
 * round trips alone would also pass with a different but consistent rule. Later tests cover
 * malformed hex, the Windows-1252 helpers and the properties of the object.
 */
#include "shell/ECripto.h"

#include "platform/ErroAplicacao.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

// bin holds one character for each character of texto, and hex holds two digits for each.
struct Vetor {
    const char *nome;
    QString chave;
    QString texto;
    QString bin;
    QString hex;
};

// Worked out by hand from the rule. "HELLO" under "ABCD": reversed "OLLEH"; the key
// characters go B, C, D, A, B with p = 1..5 added: 0x43, 0x45, 0x47, 0x45, 0x47.
const Vetor Vetores[] = {
    {"tresLetras", "ABCD", "abc", QString::fromLatin1("\x20\x27\x26"), "202726"},
    {"chaveDaVolta", "ABCD", "HELLO", QString::fromLatin1("\x0C\x09\x0B\x00\x0F", 5), "0C090B000F"},
    // 255 + 1 wraps to 0, 255 + 2 to 1.
    {"modulo256", QString::fromLatin1("\xFF\xFF\xFF\xFF"), "AB", QString::fromLatin1("\x42\x40"), "4240"},
    // Only the low byte changes: U+20AC ^ 0x43 = U+20EF, written as its low byte.
    {"byteAltoMantido", "ABCD", QString(QChar(0x20AC)), QString(QChar(0x20EF)), "EF"},
    {"vazio", "ABCD", "", "", ""},
};

// GoogleTest calls this when it prints a parameter, so a failure shows the vector's name and not
// its control characters.
void PrintTo(const Vetor &v, std::ostream *os) { *os << v.nome; }

class CriptoVetor : public ::testing::TestWithParam<Vetor> {};

TEST_P(CriptoVetor, BothDirectionsMatchTheWorkedOutValues)
{
    const Vetor &v = GetParam();
    const TEvCriptografa c(v.chave);
    EXPECT_EQ(c.TextToCriptoBin(v.texto), v.bin);
    EXPECT_EQ(c.TextToCriptoHex(v.texto), v.hex);
    EXPECT_EQ(c.CriptoBinToText(v.bin), v.texto);
    // Hex keeps only the low byte: EF turns back into U+00AC, not U+20AC, so that vector cannot be
    // read back. The empty test comes first because texto[0] needs a character.
    if (v.texto.isEmpty() || v.texto[0].unicode() < 0x100) {
        EXPECT_EQ(c.CriptoHexToText(v.hex), v.texto);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(WorkedOutVectors, CriptoVetor, ::testing::ValuesIn(Vetores),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(TEvCriptografa, HexReadingAcceptsLowerCaseIgnoresAnOddDigitAndRejectsOtherCharacters)
{
    const TEvCriptografa c(QStringLiteral("ABCD"));
    EXPECT_EQ(c.CriptoHexToText(QStringLiteral("0c090b000f")), QStringLiteral("HELLO"));
    EXPECT_EQ(c.CriptoHexToText(QStringLiteral("0C090B000F7")), QStringLiteral("HELLO"));
    // One bad character empties the whole result; the valid pairs before it are not returned.
    EXPECT_EQ(c.CriptoHexToText(QStringLiteral("0C090G000F")), QString());
}

TEST(TEvCriptografa, RoundTripsTextsOfEveryLengthAndAccents)
{
    const TEvCriptografa c(QStringLiteral("k9Z!"));
    const QString base = QStringLiteral("Relatório Resumido da Execução Orçamentária — ÀÉÎÕÜ ç 123");
    // Starts at the empty text and includes the full one, so the four-character key is reused many
    // times over.
    for (qsizetype n = 0; n <= base.size(); ++n) {
        const QString t = base.left(n);
        EXPECT_EQ(c.CriptoBinToText(c.TextToCriptoBin(t)), t);
        // Two digits for each character hold even for the long dash, whose code lies above 0xFF.
        EXPECT_EQ(c.TextToCriptoHex(t).size(), 2 * n);
    }
    // The single-byte forms keep every Windows-1252 character, the euro sign included.
    const QString acentos = QStringLiteral("JOÃO € Ç");
    EXPECT_EQ(HexParaTexto(c, TextoParaHex(c, acentos)), acentos);
    EXPECT_EQ(BinParaTexto(c, TextoParaBin(c, acentos)), acentos);
}

TEST(TEvCriptografa, PropertiesFollowEachOtherAndANewKeyEmptiesThem)
{
    TEvCriptografa c(QStringLiteral("ABCD"));
    c.setText(QStringLiteral("HELLO"));
    EXPECT_EQ(c.CriptoHex(), QStringLiteral("0C090B000F"));
    // Setting any one form recomputes the others; here the text and the characters both follow
    // from the hex.
    c.setCriptoHex(QStringLiteral("202726"));
    EXPECT_EQ(c.Text(), QStringLiteral("abc"));
    EXPECT_EQ(c.CriptoBin(), QString::fromLatin1("\x20\x27\x26"));
    c.setKey(QStringLiteral("WXYZ"));
    EXPECT_TRUE(c.Text().isEmpty() && c.CriptoBin().isEmpty() && c.CriptoHex().isEmpty());
    // An empty key has no character to combine with, so the constructor throws.
    EXPECT_THROW(TEvCriptografa{QString()}, ErroAplicacao);
}

}  // namespace
