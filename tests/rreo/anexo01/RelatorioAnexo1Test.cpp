// The printed annex I laid out over a few hand-made revenue and expenditure lines,
// checked on the page model: what prints where, in which words and formats.
#include "rreo/anexo01/RelatorioAnexo1.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Paginator.h"
#include "platform/report/TextMetrics.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace q582;
using namespace q582::report;

namespace {

// Decodes the bytes as UTF-8, so accented literals and the plain const char * fields of the case
// tables become the same QString values that the page model holds.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Revenue lines: PAGINA, ORDEM, GRUPO, NOME, PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA,
// PERC1, PERC2, AREALIZAR, FILTRO (an empty filter marks a heading or total line).
const QVariantList Receitas[] = {
    {1, 1, 1, S("RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"), 1234.56, 2000.0, 250.0, 500.0, 12.5, 25.0, 1500.0, ""},
    {1, 3, 1, S("    IMPOSTOS"), 1234.56, 2000.0, 250.0, 500.0, 12.5, 25.0, 1500.0, "SELECT 1"},
    {2, 140, 3, S("SUBTOTAL DAS RECEITAS (III) = (I + II)"), 1234.56, 2000.0, 250.0, 500.0, 12.5, 25.0, 1500.0, ""},
    {3, 180, 6, S("DÉFICIT (VI)"), QVariant(), QVariant(), QVariant(), 700.0, QVariant(), QVariant(), QVariant(), ""},
};

// Expenditure lines: ORDEM, GRUPO, NOME, DOT_INICIAL, CRED_ADD, DOT_ATUAL, DEMP_PER,
// DEMP_ACUM, DLIQ_PER, DLIQ_ACUM, DLIQ_PERC, SALDO, RP_NAO_PROCESSADO, FILTRO.
const QVariantList Despesas[] = {
    {2, 1, S("DESPESAS CORRENTES"), 1000.0, 234.56, 1234.56, 100.0, 300.0, 80.0, 200.0, 16.2, 1034.56, 0.0, ""},
    {3, 1, S("     PESSOAL E ENCARGOS SOCIAIS"), 1000.0, 234.56, 1234.56, 100.0, 300.0, 80.0, 200.0, 16.2, 1034.56,
     0.0, "SELECT 2"},
    {80, 5, S("SUBTOTAL COM REFINANCIAMENTO (XII)=(X+XI)"), 1000.0, -234.56, 765.44, 100.0, 300.0, 80.0, 200.0,
     QVariant(), QVariant(), QVariant(), ""},
};

// The order of definition here is the order of the values in a row: the integers, NOME, the
// amounts, then FILTRO. AppendRecord takes its values by position, so the two tables above and the
// extra rows in Anexo must follow it: 3 + 1 + 7 + 1 = 12 values for a revenue line, 2 + 1 + 10 + 1
// = 14 for an expenditure line.
void defineCampos(ClientDataSet &cds, const QStringList &inteiros, const QStringList &reais)
{
    for (const QString &f : inteiros) cds.FieldDefs().Add(f, FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 80);
    for (const QString &f : reais) cds.FieldDefs().Add(f, FieldType::Float);
    cds.FieldDefs().Add(QStringLiteral("FILTRO"), FieldType::String, 1024);
    // Comes after the last definition, because the dataset is created from the list as it stands,
    // and before a caller appends its first row.
    cds.CreateDataSet();
}

// The two annex datasets with their pipelines, the shared header and signature data,
// and the report over them.
struct Anexo {
    // Extra data lines (with filter) where every amount is `valor`: long parts, wide amounts.
    explicit Anexo(int receitasExtras = 0, int despesasExtras = 0, double valor = 1.0)
    {
        // FONTE_REL and PORTARIA_REL are expected on the pages in the default state; END_CGC is
        // looked for only once the TCE-PI header has been made visible.
        cliente.append({{QStringLiteral("CLNT1"), S("PREFEITURA MUNICIPAL DE SÃO JOÃO")},
                        {QStringLiteral("END_CGC"), S("Rua Direita, 10 - CNPJ 12.345.678/0001-90")},
                        {QStringLiteral("FONTE_REL"), S("FONTE: QORA - Contabilidade")},
                        {QStringLiteral("PORTARIA_REL"), S("Portaria STN nº 1")}});
        // Two signatories, each a name with a post. They stay off the page until ppRegAss1 and
        // ppRegAss2 are made visible.
        param.append({{QStringLiteral("NOME1"), S("Ana Prefeita")},
                      {QStringLiteral("CARGO1"), S("Prefeito")},
                      {QStringLiteral("NOME2"), S("Bruno Contador")},
                      {QStringLiteral("CARGO2"), S("Contador")}});
        // By now the members, the report included, are already built, so these two pipelines enter
        // the shared registry after the report exists but before any layout. The destructor has to
        // undo both calls.
        SharedPipelines::add(cliente);
        SharedPipelines::add(param);

        defineCampos(rec, {"PAGINA", "ORDEM", "GRUPO"},
                     {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"});
        // An invalid QVariant in a row leaves its column null, as in the DÉFICIT line, and the
        // layout tests expect "-" in those places.
        for (const QVariantList &l : Receitas) rec.AppendRecord(l);
        for (int i = 0; i < receitasExtras; ++i)
            rec.AppendRecord({1, 10 + i, 1, QStringLiteral("    RECEITA %1").arg(i), valor, valor, valor, valor,
                              -1000.5, -1000.5, valor, QStringLiteral("SELECT 3")});
        rec.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));
        defineCampos(des, {"ORDEM", "GRUPO"},
                     {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM",
                      "DLIQ_PERC", "SALDO", "RP_NAO_PROCESSADO"});
        for (const QVariantList &l : Despesas) des.AppendRecord(l);
        for (int i = 0; i < despesasExtras; ++i)
            des.AppendRecord({10 + i, 1, QStringLiteral("     DESPESA %1").arg(i), valor, valor, valor, valor, valor,
                              valor, valor, -1000.5, valor, valor, QStringLiteral("SELECT 4")});
        des.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));

