/*
 * Builds the power take-off tab of the checking windows. It covers two consumers, the
 * air-conditioning compressor and the fan pump, and describes each of them as plain data (a
 * selection and an entry) that installComponentTab then wires to the controls. installTakeOffTab
 * must lay out the widgets before that wiring, because every description refers to controls,
 * queries, lists and tables only by their object names. One entry panel and an optional reload
 * serve both consumers. takeOffPowers reads the two power edits, and ClearTakeOffs empties both
 * lists and zeroes both edits without touching the database.
 */
#include "traction_common/takeoff_tab.h"

#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/input_tabs.h"
#include "traction_common/page_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace zvk {

namespace {

using Check = InputCheck::Kind;
using Source = ColumnSource::Kind;

// One zero-power message shared by the entry checks of both consumers.
const QString kZeroPowerText = QStringLiteral("Мощность потери не может быть равна нулю.");

// What differs between the two consumers of the tab.
struct Consumer {
    QString list;
    QString query;
    QString table;
    QString designationColumn;
    QString powerColumn;
    QString powerEdit;
    QString entryButton;
    QString designationEdit;
    QString entryPowerEdit;
    QString noDesignationText;
    QString duplicateText;
};

// The compressor's entry controls come from shared constants. The fan pump names its own controls,
// and those names must match the ones buildControls creates ("Button18",
// "Edit_obosn_nasosa_ventil", "spSkinNumericEdit_nasosa_ventil").
Consumer compressor()
{
    return {kCompressorList,
            kCompressorQuery,
            QStringLiteral("Tab_otbor_kondicioner"),
            QStringLiteral("Model_compr_condicioner"),
            QStringLiteral("P_compr_condicioner"),
            kCompressorPowerEdit,
            kTakeOffEntryButton,
            kTakeOffNameEdit,
            kTakeOffPowerEdit,
            QStringLiteral("Введите модель компрессора кондиционера."),
            QStringLiteral("Такая модель компр. кондиц. уже есть !")};
}

Consumer fanPump()
{
    return {kFanPumpList,
            kFanPumpQuery,
            QStringLiteral("Tab_Otbor_P_ventilyator"),
            QStringLiteral("Model_kompr_ventil"),
            QStringLiteral("P_kompr_ventil"),
            kFanPumpPowerEdit,
            QStringLiteral("Button18"),
            QStringLiteral("Edit_obosn_nasosa_ventil"),
            QStringLiteral("spSkinNumericEdit_nasosa_ventil"),
            QStringLiteral("Введите модель насоса вентилятора."),
            QStringLiteral("Такая модель насоса вентил. уже есть !")};
}

// Picking a list item locates the record by the designation column. Its one copy then puts the
// record's power column into the consumer's power edit, which takeOffPowers reads later.
ComponentSelection selectionOf(const Consumer& c)
{
    ComponentSelection s;
    s.list = c.list;
    s.componentQuery = c.query;
    s.keyColumn = c.designationColumn;
    s.copies = {copyFloat(c.powerColumn, c.powerEdit)};
    s.valuesLeaveWithRecord = true;
    return s;
}

ComponentEntry entryOf(const Consumer& c)
{
    ComponentEntry e;
    e.button = c.entryButton;
    e.componentQuery = c.query;
    // The checks run in the listed order: empty designation, zero power, then negative power. The
    // negative check carries an empty message, so it supplies no text of its own here.
    e.checks = {
        {c.designationEdit, Check::EmptyText, c.noDesignationText},
        {c.entryPowerEdit, Check::Zero, kZeroPowerText},
        {c.entryPowerEdit, Check::Negative, {}},
    };
    // A new designation is refused when the consumer's table already holds it in the designation
    // column.
    e.duplicate = DuplicateCheck{c.table, c.designationColumn, c.designationEdit, c.duplicateText};
    e.columns = {
        {c.designationColumn, c.designationEdit, Source::Text},
        {c.powerColumn, c.entryPowerEdit, Source::Value},
    };
    e.successMessage = QStringLiteral("Введено.");
    // After a successful entry only this consumer's list is refilled, so the new model can be
    // picked at once.
    e.refillLists = {c.list};
    return e;
}

}  // namespace

// Reads whatever the edits hold now, whether a picked record copied it or the user typed it.
TakeOffPowers takeOffPowers(QWidget* window)
{
    TakeOffPowers powers;
    powers.fanPump = fieldValue(requireControl<TspSkinNumericEdit>(window, kFanPumpPowerEdit));
    powers.compressor = fieldValue(requireControl<TspSkinNumericEdit>(window, kCompressorPowerEdit));
    return powers;
}

