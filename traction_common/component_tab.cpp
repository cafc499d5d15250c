#include "traction_common/component_tab.h"

#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/fields/filled_fields.h"
#include "formulas/checked_math.h"
#include "formulas/driven_mass.h"
#include "formulas/number_format.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHash>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>

#include <utility>

namespace zvk {

CopyStep copyFloat(const QString& column, const QString& numericEdit)
{
    return {CopyStep::Kind::FloatValue, numericEdit, column, {}, {}};
}

CopyStep copyProduct(const QString& column, const QString& column2, const QString& numericEdit)
{
    return {CopyStep::Kind::Product, numericEdit, column, column2, {}};
}

CopyStep copyCaption(const QString& label, TextTemplate text)
{
    return {CopyStep::Kind::Caption, label, {}, {}, {std::move(text)}};
}

CopyStep copyMemoLines(const QString& memo, std::vector<TextTemplate> lines)
{
    return {CopyStep::Kind::MemoLines, memo, {}, {}, std::move(lines)};
}


QString selectedKey(const QComboBox* list)
{
    if (!list)
        return {};
    const int index = list->currentIndex();
    return index >= 0 && index < list->count() ? list->itemText(index) : QString();
}

QString renderText(const DataSet& record, const TextTemplate& text)
{
    QString out;
    for (const TextPiece& piece : text)
        out += piece.column.isEmpty() ? piece.text : record.asString(piece.column);
    return out;
}

void applyCopyList(QWidget* root, const DataSet& record, const std::vector<CopyStep>& copies)
{
    for (const CopyStep& step : copies) {
        switch (step.kind) {
        case CopyStep::Kind::FloatValue:
            requireControl<TspSkinNumericEdit>(root, step.control)->setValue(record.asFloat(step.column));
            break;
        case CopyStep::Kind::Product:
            requireControl<TspSkinNumericEdit>(root, step.control)
                ->setValue(cmul(record.asFloat(step.column), record.asFloat(step.column2)));
            break;
        case CopyStep::Kind::Caption:
            requireControl<QLabel>(root, step.control)
                ->setText(step.lines.empty() ? QString() : renderText(record, step.lines.front()));
            break;
        case CopyStep::Kind::MemoLines: {
            auto* memo = requireControl<QPlainTextEdit>(root, step.control);
            QStringList lines;
            for (const TextTemplate& line : step.lines)
                lines << renderText(record, line);
            memo->setPlainText(lines.join(QLatin1Char('\n')));
            break;
        }
        }
    }
}

void setGridColumnWidth(QWidget* root, const GridColumnWidth& width)
{
    auto* grid = requireControl<QTableView>(root, width.grid);
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    int shown = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        if (++shown == width.column) {
            grid->setColumnWidth(column, width.width);
            return;
        }
    }
}

namespace {

// The row id an item stands for; 0 for none (typed text, a list without row ids).
qint64 itemRowId(const QComboBox* list, int index)
{
    return list && index >= 0 && index < list->count() ? list->itemData(index).toLongLong() : 0;
}

qint64 chosenRowId(const QComboBox* list) { return list ? itemRowId(list, list->currentIndex()) : 0; }

// The choice a list makes, kept on the list so that showing a record in it (after an entry or a
// save) shows that record's values everywhere a choice would, and so that the list follows the
// records of its component query out of the catalogue.
class ListChoice : public QObject {
public:
    ListChoice(QComboBox* list, ComponentSelection selection, ComponentTabHost& host)
        : QObject(list), selection(std::move(selection)), host(host)
    {
    }
    QComboBox* list() const { return static_cast<QComboBox*>(parent()); }