        // Default legends for the tests that set none, giving "JAN A ABR 2026" as the accumulated
        // heading. A test may replace the whole struct or change one field, as long as it does so
        // before layout().
        anexo.legendas.mesFinal = S("Abril");
        anexo.legendas.ano = QStringLiteral("2026");
    }
    // The registry is shared and outlives this object. Tests build one Anexo after another, even
    // inside a loop, so each must take its own header pipelines out before its members are
    // destroyed.
    ~Anexo()
    {
        SharedPipelines::remove(cliente);
        SharedPipelines::remove(param);
    }
    // A copy would have pipelines of its own that were never registered, yet its destructor would
    // still run the removals, so copying is ruled out.
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;

    // Lays the report out as it stands at the moment of the call. Changes to captions, visibility
    // or legends made later need another call, and a Document obtained before does not show them.
    Document layout() { return layoutReport(anexo.Relatorio1); }

    // The order of these members matters. The datasets must exist before the pipelines built over
    // them, and the pipelines before the report that takes them; destruction runs the other way,
    // so the report goes first.
    MemoryPipeline cliente{QStringLiteral("Cliente")};
    MemoryPipeline param{QStringLiteral("DBPARAM")};
    ClientDataSet rec{QStringLiteral("cdsRREO_ANX1_REC")};
    ClientDataSet des{QStringLiteral("cdsRREO_ANX1_DES")};
    ClientDataSetPipeline ppDBPipRec{QStringLiteral("ppDBPipRec"), rec};
    ClientDataSetPipeline ppDBPipDes{QStringLiteral("ppDBPipDes"), des};
    RelatorioAnexo1 anexo{ppDBPipRec, ppDBPipDes};
};

