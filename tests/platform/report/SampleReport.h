#pragma once
// A report that uses every kind of band and component the annexes need: page header
// from the shared "Cliente" data, title, column header, two nested groups whose
// headers show their own totals (two passes), a record counter variable, a region a
// handler shows only for a negative total, a child subreport and a section subreport
// in the summary, and "Página x de y" in the footers.

#include "platform/report/ReportModel.h"
#include "platform/report/ReportPipeline.h"

namespace q582::report::test {

struct SampleReport {
    SampleReport();
    ~SampleReport();
    SampleReport(const SampleReport &) = delete;
    SampleReport &operator=(const SampleReport &) = delete;

    MemoryPipeline cliente{QStringLiteral("Cliente")};
    MemoryPipeline linhas{QStringLiteral("ppDBPipLinhas")};
    MemoryPipeline resumo{QStringLiteral("ppDBPipResumo")};
    MemoryPipeline notas{QStringLiteral("ppDBPipNotas")};
    Report report{QStringLiteral("Relatorio")};
};

}  // namespace q582::report::test