    const ComponentSelection selection;
    ComponentTabHost& host;
    bool gone = false;                  // emptied because its record went, nothing chosen since
    QHash<QString, QString> leftTexts;  // the edits the choice filled, as it left them
    qint64 removing = 0;                // the row a set is about to drop
};

ListChoice* choiceOf(const QComboBox* list)
{
    for (QObject* child : list->children())
        if (auto* choice = dynamic_cast<ListChoice*>(child))
            return choice;
    return nullptr;
}

// The choices of every list below the window.
QList<ListChoice*> listChoices(const QWidget* window)
{
    QList<ListChoice*> choices;
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        if (ListChoice* choice = choiceOf(list))
            choices.append(choice);
    return choices;
}

// A choice now stands: what it put into the edits that leave with its record is noted.
void noteChoice(QComboBox* list)
{
    ListChoice* choice = list ? choiceOf(list) : nullptr;
    if (!choice || list->currentIndex() < 0)
        return;
    choice->gone = false;
    choice->leftTexts.clear();
    if (!choice->selection.valuesLeaveWithRecord)
        return;
    for (const CopyStep& step : choice->selection.copies)
        if (step.kind == CopyStep::Kind::FloatValue || step.kind == CopyStep::Kind::Product)
            choice->leftTexts.insert(step.control,
                                     requireControl<TspSkinNumericEdit>(choice->host.hostWindow(), step.control)->text());
}

// The list has nothing chosen any more because its record went: the values the choice left go,
// where the user did not type over them, and so does what it loaded.
void emptyChoice(ListChoice& choice)
{
    {
        const QSignalBlocker quiet(choice.list());  // losing the choice is no choice of the user
        choice.list()->setCurrentIndex(-1);
    }
    choice.gone = true;
    const QHash<QString, QString> left = std::exchange(choice.leftTexts, {});
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        if (auto* edit = requireControl<TspSkinNumericEdit>(choice.host.hostWindow(), it.key()); edit->text() == it.value())
            edit->setValue(0.0);
    if (choice.selection.whenGone)
        choice.selection.whenGone(choice.host);
}

// The record of the row id is gone: the list stops offering it.
void dropItems(ListChoice& choice, qint64 rowId)
{
    QComboBox* list = choice.list();
    const bool chosen = rowId != 0 && chosenRowId(list) == rowId;
    {
        const QSignalBlocker quiet(list);
        for (int i = list->count() - 1; i >= 0; --i)
            if (rowId != 0 && itemRowId(list, i) == rowId)
                list->removeItem(i);
    }
    if (chosen)
        emptyChoice(choice);
}

// The component query was read again: it stands on the record the list shows, or, where that
// record went from the file, the list stops offering it.
void followChoice(ListChoice& choice, DataSet& component)
{
    const qint64 chosen = chosenRowId(choice.list());
    if (chosen == 0 || !component.Active() || component.locateRowId(chosen))
        return;
    dropItems(choice, chosen);
}

// The list follows its component query: a row it drops (deleted, or forgotten as gone) leaves the
// list, and a set read again stands on the record the list shows.
void followComponentQuery(ListChoice* choice, DataSet& component)
{
    QObject::connect(&component, &DataSet::aboutToRemoveRow, choice,
                     [choice, &component](int row) { choice->removing = component.rowIdAt(row); });
    QObject::connect(&component, &DataSet::rowRemoved, choice, [choice] {
        if (const qint64 id = std::exchange(choice->removing, 0))
            dropItems(*choice, id);
    });
    QObject::connect(&component, &DataSet::dataReset, choice, [choice, &component] { followChoice(*choice, component); });
}

// Makes the record of the row id current: one the file holds that the set does not (a refilled
// list shows records other windows stored since the set was read) after reading the set again.
bool locateRecord(DataSet& component, qint64 rowId)
{
    if (rowId == 0)
        return false;
    if (component.locateRowId(rowId))
        return true;
    component.Refresh();
    return component.locateRowId(rowId);
}

// What a choice shows of its record, once the record is current: the copies, the grids' widths
// and the selection's own steps. `locate` makes the chosen record current.
void showChosenRecord(ComponentTabHost& host, const ComponentSelection& selection, const std::function<void()>& locate)
{
    if (selection.beforeLocate)
        selection.beforeLocate(host);
    locate();
    applyCopyList(host.hostWindow(), host.dataSet(selection.componentQuery), selection.copies);
    for (const GridColumnWidth& width : selection.gridWidths)
        setGridColumnWidth(host.hostWindow(), width);
    noteChoice(host.componentList(selection.list));
    if (selection.afterCopy)
        selection.afterCopy(host);
}

}  // namespace

