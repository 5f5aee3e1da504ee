/*
 * Fills four in-memory pipelines with fixed budget rows and lays out one report over them, so a
 * test gets data and design from a single object. The constructor loads the data first, then binds
 * it and adds the bands; nothing is paginated here. Rows in linhas feed the groups and their sums,
 * while the summary's two nested reports find resumo and notas by pipeline name. The client row
 * goes through SharedPipelines instead, a registration that lasts as long as the object.
 */
#include "SampleReport.h"

#include "platform/Currency.h"
#include "platform/report/Paginator.h"

#include <memory>

namespace q582::report::test {
namespace {

// The part after the semicolon formats negatives and writes its own minus sign, so a total of
// -6199 takes that part.
const QString Amount = QStringLiteral("#,0.00;-#,0.00");

// The keys must match the field names that the groups, sums and dbText calls use. The text
// arguments hold accented UTF-8 bytes, hence fromUtf8; valor is stored as a plain double.
MemoryPipeline::Row line(const char *poder, const char *orgao, const char *nome, double valor)
{
    return {{QStringLiteral("PODER"), QString::fromUtf8(poder)},
            {QStringLiteral("ORGAO"), QString::fromUtf8(orgao)},
            {QStringLiteral("NOME"), QString::fromUtf8(nome)},
            {QStringLiteral("VALOR"), valor}};
}

std::shared_ptr<Report> summaryByPower()
{
    auto sub = std::make_shared<Report>(QStringLiteral("subResumo"));
    // Must equal the name given to the resumo pipeline, since the nested report holds no reference
    // to the data, only this string.
    sub->dataPipeline = QStringLiteral("ppDBPipResumo");
    sub->title.withHeight(7).label(QStringLiteral("ppResumoTit"), {0, 1, 190, 5}, QStringLiteral("RESUMO POR PODER"))
        .withFont(9, true);
    sub->detail.withHeight(6);
    sub->detail.dbText(QStringLiteral("ppResumoPoder"), {0, 0, 120, 5}, QStringLiteral("PODER"));
    sub->detail.dbText(QStringLiteral("ppResumoValor"), {140, 0, 50, 5}, QStringLiteral("VALOR"))
        .aligned(Align::Right);
    return sub;
}

std::shared_ptr<Report> notesSection()
{
    auto sec = std::make_shared<Report>(QStringLiteral("secNotas"));
    sec->page.margins = {10, 10, 10, 10};
    sec->dataPipeline = QStringLiteral("ppDBPipNotas");
    sec->pageHeader.withHeight(10).label(QStringLiteral("ppNotasCab"), {0, 0, 190, 6}, QStringLiteral("NOTAS EXPLICATIVAS"))
        .withFont(11, true)
        .aligned(Align::Center);
    // The height is far more than a note needs, so that the section runs over several pages: three
    // notes take 330, more than the 297 of an A4 sheet read in millimetres.
    sec->detail.withHeight(110);
    sec->detail.dbText(QStringLiteral("ppNotaTexto"), {0, 0, 90, 5}, QStringLiteral("NOTA")).wrap().stretch();
    sec->pageFooter.withHeight(8);
    sec->pageFooter.components.system(QStringLiteral("ppNotasPagina"), {140, 1, 50, 5}, SystemValue::PageNofM)
        .aligned(Align::Right);
    return sec;
}

}  // namespace

SampleReport::SampleReport()
{
    cliente.append({{QStringLiteral("CLNT1"), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO ARAGUAIA")},
                    {QStringLiteral("FONTE_REL"), QStringLiteral("FONTE: QORA - Contabilidade")}});
    // Registered rather than bound to the report; the fields that read it pass "Cliente" as their
    // last argument.
    SharedPipelines::add(cliente);

    // Rows of the same PODER, and within it the same ORGAO, stand together. The values 0.1 and 0.2
    // have no exact double form, and the -90000 reversal takes LEGISLATIVO below zero.
    for (const auto &row : {line("EXECUTIVO", "Secretaria de Educação", "Ensino Fundamental", 1234567.89),
                            line("EXECUTIVO", "Secretaria de Educação", "Merenda Escolar", 0.1),
                            line("EXECUTIVO", "Secretaria de Educação", "Transporte Escolar", 0.2),
                            line("EXECUTIVO", "Secretaria de Saúde", "Atenção Básica", 250000.00),
                            line("EXECUTIVO", "Secretaria de Saúde", "Vigilância Sanitária", 12345.67),
                            line("EXECUTIVO", "Secretaria de Saúde", "Farmácia Popular", 500.5),
                            line("LEGISLATIVO", "Câmara Municipal", "Subsídios", 80000),
                            line("LEGISLATIVO", "Câmara Municipal", "Diárias", 1500.25),
                            line("LEGISLATIVO", "Câmara Municipal", "Estorno de Empenho", -90000),
                            line("LEGISLATIVO", "Controle Interno", "Auditoria", 2000),
                            line("LEGISLATIVO", "Controle Interno", "Capacitação", 300.75)})
        linhas.append(row);
    // Typed in by hand, not computed from linhas, so a changed row above needs a new figure here.
    // Raw units are ten-thousandths: 14974143600 is 1497414.36, the sum of the six EXECUTIVO rows,
    // and -61990000 is -6199.00, that of the five LEGISLATIVO rows.
    resumo.append({{QStringLiteral("PODER"), QStringLiteral("EXECUTIVO")},
                   {QStringLiteral("VALOR"), QVariant::fromValue(Currency::fromRaw(14974143600))}});
    resumo.append({{QStringLiteral("PODER"), QStringLiteral("LEGISLATIVO")},
                   {QStringLiteral("VALOR"), QVariant::fromValue(Currency::fromRaw(-61990000))}});
    for (const char *text : {"Os valores do Poder Executivo incluem as secretarias de educação e de saúde, "
                             "apurados até o último dia do período de referência.",
                             "O estorno de empenho da Câmara Municipal reduziu o saldo do Poder Legislativo.",
                             "Nota de encerramento: demonstrativo elaborado para conferência da paginação."})
        notas.append({{QStringLiteral("NOTA"), QString::fromUtf8(text)}});

    Report &r = report;
    r.page.margins = {10, 10, 10, 10};
    // Group headers print the sums of rows that come after them, and "page n of m" needs the last
    // page number, so neither is known on a single run through the data.
    r.twoPass = true;
    // The pipelines are declared before report in the class, so report is destroyed first and does
    // not outlive the data bound to it.
    r.bind(linhas).bind(resumo, false).bind(notas, false);

    r.pageHeader.withHeight(14);
    r.pageHeader.dbText(QStringLiteral("cli1"), {0, 0, 190, 6}, QStringLiteral("CLNT1"), QStringLiteral("Cliente"))
        .withFont(10, true);
    r.pageHeader.label(QStringLiteral("ppTituloRel"), {0, 7, 190, 5},
                       QStringLiteral("RELATÓRIO DE TESTE DA EXECUÇÃO ORÇAMENTÁRIA"))
        .aligned(Align::Center);

    r.title.withHeight(8).label(QStringLiteral("ppTitulo"), {0, 1, 190, 6}, QStringLiteral("DEMONSTRATIVO POR PODER E ÓRGÃO"))
        .withFont(11, true)
        .aligned(Align::Center);

    r.columnHeader.withHeight(6);
    r.columnHeader.label(QStringLiteral("ppColDesc"), {0, 0, 140, 5}, QStringLiteral("DESCRIÇÃO"));
    r.columnHeader.label(QStringLiteral("ppColValor"), {140, 0, 50, 5}, QStringLiteral("VALOR")).aligned(Align::Right);
    r.columnHeader.components.line(QStringLiteral("ppLinhaCol"), {0, 5.5, 190, 0});

    // The first group added is the outer one. Its bands are completed before the second addGroup
    // call, so nothing here relies on this reference staying valid after it.
    Group &poder = r.addGroup(QStringLiteral("PODER"), QStringLiteral("PODER"));
    poder.header.withHeight(10);
    poder.header.dbText(QStringLiteral("ppPoder"), {0, 2, 120, 6}, QStringLiteral("PODER")).withFont(9, true);
    // The last argument names the group the sum belongs to; ppSomaGeral leaves it out and totals
    // the whole report.
    poder.header.components.sum(QStringLiteral("ppSomaPoderCab"), {140, 2, 50, 6}, QStringLiteral("VALOR"),
                                QStringLiteral("PODER"))
        .format(Amount)
        .withFont(9, true);
    poder.footer.withHeight(16);
    poder.footer.label(QStringLiteral("ppTotPoder"), {0, 1, 140, 5}, QStringLiteral("Total do poder"));
    poder.footer.components.sum(QStringLiteral("ppSomaPoder"), {140, 1, 50, 5}, QStringLiteral("VALOR"),
                                QStringLiteral("PODER"))
        .format(Amount);
    poder.footer.components.region(QStringLiteral("ppRegNota"), {0, 7, 190, 8})
        .children.label(QStringLiteral("ppNota"), {0, 8, 190, 5},
                        QStringLiteral("Nota: o poder encerrou o período com saldo negativo."));
    // Sets the region both ways at each footer, so one group's state does not carry over to the
    // next. EXECUTIVO at 1497414.36 hides the note and LEGISLATIVO at -6199.00 shows it; a total
    // of exactly zero hides it. The lambda refers to the report member itself, not to the local
    // alias, so it stays valid after the constructor returns.
    poder.footer.onPrint([&r](Band &, PrintContext &) {
        r.setVisible(QStringLiteral("ppRegNota"), r.component(QStringLiteral("ppSomaPoder")).value.value<Currency>() < Currency());
    });

    Group &orgao = r.addGroup(QStringLiteral("ORGAO"), QStringLiteral("ORGAO")).together();
    orgao.header.withHeight(8);
    orgao.header.dbText(QStringLiteral("ppOrgao"), {5, 1, 130, 5}, QStringLiteral("ORGAO"));
    orgao.header.components.sum(QStringLiteral("ppSomaOrgaoCab"), {140, 1, 50, 5}, QStringLiteral("VALOR"),
                                QStringLiteral("ORGAO"))
        .format(Amount);
    orgao.footer.withHeight(8);
    orgao.footer.label(QStringLiteral("ppTotOrgao"), {5, 1, 130, 5}, QStringLiteral("Total do órgão"));
    orgao.footer.components.sum(QStringLiteral("ppSomaOrgao"), {140, 1, 50, 5}, QStringLiteral("VALOR"),
                                QStringLiteral("ORGAO"))
        .format(Amount);

    // Tall rows force a page break: eleven at 18 take 198, and the group bands add 2 x 26 + 4 x 16
    // = 116, too much for one A4 page in millimetres.
    r.detail.withHeight(18);
    // Counts by adding to its own previous value; an empty QVariant converts to 0, so a fresh
    // counter gives 1.
    r.detail.components.variable(QStringLiteral("ppSeq"), {0, 1, 9, 5},
                                 [](QVariant &value, PrintContext &) { value = value.toInt() + 1; });
    r.detail.dbText(QStringLiteral("ppNome"), {10, 1, 125, 5}, QStringLiteral("NOME"));
    r.detail.dbText(QStringLiteral("ppValor"), {140, 1, 50, 5}, QStringLiteral("VALOR")).aligned(Align::Right).format(Amount);

    r.summary.withHeight(30);
    r.summary.label(QStringLiteral("ppTotalGeral"), {0, 2, 140, 6}, QStringLiteral("TOTAL GERAL")).withFont(9, true);
    r.summary.components.sum(QStringLiteral("ppSomaGeral"), {140, 2, 50, 6}, QStringLiteral("VALOR"))
        .format(Amount)
        .withFont(9, true);
    r.summary.components.subReport(QStringLiteral("subResumo"), {0, 10, 190, 10}, summaryByPower());
    // Section mode goes with a report that has its own margins, page header and page footer, which
    // summaryByPower does not set.
    r.summary.components.subReport(QStringLiteral("secNotas"), {0, 22, 190, 5}, notesSection(), SubReportMode::Section);

    r.pageFooter.withHeight(10);
    r.pageFooter.dbText(QStringLiteral("ppFonte"), {0, 2, 140, 5}, QStringLiteral("FONTE_REL"), QStringLiteral("Cliente"));
    r.pageFooter.components.system(QStringLiteral("ppPagina"), {140, 2, 50, 5}, SystemValue::PageNofM)
        .aligned(Align::Right);
}

// The destructor body runs before the members are destroyed, so cliente leaves the shared list
// while it still exists.
SampleReport::~SampleReport() { SharedPipelines::remove(cliente); }

}  // namespace q582::report::test
