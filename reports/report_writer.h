#pragma once
// The report of a calculation window: a .docx document built in memory from what the window's
// record kept, its charts and sketches and its result tables, all read through the window's
// ReportSource, saved in one step at the end and then opened for the user. Every report appends
// only at the end of the document, so the writer keeps no position.
//
// Errors (a missing picture or data set, a value that is not a number, a failed save) throw
// HandlerError; the caller's handler shows it in the error box.
#include "platform/docx/docx_writer.h"
#include "platform/record/report_source.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace zvk {

// --- report clock ---------------------------------------------------------------------------

// Today's date for the footer. Tests set a fixed one; an invalid date restores the system clock.
QDate reportDate();
void setReportDate(const QDate& date);

// --- the report file ------------------------------------------------------------------------

// The save dialog "Сохранение файла отчёта." in the user's Documents folder (home if none),
// proposing the model text + ".docx" with "/" replaced by "_". Empty: the user cancelled.
QString chooseReportFile(const QString& modelText);

// --- tables of result series ----------------------------------------------------------------

// One series: a result data set with its value column (printed through "0.00") and its
// argument column (printed as the field's text).
struct SeriesPair {
    QString dataSet;
    QString valueField;
    QString argumentField;
};

// A table of result series side by side, a column pair per series. It has a header row and at
// least as many data rows as rowsDataSet has records (the window's torque curve), more when a
// series needs them.
struct SeriesTable {
    QString caption;
    QStringList headers;          // one per column
    std::vector<SeriesPair> pairs;
    std::vector<double> widths;   // points, one per column
    QString rowsDataSet;
};

// n columns of the same width.
std::vector<double> equalWidths(int columns, double points);

// --- the writer -----------------------------------------------------------------------------

struct ReportLayout {
    DocxDocument::Orientation orientation = DocxDocument::Orientation::Landscape;
    double fontSize = 10;
};

class ReportWriter {
public:
    // source: the window the report is of, which gives its pictures and tables.
    ReportWriter(const ReportSource& source, QString path);

    const QString& path() const { return path_; }
    const ReportSource& source() const { return source_; }
    DocxDocument& document() { return doc_; }

    // Page (A4, margins 45/20/20/10 pt), Arial bold in the layout's size, then the title
    // paragraphs centred; what follows them is left-aligned.
    void BeginReport(const ReportLayout& layout, const QStringList& titleParagraphs);

    // The text at the end of the document, then a paragraph end unless the paragraph goes on.
    // CR, LF and CR LF inside the text end paragraphs too.
    void AddParagraph(const QString& text, bool mark = true);
    // A picture inline at the end of the current paragraph, at 96 dpi, scaled down only to fit the
    // page: the window's chart or sketch of that name as it draws now.
    void AddPicture(const QString& name);
    void AddPicture(QImage image);
    // The caption paragraph, then the table (the current paragraph goes on below it).
    void AddSeriesTable(const SeriesTable& table);

    // "Расчёт произвёл: " + name + ";   Дата: " + today's short date with no paragraph end, kept on
    // one page with the closing lines above it (a table's rows counting as lines), then the atomic save, then the saved file is opened for the user; where no program opens it, a
    // message says where it was saved.
    void FinishReport(const QString& author, int closingLines = 2);

private:
    const ReportSource& source_;
    QString path_;
    DocxDocument doc_;
};

}  // namespace zvk
