#include "platform/Currency.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using q582::Currency;

TEST(Currency, ParseAndPrintAreExact)
{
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
        auto v = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
        EXPECT_EQ(v->toString(2), QString::fromLatin1(c.two)) << c.text;
    }
    for (const char *bad : {"", "-", "1.2.3", "12a", "1 000", "922337203685477.5808"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, SumsOfCentsStayExact)
{
    // 0.1 added a million times is exactly 100000 (a double sum drifts).
    Currency sum;
    const Currency tenth = *Currency::parse("0.1");
    for (int i = 0; i < 1000000; ++i) sum += tenth;
    EXPECT_EQ(sum, Currency(100000));
}

TEST(Currency, RoundingIsHalfAwayFromZero)
{
    EXPECT_EQ(Currency::parse("2.675")->rounded(2), *Currency::parse("2.68"));
    EXPECT_EQ(Currency::parse("-0.125")->rounded(2), *Currency::parse("-0.13"));
    EXPECT_EQ(Currency::parse("-2.5")->rounded(0), Currency(-3));
    EXPECT_EQ(Currency::parse("1.0049")->rounded(2), *Currency::parse("1.00"));
    EXPECT_EQ(Currency::parse("0.995")->rounded(2), Currency(1));
}

TEST(Currency, ProductsQuotientsAndScales)
{
    EXPECT_EQ(Currency::parse("1234.5678")->dividedBy(1000)->raw(), 12346);  // 1.23456 -> 1.2346
    EXPECT_EQ(Currency(10).dividedBy(Currency(3))->toString(4), "3.3333");
    EXPECT_EQ(Currency(-10).dividedBy(Currency(3))->toString(4), "-3.3333");
    EXPECT_FALSE(Currency(1).dividedBy(Currency()).has_value());
    EXPECT_EQ(Currency::parse("1.5")->multipliedBy(*Currency::parse("0.3333")).toString(4), "0.5000");
    EXPECT_EQ(Currency::fromScaled(12345, 2), *Currency::parse("123.45"));
    EXPECT_EQ(Currency::fromScaled(123456789, 6), *Currency::parse("123.4568"));
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(q582::Decimal({-1234567, 6}).toString(), "-1.234567");
    EXPECT_EQ(q582::Decimal({5, 3}).toString(), "0.005");
}
