/*
 * Checks how amounts, dates and other values turn into report text in the Brazilian style. The
 * free functions are tested first against literal results; DisplayFormat, which reads a format
 * once and applies it to many values, is then held to the same output. The last test goes through
 * a whole report layout, where a print handler changes a component's format between lines.
 */
#include "support/QtPrinters.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

namespace {

struct NumberCase {
    double value;
    const char *format;
    const char *expected;
};

}  // namespace

TEST(DisplayFormat, NumbersFollowTheFormatInTheBrazilianStyle)
{
    // In a format the comma asks for thousands grouping and the point marks the decimals, while
    // the output uses them the other way round. Semicolons separate the sections for positive,
    // negative and zero values: with "#,0.00;#,0.00" the negative section has no sign, so -250
    // gives 250,00. A # prints no digit for a missing place, which is why 0.5 with "#.##" gives
    // ",5".
    const NumberCase cases[] = {
        {1234567.891, "#,0.00;-#,0.00", "1.234.567,89"},
        {-1234567.891, "#,0.00;-#,0.00", "-1.234.567,89"},
        {-250, "#,0.00;#,0.00", "250,00"},          // a column that shows negatives without sign
        {-0.004, "#,0.00;-#,0.00", "0,00"},        // rounds to zero: never negative
        {999.5, "#,0;-#,0", "1.000"},              // thousands, half away from zero
        {-999.5, "#,0;-#,0", "-1.000"},
        {2.675, "#,0.00", "2,67"},                 // stored as 2.67499...: the suite rounds what is stored
        {1234.5, "###,##0.00", "1.234,50"},
        {-12.5, "0.00", "-12,50"},                 // no negative section: a leading minus
        {0, "#,0.00;-#,0.00;\"zero\"", "zero"},
        {12.5, "0.0# %", "12,5 %"},
        {0.5, "#.##", ",5"},
        {1234.5, "", "1.234,5"},                   // a float without a format
        {0.1 + 0.2, "", "0,3"},
        {42, "R$ #,0.00", "R$ 42,00"},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.format;
}

TEST(DisplayFormat, ValuesByTypeAndDates)
{
    // The raw value counts ten-thousandths: -12345678 is -1234.5678, which rounds to two decimals
    // when no format is given.
    EXPECT_EQ(formatValue(QVariant::fromValue(Currency::fromRaw(-12345678))), QStringLiteral("-1.234,57"));
    EXPECT_EQ(formatValue(QVariant::fromValue(Currency::fromRaw(12345678)), QStringLiteral("#,0.0000")),
              QStringLiteral("1.234,5678"));
    // The second number is the scale, so this is 123.456789, and all six decimals are printed
    // without a format.
    EXPECT_EQ(formatValue(QVariant::fromValue(Decimal{123456789, 6})), QStringLiteral("123,456789"));
    EXPECT_EQ(formatValue(2024), QStringLiteral("2024"));   // a plain integer is not grouped
    EXPECT_EQ(formatValue(QVariant()), QString());
    EXPECT_EQ(formatValue(QDate(2024, 2, 9)), QStringLiteral("09/02/2024"));

    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    // mm means minutes here because it follows the hours, while mmm is the short month name.
    EXPECT_EQ(formatDateTime(t, QStringLiteral("dd/mmm/yyyy hh:mm")), QStringLiteral("05/mar/2024 07:08"));
    EXPECT_EQ(formatDateTime(t, QStringLiteral("d \"de\" mmmm \"de\" yyyy")), QStringLiteral("5 de março de 2024"));
    // nn stands for minutes wherever it appears. The quotes keep the h inside the literal text
    // from being read as an hour.
    EXPECT_EQ(formatDateTime(t, QStringLiteral("hh\"h e \"nn\"m\"")), QStringLiteral("07h e 08m"));
}

// A format read once serves every value of a column: the same texts as formatValue,
// amounts across the whole range of Currency included.
TEST(DisplayFormat, AFormatReadOnceWritesWhatFormatValueWrites)
{
    // The raw value -49 is -0.0049, which rounds to zero at two decimals and so tests the choice
    // of section.
    const QVariant values[] = {
        QVariant::fromValue(Currency::fromRaw(12345678)),  QVariant::fromValue(Currency::fromRaw(-12345678)),
        QVariant::fromValue(Currency::fromRaw(-49)),       QVariant::fromValue(Currency::fromRaw(5000)),
        QVariant::fromValue(Currency::highest()),          QVariant::fromValue(Decimal{123456789, 6}),
        QVariant(-1234.5),                                 QVariant(0.125),
        QVariant(2024),                                    QVariant(QDate(2024, 2, 9)),
        QVariant(QStringLiteral("texto")),                 QVariant(),
    };
    const char *formats[] = {"", "#,0.00;-#,0.00", "#,0.00;(#,0.00);\"zero\"", "0.0000", "#,0", "dd/mm/yyyy"};
    // Each of the 6 formats meets each of the 12 values, mismatched pairs included, such as a date
    // format on an amount; both paths must agree there too.
    for (const char *f : formats) {
        const DisplayFormat format(QString::fromUtf8(f));
        EXPECT_EQ(format.isNumber(), isNumberFormat(QString::fromUtf8(f))) << f;
        for (const QVariant &v : values) EXPECT_EQ(format.format(v), formatValue(v, QString::fromUtf8(f))) << f << " " << v.typeName();
    }
    // Agreement alone would miss an error common to both paths, so the extremes are also checked
    // against literal text. The highest amount, 922337203685477.5807, rounds up to ,58.
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).format(QVariant::fromValue(Currency::highest())),
              QStringLiteral("922.337.203.685.477,58"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).format(QVariant::fromValue(Currency::lowest())),
              QStringLiteral("-922.337.203.685.477,58"));
    // The lowest raw value has no positive counterpart in 64 bits, so the digits inside the
    // parentheses cannot come from simply negating it: they end in 5808, where the highest ends in
    // 5807.
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.0000;(#,0.0000)")).format(QVariant::fromValue(Currency::lowest())),
              QStringLiteral("(922.337.203.685.477,5808)"));
}

// The layout keeps each component's format read, and reads it again when a handler
// changes it (a window switching the unit of its amounts from one line on).
TEST(DisplayFormat, AFormatAHandlerChangesAppliesFromThatLineOn)
{
    MemoryPipeline data(QStringLiteral("dados"));
    for (int i = 1; i <= 3; ++i) data.append({{QStringLiteral("V"), QVariant::fromValue(Currency(i * 1000))}});
    Report r(QStringLiteral("r"));
    r.bind(data);
    r.detail.withHeight(5)
        .dbText(QStringLiteral("v"), {0, 0, 40, 4}, QStringLiteral("V"))
        .format(QStringLiteral("#,0.00"))
        .onPrint([](Component &self, PrintContext &ctx) {
            // The first line holds exactly 1000 and keeps the old format. The second already
            // prints as R$ 2.000, so the handler runs before the text is made, and the new format
            // stays on the component for later lines.
            if (ctx.value(QStringLiteral("V")).value<Currency>() > Currency(1000))
                self.displayFormat = QStringLiteral("R$ #,0");
        });
    QStringList texts;
    for (const Page &p : layoutReport(r).pages)
        for (const PageItem &it : p.items) texts.append(it.text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1.000,00"), QStringLiteral("R$ 2.000"), QStringLiteral("R$ 3.000")}));
}
