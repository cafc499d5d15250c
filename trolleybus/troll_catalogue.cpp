#include "trolleybus/troll_catalogue.h"

#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/shell_services.h"
#include "platform/ui_service.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace zvk::trolley {

namespace {

using Check = InputCheck::Kind;
using Source = ColumnSource::Kind;

const QString kDuplicateText = QStringLiteral("Такая модель уже есть !");
const QString kMotorId = QStringLiteral("ID");
const QString kMotorName = QStringLiteral("Obozn_Dvig");
const QString kMotorNameEdit = QStringLiteral("Edit_name_dvig");
const QString kMotorEntryGroup = QStringLiteral("GroupBox_vvod_dvig_P_M_F");
const QString kMotorEditGroup = QStringLiteral("GroupBox_edit_point");
const QString kPowerGrid = QStringLiteral("DBGrid_point_dvig_p");
const QString kTorqueGrid = QStringLiteral("DBGrid_point_dvig_M");

// Whether the current record of the motor query is a motor the user picked or entered: right
// after the connect it is merely the first row.
class MotorState : public QObject {
public:
    explicit MotorState(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("TrolleyMotorState")); }
    bool motorChosen = false;
};

MotorState& motorState(ComponentTabHost& host)
{
    QWidget* window = host.hostWindow();
    auto* state = window->findChild<MotorState*>(QStringLiteral("TrolleyMotorState"), Qt::FindDirectChildrenOnly);
    return state ? *state : *new MotorState(window);
}

ChartSeries& motorSeries(ComponentTabHost& host, const QString& name)
{
    ChartSeries* series = requireControl<Chart>(host.hostWindow(), kMotorChart)->series(name);
    if (!series)
        throw std::logic_error("missing series " + name.toStdString());
    return *series;
}

void clearMotorCurves(ComponentTabHost& host)
{
    motorSeries(host, kMotorTorqueSeries).Clear();
    motorSeries(host, kMotorPowerSeries).Clear();
}