ComponentTab takeOffTab(const CheckingWindowConfig& config)
{
    // The compressor comes first, then the fan pump, so the selections and entries vectors line up
    // index by index.
    const Consumer consumers[] = {compressor(), fanPump()};
    ComponentTab tab;
    for (const Consumer& c : consumers) {
        tab.selections.push_back(selectionOf(c));
        tab.entries.push_back(entryOf(c));
    }

    const EntryPanelHeights& heights = config.inputs.panelHeights;
    // A single panel serves both entry blocks. Its open and close heights come from the window's
    // configuration.
    EntryPanel panel;
    panel.openButton = kTakeOffNewButton;
    panel.entryGroup = kTakeOffEntryGroup;
    panel.editButton = kTakeOffEditButton;
    panel.editGroup = kTakeOffEditGroup;
    // Column 0 of the compressor grid gets width 100 and of the fan pump grid width 250. The grid
    // names must match the grids created in buildControls.
    panel.editGridWidths = {{QStringLiteral("DBGrid_kompr_condic"), 0, 100},
                            {QStringLiteral("DBGrid_nasos_ventilyatora"), 0, 250}};
    panel.closeButton = kTakeOffCloseButton;
    panel.openHeight = heights.open;
    panel.closeHeight = heights.close;
    tab.panels.push_back(panel);

    // Whether a variant has a reload is set by its configuration. When it has one, the reload
    // refreshes both queries, and it refills the two lists only if reloadRefillsLists is also set.
    if (config.takeOff.hasReload) {
        ComponentReload reload;
        reload.button = kTakeOffReloadButton;
        reload.refreshQueries = {kFanPumpQuery, kCompressorQuery};
        if (config.takeOff.reloadRefillsLists)
            reload.refillLists = {kFanPumpList, kCompressorList};
        tab.reloads.push_back(reload);
    }
    return tab;
}

void ClearTakeOffs(ComponentTabHost& host)
{
    // componentList may return null, and such a list is skipped.
    for (const QString& name : {kFanPumpList, kCompressorList}) {
        if (QComboBox* list = host.componentList(name)) {
            // The blocker stops the selection signal, so setting index -1 neither locates a record
            // nor copies a power. -1 is also the value chosenNow treats as "nothing chosen".
            const QSignalBlocker quiet(list);  // no choice runs
            list->setCurrentIndex(-1);
        }
    }
    // The edits are zeroed after the lists are cleared. Since the signals were blocked, no copy
    // can overwrite the zeros.
    QWidget* root = host.hostWindow();
    requireControl<TspSkinNumericEdit>(root, kFanPumpPowerEdit)->setValue(0.0);
    requireControl<TspSkinNumericEdit>(root, kCompressorPowerEdit)->setValue(0.0);
}

