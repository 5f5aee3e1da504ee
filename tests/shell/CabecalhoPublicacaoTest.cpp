/*
 * A publication header is a single record of 239 characters with fixed columns, and these tests
 * pin down where each value lands. RegistroCabecalhoPublicacao receives the report family, the
 * entity, the moment of generation and the period end, and everything it needs comes in through
 * those arguments. CodigoTipoEntidade supplies the one-character entity kind found at column 177.
 * Columns are counted from 0, as in QString::mid.
 */
#include "shell/CabecalhoPublicacao.h"

#include "platform/ErroAplicacao.h"
#include "platform/Win1252.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

// A fixed moment keeps the record reproducible: it gives 17122026 for the dates and 0805 for the
// time, with the 42 seconds dropped.
const QDateTime kAgoraCabecalhoPublicacao(QDate(2026, 12, 17), QTime(8, 5, 42));

EntidadePublicacao camara()
{
    // 86 characters: the record keeps the first 80.
    return {QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA E DOS DISTRITOS REUNIDOS DO VALE DO RIO IMAGINARIO XX"),
            2, QStringLiteral("VILA QUIMERA"), QStringLiteral("2026")};
}

}  // namespace

TEST(CabecalhoPublicacao, RecordIsLaidOutByteForByte)
{
    const QString registro = RegistroCabecalhoPublicacao(FamiliaPublicacao::RREO, camara(), kAgoraCabecalhoPublicacao, QDate(2026, 2, 28));
    // The columns add up as 5 + 80 for the name, 5 zeros, then the year at 90. MASTER and the city
    // are each padded to 40, so 6 + 34 and 12 + 28.
    const QString esperado = QStringLiteral("00   ") +
                             QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA E DOS DISTRITOS REUNIDOS DO VALE DO RIO IMAGINA") +
                             QStringLiteral("00000" "2026" "0112" "575" "17122026" "17122026" "0805" "17122026" "00001" "WIN") +
                             QStringLiteral("MASTER") + QString(34, u' ') + QStringLiteral("5") +
                             QStringLiteral("VILA QUIMERA") + QString(28, u' ') +
                             QStringLiteral("2NN" "28022026" "28022026" "01");
    EXPECT_EQ(registro, esperado);
    // One byte per character in the file: the accented name does not shift anything.
    EXPECT_EQ(toWin1252(registro).size(), 239);
    EXPECT_EQ(registro.mid(90, 4), "2026");
}

TEST(CabecalhoPublicacao, FamiliesDifferOnlyInTheReportCode)
{
    const QString rreo = RegistroCabecalhoPublicacao(FamiliaPublicacao::RREO, camara(), kAgoraCabecalhoPublicacao, QDate(2026, 4, 30));
    const QString rgf = RegistroCabecalhoPublicacao(FamiliaPublicacao::RGF, camara(), kAgoraCabecalhoPublicacao, QDate(2026, 4, 30));
    ASSERT_EQ(rreo.size(), rgf.size());
    EXPECT_EQ(rreo.mid(98, 3), "575");
    EXPECT_EQ(rgf.mid(98, 3), "574");
    // The code fills columns 98 to 100; cutting those three out of both records must leave
    // identical text.
    EXPECT_EQ(rreo.left(98) + rreo.mid(101), rgf.left(98) + rgf.mid(101));
}

TEST(CabecalhoPublicacao, EntityKindByType)
{
    // The mapping is not one to one: types 3, 7, 9 and 10 all give 9.
    const struct { QVariant tipo; const char *codigo; } casos[] = {
        {1, "1"}, {2, "5"}, {3, "9"}, {4, "2"}, {5, "4"}, {6, "3"}, {7, "9"}, {8, "6"}, {9, "9"}, {10, "9"},
        // No kind for these: a blank keeps the city and the dates in their places.
        {0, " "}, {11, " "}, {QVariant(), " "}};
    for (const auto &c : casos) {
        EXPECT_EQ(CodigoTipoEntidade(c.tipo), QLatin1String(c.codigo)) << c.tipo.toString().toStdString();
        EntidadePublicacao e = camara();
        e.tipo = c.tipo;
        const QString r = RegistroCabecalhoPublicacao(FamiliaPublicacao::RGF, e, kAgoraCabecalhoPublicacao, QDate(2026, 4, 30));
        // An empty code instead of a blank would shorten the record to 238 and move the city to
        // column 177.
        EXPECT_EQ(r.size(), 239);
        EXPECT_EQ(r.mid(177, 1), QLatin1String(c.codigo));
        EXPECT_EQ(r.mid(178, 12), "VILA QUIMERA");
    }
}

TEST(CabecalhoPublicacao, InvalidPeriodEndIsRefused)
{
    // A default QDate is invalid, and it must raise an error instead of leaving a hole in the date
    // columns.
    EXPECT_THROW(RegistroCabecalhoPublicacao(FamiliaPublicacao::RREO, camara(), kAgoraCabecalhoPublicacao, QDate()), ErroAplicacao);
}
