#pragma once
// The report of a calculation window: a .docx document built in memory from the window's shown
// texts, charts, sketches and result data sets, saved in one step at the end and then opened for
// the user. Every report appends only at the end of the document, so the writer keeps no position.
//
// Errors (a missing control or data set, a value that is not a number, a failed save) throw
// HandlerError; the caller's handler shows it in the error box.
#include "platform/docx/docx_writer.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QWidget;

namespace zvk {

class DataSet;

// --- what a report reads of its window ------------------------------------------------------

// A named control of the window; throws HandlerError when it has none.
QWidget* reportControl(const QObject& window, const QString& name);
// A named data set of the window; throws HandlerError when it has none.
DataSet& reportDataSet(const QObject& window, const QString& name);

// What a control shows, as the report prints it: an edit's text (a numeric edit's displayed
// text), a combo box's text, a label's or a button's caption, a memo as its lines each followed
// by CR LF (an empty memo gives nothing).
QString shownText(const QWidget* control);
// A memo's lines as shownText gives a memo showing them.
QString memoText(const QStringList& lines);
QString shownText(const QObject& window, const QString& name);
// A combo box's selected item; -1 when nothing is chosen.
int itemIndex(const QObject& window, const QString& comboName);
// A numeric edit's value.
double numericValue(const QObject& window, const QString& editName);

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
    // window: where the controls and data sets named by the report are found.
    ReportWriter(const QObject& window, QString path);

    const QString& path() const { return path_; }
    const QObject& window() const { return window_; }
    DocxDocument& document() { return doc_; }

    // Page (A4, margins 45/20/20/10 pt), Arial bold in the layout's size, then the title
    // paragraphs centred; what follows them is left-aligned.
    void BeginReport(const ReportLayout& layout, const QStringList& titleParagraphs);

    // The text at the end of the document, then a paragraph end unless the paragraph goes on.
    // CR, LF and CR LF inside the text end paragraphs too.
    void AddParagraph(const QString& text, bool mark = true);
    // A picture inline at the end of the current paragraph, at 96 dpi, scaled down only to fit the
    // page: a chart as it draws now, an image control's picture, any other control as drawn.
    void AddPicture(QWidget* control);
    void AddPicture(const QString& controlName);
    void AddPicture(QImage image);
    // The caption paragraph, then the table (the current paragraph goes on below it).
    void AddSeriesTable(const SeriesTable& table);

    // "Расчёт произвёл: " + name + ";   Дата: " + today's short date with no paragraph end, kept on
    // one page with the closing lines above it (a table's rows counting as lines), then the atomic save, then the saved file is opened for the user; where no program opens it, a
    // message says where it was saved.
    void FinishReport(const QString& author, int closingLines = 2);

private:
    const QObject& window_;
    QString path_;
    DocxDocument doc_;
};

}  // namespace zvk