namespace {

void buildControls(CheckingWindow& window)
{
    using VT = TspSkinNumericEdit::ValueType;
    const TakeOffTabVariant& variant = window.config().takeOff;
    QWidget* page = window.page(CheckingPage::TakeOff);

    // The select group holds both lists with their power edits, the clear button, the optional
    // reload button, a reference memo, and the three panel buttons.
    QGroupBox* select = addGroup(page, QStringLiteral("GroupBox_vybor_otbor_P"), QStringLiteral("Ввод данных из базы"),
                                 QRect(8, 8, 540, 300));
    addLabel(select, QStringLiteral("Выберите модель насоса вентилятора:"), QRect(8, 22, 300, 17));
    placeComponentList(window, kFanPumpList, select, QRect(8, 42, 300, 21));
    addNumericEdit(select, kFanPumpPowerEdit, VT::Float, kTakeOffPowerDecimals, QRect(8, 70, 100, 21),
                   QStringLiteral("Отбор мощности на насос вентилятора (КВт)"));
    addLabel(select, QStringLiteral("КВт"), QRect(112, 72, 40, 17));
    addLabel(select, QStringLiteral("Выберите модель компр. кондиц.:"), QRect(8, 102, 300, 17));
    placeComponentList(window, kCompressorList, select, QRect(8, 122, 300, 21));
    addNumericEdit(select, kCompressorPowerEdit, VT::Float, kTakeOffPowerDecimals, QRect(8, 150, 100, 21),
                   QStringLiteral("Отбор мощности на компрессор кондиционера (КВт)"));
    addLabel(select, QStringLiteral("КВт"), QRect(112, 152, 40, 17));
    // The total line is a caption only. Nothing here computes or shows a sum.
    if (variant.showsTotalLabel)
        addLabel(select, QStringLiteral("Суммарная отбираемая мощность (КВт):"), QRect(8, 182, 300, 17));
    addButton(select, QStringLiteral("ButtonОбнулить"), QStringLiteral("Обнулить"), QRect(8, 206, 100, 25));
    if (variant.hasReload)
        addReloadButton(select, kTakeOffReloadButton, 312, 41);
    addMemo(select, QStringLiteral("Memo1"),
            {QStringLiteral("Насосы вентилятора:"), QStringLiteral("НВ-16 - малый и средний"),
             QStringLiteral("класс автобусов;"), QStringLiteral("НВ-28 - большой класс,"), QStringLiteral("грузовики."),
             QStringLiteral("Компрессоры кондиционера:"), QStringLiteral("КК-25 - малый и средний"),
             QStringLiteral("класс автобусов;"), QStringLiteral("КК-40 - большой и особо"),
             QStringLiteral("большой класс автобусов.")},
            QRect(320, 70, 212, 180));
    // These three buttons are the panel's open, edit and close buttons named in takeOffTab.
    addButton(select, kTakeOffNewButton, QStringLiteral("Ввести новые данные в базу"), QRect(8, 262, 200, 25));
    addButton(select, kTakeOffEditButton, QStringLiteral("Редактировать->"), QRect(216, 262, 140, 25));
    addButton(select, kTakeOffCloseButton, QStringLiteral("Закрыть редактирование"), QRect(364, 262, 170, 25));

    QGroupBox* entry = addGroup(page, kTakeOffEntryGroup,
                                QStringLiteral("Заполнение таблиц компрессоров и насосов:"), QRect(8, 316, 540, 300));
    addLabel(entry, QStringLiteral("введите обозначение компрессора кондиционера:"), QRect(8, 24, 320, 17));
    addTextEdit(entry, kTakeOffNameEdit, QRect(8, 44, 320, 21));
    addLabel(entry, QStringLiteral("мощность отбора (КВт):"), QRect(8, 74, 200, 17));
    // The entry power edits use a literal 1 decimal, while the two selection power edits use
    // kTakeOffPowerDecimals.
    addNumericEdit(entry, kTakeOffPowerEdit, VT::Float, 1, QRect(8, 94, 100, 21),
                   qualifiedCaption(QStringLiteral("Компрессор кондиционера"), QStringLiteral("мощность отбора (КВт)")));
    addButton(entry, kTakeOffEntryButton, QStringLiteral("Ввести"), QRect(120, 92, 100, 25));
    addLabel(entry, QStringLiteral("введите обозначение насоса вентилятора:"), QRect(8, 144, 320, 17));
    addTextEdit(entry, QStringLiteral("Edit_obosn_nasosa_ventil"), QRect(8, 164, 320, 21));
    addLabel(entry, QStringLiteral("мощность отбора (КВт):"), QRect(8, 194, 200, 17));
    addNumericEdit(entry, QStringLiteral("spSkinNumericEdit_nasosa_ventil"), VT::Float, 1, QRect(8, 214, 100, 21),
                   qualifiedCaption(QStringLiteral("Насос вентилятора"), QStringLiteral("мощность отбора (КВт)")));
    addButton(entry, QStringLiteral("Button18"), QStringLiteral("Ввести"), QRect(120, 212, 100, 25));

    // The edit group is created with the extra false argument, unlike the other two groups.
    QGroupBox* edit = addGroup(page, kTakeOffEditGroup,
                               QStringLiteral("Редактирование данных отбора мощностей:"), QRect(558, 8, 530, 608), false);
    addLabel(edit, QStringLiteral("Компрессор кондиционера:"), QRect(8, 22, 300, 17));
    // Each grid and its navigator are bound to the same query that the matching selection and
    // entry use.
    addDataGrid(edit, QStringLiteral("DBGrid_kompr_condic"), window.query(kCompressorQuery), QRect(8, 42, 476, 260));
    addVerticalNavigator(edit, QStringLiteral("DBNavigator_kompr_condic"), window.query(kCompressorQuery),
                         QRect(490, 42, 32, 260));
    addLabel(edit, QStringLiteral("Насос вентилятора:"), QRect(8, 312, 300, 17));
    addDataGrid(edit, QStringLiteral("DBGrid_nasos_ventilyatora"), window.query(kFanPumpQuery), QRect(8, 332, 476, 260));
    addVerticalNavigator(edit, QStringLiteral("DBNavigator_nasos_ventilyatora"), window.query(kFanPumpQuery),
                         QRect(490, 332, 32, 260));
}

}  // namespace

void installTakeOffTab(CheckingWindow& window)
{
    // The controls must exist before installComponentTab looks them up by name.
    buildControls(window);
    CheckingTabHost& host = componentTabHost(window);
    installComponentTab(host, takeOffTab(window.config()), &window);
    // The lambda holds a reference to the host, so the host has to live as long as this
    // connection.
    connectButton(&window, QStringLiteral("ButtonОбнулить"), &window, [&host] { ClearTakeOffs(host); });
}

}  // namespace zvk
