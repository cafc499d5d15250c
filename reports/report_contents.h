#pragma once
// A report's contents written as data and walked by one piece of code: lines joined from fixed
// texts, shown texts of controls and fields of data sets; pictures of charts and sketches; tables
// of result series; each with its paragraph end or continuation and an optional condition.
//
//     const std::vector<ReportItem> items = {
//         line({lit("Двигатель: "), shown("ComboBox_name_dvigatel")}),
//         picture("DBChart_Dvigatel_M"), picture("DBChart_Dvigatel_P"), mark(),
//         when(chosen("ComboBox_nasos_ventilyatora"), line({lit("Отбор: "), shown("...")})),
//     };
#include "reports/report_writer.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace zvk {

struct ReportPiece {
    enum class Kind { Literal, Shown, Field, Computed };
    Kind kind = Kind::Literal;
    QString text;   // the literal, the control's name (printed as printedText) or the data set's name
    QString field;  // Field: the column, printed as the current record's text; Shown: the reader
    std::function<QString(const QObject& window)> compute = {};  // Computed: the text, read at writing
};

inline ReportPiece lit(const QString& text) { return {ReportPiece::Kind::Literal, text, {}}; }
inline ReportPiece shown(const QString& control) { return {ReportPiece::Kind::Shown, control, {}}; }
// An input line's value: the field as the result `reader` read it (ResultsAge::readValue), as the
// field shows it where that result read none.
inline ReportPiece readBy(const QString& reader, const QString& control)
{
    return {ReportPiece::Kind::Shown, control, reader};
}
inline ReportPiece field(const QString& dataSet, const QString& column)
{
    return {ReportPiece::Kind::Field, dataSet, column};
}

using ReportCondition = std::function<bool(const QObject& window)>;
// A combo box with an item chosen; a check box that is ticked.
ReportCondition chosen(const QString& combo);
ReportCondition checked(const QString& checkBox);

enum class ReportEnd { Paragraph, Continue };

struct ReportItem {
    enum class Kind { Text, Picture, Table, Custom };
    Kind kind = Kind::Text;
    std::vector<ReportPiece> pieces;  // Text
    QString control;                  // Picture
    SeriesTable table;                // Table
    std::function<void(ReportWriter&)> custom;
    ReportEnd end = ReportEnd::Paragraph;
    ReportCondition condition;  // empty: always
};

// One paragraph joined from its pieces (or the start of one, with ReportEnd::Continue).
ReportItem line(std::vector<ReportPiece> pieces, ReportEnd end = ReportEnd::Paragraph);
// A paragraph end alone: an empty paragraph, or the end of a paragraph of pictures.
ReportItem mark();
// A chart or image control; by default the paragraph goes on (text or pictures may follow).
ReportItem picture(const QString& control, ReportEnd end = ReportEnd::Continue);
// The caption paragraph and the table; the paragraph after it is open.
ReportItem table(SeriesTable table);
// Anything the data cannot say.
ReportItem custom(std::function<void(ReportWriter&)> write);
// A paragraph of a control's shown text, left out while that text is empty.
ReportItem filledLine(const QString& control);
// The item only when the condition holds.
ReportItem when(ReportCondition condition, ReportItem item);

// Adds the items of a section at the end.
void append(std::vector<ReportItem>& items, const std::vector<ReportItem>& more);

// The pieces joined with nothing between them.
QString joinPieces(const QObject& window, const std::vector<ReportPiece>& pieces);

// A line directly above a picture ends with a line break instead of a paragraph end, so that it
// shares the picture's paragraph and never stays behind at a page's foot; a heading (a line ending
// with a colon) directly above such a line joins it too.
void writeReportItems(ReportWriter& writer, const std::vector<ReportItem>& items);

// --- checks and the whole sequence ----------------------------------------------------------

// An input check: when fails() holds, the message is shown and the report ends.
struct ReportCheck {
    std::function<bool(const QObject& window)> fails;
    QString message;
};

ReportCheck notChosenCheck(const QString& combo, const QString& message);
// A check that refuses by itself (it throws, naming what is wrong) where it stands among the checks.
ReportCheck refusingCheck(std::function<void(const QObject& window)> refuse);
// Fails when every named numeric edit holds 0; an emptied one among them ends the report first
// with the message naming that field.
ReportCheck zeroValuesCheck(const QStringList& edits, const QString& message);

inline const QString kModelEdit = QStringLiteral("Edit_model_BUS_tochnoe");
inline const QString kAuthorEdit = QStringLiteral("Edit_FIO");
inline const QString kModelMissing = QStringLiteral("Вы не указали более точную модель автобуса.");
inline const QString kAuthorMissing = QStringLiteral("Вы не вели имя производившего расчёт.");

// Everything between the title and the footer: items walked by writeReportItems, or anything else
// written by a function.
class ReportContents {
public:
    ReportContents() = default;
    template <class Write, class = std::enable_if_t<std::is_invocable_v<Write&, ReportWriter&>>>
    ReportContents(Write write) : write_(std::move(write))
    {
    }
    explicit ReportContents(std::vector<ReportItem> items);
    explicit operator bool() const { return bool(write_); }
    void operator()(ReportWriter& writer) const { write_(writer); }
    // Reads every line the items print before anything is asked or written: a result line whose
    // output the user typed over refuses the report here (printedText).
    void check(const QObject& window) const;
    // Reads only the lines' outputs of results: one the user typed over refuses the report here,
    // before anything else about the results is said.
    void checkTypedOver(const QObject& window) const;
    // The names the lines print through printedText, each once, in the order of the lines.
    QStringList printedNames() const;

private:
    std::function<void(ReportWriter&)> write_;
    std::shared_ptr<const std::vector<ReportItem>> items_;
};

struct ReportDefinition {
    ReportLayout layout;
    std::vector<ReportCheck> checks;                 // the window's own, between model and name
    std::vector<std::vector<ReportPiece>> title;     // one entry per centred title paragraph
    ReportContents contents;                         // everything between the title and the footer
    int closingLines = 2;                            // the last lines that stay with the signature
};

// The contents walked from items.
ReportContents contentsOf(std::vector<ReportItem> items);

// What a shown() piece prints: an output of one of the window's results (ResultsAge) as its
// calculation left it there; one the user typed over since as the later results read what was
// typed (ResultsAge::readValue), refused (RejectInput, with the window's text) where none did; a
// value the results read as they read it; any other control as it shows. With a reader (an input
// line): the value that result read, else the control as it shows.
QString printedText(const QObject& window, const QString& control, const QString& reader = {});

// The fixed order of every report: the model check, the window's own checks, the name check; a
// window whose results are older than its inputs (ResultsAge) stops the report with its text; the
// save dialog (cancel ends silently); BeginReport with the title; the contents; FinishReport with
// the text of Edit_FIO. An error while the document is built ends the report with the file named
// in the message and nothing written.
void runReport(const QObject& window, const ReportDefinition& report);

}  // namespace zvk