// Pages of one part: the revenue part is the first section, the expenditure the last.
std::vector<const Page *> paginas(const Document &doc, bool despesa)
{
    // The pointers lead into `doc`, so the Document must stay alive and unchanged while they are
    // used. Passing a temporary would leave them dangling.
    std::vector<const Page *> out;
    // Reads the section number from the first or last page, so the document needs at least one
    // page. With a single section both choices would return the same pages.
    const int secao = despesa ? doc.pages.back().section : doc.pages.front().section;
    for (const Page &p : doc.pages)
        if (p.section == secao) out.push_back(&p);
    return out;
}

// Texts of one page in the order of its items. An empty `componente` takes the texts of all
// components; items of another kind, such as lines, are skipped.
QStringList textos(const Page &p, const QString &componente = {})
{
    QStringList out;
    for (const PageItem &it : p.items)
        if (it.kind == PageItem::Kind::Text && (componente.isEmpty() || it.component == componente)) out.append(it.text);
    return out;
}

// Joins the pages in document order, so a data column comes out as one value per printed line,
// running on across page breaks.
QStringList textos(const Document &doc, const QString &componente)
{
    QStringList out;
    for (const Page &p : doc.pages) out += textos(p, componente);
    return out;
}

// Returns the first item of that component on the page, whatever its kind, or nullptr when it did
// not print. A detail component repeats on each line, so for a column this is its topmost value if
// items follow the print order.
const PageItem *item(const Page &p, const QString &componente)
{
    for (const PageItem &it : p.items)
        if (it.component == componente) return &it;
    return nullptr;
}

