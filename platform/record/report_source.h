#pragma once
// What a report reads of its window, through this alone: the record with what each result read and
// computed (ResultsAge), the pictures of its charts and sketches, the rows of its result tables, the
// model and author texts, and the few inputs a report checks as they stand before its save dialog.
// A line of a result never computed prints what the window shows now, as a new window shows it.
// The window implements it; report code reads no widget.
#include "platform/record/result_record.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zvk {

// A row of a result table as a report prints it: the value as a number, the argument as stored.
struct StoredRow {
    double value = 0.0;
    QString argument;
};

// A memo's lines as a report prints them: one text, its lines split where it breaks, each ended by
// CR LF; no lines give nothing.
QString memoText(const QStringList& lines);

class ReportSource : public ResultsAge {
public:
    // The texts of the report tab.
    virtual QString modelText() const = 0;
    virtual QString authorText() const = 0;
    // A chart or sketch as it draws now (a null image when it has no size); a name the window does
    // not have throws HandlerError.
    virtual QImage reportPicture(const QString& name) const = 0;
    // The rows of a result data set in stored order; the set is left on its last row.
    virtual std::vector<StoredRow> resultRows(const QString& dataSet, const QString& valueColumn,
                                              const QString& argumentColumn) const = 0;
    virtual int resultRowCount(const QString& dataSet) const = 0;

    // --- the inputs as they stand now ------------------------------------------------------------
    // A list with an item chosen; a check box ticked.
    virtual bool chosenNow(const QString& list) const = 0;
    virtual bool tickedNow(const QString& checkBox) const = 0;
    // A numeric edit's value; an emptied one refuses the report, named as the user sees it.
    virtual double numberNow(const QString& edit) const = 0;
    // What a field shows (an edit's, a list's, a label's text; a memo's lines each ended by CR LF);
    // an emptied numeric edit refuses the report, named as the user sees it.
    virtual QString shownNow(const QString& field) const = 0;
    // A column of a data set's current record as stored.
    virtual QVariant storedNow(const QString& dataSet, const QString& column) const = 0;
    // A number as the numeric edit `field` prints it: its own text while it holds exactly this value
    // (a value typed "7" prints "7"), else the text it would show for it; none where the window has
    // no such edit.
    virtual std::optional<QString> editText(const QString& field, double value) const = 0;
};

}  // namespace zvk
