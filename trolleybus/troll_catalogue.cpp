/*
 * Describes the trolleybus window's catalogue tabs (motor, tyre, trolleybus, axle and take-off) as
 * ComponentTab data, each with selections, entries, panels, reloads and deletes. The motor tab
 * also keeps the power and torque curve queries and the two chart series in step with the current
 * motor. A MotorState flag, held as a child object of the host window, records whether that motor
 * was really picked or entered. enterMotorPoint adds one speed point to both curves under a write
 * lock, and only for such a motor. showMotorMarkers toggles the markers of both series.
 */
#include "trolleybus/troll_catalogue.h"

#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace zvk::trolley {

namespace {

using Check = InputCheck::Kind;
using Source = ColumnSource::Kind;

// The duplicate message shared by the motor and trolleybus entries.
const QString kDuplicateText = QStringLiteral("Такая модель уже есть !");

// Whether the current record of the motor query is a motor the user picked or entered: right
// after the connect it is merely the first row.
class MotorState : public QObject {
public:
    // The fixed object name is what motorState searches for.
    explicit MotorState(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("TrolleyMotorState")); }
    bool motorChosen = false;
};

// On first use this creates one MotorState per window. The state is parented to the window, so it
// goes away with the window, and later calls find it among the window's direct children only.
MotorState& motorState(ComponentTabHost& host)
{
    QWidget* window = host.hostWindow();
    auto* state = window->findChild<MotorState*>(QStringLiteral("TrolleyMotorState"), Qt::FindDirectChildrenOnly);
    return state ? *state : *new MotorState(window);
}

// A missing series is a programming error rather than bad input, so this throws std::logic_error
// instead of rejecting input.
ChartSeries& motorSeries(ComponentTabHost& host, const QString& name)
{
    ChartSeries* series = requireControl<Chart>(host.hostWindow(), kMotorChart)->series(name);
    if (!series)
        throw std::logic_error("missing series " + name.toStdString());
    return *series;
}

void clearMotorCurves(ComponentTabHost& host)
{
    // Only the chart points are cleared here. The curve queries stay open.
    motorSeries(host, kEngineTorqueSeries).Clear();
    motorSeries(host, kEnginePowerSeries).Clear();
}

// The motor's curves are gone with its choice: the grids and the chart hold no points.
void closeMotorCurves(ComponentTabHost& host)
{
    // Closing both curve queries empties their grids. Resetting the flag makes enterMotorPoint
    // refuse points until a motor is chosen again.
    clearMotorCurves(host);
    for (const QString& query : {kEnginePowerQuery, kEngineTorqueQuery})
        host.dataSet(query).Close();
    motorState(host).motorChosen = false;
}

void openMotorCurves(ComponentTabHost& host, int motorId)
{
    // The power curve reads Tab_Dvig_P and the torque curve reads Tab_Dvig_M. Each query's SQL is
    // reset and :id is bound to the motor before reopening, so calling this again refreshes both
    // curves.
    const struct {
        const QString& query;
        const char* table;
    } curves[] = {{kEnginePowerQuery, "Tab_Dvig_P"}, {kEngineTorqueQuery, "Tab_Dvig_M"}};
    for (const auto& curve : curves) {
        DataSet& points = host.dataSet(curve.query);
        points.setSql(engineCurveSql(QString::fromLatin1(curve.table)));
        points.bindValue(QStringLiteral(":id"), motorId);
        points.Open();
    }
}

// Closing a catalogue tab's panels centres the window with its new height.
void cataloguePanel(EntryPanel& panel)
{
    panel.openHeight = kEntryHeight;
    panel.closeHeight = kShownHeight;
    panel.centreOnClose = true;
}

EntryPanel cataloguePanel(const QString& open, const QString& entryGroup, const QString& edit,
                          const QString& editGroup, std::vector<GridColumnWidth> widths, const QString& close)
{
    // The initialisers are positional: open, entry group, edit, edit group, widths, close. The
    // remaining members are left at their defaults, with false for the one flag, and
    // cataloguePanel then overrides the heights and the centring.
    EntryPanel p{open, entryGroup, edit, editGroup, std::move(widths), close, {}, {}, {}, false, {}, {}};
    cataloguePanel(p);
    return p;
}

}  // namespace