void SelectComponent(ComponentTabHost& host, const ComponentSelection& selection)
{
    QComboBox* list = host.componentList(selection.list);
    DataSet& component = host.dataSet(selection.componentQuery);
    const qint64 chosen = chosenRowId(list);
    if (chosen != 0 && !component.fileHoldsRow(chosen)) {
        const QString name = list->itemText(list->currentIndex());
        forgetGoneRecord(host, selection.componentQuery, chosen);
        ShowMessage(kRecordGoneText.arg(name));
        return;
    }
    showChosenRecord(host, selection, [&] {
        if (!locateRecord(component, chosen))
            component.Locate(selection.keyColumn, selectedKey(list));
    });
}

void forgetGoneRecord(ComponentTabHost& host, const QString& componentQuery, qint64 rowId)
{
    DataSet& component = host.dataSet(componentQuery);
    if (component.Active() && component.forgetRow(rowId))
        return;  // its lists heard the row go
    for (ListChoice* choice : listChoices(host.hostWindow()))
        if (choice->selection.componentQuery == componentQuery)
            dropItems(*choice, rowId);
}

bool choiceGone(const QComboBox* list)
{
    const ListChoice* choice = list ? choiceOf(list) : nullptr;
    return choice && choice->gone && list->currentIndex() < 0;
}

void refuseGoneOwner(ComponentTabHost& host, const QString& componentQuery, qint64 rowId, const QString& name)
{
    forgetGoneRecord(host, componentQuery, rowId);
    RejectInput(kRecordGonePointText.arg(name));
}

namespace {

bool checkFails(QWidget* root, const InputCheck& check)
{
    switch (check.kind) {
    case InputCheck::Kind::EmptyText:
        return requireControl<QLineEdit>(root, check.control)->text().trimmed().isEmpty();
    case InputCheck::Kind::Zero:
        return checkedValue(root, check.control) == 0.0;
    case InputCheck::Kind::NotEntered:
        return checkedValue(root, check.control) == 0.0 &&
               !wasEntered(requireControl<TspSkinNumericEdit>(root, check.control));
    case InputCheck::Kind::NoSelection:
        return requireControl<QComboBox>(root, check.control)->currentIndex() < 0;
    case InputCheck::Kind::Negative:
        refuseNegative(root, {check.control});
        return false;
    }
    return false;
}

QVariant readSource(QWidget* root, const ColumnSource& source)
{
    switch (source.kind) {
    case ColumnSource::Kind::Text:
        return requireControl<QLineEdit>(root, source.control)->text().trimmed();
    case ColumnSource::Kind::Value:
        return checkedValue(root, source.control);
    case ColumnSource::Kind::TextAsFloat:
        return TypedStrToFloat(requireControl<QLineEdit>(root, source.control)->text());
    case ColumnSource::Kind::TextAsInteger:
        return StrToInt(requireControl<QLineEdit>(root, source.control)->text());
    }
    return {};
}

}  // namespace

void runInputChecks(QWidget* root, const std::vector<InputCheck>& checks)
{
    for (const InputCheck& check : checks) {
        if (checkFails(root, check))
            RejectInput(check.message);
    }
}

double checkedValue(QWidget* root, const QString& numericEdit)
{
    return fieldValue(requireControl<TspSkinNumericEdit>(root, numericEdit));
}

