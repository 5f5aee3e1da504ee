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