ComponentTab motorTab()
{
    ComponentTab tab;

    ComponentSelection select;
    select.list = kEngineList;
    select.componentQuery = kEngineQuery;
    select.keyColumn = kEngineNameColumn;
    // Clearing before the locate keeps the previous motor's points off the chart while the new
    // record is found.
    select.beforeLocate = [](ComponentTabHost& host) {
        motorSeries(host, kEnginePowerSeries).Clear();
        motorSeries(host, kEngineTorqueSeries).Clear();
    };
    select.afterCopy = [](ComponentTabHost& host) {
        // Typed text that is no item keeps whatever motor was current; only a picked item is a choice.
        if (QComboBox* list = host.componentList(kEngineList); list && list->currentIndex() >= 0)
            motorState(host).motorChosen = true;
        // The curves are opened for whatever record the engine query now holds, even when the flag
        // was not set.
        openMotorCurves(host, host.dataSet(kEngineQuery).asInteger(kIdColumn));
    };
    // Columns 0 and 1 of both point grids get width 60.
    select.gridWidths = {{kPowerPointGrid, 0, 60}, {kPowerPointGrid, 1, 60}, {kTorquePointGrid, 0, 60}, {kTorquePointGrid, 1, 60}};
    select.whenGone = closeMotorCurves;
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kNameEntryButton;
    entry.componentQuery = kEngineQuery;
    // Hides the point edit group, centres the window, then shows the point entry group.
    entry.beforeChecks = [](ComponentTabHost& host) {
        QWidget* window = host.hostWindow();
        requireControl<QWidget>(window, kPointEditGroup)->setVisible(false);
        centreOnScreen(window);
        requireControl<QWidget>(window, kPointEntryGroup)->setVisible(true);
    };
    // Inertia is checked only for zero. No negative check is listed.
    entry.checks = {
        {kEngineNameEdit, Check::EmptyText, QStringLiteral("Введите обозначение двигателя.")},
        {kMotorInertiaEdit, Check::Zero,
         QStringLiteral("Введите момент инерции эл.двигателя.")},
    };
    // One motor per opening of the entry panel, even when the duplicate check then refuses it.
    entry.afterInputChecks = [](ComponentTabHost& host) {
        // The button is enabled again only by the panel's afterClose.
        requireControl<QPushButton>(host.hostWindow(), kNameEntryButton)->setEnabled(false);
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Dvig"), kEngineNameColumn, kEngineNameEdit, kDuplicateText};
    entry.columns = {
        {kEngineNameColumn, kEngineNameEdit, Source::Text},
        {kMotorInertiaColumn, kMotorInertiaEdit, Source::Value},
    };
    entry.ownerKeyColumn = kIdColumn;
    entry.ownedRows = engineCurveOwners();
    // The posted motor is the current record: the points entered next belong to it.
    entry.afterPost = [](ComponentTabHost& host) { motorState(host).motorChosen = true; };
    entry.successMessage = QStringLiteral("Занесено.");
    entry.refillLists = {kEngineList};  // the list shows the new engine, which the tabs now use
    // Shows the point entry group and sets the outer height to the entry height.
    entry.afterAll = [](ComponentTabHost& host) {
        requireControl<QWidget>(host.hostWindow(), kPointEntryGroup)->setVisible(true);
        host.setOuterHeight(kEntryHeight);
    };
    tab.entries.push_back(entry);

    // The motor panel passes no grid widths, and its edit and close buttons are the point-edit
    // buttons.
    EntryPanel panel = cataloguePanel(kMotorNewButton, kMotorEntryGroup,
                                      kOpenPointEditButton, kPointEditGroup, {},
                                      kClosePointEditButton);
    panel.afterOpen = [](ComponentTabHost& host) {
        motorSeries(host, kEnginePowerSeries).Clear();
        motorSeries(host, kEngineTorqueSeries).Clear();
    };
    panel.afterClose = [](ComponentTabHost& host) {
        requireControl<QPushButton>(host.hostWindow(), kNameEntryButton)->setEnabled(true);
    };
    tab.panels.push_back(panel);

    // The reload refreshes the engine query and refills the engine list.
    tab.reloads.push_back({kEngineReloadButton, {kEngineQuery}, {kEngineList}});

    // afterDelete clears the chart and the flag but leaves the curve queries open.
    ComponentDelete del{kMotorDeleteButton, kEngineList, kEngineQuery, kEngineNameColumn, {}};
    del.afterDelete = [](ComponentTabHost& host) {
        clearMotorCurves(host);
        motorState(host).motorChosen = false;
    };
    tab.deletes.push_back(del);
    return tab;
}

TextTemplate trolleyTyreRadiusCaption()
{
    // With a stored radius of 0.5 the caption reads "Rdin = 0.5 m.".
    return {fixedText(QStringLiteral("Rdin = ")), columnText(kTyreRadiusColumn), fixedText(QStringLiteral(" m."))};
}

ComponentTab tyreTab(const InputTabsVariant& inputs)
{
    // front() needs the common tyre tab to contain at least one selection, entry and panel.
    ComponentTab tab = zvk::tyreTab(inputs);
    // The wheel's moment of inertia comes with the radius here.
    tab.selections.front().copies = {
        copyCaption(kTyreRadiusLabel, trolleyTyreRadiusCaption()),
        copyCaption(kTyreInertiaLabel, {fixedText(QStringLiteral("J = ")),
                                                      columnText(kTyreInertiaColumn),
                                                      fixedText(QStringLiteral(" kg*m2."))}),
    };
    ComponentEntry& entry = tab.entries.front();
    entry.checks.push_back({kTyreInertiaEdit, Check::Zero,
                            QStringLiteral("Момент инерции не может быть равен нулю.")});
    // Inertia is stored from the edit's text as a float, unlike the radius entry's own columns,
    // which come from the common tab.
    entry.columns.push_back({kTyreInertiaColumn, kTyreInertiaEdit, Source::TextAsFloat});
    cataloguePanel(tab.panels.front());
    // The tyre delete uses the button kSpeedButton1.
    tab.deletes.push_back({kSpeedButton1, kTyreList, kTyreQuery, kTyreNameColumn, {}});
    return tab;
}

const std::vector<TrolleyMemoLine>& trolleyMemoLines()
{
    // The list is built once on first call and shared by reference. The fourth member, a
    // VehicleInputs field pointer, is given only for f, kw and m.
    static const std::vector<TrolleyMemoLine> lines{
        {QStringLiteral("За основу взята модель троллейбуса: "), QStringLiteral("Model_Trolley"), {}},
        {QStringLiteral("Высота троллейбуса без колёсного просвета: "), kTrolleyHeightColumn, QStringLiteral("m.")},
        {QStringLiteral("Ширина троллейбуса: "), kTrolleyWidthColumn, QStringLiteral("m.")},
        {QStringLiteral("Коэф. сопротивл. качению: "), kRollingResistanceColumn, {}, &VehicleInputs::f},
        {QStringLiteral("Коэф. сопротивл. воздуха: "), kAirResistanceColumn, {}, &VehicleInputs::kw},
        {QStringLiteral("Масса полная: "), QStringLiteral("Massa_Trolley"), QStringLiteral(" кг."), &VehicleInputs::m},
        {QStringLiteral("Масса полная на ведущем мосту 1-м: "), kFirstAxleMassColumn, QStringLiteral(" кг.")},
        {QStringLiteral("Масса полная на ведущем мосту 2-м: "), kSecondAxleMassColumn, QStringLiteral(" кг.")},
    };
    return lines;
}

ComponentTab trolleyTab()
{
    ComponentTab tab;
    const QString model = QStringLiteral("Model_Trolley");

    ComponentSelection select;
    select.list = kTrolleyList;
    select.componentQuery = kTrolleyQuery;
    select.keyColumn = model;
    std::vector<TextTemplate> memoLines;
    for (const TrolleyMemoLine& line : trolleyMemoLines())
        memoLines.push_back({fixedText(line.lead), columnText(line.column), fixedText(line.tail)});
    // Besides the memo, the selection copies the two resistance coefficients and the gross mass
    // into edits, and fills the frontal-area edit through copyProduct of the height and width
    // columns.
    select.copies = {
        copyMemoLines(kTrolleyMemo, memoLines),
        copyFloat(kAirResistanceColumn, kAirResistanceEdit),
        copyFloat(kRollingResistanceColumn, kRollingResistanceEdit),
        copyFloat(QStringLiteral("Massa_Trolley"), kGrossMassEdit),
        copyProduct(kTrolleyHeightColumn, kTrolleyWidthColumn,
                    kFrontalAreaEdit),
    };
    select.gridWidths = {{kTrolleyGrid, 0, 80}};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kVehicleEntryButton;
    entry.componentQuery = kTrolleyQuery;
    // Only the first axle mass has a zero check. The second axle mass is stored without one.
    entry.checks = {
        {kVehicleModelEdit, Check::EmptyText, QStringLiteral("Введите модель троллейбуса.")},
        {kVehicleHeightEdit, Check::Zero, QStringLiteral("Высота не может быть равен нулю.")},
        {kVehicleWidthEdit, Check::Zero, QStringLiteral("Ширина не может быть равен нулю.")},
        {kVehicleMassEntryEdit, Check::Zero,
         QStringLiteral("Масса не может быть равен нулю.")},
        {kRollingResistanceEntryEdit, Check::Zero,
         QStringLiteral("Коэф-т качения не может быть равен нулю.")},
        {kAirResistanceEntryEdit, Check::Zero,
         QStringLiteral("Коэф-т сопротивления воздуха не может быть равен нулю.")},
        {QStringLiteral("NE_massa_most_1"), Check::Zero,
         QStringLiteral("Масса на ведущем мосту не может быть равена нулю.")},
    };
    entry.drivenMass =
        DrivenMassCheck{kVehicleMassEntryEdit, {QStringLiteral("NE_massa_most_1"), QStringLiteral("NE_massa_most_2")}};
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Trolley"), model, kVehicleModelEdit, kDuplicateText};
    entry.columns = {
        {model, kVehicleModelEdit, Source::Text},
        {kTrolleyHeightColumn, kVehicleHeightEdit, Source::Value},
        {kTrolleyWidthColumn, kVehicleWidthEdit, Source::Value},
        {QStringLiteral("Massa_Trolley"), kVehicleMassEntryEdit, Source::Value},
        {kRollingResistanceColumn, kRollingResistanceEntryEdit, Source::Value},
        {kAirResistanceColumn, kAirResistanceEntryEdit, Source::Value},
        {kFirstAxleMassColumn, QStringLiteral("NE_massa_most_1"), Source::Value},
        {kSecondAxleMassColumn, QStringLiteral("NE_massa_most_2"), Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {kTrolleyList};
    tab.entries.push_back(entry);

    tab.panels.push_back(cataloguePanel(kVehicleNewButton, kTrolleyEntryGroup,
                                        kVehicleEditButton, kTrolleyEditGroup,
                                        {{kTrolleyGrid, 0, 80}}, kVehicleCloseButton));
    // Unlike the motor reload, this one refreshes the query but refills no list.
    tab.reloads.push_back({kVehicleReloadButton, {kTrolleyQuery}, {}});
    tab.deletes.push_back({kTrolleyDeleteButton, kTrolleyList, kTrolleyQuery, model, {}});
    return tab;
}

ComponentTab axleTab(const InputTabsVariant& inputs)
{
    ComponentTab tab = zvk::axleTab(inputs);
    cataloguePanel(tab.panels.front());
    tab.deletes.push_back({kAxleDeleteButton, kAxleList, kAxleQuery, kAxleNameColumn, {}});
    return tab;
}

// A single take-off device replaces the common compressor and fan-pump pair, and it reuses the
// compressor messages.
ComponentTab takeOffTab()
{
    ComponentTab tab;
    const QString model = QStringLiteral("Model_otbor_trolley");

    ComponentSelection select;
    select.list = kTakeOffList;
    select.componentQuery = kTakeOffQuery;
    select.keyColumn = model;
    // The chosen device's power replaces the total; several devices are typed in as their sum.
    select.copies = {copyFloat(QStringLiteral("P_otbor_trolley"), kTakeOffEdit)};
    select.valuesLeaveWithRecord = true;
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kTakeOffEntryButton;
    entry.componentQuery = kTakeOffQuery;
    entry.checks = {
        {kTakeOffNameEdit, Check::EmptyText,
         QStringLiteral("Введите модель компрессора кондиционера.")},
        {kTakeOffPowerEdit, Check::Zero,
         QStringLiteral("Мощность потери не может быть равна нулю.")},
        {kTakeOffPowerEdit, Check::Negative, {}},
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_otbor_trolley"), model,
                                     kTakeOffNameEdit,
                                     QStringLiteral("Такая модель компр. кондиц. уже есть !")};
    entry.columns = {
        {model, kTakeOffNameEdit, Source::Text},
        {QStringLiteral("P_otbor_trolley"), kTakeOffPowerEdit, Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {kTakeOffList};
    tab.entries.push_back(entry);

    tab.panels.push_back(cataloguePanel(kTakeOffNewButton, kTakeOffEntryGroup,
                                        kTakeOffEditButton, kTakeOffEditGroup,
                                        {{kTakeOffGrid, 0, 100}}, kTakeOffCloseButton));
    tab.reloads.push_back({kTakeOffReloadButton, {kTakeOffQuery}, {}});
    tab.deletes.push_back({kTakeOffDeleteButton, kTakeOffList, kTakeOffQuery, model, {}});
    return tab;
}

void enterMotorPoint(ComponentTabHost& host)
{
    QWidget* window = host.hostWindow();
    auto edit = [window](const char* name) {
        return requireControl<TspSkinNumericEdit>(window, QString::fromLatin1(name));
    };
    const TspSkinNumericEdit* speed = edit("spSkinNumericEdit_n_dvig");
    const TspSkinNumericEdit* power = edit("spSkinNumericEdit_p_dvig");
    const TspSkinNumericEdit* torque = edit("spSkinNumericEdit_M_dvig");
    // A zero speed is refused before anything is read or stored.
    if (speed->Value() == 0.0)
        RejectInput(QStringLiteral("Нельзя ачинать с НУЛЯ."));

    // Every text converted before anything is stored: a power row never goes in without its torque row.
    const int n = StrToInt(speed->text());
    double P = 0.0;
    double M = 0.0;
    // With the box ticked, both values come from Value() and are doubled: a typed power of 120 is
    // stored as 240. Otherwise they are parsed from the typed text.
    if (requireControl<QCheckBox>(window, kPortalAxleBox)->isChecked()) {
        // A portal axle with two motors in place of one: power and torque count twice.
        P = 2.0 * power->Value();
        M = 2.0 * torque->Value();
    } else {
        P = TypedStrToFloat(power->text());
        M = TypedStrToFloat(torque->text());
    }

    DataSet& motor = host.dataSet(kEngineQuery);
    // A point is accepted only when all of these hold: the flag is set, the query is active with
    // at least one record, the query is browsing rather than editing, and the id is not null.
    const bool hasMotor = motorState(host).motorChosen && motor.Active() && motor.RecordCount() > 0
                          && motor.state() == DataSet::State::Browse && !motor.isNull(kIdColumn);
    if (!hasMotor)
        RejectInput(kNoMotorForPointText);
    const int motorId = motor.asInteger(kIdColumn);
    // The row id is kept so the row's presence in the file can be checked again under the lock.
    const qint64 motorRow = motor.rowId();

    bool stored = false;
    {
        // The motor is looked for under the write lock: another copy cannot delete it before the
        // points are in.
        std::optional<WriteBatch> batch;
        // Without a connection there is no batch and no lock, and the check and inserts run
        // unguarded.
        if (motor.connection())
            batch.emplace(*motor.connection(), WriteBatch::Lock::Immediate);
        stored = motor.fileHoldsRow(motorRow);
        const struct {
            const QString& query;
            const char* column;
            double value;
        } rows[] = {{kEnginePowerQuery, "P", P}, {kEngineTorqueQuery, "M", M}};
        // The power row goes in first, then the torque row, both with the same speed and owner id.
        // When the motor row is gone, both are skipped and the empty batch is still committed.
        for (const auto& row : rows) {
            if (!stored)
                continue;
            DataSet& curve = host.dataSet(row.query);
            curve.Insert();
            curve.setField(kRpmColumn, n);
            curve.setField(QString::fromLatin1(row.column), row.value);
            curve.setField(kOwnerIdColumn, motorId);
            curve.Post();
        }
        if (batch)
            batch->commit();
    }
    if (!stored) {
        // The flag is cleared before refuseGoneOwner is given the vanished motor's row and name.
        motorState(host).motorChosen = false;
        refuseGoneOwner(host, kEngineQuery, motorRow, motor.asString(kEngineNameColumn));
    }
    // Reopening reruns both curve queries, so the grids and chart show the new point.
    openMotorCurves(host, motorId);
    ShowMessage(QStringLiteral("Занесено."));
}

void showMotorMarkers(ComponentTabHost& host, bool visible)
{
    // Both series always get the same visibility for the pointer and the marks.
    for (const QString& name : {kEngineTorqueSeries, kEnginePowerSeries}) {
        ChartSeries& series = motorSeries(host, name);
        series.setPointerVisible(visible);
        series.setMarksVisible(visible);
    }
}

}  // namespace zvk::trolley