void openMotorCurves(ComponentTabHost& host, int motorId)
{
    const struct {
        const QString& query;
        const char* table;
    } curves[] = {{kMotorPowerQuery, "Tab_Dvig_P"}, {kMotorTorqueQuery, "Tab_Dvig_M"}};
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
    select.keyColumn = kMotorName;
    select.beforeLocate = [](ComponentTabHost& host) {
        motorSeries(host, kMotorPowerSeries).Clear();
        motorSeries(host, kMotorTorqueSeries).Clear();
    };
    select.afterCopy = [](ComponentTabHost& host) {
        // Typed text that is no item keeps whatever motor was current; only a picked item is a choice.
        if (QComboBox* list = host.componentList(kEngineList); list && list->currentIndex() >= 0)
            motorState(host).motorChosen = true;
        openMotorCurves(host, host.dataSet(kEngineQuery).asInteger(kMotorId));
    };
    select.gridWidths = {{kPowerGrid, 0, 60}, {kPowerGrid, 1, 60}, {kTorqueGrid, 0, 60}, {kTorqueGrid, 1, 60}};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kMotorNameButton;
    entry.componentQuery = kEngineQuery;
    entry.beforeChecks = [](ComponentTabHost& host) {
        QWidget* window = host.hostWindow();
        requireControl<QWidget>(window, kMotorEditGroup)->setVisible(false);
        centreOnScreen(window);
        requireControl<QWidget>(window, kMotorPointGroup)->setVisible(true);
    };
    entry.checks = {
        {kMotorNameEdit, Check::EmptyText, QStringLiteral("Введите обозначение двигателя.")},
        {QStringLiteral("spSkinNumericEdit_J_dvig"), Check::ZeroValue,
         QStringLiteral("Введите момент инерции эл.двигателя.")},
    };
    // One motor per opening of the entry panel, even when the duplicate check then refuses it.
    entry.afterInputChecks = [](ComponentTabHost& host) {
        requireControl<QPushButton>(host.hostWindow(), kMotorNameButton)->setEnabled(false);
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Dvig"), kMotorName, kMotorNameEdit, kDuplicateText};
    entry.columns = {
        {kMotorName, kMotorNameEdit, Source::Text},
        {QStringLiteral("J"), QStringLiteral("spSkinNumericEdit_J_dvig"), Source::Value},
    };
    // The posted motor is the current record: the points entered next belong to it.
    entry.afterPost = [](ComponentTabHost& host) { motorState(host).motorChosen = true; };
    entry.successMessage = QStringLiteral("Занесено.");
    entry.afterAll = [](ComponentTabHost& host) {
        requireControl<QWidget>(host.hostWindow(), kMotorPointGroup)->setVisible(true);
        host.setOuterHeight(kEntryHeight);
    };
    tab.entries.push_back(entry);

    EntryPanel panel = cataloguePanel(QStringLiteral("Button_vvod_nov_dvig"), kMotorEntryGroup,
                                      QStringLiteral("Button_open_edit_point"), kMotorEditGroup, {},
                                      QStringLiteral("Button_close_edit_point"));
    panel.afterOpen = [](ComponentTabHost& host) {
        motorSeries(host, kMotorPowerSeries).Clear();
        motorSeries(host, kMotorTorqueSeries).Clear();
    };
    panel.afterClose = [](ComponentTabHost& host) {
        requireControl<QPushButton>(host.hostWindow(), kMotorNameButton)->setEnabled(true);
    };
    tab.panels.push_back(panel);

    tab.reloads.push_back({QStringLiteral("SpeedButton2"), {kEngineQuery}, {kEngineList}});

    ComponentDelete del{QStringLiteral("ButtonУдалитьДвигатель"), kEngineList, kEngineQuery, kMotorName, {}};
    del.afterDelete = [](ComponentTabHost& host) {
        clearMotorCurves(host);
        motorState(host).motorChosen = false;
    };
    tab.deletes.push_back(del);
    return tab;
}

ComponentTab tyreTab(const InputTabsVariant& inputs)
{
    ComponentTab tab = zvk::tyreTab(inputs);
    // The wheel's moment of inertia comes with the radius here.
    tab.selections.front().copies = {
        copyCaption(QStringLiteral("Label_Rdin"), {fixedText(QStringLiteral("Rdin = ")),
                                                   columnText(QStringLiteral("R_din_shiny")),
                                                   fixedText(QStringLiteral(" m."))}),
        copyCaption(QStringLiteral("Label_J_shiny"), {fixedText(QStringLiteral("J = ")),
                                                      columnText(QStringLiteral("J_shiny")),
                                                      fixedText(QStringLiteral(" kg*m2."))}),
    };
    ComponentEntry& entry = tab.entries.front();
    entry.checks.push_back({QStringLiteral("spSkinNumericEdit_J_shiny"), Check::ZeroText,
                            QStringLiteral("Момент инерции не может быть равен нулю.")});
    entry.columns.push_back({QStringLiteral("J_shiny"), QStringLiteral("spSkinNumericEdit_J_shiny"), Source::TextAsFloat});
    cataloguePanel(tab.panels.front());
    tab.deletes.push_back({QStringLiteral("SpeedButton1"), kTyreList, kTyreQuery, QStringLiteral("Obozn_hiny"), {}});
    return tab;
}

ComponentTab trolleyTab()
{
    ComponentTab tab;
    const QString model = QStringLiteral("Model_Trolley");

    ComponentSelection select;
    select.list = kTrolleyList;
    select.componentQuery = kTrolleyQuery;
    select.keyColumn = model;
    auto line = [](const char* lead, const char* column, const char* tail) {
        return TextTemplate{fixedText(QString::fromUtf8(lead)), columnText(QString::fromLatin1(column)),
                            fixedText(QString::fromUtf8(tail))};
    };
    select.copies = {
        copyMemoLines(kTrolleyMemo,
                      {line("За основу взята модель троллейбуса: ", "Model_Trolley", ""),
                       line("Высота троллейбуса без колёсного просвета: ", "Visota_Trolley", "m."),
                       line("Ширина троллейбуса: ", "Hirina_Trolley", "m."),
                       line("Коэф. сопротивл. качению: ", "K_kacheniya", ""),
                       line("Коэф. сопротивл. воздуха: ", "K_vozduha", ""),
                       line("Масса полная: ", "Massa_Trolley", " кг."),
                       line("Масса полная на ведущем мосту 1-м: ", "Massa_Trolley_most", " кг."),
                       line("Масса полная на ведущем мосту 2-м: ", "Massa_Trolley_most_2", " кг.")}),
        copyFloat(QStringLiteral("K_vozduha"), kAirResistanceEdit),
        copyFloat(QStringLiteral("K_kacheniya"), kRollingResistanceEdit),
        copyFloat(QStringLiteral("Massa_Trolley"), kGrossMassEdit),
        copyProduct(QStringLiteral("Visota_Trolley"), QStringLiteral("Hirina_Trolley"),
                    kFrontalAreaEdit),
    };
    select.gridWidths = {{QStringLiteral("DBGrid_Edit_Troll"), 0, 80}};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = QStringLiteral("Button8");
    entry.componentQuery = kTrolleyQuery;
    entry.checks = {
        {QStringLiteral("Edit_BUS"), Check::EmptyText, QStringLiteral("Введите модель троллейбуса.")},
        {QStringLiteral("spSkinNumericEdit_Vysota_BUS"), Check::ZeroText, QStringLiteral("Высота не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_Hirina_BUS"), Check::ZeroText, QStringLiteral("Ширина не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS"), Check::ZeroText,
         QStringLiteral("Масса не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_koef_soprot_kachen"), Check::ZeroText,
         QStringLiteral("Коэф-т качения не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha"), Check::ZeroText,
         QStringLiteral("Коэф-т сопротивления воздуха не может быть равен нулю.")},
        {QStringLiteral("NE_massa_most_1"), Check::ZeroText,
         QStringLiteral("Масса на ведущем мосту не может быть равена нулю.")},
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Trolley"), model, QStringLiteral("Edit_BUS"), kDuplicateText};
    entry.columns = {
        {model, QStringLiteral("Edit_BUS"), Source::Text},
        {QStringLiteral("Visota_Trolley"), QStringLiteral("spSkinNumericEdit_Vysota_BUS"), Source::Value},
        {QStringLiteral("Hirina_Trolley"), QStringLiteral("spSkinNumericEdit_Hirina_BUS"), Source::Value},
        {QStringLiteral("Massa_Trolley"), QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS"), Source::Value},
        {QStringLiteral("K_kacheniya"), QStringLiteral("spSkinNumericEdit_koef_soprot_kachen"), Source::Value},
        {QStringLiteral("K_vozduha"), QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha"), Source::Value},
        {QStringLiteral("Massa_Trolley_most"), QStringLiteral("NE_massa_most_1"), Source::Value},
        {QStringLiteral("Massa_Trolley_most_2"), QStringLiteral("NE_massa_most_2"), Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {kTrolleyList};
    tab.entries.push_back(entry);

    tab.panels.push_back(cataloguePanel(QStringLiteral("Button5"), QStringLiteral("GroupBox_vvod_Troll"),
                                        QStringLiteral("Button6"), QStringLiteral("GroupBox_Edit_Troll"),
                                        {{QStringLiteral("DBGrid_Edit_Troll"), 0, 80}}, QStringLiteral("Button7")));
    tab.reloads.push_back({QStringLiteral("SpeedButton4"), {kTrolleyQuery}, {}});
    tab.deletes.push_back({QStringLiteral("SpeedButton7"), kTrolleyList, kTrolleyQuery, model, {}});
    return tab;
}

ComponentTab axleTab(const InputTabsVariant& inputs)
{
    ComponentTab tab = zvk::axleTab(inputs);
    cataloguePanel(tab.panels.front());
    tab.deletes.push_back({QStringLiteral("SpeedButton8"), kAxleList, kAxleQuery, QStringLiteral("Name_Most"), {}});
    return tab;
}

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
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = QStringLiteral("Button17");
    entry.componentQuery = kTakeOffQuery;
    entry.checks = {
        {QStringLiteral("Edit_obozn_kompressora_condic"), Check::EmptyText,
         QStringLiteral("Введите модель компрессора кондиционера.")},
        {QStringLiteral("spSkinNumericEdit_kompressora_condic"), Check::ZeroText,
         QStringLiteral("Мощность потери не может быть равна нулю.")},
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_otbor_trolley"), model,
                                     QStringLiteral("Edit_obozn_kompressora_condic"),
                                     QStringLiteral("Такая модель компр. кондиц. уже есть !")};
    entry.columns = {
        {model, QStringLiteral("Edit_obozn_kompressora_condic"), Source::Text},
        {QStringLiteral("P_otbor_trolley"), QStringLiteral("spSkinNumericEdit_kompressora_condic"), Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {kTakeOffList};
    tab.entries.push_back(entry);

    tab.panels.push_back(cataloguePanel(QStringLiteral("Button14"), QStringLiteral("GroupBox_vvod_otbor_P"),
                                        QStringLiteral("Button15"), QStringLiteral("GroupBox_tabl_otbor_P"),
                                        {{QStringLiteral("DBGrid_otbot_trolley"), 0, 100}}, QStringLiteral("Button16")));
    tab.reloads.push_back({QStringLiteral("SpeedButton6"), {kTakeOffQuery}, {}});
    tab.deletes.push_back({QStringLiteral("SpeedButton9"), kTakeOffList, kTakeOffQuery, model, {}});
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
    if (speed->Value() == 0.0)
        RejectInput(QStringLiteral("Нельзя ачинать с НУЛЯ."));

    // Every text converted before anything is stored: a power row never goes in without its torque row.
    const int n = StrToInt(speed->text());
    double P = 0.0;
    double M = 0.0;
    if (requireControl<QCheckBox>(window, kPortalAxleBox)->isChecked()) {
        // A portal axle with two motors in place of one: power and torque count twice.
        P = 2.0 * power->Value();
        M = 2.0 * torque->Value();
    } else {
        P = StrToInt(power->text());
        M = StrToInt(torque->text());
    }

    DataSet& motor = host.dataSet(kEngineQuery);
    const bool hasMotor = motorState(host).motorChosen && motor.Active() && motor.RecordCount() > 0
                          && motor.state() == DataSet::State::Browse && !motor.isNull(kMotorId);
    if (!hasMotor)
        RejectInput(kNoMotorForPointText);
    const int motorId = motor.asInteger(kMotorId);

    {
        std::optional<WriteBatch> batch;
        if (motor.connection())
            batch.emplace(*motor.connection());
        const struct {
            const QString& query;
            const char* column;
            double value;
        } rows[] = {{kMotorPowerQuery, "P", P}, {kMotorTorqueQuery, "M", M}};
        for (const auto& row : rows) {
            DataSet& curve = host.dataSet(row.query);
            curve.Insert();
            curve.setField(QStringLiteral("n"), n);
            curve.setField(QString::fromLatin1(row.column), row.value);
            curve.setField(QStringLiteral("IDD"), motorId);
            curve.Post();
        }
        if (batch)
            batch->commit();
    }
    openMotorCurves(host, motorId);
    ShowMessage(QStringLiteral("Занесено."));
}

void showMotorMarkers(ComponentTabHost& host, bool visible)
{
    for (const QString& name : {kMotorTorqueSeries, kMotorPowerSeries}) {
        ChartSeries& series = motorSeries(host, name);
        series.setPointerVisible(visible);
        series.setMarksVisible(visible);
    }
}

}  // namespace zvk::trolley
