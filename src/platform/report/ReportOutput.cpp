#include "platform/report/ReportOutput.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportPreview.h"

#include <QEventLoop>

namespace q582 {
namespace {

// Disables the data-aware controls of the report's data for its lifetime.
class ControlsDisabled {
public:
    explicit ControlsDisabled(report::Report &r)
    {
        if (r.dataPipeline.isEmpty()) return;
        m_pipeline = r.pipelines.value(r.dataPipeline);
        if (!m_pipeline) m_pipeline = report::SharedPipelines::find(r.dataPipeline);
        if (m_pipeline && m_pipeline->recordCount() > 0) m_pipeline->setControlsEnabled(false);
        else m_pipeline = nullptr;
    }
    ~ControlsDisabled()
    {
        if (m_pipeline) m_pipeline->setControlsEnabled(true);
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    report::ReportPipeline *m_pipeline = nullptr;
};

}  // namespace

void ImprimeRelatorio(report::Report &relatorio)
{
    const ControlsDisabled disabled(relatorio);
    {
        report::ReportPreview preview(report::layoutReport(relatorio));
        preview.setWindowModality(Qt::ApplicationModal);
        preview.setSuggestedFile(relatorio.suggestedFile);
        if (relatorio.previewFormCreate) relatorio.previewFormCreate(preview);
        QEventLoop loop;
        QObject::connect(&preview, &report::ReportPreview::closed, &loop, &QEventLoop::quit);
        // Every preview fills the screen: a page at 100 % is wider than a small one.
        preview.showMaximized();
        loop.exec();
    }
    // Outside the event loop, so that what the handler throws reaches the caller.
    if (relatorio.previewFormClose) relatorio.previewFormClose(relatorio);
}

void ExportaRelatorio(report::Report &relatorio, const QString &tipo, const QString &arquivo)
{
    const std::optional<report::ExportFormat> formato = report::exportFormat(tipo);
    if (!formato)
        throw ErroAplicacao(QStringLiteral("Tipo de arquivo não suportado na exportação do relatório: %1").arg(tipo));
    report::writeDocument(report::layoutReport(relatorio), *formato, arquivo);
}

}  // namespace q582