void showCurrentRecord(ComponentTabHost& host, const QString& list, const DataSet& record, const QString& keyColumn)
{
    QComboBox* combo = host.componentList(list);
    if (!combo)
        return;
    int index = -1;
    if (const qint64 id = record.Active() ? record.rowId() : 0) {
        for (int i = 0; i < combo->count() && index < 0; ++i)
            if (itemRowId(combo, i) == id)
                index = i;
    }
    if (index < 0 && itemRowId(combo, 0) == 0 && record.Active() && record.RecNo() > 0) {
        const int column = record.requireField(keyColumn);
        const QString key = record.asString(keyColumn);
        // Designations may repeat (records stored before names were checked): the record's place
        // among its namesakes picks the item.
        int place = 0;
        for (int row = 0; row < record.RecNo() - 1; ++row)
            if (record.text(row, column) == key)
                ++place;
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i) != key)
                continue;
            index = i;
            if (place-- == 0)
                break;
        }
    }
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    // Every field that shows the chosen record's values shows this one's, as after a choice.
    const ListChoice* choice = choiceOf(combo);
    if (index < 0 || !choice)
        return;
    const ComponentSelection& selection = choice->selection;
    showChosenRecord(host, selection, [&] {
        DataSet& shown = host.dataSet(selection.componentQuery);
        if (&shown != &record && !shown.locateRowId(record.rowId()))
            shown.Locate(selection.keyColumn, record.asString(keyColumn));
    });
}

void AddComponentRecord(ComponentTabHost& host, const ComponentEntry& entry)
{
    QWidget* root = host.hostWindow();
    if (entry.beforeChecks)
        entry.beforeChecks(host);
    runInputChecks(root, entry.checks);
    if (entry.drivenMass) {
        std::vector<double> driven;
        for (const QString& edit : entry.drivenMass->drivenAxleMasses)
            driven.push_back(checkedValue(root, edit));
        if (const std::optional<QString> refusal = DrivenMassRefusal(checkedValue(root, entry.drivenMass->grossMass), driven))
            RejectInput(*refusal);
    }
    if (entry.afterInputChecks)
        entry.afterInputChecks(host);

    DataSet& component = host.dataSet(entry.componentQuery);
    if (entry.duplicate && !component.connection())
        throw HandlerError(QStringLiteral("Connection is not open."));
    bool duplicate = false;
    {
        // The duplicate check and the insert in one transaction that holds the write lock from its
        // start: a copy of the program entering the same name at the same moment waits for this
        // commit, then finds the name. Messages wait until the lock is released. An error before
        // the commit cancels the insert; a failed commit reads the set again.
        WriteBatch batch(component.connection(), WriteBatch::Lock::Immediate);
        if (entry.duplicate) {
            const QString designation =
                requireControl<QLineEdit>(root, entry.duplicate->designationControl)->text();
            duplicate = containsDesignation(*component.connection(), entry.duplicate->table,
                                            entry.duplicate->column, designation.trimmed());
        }
        if (!duplicate) {
            if (entry.afterChecks)
                entry.afterChecks(host);
            // Every conversion first: a text that is no number stores nothing.
            QVariantList values;
            for (const ColumnSource& source : entry.columns)
                values << readSource(root, source);
            const qint64 key = entry.ownedRows.isEmpty()
                                   ? 0
                                   : unusedKey(*component.connection(), component.baseTable(), entry.ownerKeyColumn,
                                               entry.ownedRows);
            component.Insert();
            if (key > 0)
                component.setField(entry.ownerKeyColumn, key);
            for (int i = 0; i < int(entry.columns.size()); ++i)
                component.setField(entry.columns[size_t(i)].column, values[i]);
            component.Post();
        }
        batch.commit();
    }
    if (duplicate)
        RejectInput(entry.duplicate->message);
    if (entry.afterPost)
        entry.afterPost(host);
    if (!entry.successMessage.isEmpty())
        ShowMessage(entry.successMessage);
    for (const QString& list : entry.refillLists) {
        host.refillList(list);
        if (!entry.keyColumn.isEmpty())
            showCurrentRecord(host, list, component, entry.keyColumn);
    }
    if (entry.afterAll)
        entry.afterAll(host);
}

int entryPanelTop(int screenHeight, int outerHeight) { return screenHeight - (outerHeight + outerHeight / 4); }

