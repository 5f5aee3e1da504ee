#include "platform/FormatoBR.h"

#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace q582;

TEST(FormatoBR, DecimalTextRoundsFromTheExactExpansion)
{
    struct Caso { double valor; int decimais; const char *texto; };
    const Caso casos[] = {
        {0.005, 2, "0.01"},
        {1.005, 2, "1.00"},
        {2.675, 2, "2.67"},
        {-0.125, 2, "-0.13"},
        {-2.5, 0, "-3"},
        {0.45, 1, "0.5"},
        {999.995, 2, "1000.00"},
        {-0.001, 2, "0.00"},  // no minus sign on zero
        {0.0, 3, "0.000"},
        {1e-20, 2, "0.00"},
        {1e20, 2, "100000000000000000000.00"},
        // exactly representable, 19 significant digits: the tie at the 18th goes up
        {1000000000000000.125, 2, "1000000000000000.13"},
        // 18 significant digits are kept, the rest of the expansion is not shown
        {0.1, 18, "0.100000000000000006"},
        {123456789.125, 5, "123456789.12500"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoDecimal(c.valor, c.decimais), c.texto) << c.valor << " " << c.decimais;
    EXPECT_EQ(TextoDecimal(std::nan(""), 2), "");
}

TEST(FormatoBR, AmountsAndDatesInTheBrazilianStyle)
{
    // Whatever the default locale says.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    struct Caso { const char *valor; int decimais; const char *texto; };
    const Caso casos[] = {
        {"1234.56", 2, "1.234,56"},
        {"-1234.5", 2, "-1.234,50"},
        {"0", 2, "0,00"},
        {"-0.004", 2, "0,00"},
        {"999", 2, "999,00"},
        {"1000", 2, "1.000,00"},
        {"-123456789.005", 2, "-123.456.789,01"},
        {"1234567.891", 0, "1.234.568"},
        {"12.3456", 4, "12,3456"},
        {"5", 6, "5,000000"},
        {"922337203685477.5807", 2, "922.337.203.685.477,58"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataMoeda(*Currency::parse(c.valor), c.decimais), c.texto) << c.valor;

    EXPECT_EQ(FormataMoeda(1234.5), "1.234,50");
    EXPECT_EQ(FormataMoeda(2.675), "2,67");
    EXPECT_EQ(FormataMoeda(-1234567.125), "-1.234.567,13");
    EXPECT_EQ(FormataMoeda(-12.5, 0), "-13");
    EXPECT_EQ(FormataMoeda(std::nan("")), "");

    EXPECT_EQ(FormataDataBR(QDate(2024, 1, 5)), "05/01/2024");
    EXPECT_EQ(FormataDataBR(QDate()), "");

    QLocale::setDefault(antes);
}

// Amounts typed or pasted as the module shows them; what cannot be read is refused with
// a message that quotes it.
TEST(FormatoBR, TypedAmountsAreReadAsTheyAreShown)
{
    struct Caso { const char *texto; std::int64_t centavos; };
    const Caso aceitos[] = {
        {"1.234,56", 123456},
        {"-2.400.000,50", -240000050},
        {"  1234,5 ", 123450},       // pasted with blanks, no grouping
        {"2.400.000", 240000000},    // points grouping thousands, no decimals
        {"1.234", 123400},           // as shown: one thousand two hundred and thirty-four
        {"1234.5", 123450},          // the numeric keypad's point before the decimals
        {"0.125", 13},               // a lone zero never heads a group: decimals, rounded below
        {"+15", 1500},
        {",5", 50},
        {"-0,00", 0},
        {"1.000.000,005", 100000001}, // Currency's four decimals, then cents for the check
    };
    for (const Caso &c : aceitos) {
        const auto valor = LeMoedaDigitada(QString::fromUtf8(c.texto));
        ASSERT_TRUE(valor.has_value()) << c.texto;
        EXPECT_EQ(valor->rounded(2).raw() / 100, c.centavos) << c.texto;
    }
    EXPECT_EQ(MoedaDigitada(QStringLiteral("1.000.000,005")).raw(), 10000000050);  // the fourth decimal kept

    for (const char *recusado : {"", "-", "1,234,56", "12.34,5", "1.2.3", "1.23.456,00", "R$ 10,00", "1 234,56",
                                 "um milhão", "--5", "1e5", "12,3a", "١٢٣"}) {
        const QString texto = QString::fromUtf8(recusado);
        EXPECT_FALSE(LeMoedaDigitada(texto).has_value()) << recusado;
        try {
            MoedaDigitada(texto);
            ADD_FAILURE() << "aceitou " << recusado;
        } catch (const ErroAplicacao &e) {
            EXPECT_EQ(e.mensagem(), MensagemMoedaInvalida(texto));
            EXPECT_TRUE(e.mensagem().startsWith(u'"' + texto.trimmed() + QStringLiteral("\" não é um valor válido")))
                << e.mensagem().toStdString();
        }
    }
    // Past the range of money: its own message, never a wrapped amount.
    EXPECT_THROW(LeMoedaDigitada(QStringLiteral("999.999.999.999.999.999,00")), EstouroMonetario);
}

// A floating figure (a limit, a share) is read as money is, every typed decimal kept.
TEST(FormatoBR, TypedFloatingFiguresAreReadAsAmountsAreWithEveryDecimal)
{
    const std::pair<const char *, double> lidos[] = {
        {"1.234,56", 1234.56}, {"12.5", 12.5}, {"1.234", 1234}, {"0,123456", 0.123456}, {"-7", -7}};
    for (const auto &[texto, numero] : lidos) EXPECT_EQ(DecimalDigitado(QString::fromUtf8(texto)), numero) << texto;
    EXPECT_EQ(LeNumeroDigitado(QStringLiteral(" -2.400.000,505 ")), QStringLiteral("-2400000.505"));
    try {
        DecimalDigitado(QStringLiteral("12,5,0"));
        ADD_FAILURE() << "aceitou 12,5,0";
    } catch (const ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), MensagemMoedaInvalida(QStringLiteral("12,5,0")));
    }
}
