/*
 * Lays out the heading shared by several reports and composes their period lines.
 * MontaCabecalhoRGF prepares the page, then adds the titles and the column header's legal line.
 * The period functions take month names from a PeriodoRGF but the year from the caller's text.
 */
#include "rgf/CabecalhoRGF.h"

#include "platform/report/ReportModel.h"
#include "rgf/PeriodoRGF.h"
#include "anexos/LeiauteAnexo.h"
#include "shell/Rotinas.h"

namespace q582 {

using namespace report;
using namespace leiaute;

void MontaCabecalhoRGF(Report &r, const QString &prefixo, const QString &titulo, const QString &anexoPiaui,
                       const QString &linhaLegal)
{
    PreparaPagina(r);
    const QString relatorio = QStringLiteral("RELATÓRIO DE GESTÃO FISCAL");
    const QString orcamentos = QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL");
    MontaTitulos(r, {prefixo, QStringLiteral("1"), QStringLiteral("cli1"), QStringLiteral("PERI"),
                     {relatorio, titulo, orcamentos}, {anexoPiaui, relatorio, titulo, orcamentos}});
    ComponentList &col = r.columnHeader.withHeight(3.2).components;
    // The legal text takes 75% of the width and the unit label the other 25%, so the two fill the
    // line without overlapping.
    col.label(prefixo + QStringLiteral("Anexo"), {0, 0, Largura * 0.75, 2.8}, linhaLegal).withFont(FonteTabela);
    col.label(QStringLiteral("ppunid"), {Largura * 0.75, 0, Largura * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(FonteTabela)
        .aligned(Align::Right);
}

namespace {
// The month number, 1 to 12, is the index itself, so January sits at index 1; an invalid QDate
// would read index 0.
QString mesAno(const QDate &data, const QString &ano) { return NOMES_MESES[data.month()].toUpper() + QLatin1Char('/') + ano; }
}  // namespace

QString PeriodoJaneiroA(const PeriodoRGF &periodo, const QString &ano)
{
    return QStringLiteral("PERIODO: JANEIRO A ") + mesAno(periodo.fim, ano);
}

QString ReferenciaJaneiroA(const PeriodoRGF &periodo, const QString &ano)
{
    return QStringLiteral("Referência: JANEIRO A ") + mesAno(periodo.fim, ano);
}

QString ReferenciaDoPeriodo(const PeriodoRGF &periodo, const QString &ano)
{
    // Both ends carry the same `ano`, so the line only suits a period within one year.
    return QStringLiteral("Referência: ") + mesAno(periodo.inicio, ano) + QStringLiteral(" A ") + mesAno(periodo.fim, ano);
}

}  // namespace q582