int outerHeight(const QWidget* window) { return window->frameGeometry().height(); }

int entryPanelTop(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    return entryPanelTop(screen ? screen->geometry().height() : 0, outerHeight(window));
}

void openEntryPanel(ComponentTabHost& host, const EntryPanel& panel)
{
    QWidget* window = host.hostWindow();
    requireControl<QWidget>(window, panel.entryGroup)->setVisible(true);
    if (panel.openHeight)
        host.setOuterHeight(*panel.openHeight);
    moveFrameOnScreen(window, window->frameGeometry().x(), entryPanelTop(window));
    if (panel.afterOpen)
        panel.afterOpen(host);
}

void openEditPanel(ComponentTabHost& host, const EntryPanel& panel)
{
    QWidget* window = host.hostWindow();
    requireControl<QWidget>(window, panel.editGroup)->setVisible(true);
    for (const GridColumnWidth& width : panel.editGridWidths)
        setGridColumnWidth(window, width);
}

void closeEntryPanels(ComponentTabHost& host, const EntryPanel& panel)
{
    QWidget* window = host.hostWindow();
    if (!panel.editGroup.isEmpty())
        requireControl<QWidget>(window, panel.editGroup)->setVisible(false);
    requireControl<QWidget>(window, panel.entryGroup)->setVisible(false);
    for (const QString& group : panel.alsoHiddenOnClose)
        requireControl<QWidget>(window, group)->setVisible(false);
    if (panel.closeHeight)
        host.setOuterHeight(*panel.closeHeight);
    // Otherwise the window keeps its place: being centred on the screen is the rule it was shown
    // with, and restating that rule does not move it.
    if (panel.centreOnClose)
        centreOnScreen(window);
    if (panel.afterClose)
        panel.afterClose(host);
}

void ReloadComponentList(ComponentTabHost& host, const ComponentReload& reload)
{
    // A chosen record that the file no longer holds leaves its list as the set is read again; the
    // window says so once the lists are filled.
    QList<std::pair<const ListChoice*, QString>> chosen;
    for (const ListChoice* choice : listChoices(host.hostWindow()))
        if (reload.refreshQueries.contains(choice->selection.componentQuery) && chosenRowId(choice->list()) != 0 &&
            !choice->gone)
            chosen.append({choice, choice->list()->currentText()});
    for (const QString& query : reload.refreshQueries)
        host.dataSet(query).Refresh();
    for (const QString& list : reload.refillLists)
        host.refillList(list);
    for (const auto& [choice, name] : chosen)
        if (choice->gone)
            ShowMessage(kRecordGoneText.arg(name));
}

void DeleteComponentRecord(ComponentTabHost& host, const ComponentDelete& del)
{
    QComboBox* list = host.componentList(del.list);
    const QString designation = list ? list->currentText() : QString();
    DataSet& record = host.dataSet(del.componentQuery);
    const qint64 chosen = chosenRowId(list);
    const bool found =
        chosen != 0 ? locateRecord(record, chosen) : record.Locate(del.keyColumn, designation, DataSet::Match::Exact);
    if (!found) {
        ShowMessage(kNoSuchModelText);
        return;
    }
    // The set drops the record either way, and its lists with it; only a record the file still held
    // is deleted (another copy may have deleted it first).
    bool deleted = false;
    {
        std::optional<WriteBatch> batch;
        if (record.connection())
            batch.emplace(*record.connection());
        deleted = record.Delete();
        if (batch)
            batch->commit();
    }
    if (list) {
        const QSignalBlocker quiet(list);  // losing the selection is no choice of the user
        list->setCurrentIndex(-1);
    }
    if (del.afterDelete)
        del.afterDelete(host);
    ShowMessage(deleted ? kDeletedText : kNoSuchModelText);
}

namespace {

// Typing into a list leaves it without a selected item, as its item index then no longer says
// which designation is meant; the typed text stays.
void dropSelectionKeepText(QComboBox* list)
{
    QLineEdit* edit = list->lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
        list->setEditText(typed);
    }
    edit->setCursorPosition(cursor);
}

}  // namespace

