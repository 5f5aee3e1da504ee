#pragma once
// The printed reports of the unpaid-commitment windows, each over its own rows in
// memory: the summary by resource ("RESUMO"), the register ("REGISTRO DE RESTOS A
// PAGAR") and the SP error list ("INCONSISTENCIAS - AUDESP"). The entity's name,
// address and CNPJ come from the shared "Cliente" pipeline of the data module.
//
//   RelatorioResumoRestos r;
//   r.Carrega(ResumoRestos(atual, calculo).Calcula(), QStringLiteral("EXERCÍCIO DE 2025"));
//   ImprimeRelatorio(r.RESUMO);

#include "figures/restos/RegistroRestos.h"
#include "figures/restos/ResumoRestos.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPipeline.h"

namespace q582 {

class RelatorioResumoRestos {
public:
    RelatorioResumoRestos();
    RelatorioResumoRestos(const RelatorioResumoRestos &) = delete;
    RelatorioResumoRestos &operator=(const RelatorioResumoRestos &) = delete;

    void Carrega(const std::vector<LinhaResumoRestos> &linhas, const QString &exercicio);

    report::MemoryPipeline dados{QStringLiteral("ppResumo")};
    report::Report RESUMO{QStringLiteral("RESUMO")};
};

// The labels of one print of the register.
struct LegendasRegistro {
    int tipo = 1;
    QString exercicio;   // "EXERCÍCIO DE " + MEXER
    QString escopo;      // "CONSOLIDADO", or the entity's or group's name
    QString recurso;     // "Codigo de Aplicação: " + the resource, or empty
    bool mostraAno = true;  // the header's year field (the previous-year mode only)
    QDate de, ate;       // kind 8
};

class RelatorioRegistroRestos {
public:
    RelatorioRegistroRestos();
    RelatorioRegistroRestos(const RelatorioRegistroRestos &) = delete;
    RelatorioRegistroRestos &operator=(const RelatorioRegistroRestos &) = delete;

    void Carrega(const std::vector<LinhaRegistro> &linhas, const LegendasRegistro &legendas);
    // The title of a year's group for the kind.
    static QString TituloAno(const LegendasRegistro &legendas, int ano);

    report::MemoryPipeline dados{QStringLiteral("ppPrint")};
    report::Report relatorio{QStringLiteral("ppRegistro")};

private:
    LegendasRegistro m_legendas;
};

class RelatorioErrosAudesp {
public:
    RelatorioErrosAudesp();
    RelatorioErrosAudesp(const RelatorioErrosAudesp &) = delete;
    RelatorioErrosAudesp &operator=(const RelatorioErrosAudesp &) = delete;
    // The file's text, one printed line per line of the file (so it runs over pages).
    void Carrega(const QString &texto);

    report::MemoryPipeline linhas{QStringLiteral("ppLinhas")};
    report::Report relatorio{QStringLiteral("relatorio")};
};

}  // namespace q582