// The headings stacked over a data column, top to bottom: every column heading whose
// width covers the middle of the column's first value (spanning headings included).
QStringList cabecalhoSobre(const Page &p, const QString &campo)
{
    const PageItem *valor = item(p, campo);
    // A missing value gives a marker text instead of a null dereference, so the comparison in the
    // caller fails with the name of the field in its message.
    if (!valor) return {QStringLiteral("<sem valor em %1>").arg(campo)};
    const double meio = valor->rect.center().x();
    std::vector<const PageItem *> acima;
    // Besides lying in a column header band, a heading must not be the annex title or the unit
    // label, which share that band without heading a column. Both edges count as covered.
    for (const PageItem &it : p.items)
        if (it.kind == PageItem::Kind::Text && it.band.endsWith(QStringLiteral(":columnHeader"))
            && !it.component.endsWith(QStringLiteral("Anexo")) && !it.component.startsWith(QStringLiteral("ppunid"))
            && it.rect.left() <= meio && meio <= it.rect.right())
            acima.push_back(&it);
    // Sorts on the top edge alone. Headings at the same height keep the order they have on the
    // page, so the result does not vary between runs.
    std::stable_sort(acima.begin(), acima.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
    QStringList out;
    for (const PageItem *it : acima) out.append(it->text);
    return out;
}

// One set of legends with the headings expected from it: the two period captions, the balance and
// percentage formulas, and the word printed under SALDO. `nome` becomes the suffix of the test
// name.
struct CasoLegendas {
    const char *nome;
    LegendasAnexo1 legendas;
    const char *noPeriodo, *ateOPeriodo, *saldo, *percentual, *liquidar;
};

// The first flag turns "BIMESTRE" into "NO MÊS"; the second brings column (h) into the formulas
// and turns "LIQUIDAR" into "EXECUTAR". The accumulated heading takes the first three letters of
// the month in capitals: "Dezembro" with "2026" gives "JAN A DEZ 2026".
const CasoLegendas CasosLegendas[] = {
    {"bimestre2", {false, false, S("Abril"), QStringLiteral("2026")}, "BIMESTRE", "JAN A ABR 2026", "(f-g)", "(g/f)",
     "LIQUIDAR"},
    {"bimestre6", {false, true, S("Dezembro"), QStringLiteral("2026")}, "BIMESTRE", "JAN A DEZ 2026", "(f-(g+h))",
     "((g+h)/f)", "EXECUTAR"},
    {"marco", {true, false, S("Março"), QStringLiteral("2026")}, "NO MÊS", "JAN A MAR 2026", "(f-g)", "(g/f)",
     "LIQUIDAR"},
};

class LegendasDoAnexo1 : public ::testing::TestWithParam<CasoLegendas> {};

// The data lines are the same in each case, so a difference between cases can come only from the
// legends. There are few enough lines for each part to fit on one page.
TEST_P(LegendasDoAnexo1, TitlesAndColumnHeadingsOfEachPart)
{
    const CasoLegendas &caso = GetParam();
    Anexo a;
    a.anexo.legendas = caso.legendas;
    const QString noPeriodo = S(caso.noPeriodo), ate = S(caso.ateOPeriodo);
    const Document doc = a.layout();

    // Stops the test here if the count is wrong, because the next lines index pages 0 and 1
    // directly.
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_NE(doc.pages[0].section, doc.pages[1].section);   // each part starts its own page
    for (const Page &p : doc.pages) {
        // Sizes are in millimetres: A4 in landscape, 297 by 210. The fit tests further down use
        // the same figures.
        EXPECT_NEAR(p.size.width(), 297, 0.1);
        EXPECT_NEAR(p.size.height(), 210, 0.1);
        const QStringList t = textos(p);
        for (const char *titulo : {"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", "BALANÇO ORÇAMENTÁRIO",
                                   "ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL",
                                   "RREO - Anexo I (LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º)",
                                   "R$ 1", "FONTE: QORA - Contabilidade", "Portaria STN nº 1"})
            EXPECT_TRUE(t.contains(S(titulo))) << titulo;
        // This title belongs to the TCE-PI header, which stays hidden until a run makes it
        // visible.
        EXPECT_FALSE(t.contains(QStringLiteral("ANEXO XXV")));
    }
    // The pages are numbered through both parts.
    EXPECT_EQ(textos(doc.pages[0], QStringLiteral("ppRecPagina")), QStringList{S("Página 1 de 2")});
    EXPECT_EQ(textos(doc.pages[1], QStringLiteral("ppDesPagina")), QStringList{S("Página 2 de 2")});

    const Page &rec = *paginas(doc, false).front();
    // Keyed by the component that prints the value, with its headings from top to bottom.
    // "RECEITAS REALIZADAS" spans four columns, so it is expected over PERIODO, PERC1, ACUMULADA
    // and PERC2 alike.
    const std::map<QString, QStringList> receita{
        {QStringLiteral("ppRecNOME"), {QStringLiteral("RECEITAS")}},
        {QStringLiteral("ppRecPREV_INICIAL"), {S("PREVISÃO"), QStringLiteral("INICIAL")}},
        {QStringLiteral("ppRecPREV_ATUAL"), {S("PREVISÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(a)")}},
        {QStringLiteral("ppRecPERIODO"), {QStringLiteral("RECEITAS REALIZADAS"), noPeriodo, QStringLiteral("(b)")}},
        {QStringLiteral("ppRecPERC1"), {QStringLiteral("RECEITAS REALIZADAS"), QStringLiteral("%"), QStringLiteral("(b/a)")}},
        {QStringLiteral("ppRecACUMULADA"), {QStringLiteral("RECEITAS REALIZADAS"), ate, QStringLiteral("(c)")}},
        {QStringLiteral("ppRecPERC2"), {QStringLiteral("RECEITAS REALIZADAS"), QStringLiteral("%"), QStringLiteral("(c/a)")}},
        {QStringLiteral("ppRecAREALIZAR"), {QStringLiteral("SALDO"), QStringLiteral("A REALIZAR"), QStringLiteral("(a-c)")}},
    };
    for (const auto &[campo, pilha] : receita) EXPECT_EQ(cabecalhoSobre(rec, campo), pilha) << campo.toStdString();

    const Page &des = *paginas(doc, true).front();
    const QString executadas = QStringLiteral("DESPESAS EXECUTADAS"), liquidadas = QStringLiteral("DESPESAS LIQUIDADAS");
    // The liquidated columns sit under two spanning headings, the committed ones under one. The
    // headings of RP_NAO_PROCESSADO, with its (h), are the same in each case, although (h) enters
    // the formulas only in the year-end one.
    const std::map<QString, QStringList> despesa{
        {QStringLiteral("ppDesNOME"), {QStringLiteral("DESPESAS")}},
        {QStringLiteral("ppDesDOT_INICIAL"), {QStringLiteral("DOTACAO"), QStringLiteral("INICIAL"), QStringLiteral("(d)")}},
        {QStringLiteral("ppDesCRED_ADD"), {S("CRÉDITOS"), QStringLiteral("ADICIONAIS"), QStringLiteral("(e)")}},
        {QStringLiteral("ppDesDOT_ATUAL"), {S("DOTAÇÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(f)=(d+e)")}},
        {QStringLiteral("ppDesDEMP_PER"), {QStringLiteral("DESPESAS EMPENHADAS"), noPeriodo}},
        {QStringLiteral("ppDesDEMP_ACUM"), {QStringLiteral("DESPESAS EMPENHADAS"), ate}},
        {QStringLiteral("ppDesDLIQ_PER"), {executadas, liquidadas, noPeriodo}},
        {QStringLiteral("ppDesDLIQ_ACUM"), {executadas, liquidadas, ate, QStringLiteral("(g)")}},
        {QStringLiteral("ppDesRP_NAO_PROCESSADO"),
         {executadas, QStringLiteral("INSCRITAS EM"), QStringLiteral("RESTOS A"), S("PAGAR NÃO"),
          QStringLiteral("PROCESSADOS"), QStringLiteral("(h)")}},
        {QStringLiteral("ppDesDLIQ_PERC"), {QStringLiteral("%"), S(caso.percentual)}},
        {QStringLiteral("ppDesSALDO"), {QStringLiteral("SALDO"), S(caso.liquidar), S(caso.saldo)}},
    };
    for (const auto &[campo, pilha] : despesa) EXPECT_EQ(cabecalhoSobre(des, campo), pilha) << campo.toStdString();
    EXPECT_TRUE(textos(des, QStringLiteral("ppDesORDEM")).isEmpty());   // ORDEM is never shown
}

// The lambda turns `nome` into the end of the test name, as in ".../bimestre6". GoogleTest wants
// these names unique and made of plain letters, digits or underscores, hence "marco" without its
// cedilla.
INSTANTIATE_TEST_SUITE_P(Periods, LegendasDoAnexo1, ::testing::ValuesIn(CasosLegendas),
                         [](const auto &info) { return std::string(info.param.nome); });

// One number format with the texts expected for a column of each part, listed in print order over
// both pages.
struct CasoUnidade {
    const char *nome;
    const char *formato;
    QStringList receita;   // PREV_INICIAL of the revenue lines ("-" where it is null)
    QStringList despesa;   // CRED_ADD of the expenditure lines
};

// The part of the format after the semicolon serves negative values. The format rounds but does
// not divide: 1234.56 prints as "1.234,56" or as "1.235", and -234.56 as "-234,56" or "-235".
// Dividing by a thousand is the business of whoever fills the dataset.
const CasoUnidade CasosUnidade[] = {
    {"reais", "#,0.00;-#,0.00", {"1.234,56", "1.234,56", "1.234,56", "-"}, {"234,56", "234,56", "-234,56"}},
    {"milhares", "#,0;-#,0", {"1.235", "1.235", "1.235", "-"}, {"235", "235", "-235"}},
};

class UnidadeDoAnexo1 : public ::testing::TestWithParam<CasoUnidade> {};

// Only the value format is replaced; the other legends keep what Anexo set. The percentages must
// therefore come out the same in both cases.
TEST_P(UnidadeDoAnexo1, AmountsInTheUnitsFormatAndPercentagesWithTwoDecimals)
{
    const CasoUnidade &caso = GetParam();
    Anexo a;
    a.anexo.legendas.formatoValor = S(caso.formato);
    const Document doc = a.layout();

    EXPECT_EQ(textos(doc, QStringLiteral("ppRecPREV_INICIAL")), caso.receita);
    EXPECT_EQ(textos(doc, QStringLiteral("ppDesCRED_ADD")), caso.despesa);
    // Percentages keep two decimals in either unit; null columns print "-".
    EXPECT_EQ(textos(doc, QStringLiteral("ppRecPERC1")),
              (QStringList{QStringLiteral("12,50"), QStringLiteral("12,50"), QStringLiteral("12,50"), QStringLiteral("-")}));
    // The 16.2 of the first two lines gains its second decimal; the subtotal line has a null
    // percentage.
    EXPECT_EQ(textos(doc, QStringLiteral("ppDesDLIQ_PERC")),
              (QStringList{QStringLiteral("16,20"), QStringLiteral("16,20"), QStringLiteral("-")}));
}

INSTANTIATE_TEST_SUITE_P(Units, UnidadeDoAnexo1, ::testing::ValuesIn(CasosUnidade),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(RelatorioAnexo1, LinesWithoutAFilterPrintInBold)
{
    Anexo a;
    const Document doc = a.layout();
    // Maps each caption, without its indent, to whether it printed in bold. Looking up a caption
    // that never printed yields false, so an EXPECT_TRUE below also proves that the line is on the
    // page.
    std::map<QString, bool> negrito;
    for (const Page &p : doc.pages)
        for (const PageItem &it : p.items)
            if (it.component == u"ppRecNOME" || it.component == u"ppDesNOME") negrito[it.text.trimmed()] = it.font.bold;
    EXPECT_TRUE(negrito[S("RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)")]);
    EXPECT_FALSE(negrito[QStringLiteral("IMPOSTOS")]);
    EXPECT_TRUE(negrito[S("DÉFICIT (VI)")]);
    EXPECT_TRUE(negrito[QStringLiteral("DESPESAS CORRENTES")]);
    EXPECT_FALSE(negrito[QStringLiteral("PESSOAL E ENCARGOS SOCIAIS")]);
    // The caption keeps its indent.
    EXPECT_TRUE(textos(doc, QStringLiteral("ppDesNOME")).contains(QStringLiteral("     PESSOAL E ENCARGOS SOCIAIS")));
}

TEST(RelatorioAnexo1, TheWindowFindsComponentsByNameInsideBothParts)
{
    Anexo a;
    Report &r = a.anexo.Relatorio1;
    for (const char *nome : {"cli1", "ppLabel1", "PERI", "ppLabel10", "ppunid", "ppR1", "ppR2", "PERI1",
                             "PERI2", "obs", "ppRegAss1", "ppRegAss2"})
        EXPECT_NE(r.find(S(nome)), nullptr) << nome;
    // What the window hides until a run asks for it.
    for (const char *nome : {"ppR1", "ppR2", "obs", "ppRegAss1", "ppRegAss2"}) EXPECT_FALSE(r.component(S(nome)).visible) << nome;

    // These calls change the report's components and not a finished page, so they take effect in
    // the layout made further down.
    r.setCaption(QStringLiteral("cli1"), S("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    r.setCaption(QStringLiteral("ppLabel1"), S("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    r.setCaption(QStringLiteral("PERI"), S("PERIODO: Janeiro a Abril 2026/BIMESTRE Março - Abril"));
    r.setCaption(QStringLiteral("ppLabel10"), S("MARÇO"));
    // Both parts use the same name for their unit label, so the labels are reached through findAll
    // and set one by one.
    EXPECT_EQ(r.findAll(QStringLiteral("ppunid")).size(), 2u);  // one unit label per part
    for (Component *c : r.findAll(QStringLiteral("ppunid"))) c->caption = QStringLiteral("R$ Milhares");
    Document doc = a.layout();
    // `rec` and `des` refer to pages inside `doc`. They are valid only until `doc` is assigned
    // again below, so checks that use them must stay above that point.
    const Page &rec = *paginas(doc, false).front();
    const Page &des = *paginas(doc, true).front();
    EXPECT_EQ(textos(rec, QStringLiteral("cli1")), QStringList{S("PREFEITURA MUNICIPAL DE SÃO JOÃO")});
    EXPECT_EQ(textos(des, QStringLiteral("ppLabel1")), QStringList{S("PREFEITURA MUNICIPAL DE SÃO JOÃO")});
    EXPECT_EQ(textos(rec, QStringLiteral("PERI")), QStringList{S("PERIODO: Janeiro a Abril 2026/BIMESTRE Março - Abril")});
    EXPECT_EQ(textos(des, QStringLiteral("ppLabel10")), QStringList{S("MARÇO")});
    EXPECT_EQ(textos(rec, QStringLiteral("ppunid")), QStringList{QStringLiteral("R$ Milhares")});
    EXPECT_EQ(textos(des, QStringLiteral("ppunid")), QStringList{QStringLiteral("R$ Milhares")});
    EXPECT_FALSE(textos(doc, {}).contains(QStringLiteral("Bruno Contador")));

    // The TCE-PI header takes the place of the national treasury's titles; signatures
    // print under the last line of each part.
    for (const char *nome : {"ppR1", "ppR2", "ppRegAss1", "ppRegAss2"}) r.setVisible(S(nome), true);
    // Both parts get the same text because the loop below looks for one list of texts on each
    // page, whichever part it belongs to.
    r.setCaption(QStringLiteral("PERI1"), S("Referência: Março - Abril"));
    r.setCaption(QStringLiteral("PERI2"), S("Referência: Março - Abril"));
    doc = a.layout();
    // Signatures are expected on each page only because each part fits on one page here. With more
    // lines, a page that is not the last of its part would not carry them.
    for (const Page &p : doc.pages) {
        const QStringList t = textos(p);
        for (const char *texto : {"ANEXO XXV", "ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL", "Referência: Março - Abril",
                                  "Rua Direita, 10 - CNPJ 12.345.678/0001-90", "Ana Prefeita", "Prefeito",
                                  "Bruno Contador", "Contador"})
            EXPECT_TRUE(t.contains(S(texto))) << texto;
        EXPECT_FALSE(t.contains(S("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")));
        // The title must appear exactly once: none would mean that no header printed, and two that
        // both headers did.
        EXPECT_EQ(t.count(S("BALANÇO ORÇAMENTÁRIO")), 1);
    }
}

TEST(RelatorioAnexo1, TheYearEndNotePrintsOnlyWhenVisibleAndInsideThePage)
{
    for (const bool visivel : {false, true}) {
        SCOPED_TRACE(visivel);
        // A new report for each round, so the visibility set in one does not carry over to the
        // next.
        Anexo a;
        a.anexo.Relatorio1.setVisible(QStringLiteral("obs"), visivel);
        const Document doc = a.layout();
        const Page &des = *paginas(doc, true).front();
        const PageItem *obs = item(des, QStringLiteral("obs"));
        // The note belongs to the expenditure part, so the revenue page must stay without it in
        // both rounds.
        EXPECT_TRUE(textos(*paginas(doc, false).front(), QStringLiteral("obs")).isEmpty());
        if (!visivel) {
            EXPECT_EQ(obs, nullptr);
            continue;
        }
        // The checks that follow dereference `obs`, so the test has to stop here if the note is
        // missing.
        ASSERT_NE(obs, nullptr);
        // The note is a single text item whose lines are parted by newlines, so its first and last
        // lines can be checked on their own.
        const QStringList linhas = obs->text.split(u'\n');
        EXPECT_TRUE(linhas.first().startsWith(S("Nota: Durante o exercício, somente as despesas liquidadas")));
        EXPECT_TRUE(obs->text.contains(S(". a) Despesas liquidadas, consideradas aquelas")));
        EXPECT_TRUE(linhas.last().endsWith(S("por força do art.35, inciso II da Lei 4.320/64")));
        // Below the source line, inside the bottom margin.
        EXPECT_GT(obs->rect.top(), item(des, QStringLiteral("ppDesFonte"))->rect.bottom() - 0.01);
        // The bottom margin is 8 mm, so the note has to end by 210 - 8 = 202 mm; the 0.01 allows
        // for rounding in the layout.
        EXPECT_LE(obs->rect.bottom(), 210 - 8 + 0.01);
    }
}

// Every text fits its place: inside the printable area, and (except the free-width
// captions) no wider than its component, with the widest amounts of either unit.
TEST(RelatorioAnexo1, EverythingFitsThePageWithTheWidestAmounts)
{
    // With the hand-made lines this makes 74 revenue and 63 expenditure lines, enough for two
    // pages in each part. The amount prints as "-999.999.999,99".
    Anexo a(70, 60, -999999999.99);
    // Assigning the whole struct also puts the value format back to its default, which prints two
    // decimals, as the check on DEMP_ACUM below shows.
    a.anexo.legendas = {true, true, S("Setembro"), QStringLiteral("2026")};
    a.anexo.Relatorio1.setVisible(QStringLiteral("obs"), true);
    a.anexo.Relatorio1.setVisible(QStringLiteral("ppRegAss2"), true);

    TextMetrics medida;
    const Document doc = a.layout();
    // Two revenue pages and two expenditure pages make four in all, hence "Página 2 de 4" on the
    // second. The column headings must be repeated on that page as well.
    ASSERT_EQ(paginas(doc, false).size(), 2u);   // the long revenue part goes on
    EXPECT_EQ(textos(*paginas(doc, false).back(), QStringLiteral("ppRecPagina")), QStringList{QStringLiteral("Página 2 de 4")});
    EXPECT_EQ(cabecalhoSobre(*paginas(doc, false).back(), QStringLiteral("ppRecACUMULADA")),
              (QStringList{QStringLiteral("RECEITAS REALIZADAS"), QStringLiteral("JAN A SET 2026"), QStringLiteral("(c)")}));
    EXPECT_TRUE(textos(doc, QStringLiteral("ppDesDEMP_ACUM")).contains(QStringLiteral("-999.999.999,99")));
    // The expenditure lines stop above a footer that holds the year-end note.
    ASSERT_EQ(paginas(doc, true).size(), 2u);
    for (const Page *p : paginas(doc, true)) {
        ASSERT_NE(item(*p, QStringLiteral("obs")), nullptr);
        // The top of the footer's line is the lower limit for the lines and signatures. Items of
        // the footer band itself lie beyond it and are skipped in the loop.
        const double rodape = item(*p, QStringLiteral("ppDesRodLinha"))->rect.top();
        for (const PageItem &it : p->items) {
            if (it.band.endsWith(QStringLiteral("ppFooterBand1"))) continue;
            EXPECT_LE(it.rect.bottom(), rodape + 0.01) << it.component.toStdString();
        }
    }
    // With margins of 8 mm, an item must lie between 8 and 289 mm across and between 8 and 202 mm
    // down. Lines and other shapes are held to this too; only the width check is for texts alone.
    for (const Page &p : doc.pages) {
        for (const PageItem &it : p.items) {
            const QString onde = it.component + QStringLiteral(" \"") + it.text + u'"';
            EXPECT_GE(it.rect.left(), 8 - 0.01) << onde.toStdString();
            EXPECT_LE(it.rect.right(), 297 - 8 + 0.01) << onde.toStdString();
            EXPECT_GE(it.rect.top(), 8 - 0.01) << onde.toStdString();
            EXPECT_LE(it.rect.bottom(), 210 - 8 + 0.01) << onde.toStdString();
            if (it.kind != PageItem::Kind::Text) continue;
            // Measured line by line, since a text with line breaks is only as wide as its longest
            // line. The item's own font is used, so bold lines are measured as bold.
            for (const QString &linha : it.text.split(u'\n'))
                EXPECT_LE(medida.width(it.font, linha), it.rect.width() + 0.01) << onde.toStdString();
        }
    }
}

}  // namespace
