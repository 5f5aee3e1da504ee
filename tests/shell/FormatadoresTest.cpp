/*
 * Pins down the exact text that the record formatters produce from dates, times and amounts, and
 * how text is padded and cleaned. The tests compare whole strings, so a change of one character or
 * of the field width fails. Amounts go in through two overloads, Currency and double, which share
 * a sign followed by 15 digits of cents but start rounding from different values. A date, time or
 * amount that cannot fill its field exactly must raise ErroAplicacao instead of giving a string of
 * another length.
 */
#include "shell/Formatadores.h"

#include "platform/ErroAplicacao.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace q582;

TEST(Formatadores, RecordDateAndTimeHaveFixedWidths)
{
    // Day, month and a four-digit year, without separators. Year 999 is filled to 0999, so the
    // field stays eight wide, while year 10000 needs a fifth digit and is refused below.
    EXPECT_EQ(FormataData(QDate(2024, 2, 9)), "09022024");
    EXPECT_EQ(FormataData(QDate(999, 12, 31)), "31120999");
    // Seconds are dropped, not rounded: 07:05:59 stays 0705.
    EXPECT_EQ(FormataHora(QTime(7, 5, 59)), "0705");
    EXPECT_EQ(FormataHora(QTime(23, 59)), "2359");
    // A field of the wrong width would shift every later field of the record.
    EXPECT_THROW(FormataData(QDate()), ErroAplicacao);
    EXPECT_THROW(FormataData(QDate(10000, 1, 1)), ErroAplicacao);
    EXPECT_THROW(FormataHora(QTime()), ErroAplicacao);
}

TEST(Formatadores, AmountInSignedCentsRoundsExactlyAndRefusesOverflow)
{
    struct Caso { const char *valor; const char *campo; };
    const Caso casos[] = {
        {"1234.5", "+000000000123450"},
        {"123.45", "+000000000012345"},  // not the same digits as 1234.5
        {"1234", "+000000000123400"},
        {"1234.56", "+000000000123456"},
        {"-0.5", "-000000000000050"},
        {"0", "+000000000000000"},
        {"0.005", "+000000000000001"},   // ties away from zero
        {"-0.005", "-000000000000001"},
        {"0.0049", "+000000000000000"},
        {"-0.0049", "+000000000000000"},  // rounds to zero: no minus sign
        {"9999999999999.99", "+999999999999999"},
        {"-9999999999999.994", "-999999999999999"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataValor(*Currency::parse(c.valor)), c.campo) << c.valor;
    // The field holds at most 999999999999999 cents. -9999999999999.995 is a tie that rounds away
    // from zero to 16 digits and is refused, while the -9999999999999.994 above rounds back into
    // range.
    for (const char *grande : {"10000000000000", "-9999999999999.995", "922337203685477.58"}) {
        try {
            FormataValor(*Currency::parse(grande));
            ADD_FAILURE() << grande;
        } catch (const ErroAplicacao &e) {
            EXPECT_TRUE(e.mensagem().contains("15 dígitos")) << e.mensagem().toStdString();
        }
    }
}

TEST(Formatadores, AFloatingAmountRoundsAsTheSystemDoes)
{
    struct Caso { double valor; const char *campo; };
    // A double is rounded from the value it really stores. 2.675 is held slightly below the tie
    // and gives 267 cents, while 0.125 is held exactly, so it is a true tie and goes away from
    // zero to 13.
    const Caso casos[] = {
        {1234.5, "+000000000123450"},
        {123.45, "+000000000012345"},
        {-0.5, "-000000000000050"},
        {0.0, "+000000000000000"},
        {1.005, "+000000000000100"},  // stored below 1.005
        {2.675, "+000000000000267"},
        {0.005, "+000000000000001"},
        {-0.125, "-000000000000013"},
        {9999999999999.99, "+999999999999999"},
    };
    for (const auto &c : casos) EXPECT_EQ(FormataValor(c.valor), c.campo) << c.valor;
    // 1e13 is already 10^15 cents, one digit too many. NaN and infinity have no digits to write.
    for (double ruim : {1e13, -1e13, 1e300, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(FormataValor(ruim), ErroAplicacao) << ruim;
}

TEST(Formatadores, PaddingCountsCharacters)
{
    // Left padding does not cut: five characters in a width of three come back whole. Right
    // padding does cut, as the EspacosDireita calls show.
    EXPECT_EQ(ZerosEsquerda("12345", 3), "12345");
    EXPECT_EQ(ZerosEsquerda("7", 3), "007");
    EXPECT_EQ(ZerosEsquerda("", 2), "00");
    EXPECT_EQ(EspacosDireita(3, "ABCDE"), "ABC");
    EXPECT_EQ(EspacosDireita(5, "AB"), "AB   ");
    EXPECT_EQ(EspacosDireita(0, "AB"), "");
    EXPECT_EQ(EspacosDireita(4, "ção"), QString("ção "));
    // A character outside the basic plane is one character and is never split.
    EXPECT_EQ(EspacosDireita(2, "\U0001D11EAB"), QString("\U0001D11EA"));
    // This character takes two QChar units. Counting units would add one space here instead of
    // two.
    EXPECT_EQ(EspacosDireita(3, "\U0001D11E"), QString("\U0001D11E  "));
    EXPECT_EQ(ZerosEsquerda("\U0001D11E", 3), QString("00\U0001D11E"));
}

TEST(Formatadores, CleansTextOfMasksAccentsAndPunctuation)
{
    EXPECT_EQ(SoNumeros("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SoNumeros("a1²3٣"), "13");  // other digit characters are not "0" to "9"
    EXPECT_EQ(TiraAcentos("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ"),
              QString("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
    EXPECT_EQ(TiraAcentos("São Paulo - ß æ € 1/2"), QString("Sao Paulo - ß æ € 1/2"));

    struct Caso { QString texto, limpo; };
    // Apostrophes, quotes, slashes and line breaks become spaces, but a hyphen disappears and
    // joins its neighbours, so "água-viva" becomes AGUAVIVA. Outer spaces are trimmed, which can
    // leave nothing.
    const Caso casos[] = {
        {" d'água-viva ", "D AGUAVIVA"},
        {"a\"b\\c/d\re\nf", "A B C D E F"},
        {"Conceição-do-Araguaia", "CONCEICAODOARAGUAIA"},
        {"  -  ", ""},
    };
    for (const auto &c : casos) EXPECT_EQ(LimpaTexto(c.texto), c.limpo) << c.texto.toStdString();
}
