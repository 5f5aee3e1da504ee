/*
 * Checks Currency, money held as a 64-bit count of ten-thousandths, so that 1.00 is raw 10000. The
 * tests go from parsing and printing through sums, rounding, products and quotients to the limits
 * of the range. Three outcomes are kept apart: malformed text and division by zero give an empty
 * optional, a result that does not fit throws EstouroMonetario, and the rest is exact or rounded
 * half away from zero.
 */
#include "platform/Currency.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using q582::Currency;
using q582::EstouroMonetario;

TEST(Currency, ParseAndPrintAreExact)
{
    // raw is the stored count and two the text at two decimals. For -0.00005 the stored -1 prints
    // as 0.00, without a minus sign.
    struct Case { const char *text; std::int64_t raw; const char *two; };
    const Case cases[] = {
        {"1234.56", 12345600, "1234.56"},
        {"-0,5", -5000, "-0.50"},
        {"+12", 120000, "12.00"},
        {"0.00005", 1, "0.00"},         // 5th decimal rounds half away from zero
        {"-0.00005", -1, "0.00"},
        {"922337203685477.5807", INT64_MAX, "922337203685477.58"},
    };
    for (const auto &c : cases) {
        // Latin-1 is enough for these literals, which are plain ASCII. Both comma and point are
        // accepted as the decimal separator.
        auto v = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
        EXPECT_EQ(v->toString(2), QString::fromLatin1(c.two)) << c.text;
    }
    // Malformed text is no number; a number too large for money is an error (below).
    for (const char *bad : {"", "-", "1.2.3", "12a", "1 000", "1e5", "1.0e400"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
    // Decimals past the fourth only decide the rounding, however many there are.
    EXPECT_EQ(Currency::parse("0." + QString(60, u'0') + "1")->raw(), 0);
    // The fifth decimal is 5, so the magnitude goes up by one step: -1.0000 becomes -1.0001, raw
    // -10001. The sixty nines after it change nothing.
    EXPECT_EQ(Currency::parse("-1.00005" + QString(60, u'9'))->raw(), -10001);
    // The negative side reaches one step further than the positive one, so parsing must not build
    // the magnitude as a positive value first and negate it afterwards. The same digits without
    // the sign are an error.
    EXPECT_EQ(Currency::parse("-922337203685477.5808")->raw(), INT64_MIN);
}

TEST(Currency, SumsOfCentsStayExact)
{
    // 0.1 added a million times is exactly 100000 (a double sum drifts).
    Currency sum;
    const Currency tenth = *Currency::parse("0.1");
    // Each step adds raw 1000; a million of them make 1000000000, which is 100000 units.
    for (int i = 0; i < 1000000; ++i) sum += tenth;
    EXPECT_EQ(sum, Currency(100000));
}

TEST(Currency, RoundingIsHalfAwayFromZero)
{
    // As a double 2.675 lies slightly below the half and would round to 2.67; the stored 26750 is
    // an exact half and goes up.
    EXPECT_EQ(Currency::parse("2.675")->rounded(2), *Currency::parse("2.68"));
    EXPECT_EQ(Currency::parse("-0.125")->rounded(2), *Currency::parse("-0.13"));
    EXPECT_EQ(Currency::parse("-2.5")->rounded(0), Currency(-3));
    // Rounding is done in a single step. Going through three decimals first would turn 1.0049 into
    // 1.005 and then into 1.01.
    EXPECT_EQ(Currency::parse("1.0049")->rounded(2), *Currency::parse("1.00"));
    EXPECT_EQ(Currency::parse("0.995")->rounded(2), Currency(1));
}

TEST(Currency, ProductsQuotientsAndScales)
{
    EXPECT_EQ(Currency::parse("1234.5678")->dividedBy(1000)->raw(), 12346);  // 1.23456 -> 1.2346
    EXPECT_EQ(Currency(10).dividedBy(Currency(3))->toString(4), "3.3333");
    EXPECT_EQ(Currency(-10).dividedBy(Currency(3))->toString(4), "-3.3333");
    // A zero divisor yields no value rather than an exception, so callers must test the result
    // before using it.
    EXPECT_FALSE(Currency(1).dividedBy(Currency()).has_value());
    // The exact product is 0.49995, a half at the fifth decimal, so it rounds up to 0.5000.
    EXPECT_EQ(Currency::parse("1.5")->multipliedBy(*Currency::parse("0.3333")).toString(4), "0.5000");
    EXPECT_EQ(Currency::fromScaled(12345, 2), *Currency::parse("123.45"));
    // The second argument says how many decimals the integer holds: 123456789 with 6 is
    // 123.456789, rounded to the four that Currency keeps.
    EXPECT_EQ(Currency::fromScaled(123456789, 6), *Currency::parse("123.4568"));
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    // Decimal keeps its own scale, so all six decimals survive, while the second case needs zeros
    // filled in after the point.
    EXPECT_EQ(q582::Decimal({-1234567, 6}).toString(), "-1.234567");
    EXPECT_EQ(q582::Decimal({5, 3}).toString(), "0.005");
}

// Money that would wrap around is an error, never a wrong amount: every way a value is
// made or combined checks the range, and the message names what went out of it.
TEST(Currency, EveryOperationRefusesAResultOutOfRange)
{
    const Currency maximo = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency minimo = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Currency cemMilhoes(100000000);
    struct Caso {
        const char *operacao;
        std::function<Currency()> faz;
        // Only the start of the detail is compared, which lets the long parse case list just the
        // first digits of its value.
        const char *detalhe;
    };
    // Each case steps just outside the range or far beyond it. In the -= case, -0.0001 minus the
    // maximum lands exactly on the minimum, which is still valid, and only the next subtraction
    // fails. Negation, abs and division by -1 fail on the minimum because its opposite is one step
    // above the maximum. Rounding the maximum to units fails because .5807 goes up.
    const Caso casos[] = {
        {"+", [&] { return maximo + Currency(1); }, "a soma de 922.337.203.685.477,5807 e 1,00"},
        {"+=", [&] { Currency c = maximo; c += Currency::fromRaw(1); return c; },
         "a soma de 922.337.203.685.477,5807 e 0,0001"},
        {"-", [&] { return minimo - Currency(1); }, "a diferença entre -922.337.203.685.477,5808 e 1,00"},
        {"-=", [&] { Currency c = Currency::fromRaw(-1); c -= maximo; c -= Currency(1); return c; },
         "a diferença entre -922.337.203.685.477,5808 e 1,00"},
        {"negação", [&] { return -minimo; }, "o oposto de -922.337.203.685.477,5808"},
        {"abs", [&] { return minimo.abs(); }, "o valor absoluto de -922.337.203.685.477,5808"},
        {"x inteiro", [&] { return cemMilhoes * 100000000; }, "o produto de 100.000.000,00 por 100000000"},
        {"multipliedBy", [&] { return cemMilhoes.multipliedBy(cemMilhoes); },
         "o produto de 100.000.000,00 por 100.000.000,00"},
        {"dividedBy valor", [&] { return *Currency(1000000000000).dividedBy(Currency::fromRaw(1)); },
         "o quociente de 1.000.000.000.000,00 por 0,0001"},
        {"dividedBy inteiro", [&] { return *minimo.dividedBy(-1); },
         "o quociente de -922.337.203.685.477,5808 por -1"},
        {"rounded", [&] { return maximo.rounded(0); }, "o arredondamento de 922.337.203.685.477,5807"},
        {"unidades", [&] { return Currency(std::int64_t(1000000000000000)); }, "o valor 1.000.000.000.000.000"},
        {"fromScaled", [&] { return Currency::fromScaled(9999999999999999, 1); }, "o valor 999.999.999.999.999,9"},
        {"Decimal", [&] { return q582::Decimal{-99999999999999999, 2}.toCurrency(); },
         "o valor -999.999.999.999.999,99"},
        {"fromDouble", [&] { return Currency::fromDouble(1e15); }, "o valor 1.000.000.000.000.000,00"},
        {"fromDouble negativo", [&] { return Currency::fromDouble(-9.3e14); }, "o valor -930.000.000.000.000,00"},
        {"fromDouble NaN", [&] { return Currency::fromDouble(std::nan("")); }, "um valor que não é um número"},
        {"fromDouble infinito", [&] { return Currency::fromDouble(-HUGE_VAL); }, "um valor infinito"},
        {"parse", [&] { return *Currency::parse("922337203685477.5808"); }, "o valor \"922337203685477.5808\""},
        {"parse longo", [&] { return *Currency::parse("-1" + QString(40, u'0')); }, "o valor \"-1000000"},
    };
    const QString faixa = QStringLiteral("Valor monetário fora da faixa permitida (de -922.337.203.685.477,5808 a "
                                         "922.337.203.685.477,5807): ");
    for (const Caso &c : casos) {
        try {
            const Currency r = c.faz();
            ADD_FAILURE() << c.operacao << " deu " << r.toString(4).toStdString();
        } catch (const EstouroMonetario &e) {
            EXPECT_TRUE(e.mensagem().startsWith(faixa + QString::fromUtf8(c.detalhe)))
                << c.operacao << ": " << e.mensagem().toStdString();
        }
    }
    // The message a user sees, whole.
    try {
        (void)(maximo + Currency(1));
    } catch (const q582::ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), faixa + "a soma de 922.337.203.685.477,5807 e 1,00.");
    }

    // The limits themselves are money like any other.
    EXPECT_EQ(maximo - maximo, Currency());
    EXPECT_EQ(minimo + maximo, Currency::fromRaw(-1));
    EXPECT_EQ(-maximo, Currency::fromRaw(-std::numeric_limits<std::int64_t>::max()));
    // Rounding to cents lowers .5807 to .58, so the maximum stays in range here, unlike rounding
    // it to units.
    EXPECT_EQ(maximo.rounded(2).raw(), 9223372036854775800);
    EXPECT_EQ(*maximo.dividedBy(1), maximo);
    EXPECT_EQ(Currency::fromDouble(-9e14).raw(), -9000000000000000000);
    // With three decimals these digits are about 1e14 and fit; with two, as in the Decimal case
    // above, they are ten times larger and do not.
    EXPECT_EQ(Currency::fromScaled(-99999999999999999, 3).toString(3), "-99999999999999.999");
}
