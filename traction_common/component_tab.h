#pragma once
// The component tabs of the checking windows all work the same way: a list of designations whose
// choice makes a catalogue record current and copies some of its columns into the window, an
// entry panel that stores a new record after input checks, buttons that open and close the
// entry and edit panels, and a refresh button. This file holds that mechanism once; each tab
// describes itself as data (ComponentTab) and installs the description on its window.
//
// A tab that needs more than the common steps (curve queries of the engine and the converter,
// the converter list enabled by the gearbox choice) adds hooks to its descriptors; the hooks run
// inside the same handler, so a rejection or an error in them ends it like any other step.
//
// Plugging a tab into a checking window (see input_tabs.cpp for three complete tabs):
//     ComponentTab tab;
//     tab.selections.push_back({"ComboBox_kompr_condicionera", "ADOQuery_otbor_kondicioner",
//                               "Model_compr_condicioner",
//                               {copyFloat("P_compr_condicioner", "spSkinNumericEdit_otbor_compressor")}});
//     tab.entries.push_back(entry);   // checks, duplicate, columns, message, refill
//     tab.panels.push_back(panel);    // buttons, groups, heights from entryPanelHeights(kind)
//     tab.reloads.push_back(reload);  // refresh button: queries re-read, lists refilled
//     installComponentTab(componentTabHost(window), tab, &window);
// Handlers that are no plain member of a family (a curve point entry, "Обнулить") call the
// behaviours below directly: runInputChecks, checkedValue, SelectComponent.
#include "platform/ui/control_lookup.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QComboBox;
class QObject;

