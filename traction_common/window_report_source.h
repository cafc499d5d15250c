#pragma once
// The window's side of its report: what a report reads of a window (ReportSource), read from the
// window's controls and data sets by their object names. The checking, design and suspension windows
// take it as their base; a report sees only the interface.
#include "platform/record/report_source.h"

class QObject;
class QWidget;

namespace zvk {

class DataSet;

class WindowReportSource : public ReportSource {
public:
    // `window`: where the controls and data sets the report names are found; it outlives this.
    explicit WindowReportSource(const QObject* window) : window_(window) {}

    QString modelText() const override;
    QString authorText() const override;
    QImage reportPicture(const QString& name) const override;
    std::vector<StoredRow> resultRows(const QString& dataSet, const QString& valueColumn,
                                      const QString& argumentColumn) const override;
    int resultRowCount(const QString& dataSet) const override;

    bool chosenNow(const QString& list) const override;
    bool tickedNow(const QString& checkBox) const override;
    double numberNow(const QString& edit) const override;
    QString shownNow(const QString& field) const override;
    QVariant storedNow(const QString& dataSet, const QString& column) const override;
    std::optional<QString> editText(const QString& field, double value) const override;

private:
    // A named control of the window; throws HandlerError when it has none.
    QWidget* control(const QString& name) const;
    DataSet& dataSet(const QString& name) const;

    const QObject* window_;
};

}  // namespace zvk
