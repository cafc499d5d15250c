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
    std::optional<QString> heldText(const QString& field, double value) const override;

    // What a shown() piece prints: an output of one of the window's results as its calculation
    // left it there (the FieldValues it kept); one the user typed over since as the later results
    // read what was typed (readValue), refused (RejectInput, with the window's text) where none
    // did; a value the results read as they read it; any other control as it shows. With a reader
    // (a readBy() piece): the value that result read, else the control as it shows.
    QString transitionalPrintedText(const QString& name, const QString& reader) const override;
    void transitionalRefuseTypedOver(const QString& name) const override;

private:
    // A named control of the window; throws HandlerError when it has none.
    QWidget* control(const QString& name) const;
    DataSet& dataSet(const QString& name) const;

    const QObject* window_;
};

}  // namespace zvk