namespace zvk {

class DataSet;
struct ComponentSelection;

// What the mechanism needs of a window: its controls (found by object name below hostWindow),
// its data sets and component lists by name, and the refill of a list with its own list query
// and statement (the same fill the connect command does).
class ComponentTabHost {
public:
    virtual ~ComponentTabHost() = default;
    virtual QWidget* hostWindow() const = 0;
    // Throws HandlerError for a name the window does not have.
    virtual DataSet& dataSet(const QString& name) const = 0;
    // nullptr when the window has no such list.
    virtual QComboBox* componentList(const QString& comboName) const = 0;
    // Empties the list, fills it again from its list query, leaves it without selection.
    virtual void refillList(const QString& comboName) = 0;
    // Gives the window this outer height (title bar and borders included); it keeps a fixed size.
    virtual void setOuterHeight(int height) = 0;
    // A selection installed: a window whose calculations keep the choice as read keeps its stated
    // columns with it.
    virtual void selectionInstalled(const ComponentSelection& selection) { Q_UNUSED(selection); }
};

using ComponentHook = std::function<void(ComponentTabHost&)>;

// ---- choosing a component ----------------------------------------------------------------------

// A piece of a caption or memo line: fixed text, or a column of the current record read as text
// (general number format with the locale's separator for numbers).
struct TextPiece {
    QString text;
    QString column;  // non-empty: the piece is this column's text
};
inline TextPiece fixedText(const QString& text) { return {text, {}}; }
inline TextPiece columnText(const QString& column) { return {{}, column}; }
using TextTemplate = std::vector<TextPiece>;

// One entry of a copy list: how a column (or two) of the current record reaches a control.
struct CopyStep {
    enum class Kind {
        FloatValue,    // numeric edit Value := column as float
        Product,       // numeric edit Value := column × column2, both as float
        Caption,       // label text := the template
        MemoLines,     // memo emptied, then one line per template
    };
    Kind kind = Kind::FloatValue;
    QString control;
    QString column;
    QString column2;
    std::vector<TextTemplate> lines;  // Caption: the first; MemoLines: all
};
CopyStep copyFloat(const QString& column, const QString& numericEdit);
CopyStep copyProduct(const QString& column, const QString& column2, const QString& numericEdit);
CopyStep copyCaption(const QString& label, TextTemplate text);
CopyStep copyMemoLines(const QString& memo, std::vector<TextTemplate> lines);

// The width of one column of a data grid, counted among the columns the grid shows.
struct GridColumnWidth {
    QString grid;
    int column = 0;
    int width = 0;
};

struct ComponentSelection {
    QString list;            // combo box
    QString componentQuery;  // data set holding the whole table
    QString keyColumn;       // designation column located on
    std::vector<CopyStep> copies;
    std::vector<GridColumnWidth> gridWidths;  // applied after the copies
    ComponentHook beforeLocate;  // e.g. clearing curve charts
    ComponentHook afterCopy;     // e.g. re-reading curves of the new current record
    // The list's choice emptied because its record is gone (deleted, or found gone from the file):
    // what the choice loaded goes with it, e.g. an engine's curves.
    ComponentHook whenGone = {};
    // The numeric edits the copies fill hold the record's values only while its choice stands: once
    // the choice is emptied so they go back to 0, unless the user typed over them since (a
    // take-off's power, which the user may type as a sum).
    bool valuesLeaveWithRecord = false;
    // Columns of the record a report states beside the results besides those the captions and
    // memo lines show (the gearbox's ratios).
    QStringList statedColumns = {};
};

// The columns of the chosen record a report states: those its captions and memo lines show, then
// the selection's own statedColumns. The calculation that reads the choice keeps them as it read
// them (ChosenItem).
QStringList statedColumns(const ComponentSelection& selection);

// ---- entering a component ---------------------------------------------------------------------

struct InputCheck {
    enum class Kind {
        EmptyText,    // a text edit whose text is empty or blank
        // A numeric edit whose number is 0, however it shows it ("0", "0,0"); an emptied edit or
        // one with no number is refused first with the message naming its field (fieldValue).
        Zero,
        // A numeric edit where zero is a real value: refused only when never entered, the design
        // "0" nobody typed or set (wasEntered); an emptied edit is refused as for Zero.
        NotEntered,
        NoSelection,  // a combo box without selected item
        // A numeric edit whose number no vehicle has below zero (a radius, a ratio, a power):
        // refused with the message naming its field (negativeFieldText); `message` is not used.
        Negative,
    };
    QString control;
    Kind kind = Kind::EmptyText;
    QString message;
};

// Where a column of the new record comes from.
struct ColumnSource {
    enum class Kind {
        Text,         // a text edit's text without the blanks around it, as string
        Value,        // a numeric edit's Value as float (its text must be a number)
        TextAsFloat,  // a numeric edit's text read as the edit reads it ("." or ",")
        TextAsInteger,
    };
    QString column;
    QString control;
    Kind kind = Kind::Value;
};

// Designations compare case-insensitively (Cyrillic too) and without the blanks around them; the
// designation is read from the table afresh, so records other windows stored count as well.
struct DuplicateCheck {
    QString table;
    QString column;
    QString designationControl;  // text edit holding the new designation
    QString message;
};

// The driven axles carry no more than the gross mass: the numeric edit of the gross mass, and those
// of the driven-axle masses, which add (DrivenMassRefusal names both in its message).
struct DrivenMassCheck {
    QString grossMass;
    QStringList drivenAxleMasses;
};

struct ComponentEntry {
    QString button;
    QString componentQuery;
    std::vector<InputCheck> checks;
    // Runs after the input checks.
    std::optional<DrivenMassCheck> drivenMass;
    std::optional<DuplicateCheck> duplicate;
    std::vector<ColumnSource> columns;
    // A component whose points other tables hold under its key (an engine's curves): the key
    // column and each (table, owner column). A new record takes a key that no such row holds
    // (unusedKey), so it owns only the points entered for it.
    QString ownerKeyColumn;
    QList<QPair<QString, QString>> ownedRows;
    QString successMessage;  // empty: none
    // Refilled after the entry, each showing the record now current (showCurrentRecord).
    QStringList refillLists;
    // The designation column of componentQuery; installComponentTab takes it from the selection
    // on the same data set when left empty.
    QString keyColumn;
    ComponentHook beforeChecks;
    ComponentHook afterInputChecks;  // the input checks passed, the duplicate check is next
    ComponentHook afterChecks;  // runs once the checks and the duplicate check passed
    ComponentHook afterPost;    // before the success message
    ComponentHook afterAll;     // after the refill
};

// ---- entry and edit panels, refresh -------------------------------------------------------------

struct EntryPanel {
    QString openButton;
    QString entryGroup;
    QString editButton;  // empty: the tab has no edit panel
    QString editGroup;
    std::vector<GridColumnWidth> editGridWidths;
    QString closeButton;  // empty: the panel has no close button
    QStringList alsoHiddenOnClose;
    std::optional<int> openHeight;   // outer window height set by the open button
    std::optional<int> closeHeight;  // outer window height set by the close button
    bool centreOnClose = false;      // the close button centres the window with its new height
    ComponentHook afterOpen;         // the open button's own further steps
    ComponentHook afterClose;        // the close button's own further steps
};

struct ComponentReload {
    QString button;
    QStringList refreshQueries;  // re-read with their current statement
    QStringList refillLists;
};

// ---- deleting a component ----------------------------------------------------------------------

// The delete button beside a list: the record of the item chosen, or, for a typed text, the record
// whose designation is the text as a whole (case ignored), is deleted without a question; the list
// no longer offers it and has nothing chosen.
struct ComponentDelete {
    QString button;
    QString list;
    QString componentQuery;
    QString keyColumn;
    ComponentHook afterDelete;  // before the message, e.g. the deleted motor's curves cleared
};

// What is typed or ticked below such a widget is no input of a calculation: an entry or edit panel
// (its values count once stored in the catalogue), or a control that only changes how a chart is
// drawn. The checking window leaves these out when it watches its inputs.
void markNoInput(QWidget* widget);
bool isMarkedNoInput(const QWidget* widget);

// ---- a whole tab -------------------------------------------------------------------------------

struct ComponentTab {
    std::vector<ComponentSelection> selections;
    std::vector<ComponentEntry> entries;
    std::vector<EntryPanel> panels;
    std::vector<ComponentReload> reloads;
    std::vector<ComponentDelete> deletes;
};

inline const QString kDeletedText = QStringLiteral("Удалено.");
inline const QString kNoSuchModelText = QStringLiteral("Такой модели нет в базе.");
// A record a list still offered that the file no longer holds (another window or another copy of
// the program deleted it): "%1" its name as the list showed it.
inline const QString kRecordGoneText = QStringLiteral(
    "«%1» больше нет в базе данных: запись удалили в другом окне или в другой копии программы. Выберите другую.");
// A curve point for such a record: nothing is stored.
inline const QString kRecordGonePointText = QStringLiteral(
    "Точка не занесена: «%1» больше нет в базе данных (запись удалили в другом окне или в другой копии программы). "
    "Выберите другую запись или введите новую.");

// ---- the behaviours, callable on their own ------------------------------------------------------


// The key of a list: the item at its selected position, empty when nothing is selected.
QString selectedKey(const QComboBox* list);

void applyCopyList(QWidget* root, const DataSet& record, const std::vector<CopyStep>& copies);
QString renderText(const DataSet& record, const TextTemplate& text);

// The choice of an item (the list's change by the user): the record the item stands for, even
// where another record has the same designation (FillComponentCombo keeps each item's row id).
// A record the file no longer holds loads nothing: the window says so (kRecordGoneText), and the
// lists no longer offer it (forgetGoneRecord).
void SelectComponent(ComponentTabHost& host, const ComponentSelection& selection);

// A record is gone from under the lists of a component query (deleted in a grid or with a delete
// button, or found gone from the file): every list of that query stops offering it, and a list
// that had it chosen has nothing chosen (the selection's whenGone, its values leaving). The query
// drops the row where it still holds it. Whatever deletes or forgets a row of a component query
// through the set gets this at once.
void forgetGoneRecord(ComponentTabHost& host, const QString& componentQuery, qint64 rowId);
// Whether the list's choice was emptied so, with nothing chosen since: a tab that reads it stops.
bool choiceGone(const QComboBox* list);
// A point or entry that belongs to the record (row id, name) found gone from the file inside the
// write batch that would have stored it: the record is forgotten and the handler ends with
// kRecordGonePointText. Call once the batch has ended.
[[noreturn]] void refuseGoneOwner(ComponentTabHost& host, const QString& componentQuery, qint64 rowId,
                                  const QString& name);

// Runs the checks in order; the first that fails ends the handler through RejectInput.
void runInputChecks(QWidget* root, const std::vector<InputCheck>& checks);

// A numeric edit's Value, provided its text is a number of the edit's type; otherwise the
// handler ends with the message naming the field (fieldValue).
double checkedValue(QWidget* root, const QString& numericEdit);

// Shows in a list (refilled, its items in stored order) the item of the record now current in
// `record`: the item of its row id; for a list without row ids, an item equal to the record's
// designation, of equal items the one standing at the place the record has among the set's rows
// of that designation. No item: no selection. The
// list's change handler does not run, but a shown item shows the record's values as a choice of
// it would (the copies and the selection's steps of the list's ComponentSelection).
void showCurrentRecord(ComponentTabHost& host, const QString& list, const DataSet& record, const QString& keyColumn);

// The entry button: checks, duplicate check, conversions, insert and post, message, refill.
void AddComponentRecord(ComponentTabHost& host, const ComponentEntry& entry);

// Top edge of a window of the given outer height after an open button: not clamped, so it is
// negative on a screen lower than 1.25 times the height.
int entryPanelTop(int screenHeight, int outerHeight);
// entryPanelTop for the window at its present outer height, on its own screen.
int entryPanelTop(const QWidget* window);
// Outer (frame) height of a top-level window.
int outerHeight(const QWidget* window);

void openEntryPanel(ComponentTabHost& host, const EntryPanel& panel);
void openEditPanel(ComponentTabHost& host, const EntryPanel& panel);
void closeEntryPanels(ComponentTabHost& host, const EntryPanel& panel);

void ReloadComponentList(ComponentTabHost& host, const ComponentReload& reload);

// The delete button. A text that no record has as its designation, or a record the file no longer
// holds (another copy deleted it first), deletes nothing and says so (kNoSuchModelText).
void DeleteComponentRecord(ComponentTabHost& host, const ComponentDelete& del);

// Sets the width of a grid's column (counted among the columns it shows).
void setGridColumnWidth(QWidget* root, const GridColumnWidth& width);

// Connects every list, button and panel of the tab to its behaviour; each runs as one handler
// (runHandler). The host and the connections live as long as `owner`. A control the
// description names but the window lacks is a programming error: std::logic_error.
void installComponentTab(ComponentTabHost& host, const ComponentTab& tab, QObject* owner);

}  // namespace zvk
