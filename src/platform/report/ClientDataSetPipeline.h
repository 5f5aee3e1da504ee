#pragma once
// A report's data over a client dataset: the report walks the dataset's own cursor
// (in its current index order and filter) and reads its fields by name or by position.

#include "platform/report/ReportPipeline.h"

namespace q582 {
class ClientDataSet;
}

namespace q582::report {

class ClientDataSetPipeline : public ReportPipeline {
public:
    // `dataSet` must outlive the pipeline.
    ClientDataSetPipeline(const QString &name, ClientDataSet &dataSet) : ReportPipeline(name), m_data(&dataSet) {}

    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    // A closed dataset, no current record or a field it does not have give null.
    QVariant value(const QString &field) const override;
    // The field's position in the open dataset (-1 while closed, or for a field it does
    // not have).
    int fieldIndex(const QString &field) const override;
    QVariant valueAt(int index) const override;
    QStringList fieldNames() const override;
    QVariant bookmark() const override;
    void gotoBookmark(const QVariant &mark) override;
    void setControlsEnabled(bool enabled) override;

private:
    ClientDataSet *m_data;
};

}  // namespace q582::report
