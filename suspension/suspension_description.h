#pragma once
// What sets the three suspension windows apart, as data: their pages with every control, the
// calculate buttons and section boxes with their handlers, the component choices and the kinds
// of input-data file. SuspensionWindow builds and wires whatever its description holds.
#include "formulas/number_format.h"
#include "reports/report_contents.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zvk {

class SuspensionWindow;

// One control of a page column. Columns stack their items downwards.
struct PageItem {
    enum class Kind {
        Field,    // caption, numeric edit, unit, optional hint below
        Heading,  // a bold line of text (a group's title)
        Text,     // plain lines of text
        Combo,    // caption above, component list below
        Memo,     // read-only lines
        Button,
        Sketch,   // a drawing with numeric edits placed on it
        Gap,
    };
    struct SketchEdit {
        QString name;
        QPoint at;  // on the drawing
        int decimals = 4;
        QString text = QStringLiteral("0");
        std::optional<double> value;
        QString unit;
        QString label;  // a line above the edit
        QString symbol;  // the letter the drawing shows for it, when not its name
    };

    Kind kind = Kind::Field;
    QString name;
    QString caption;  // Text: the colour of its lines ("#ff0000"), when set
    QString unit;
    QString text = QStringLiteral("0");  // the design text of an edit
    std::optional<double> value;         // a formatted default: a value set with the edit's decimals
    int decimals = 2;
    QString hint;
    QString verdict;      // a verdict label beside a result
    QString check;        // a check box in front of the row
    bool checkedAtStart = false;
    bool captionAbove = false;
    QStringList lines;    // Text, Memo
    int height = 0;       // Memo, Sketch, Gap
    int width = 0;        // Sketch, Memo (0: the column's)
    QString drawing;      // Sketch: the drawing; empty: the control's name
    std::vector<SketchEdit> sketchEdits;
};

struct PageColumn {
    int x = 10;
    int y = 10;
    int labelWidth = 300;
    std::vector<PageItem> items;
};

struct PageDescription {
    QString name;
    QString caption;
    std::vector<PageColumn> columns;
};

// A kind of input-data file: its menu commands, folder below StartDir and edits in line order.
struct DataFileKind {
    QString saveAction;
    QString loadAction;
    QString folder;
    QStringList edits;
};

// A group of exclusive check boxes; `ticked` runs after a click that ticked a box cleared the
// others.
struct CheckGroup {
    QStringList boxes;
    std::function<void(SuspensionWindow&, const QString& box)> ticked;
    QString runs;  // the calculate button pressed after `ticked`; empty: none
    QString wipes;  // the calculate button whose results `ticked` wipes; empty: none
};

struct ButtonAction {
    QString button = {};
    // What its calculation reads, by name: numeric edits and check boxes. A name read while the
    // calculation computes and not listed here is a fault of the program.
    QStringList reads = {};
    // What it reads as well while a check box (among `reads`) is ticked.
    std::vector<std::pair<QString, QStringList>> readsWhenTicked = {};
    // The input checks: each refuses with its message, before anything is written.
    std::function<void(SuspensionWindow&)> check = {};
    // Computes from what was read, shows its results and returns them typed (strength_results.h),
    // for the record to keep and the report to print.
    std::function<ComputedResult(SuspensionWindow&)> run = {};
    // The result edits it writes: the fields its result's members are shown by.
    QStringList writes = {};
    // The verdict labels it shows: hidden while its result does not stand.
    QStringList verdicts = {};
    // The report prints its results, and stops while they are older than the inputs.
    bool reported = true;
    // Whether a press computes anything now; one that does not only checks the inputs and leaves
    // every result as it stands. Empty: always.
    std::function<bool(const SuspensionWindow&)> computes = {};
};

struct SuspensionDescription {
    QString objectName;
    QString caption;
    bool systemMenuOnly = true;
    bool twoLevelDataMenus = false;  // "Исходные данные:" submenus with one command per file kind
    QString startHint;               // first line of the start page
    std::vector<PageDescription> pages;
    QStringList tyreEdits;           // set to the tyre's radius
    bool setsBrakingReaction = false;  // the bus choice also sets Rz
    std::vector<ButtonAction> buttons;
    std::vector<CheckGroup> checkGroups;
    std::vector<DataFileKind> dataFiles;
    // The report tab: its page, the prompt above the model edit and that label's name.
    QString reportPage;
    QString reportPrompt;
    QString reportPromptLabel;
    std::function<ReportDefinition(const SuspensionDescription&)> report;
};

// The key of Rz filled from the chosen bus, a result of the axle load and the redistribution.
inline const QString kBrakingReactionKey = QStringLiteral("Rz");
// The window's results in the record's order: Rz filled from the bus where the window fills it,
// then the calculate buttons.
QStringList resultKeys(const SuspensionDescription& description);
// How the numeric edit of that name shows a number; a name the pages do not have is a fault of
// the program.
NumberFormat fieldFormat(const SuspensionDescription& description, const QString& edit);

const SuspensionDescription& kingpinAssemblyDescription();
const SuspensionDescription& axleBeamDescription();
const SuspensionDescription& axleHousingDescription();

// The page items of the controls the three windows share.
PageItem numberField(const QString& name, const QString& caption, const QString& unit, int decimals,
               const QString& text = QStringLiteral("0"), std::optional<double> value = {}, const QString& hint = {});
PageItem result(const QString& name, const QString& caption, const QString& unit, int decimals,
                const QString& verdict = {});
PageItem heading(const QString& text);
PageItem textLines(const QStringList& lines);
PageItem combo(const QString& name, const QString& caption);
PageItem memo(const QString& name, const QStringList& lines, int height, int width = 0);
PageItem button(const QString& name, const QString& caption);
PageItem sketch(const QString& name, QSize size, std::vector<PageItem::SketchEdit> edits,
                const QString& title = {}, const QString& drawing = {});
PageItem gap(int height);
// The same item with a check box in front of it.
PageItem withCheck(PageItem item, const QString& box, bool checkedAtStart = false);

}  // namespace zvk