namespace {

// A text edit of an entry takes no more characters than its column holds; the widths are the
// file's own, known once the component query is open.
void limitEntryTexts(ComponentTabHost& host, const ComponentEntry& entry, QObject* owner)
{
    DataSet& component = host.dataSet(entry.componentQuery);
    QWidget* root = host.hostWindow();
    auto apply = [&component, root, columns = entry.columns] {
        for (const ColumnSource& source : columns) {
            if (source.kind != ColumnSource::Kind::Text)
                continue;
            const int width = component.fieldMaxLength(source.column);
            requireControl<QLineEdit>(root, source.control)->setMaxLength(width > 0 ? width : 32767);
        }
    };
    QObject::connect(&component, &DataSet::dataReset, owner, apply);
    apply();
}

}  // namespace

namespace {

const char* const kNoInputProperty = "zvkNoInput";

}  // namespace

void markNoInput(QWidget* widget)
{
    if (widget)
        widget->setProperty(kNoInputProperty, true);
}

bool isMarkedNoInput(const QWidget* widget) { return widget && widget->property(kNoInputProperty).toBool(); }

QStringList statedColumns(const ComponentSelection& selection)
{
    QStringList columns;
    for (const CopyStep& copy : selection.copies)
        for (const TextTemplate& line : copy.lines)
            for (const TextPiece& piece : line)
                if (!piece.column.isEmpty() && !columns.contains(piece.column))
                    columns << piece.column;
    for (const QString& column : selection.statedColumns)
        if (!columns.contains(column))
            columns << column;
    return columns;
}

void installComponentTab(ComponentTabHost& host, const ComponentTab& tab, QObject* owner)
{
    QWidget* root = host.hostWindow();
    for (const ComponentSelection& selection : tab.selections) {
        host.selectionInstalled(selection);
        QComboBox* list = host.componentList(selection.list);
        if (!list)
            throw std::logic_error("missing component list " + selection.list.toStdString());
        list->setInsertPolicy(QComboBox::NoInsert);  // typing never adds a designation
        followComponentQuery(new ListChoice(list, selection, host), host.dataSet(selection.componentQuery));
        auto choose = [&host, selection] { runHandler([&host, &selection] { SelectComponent(host, selection); }); };
        QObject::connect(list, &QComboBox::activated, owner, choose);
        if (QLineEdit* edit = list->lineEdit()) {
            QObject::connect(edit, &QLineEdit::textEdited, owner, [list, choose] {
                dropSelectionKeepText(list);
                choose();
            });
        }
    }
    for (ComponentEntry entry : tab.entries) {
        for (const ComponentSelection& selection : tab.selections)
            if (entry.keyColumn.isEmpty() && selection.componentQuery == entry.componentQuery)
                entry.keyColumn = selection.keyColumn;
        connectButton(root, entry.button, owner, [&host, entry] { AddComponentRecord(host, entry); });
        limitEntryTexts(host, entry, owner);
    }
    for (const EntryPanel& panel : tab.panels) {
        connectButton(root, panel.openButton, owner, [&host, panel] { openEntryPanel(host, panel); });
        if (!panel.editButton.isEmpty())
            connectButton(root, panel.editButton, owner, [&host, panel] { openEditPanel(host, panel); });
        if (!panel.closeButton.isEmpty())
            connectButton(root, panel.closeButton, owner, [&host, panel] { closeEntryPanels(host, panel); });
        markNoInput(requireControl<QWidget>(root, panel.entryGroup));
        if (!panel.editGroup.isEmpty())
            markNoInput(requireControl<QWidget>(root, panel.editGroup));
    }
    for (const ComponentReload& reload : tab.reloads)
        connectButton(root, reload.button, owner, [&host, reload] { ReloadComponentList(host, reload); });
    for (const ComponentDelete& del : tab.deletes)
        connectButton(root, del.button, owner, [&host, del] { DeleteComponentRecord(host, del); });
}

}  // namespace zvk
