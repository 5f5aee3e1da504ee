#pragma once
// The report of the consolidated accounting tables, "Quadro dos Dados Contábeis
// Consolidados Municipais": seven sections, each on its own pages with its own header
// and footer, over the seven tables of the stores (Armazens109P):
//
//   1 "ANEXO I-A" assets "310"            5 "ANEXO I-E" expenditure by function "302"
//   2 "ANEXO I-B" liabilities "311"       6 "ANEXO I-D" unpaid commitments by category "303"
//   3 "ANEXO I-C" revenue "300"           7 "ANEXO I-D" unpaid commitments by function "304"
//   4 "ANEXO I-D" expenditure by category "301"
//
// Sections 4 and 6 group by category, group, modality and element, 5 and 7 by function;
// a group header shows its group's sums (two passes). The "CANCELADO" columns of 6 and 7
// print a negative amount without its sign.
//
//   RelatorioAnexo109P r;
//   r.Carrega(pastaDados);                       // the seven tables, filtered, by SEQ
//   r.Cabecalho({entidade, uf, municipio, ano});
//   ImprimeRelatorio(r.Relatorio);

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/ReportModel.h"

#include <QString>

#include <array>
#include <memory>

namespace q582 {

struct CabecalhoAnexo109P {
    QString entidade;   // CADCLI.CLNT1
    QString uf;         // CADCLI.EST
    QString municipio;  // CADCLI.CID
    QString exercicio;  // CADCLI.MEXER
};

class RelatorioAnexo109P {
public:
    RelatorioAnexo109P();
    RelatorioAnexo109P(const RelatorioAnexo109P &) = delete;
    RelatorioAnexo109P &operator=(const RelatorioAnexo109P &) = delete;

    // Loads each table from its store file in `pasta`, limited to its table code and
    // indexed on SEQ. A file that cannot be read throws the dataset layer's error.
    void Carrega(const QString &pasta);
    void Cabecalho(const CabecalhoAnexo109P &c);
    // Closes the seven tables (the stores stay on disk).
    void Fecha();

    ClientDataSet QueryPatrimonial{QStringLiteral("QueryPatrimonial")};
    ClientDataSet QueryPatrimonialPassivo{QStringLiteral("QueryPatrimonialPassivo")};
    ClientDataSet QueryReceita{QStringLiteral("QueryReceita")};
    ClientDataSet QueryDespesa{QStringLiteral("QueryDespesa")};
    ClientDataSet QueryFuncao{QStringLiteral("QueryFuncao")};
    ClientDataSet cdsDespCatRP{QStringLiteral("cdsDespCatRP")};
    ClientDataSet cdsDespFunRP{QStringLiteral("cdsDespFunRP")};

    report::Report Relatorio{QStringLiteral("Relatorio")};

    // The sections in print order (for the tests).
    const std::array<std::shared_ptr<report::Report>, 7> &Secoes() const { return m_secoes; }

private:
    std::array<ClientDataSet *, 7> tabelas();

    std::array<std::unique_ptr<report::ClientDataSetPipeline>, 7> m_pipelines;
    std::array<std::shared_ptr<report::Report>, 7> m_secoes;
};

}  // namespace q582
