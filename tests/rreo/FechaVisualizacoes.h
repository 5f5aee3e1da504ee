#pragma once
// Closes every report preview as soon as it shows, as the user would, so that a test
// never waits on one. `antes` sees each preview just before it closes, and so does
// `vista`, with the preview (a test that checks the pages shown).
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace q582::teste {

class FechaVisualizacoes {
public:
    explicit FechaVisualizacoes(std::function<void()> antes = {}) : m_antes(std::move(antes))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<report::ReportPreview *>(w); p && p->isVisible()) {
                    if (m_antes) m_antes();
                    if (vista) vista(*p);
                    p->close();
                }
        });
        m_timer.start(20);
    }

    std::function<void(const report::ReportPreview &)> vista;

private:
    std::function<void()> m_antes;
    QTimer m_timer;
};

}  // namespace q582::teste
