#include "support/QtPrinters.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Paginator.h"

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

TEST(ClientDataSetPipeline, AReportWalksTheDataSetInItsOrderAndFilter)
{
    ClientDataSet cds(QStringLiteral("cdsLinhas"));
    cds.FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 40);
    cds.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
    cds.CreateDataSet();
    // Ten lines per group, appended out of order; group 3 is filtered out.
    for (int i = 29; i >= 0; --i)
        cds.AppendRecord({i / 10 + 1, QStringLiteral("linha %1").arg(i, 2, 10, QLatin1Char('0')),
                          QVariant::fromValue(Currency::fromRaw(i * 10000 + 5000))});
    cds.SetIndexFieldNames(QStringLiteral("GRUPO;NOME"));
    cds.SetFilter(QStringLiteral("GRUPO <> 3"));
    cds.SetFiltered(true);

    ClientDataSetPipeline pipeline(QStringLiteral("ppLinhas"), cds);
    Report r(QStringLiteral("r"));
    r.page.margins = {10, 10, 10, 10};
    r.bind(pipeline);
    // Groups of 10 lines of 20 mm kept together: the second moves to a new page,
    // which sends the cursor back to its first record by bookmark.
    Group &g = r.addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO")).together();
    g.footer.withHeight(6).components.sum(QStringLiteral("soma"), {0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("GRUPO"));
    r.detail.withHeight(20).dbText(QStringLiteral("nome"), {0, 0, 40, 5}, QStringLiteral("NOME"));
    r.title.withHeight(60);

    QStringList names, sums;
    for (const Page &p : layoutReport(r).pages)
        for (const PageItem &it : p.items) (it.component == u"nome" ? names : sums).append(it.text);

    QStringList expected;
    for (int i = 0; i < 20; ++i) expected.append(QStringLiteral("linha %1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sums, (QStringList{QStringLiteral("50,00"), QStringLiteral("150,00")}));

    pipeline.setControlsEnabled(false);
    EXPECT_TRUE(cds.ControlsDisabled());
    pipeline.setControlsEnabled(true);
    EXPECT_FALSE(cds.ControlsDisabled());
}

namespace {

// The texts a component printed, page after page.
QStringList printed(const Document &doc, const QString &component)
{
    QStringList texts;
    for (const Page &p : doc.pages)
        for (const PageItem &it : p.items)
            if (it.component == component) texts.append(it.text);
    return texts;
}

void fill(ClientDataSet &cds, const QStringList &order)
{
    cds.Close();
    cds.FieldDefs().Clear();
    for (const QString &name : order)
        cds.FieldDefs().Add(name, name == u"NOME" ? FieldType::String : FieldType::Currency, name == u"NOME" ? 20 : 0);
    cds.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        QVariantList values;
        for (const QString &name : order)
            values.append(name == u"NOME" ? QVariant(QStringLiteral("linha %1").arg(i))
                                          : QVariant::fromValue(Currency(name == u"VALOR" ? i * 10 : i * 100)));
        cds.AppendRecord(values);
    }
}

}  // namespace

// The report reads each field by its position in the dataset, found once per run: the
// positions must follow a dataset rebuilt in another order, a field a handler switches
// in the middle of the run, and sums of one name over two datasets.
TEST(ClientDataSetPipeline, FieldsReadByPositionFollowTheDataAndTheComponents)
{
    ClientDataSet linhas(QStringLiteral("cdsLinhas")), outros(QStringLiteral("cdsOutros"));
    fill(linhas, {QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("EXTRA")});
    fill(outros, {QStringLiteral("EXTRA"), QStringLiteral("VALOR")});
    ClientDataSetPipeline pipeline(QStringLiteral("ppLinhas"), linhas), outro(QStringLiteral("ppOutros"), outros);

    Report r(QStringLiteral("r"));
    r.bind(pipeline);
    r.bind(outro, false);
    Band &detail = r.detail.withHeight(5);
    Component &valor = detail.dbText(QStringLiteral("valor"), {0, 0, 30, 4}, QStringLiteral("valor")).format(
        QStringLiteral("#,0.00"));
    detail.dbText(QStringLiteral("falta"), {40, 0, 30, 4}, QStringLiteral("NAO_EXISTE"));
    detail.onPrint([&valor](Band &, PrintContext &ctx) {
        if (ctx.value(QStringLiteral("NOME")) == QStringLiteral("linha 3")) valor.field = QStringLiteral("EXTRA");
    });
    r.summary.withHeight(5).components.sum(QStringLiteral("soma"), {0, 0, 30, 4}, QStringLiteral("VALOR"));
    // The same field name in the other dataset, read while the report walks its own.
    r.summary.components.sum(QStringLiteral("somaOutro"), {40, 0, 30, 4}, QStringLiteral("VALOR")).pipeline =
        QStringLiteral("ppOutros");

    const auto run = [&] {
        valor.field = QStringLiteral("valor");   // names are found without regard to case
        outros.First();
        const Document doc = layoutReport(r);
        EXPECT_TRUE(printed(doc, QStringLiteral("falta")).isEmpty());   // a field the data lacks prints nothing
        EXPECT_EQ(printed(doc, QStringLiteral("somaOutro")), QStringList{QStringLiteral("30,00")});   // 3 x its first line
        return printed(doc, QStringLiteral("valor")) + printed(doc, QStringLiteral("soma"));
    };
    const QStringList expected{QStringLiteral("10,00"), QStringLiteral("20,00"), QStringLiteral("300,00"),
                               QStringLiteral("60,00")};
    EXPECT_EQ(run(), expected);
    fill(linhas, {QStringLiteral("EXTRA"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
    EXPECT_EQ(run(), expected);
}
