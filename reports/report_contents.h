#pragma once
// A report's contents written as data and walked by one piece of code: lines joined from pieces
// that print what the window's record kept (printed_values.h), pictures of charts and sketches,
// tables of result series; each with its paragraph end or continuation and an optional condition.
// Everything is read through the window's ReportSource.
//
//     const std::vector<ReportItem> items = {
//         line({lit("Двигатель: "), chosenName(traction, kEngineList)}),
//         picture("DBChart_Dvigatel_M"), picture("DBChart_Dvigatel_P"), mark(),
//         heading({lit("Тяговая характеристика:")}), picture(kForceChart, ReportEnd::Paragraph),
//     };
#include "reports/report_writer.h"
#include "traction_common/control_names.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace zvk {

struct ReportPiece {
    // What the piece prints.
    std::function<QString(const ReportSource&)> print;
    // Refuses the report (RejectInput) where the piece prints an output the user typed over that
    // its result did not read: asked of every line before the report stops for older results, so
    // that what the user typed is named first. Empty: nothing it prints can be typed over.
    std::function<void(const ReportSource&)> refuseTypedOver = {};
};

inline ReportPiece lit(const QString& text)
{
    return {[text](const ReportSource&) { return text; }};
}
// The model text of the report tab.
ReportPiece modelName();

using ReportCondition = std::function<bool(const ReportSource& source)>;
// A list with an item chosen, a check box that is ticked, as they stand now.
ReportCondition chosen(const QString& list);
ReportCondition checked(const QString& checkBox);

enum class ReportEnd { Paragraph, Continue };

struct ReportItem {
    enum class Kind { Text, Picture, Table };
    Kind kind = Kind::Text;
    std::vector<ReportPiece> pieces;  // Text
    QString picture;                  // Picture: the chart's or sketch's name
    SeriesTable table;                // Table
    ReportEnd end = ReportEnd::Paragraph;
    ReportCondition condition;  // empty: always
    bool heading = false;       // Text: declared by heading()
};

// One paragraph joined from its pieces (or the start of one, with ReportEnd::Continue). A line
// directly above a picture is its caption: it shares the picture's paragraph.
ReportItem line(std::vector<ReportPiece> pieces, ReportEnd end = ReportEnd::Paragraph);
// A heading kept with the picture below it: it shares the picture's paragraph as the picture's
// caption does, through the caption and any heading between.
ReportItem heading(std::vector<ReportPiece> pieces);
// A paragraph end alone: an empty paragraph, or the end of a paragraph of pictures.
ReportItem mark();
// A chart or sketch; by default the paragraph goes on (text or pictures may follow).
ReportItem picture(const QString& name, ReportEnd end = ReportEnd::Continue);
// The caption paragraph and the table; the paragraph after it is open.
ReportItem table(SeriesTable table);
// A paragraph of the piece's text, left out while that text is empty.
ReportItem filledLine(ReportPiece piece);
// The item only when the condition holds.
ReportItem when(ReportCondition condition, ReportItem item);

// Adds the items of a section at the end.
void append(std::vector<ReportItem>& items, const std::vector<ReportItem>& more);

// The pieces joined with nothing between them.
QString joinPieces(const ReportSource& source, const std::vector<ReportPiece>& pieces);

// A caption directly above a picture ends with a line break instead of a paragraph end, so that it
// shares the picture's paragraph and never stays behind at a page's foot; a heading directly above
// such a line joins it too.
void writeReportItems(ReportWriter& writer, const std::vector<ReportItem>& items);

// --- checks and the whole sequence ----------------------------------------------------------

// An input check: when fails() holds, the message is shown and the report ends.
struct ReportCheck {
    std::function<bool(const ReportSource& source)> fails;
    QString message;
};

ReportCheck notChosenCheck(const QString& list, const QString& message);
// A check that refuses by itself (it throws, naming what is wrong) where it stands among the checks.
ReportCheck refusingCheck(std::function<void(const ReportSource& source)> refuse);
// Fails when every named numeric edit holds 0; an emptied one among them ends the report first
// with the message naming that field.
ReportCheck zeroValuesCheck(const QStringList& edits, const QString& message);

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
    // output the user typed over refuses the report here.
    void check(const ReportSource& source) const;
    // Reads only the lines' outputs of results: one the user typed over refuses the report here,
    // before anything else about the results is said.
    void checkTypedOver(const ReportSource& source) const;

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

// The fixed order of every report: the model check, the window's own checks, the name check; a
// window whose results are older than its inputs (ResultsAge) stops the report with its text; the
// save dialog (cancel ends silently); BeginReport with the title; the contents; FinishReport with
// the author text. An error while the document is built ends the report with the file named in
// the message and nothing written.
void runReport(const ReportSource& source, const ReportDefinition& report);

}  // namespace zvk
