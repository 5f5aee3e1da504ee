#pragma once
// The printed table of the RGF annexes that report per destination of resources (annex
// V, cash availability; annex VI, unpaid commitments): the rows grouped on `VINCULADO`
// ("RECURSOS VINCULADOS" then "RECURSOS NÃO VINCULADOS", each closed by its total),
// "TOTAL (III) = (I+II)", then the own pension scheme's rows in a table of their own
// ("REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES", with its "TOTAL"), then the
// signatures. An annex gives its column headings and names; a column without a field
// prints a fixed zero (annex VI's cancelled commitments: "0,00" on the detail lines, on
// the total lines "0" in thousands).
//
//   RelatorioDestinacaoRGF rel(ppTabela, ppPrevidencia, modelo);
//   rel.formatoValor = "#,0;-#,0";
//   ImprimeRelatorio(rel.Relatorio);

#include "platform/report/ReportModel.h"
#include "anexos/LeiauteAnexo.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

namespace report {
class ReportPipeline;
}

struct ModeloDestinacao {
    QString prefixo;          // of the components' names ("pp5")
    QString sufixoPI;         // the state PI region ppR<sufixo> and its period PERI<sufixo>
    QString rotuloEntidade;   // the entity's label
    QString rotuloPeriodo;    // the period line
    QString rotuloTitulo;     // the annex's title (consolidated or not)
    QString rotuloTituloPI;   // the same in the state PI region
    QString linhaAnexo;       // "RGF - ANEXO V (LRF, Art. 55, Inciso III, alínea \"b\")"
    QString tituloPI;         // first line of the state PI region ("ANEXO XLII")
    QString assinaturas;      // ppRegAss<assinaturas>
    // The name column (field VINCODIGONOME) first, then the amounts; an amount column
    // with an empty field is the fixed zero.
    std::vector<leiaute::Coluna> colunas;
};

class RelatorioDestinacaoRGF {
public:
    // The pipelines must outlive the report.
    RelatorioDestinacaoRGF(report::ReportPipeline &tabela, report::ReportPipeline &previdencia, ModeloDestinacao modelo);
    RelatorioDestinacaoRGF(const RelatorioDestinacaoRGF &) = delete;
    RelatorioDestinacaoRGF &operator=(const RelatorioDestinacaoRGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format

    // The group captions by `VINCULADO` ("A" earmarked, "B" not earmarked).
    static QString TituloGrupo(const QString &vinculado);
    static QString TotalGrupo(const QString &vinculado);
    // The fixed zero of a total line in the unit's format.
    QString zeroTotal() const;

private:
    void linhaValores(report::ComponentList &lista, const QString &nome, double y, const QString &resetGrupo,
                      bool detalhe);

    ModeloDestinacao m_modelo;
};

}  // namespace q582
