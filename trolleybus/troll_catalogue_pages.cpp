/*
 * Builds the controls of the trolleybus window's five catalogue pages (motor, tyre, trolleybus
 * model, drive axle and power take-off) and then installs them as component tabs. Most pages
 * follow one layout: a choice group and an edit group across the upper part, and an entry group
 * below them in the shared kEntryGroup rectangle. The tyre and axle pages start from the controls
 * the shared builders create, then add controls and move the entry panel into that rectangle.
 * installCatalogueTabs builds every page first, because the tab installation and the two motor
 * handlers it connects afterwards look controls up by name.
 */
#include "trolleybus/troll_catalogue_pages.h"

#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/data/db_navigator.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/page_controls.h"
#include "trolleybus/troll_catalogue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <span>

namespace zvk::trolley {

namespace {

using VT = TspSkinNumericEdit::ValueType;

// Upper part: what a 460-high window shows; lower part: the entry panels.
const QRect kSelectGroup(8, 8, 540, 370);
const QRect kEditGroup(556, 8, 530, 370);
// Every page's entry panel takes this rectangle. The tyre and axle panels come from shared
// builders, so they are moved to its top-left corner instead.
const QRect kEntryGroup(8, 390, 1078, 290);

// Buttons of the navigators beside the trolleybus and take-off grids. The motor's point grids use
// their own list, which has Delete in place of Insert and no Cancel.
const QList<int> kGridNavigator{DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last,
                                DbNavigator::Insert, DbNavigator::Edit, DbNavigator::Post, DbNavigator::Cancel,
                                DbNavigator::Refresh};

// Looks a page up by its object name and throws std::logic_error when the window has none, so a
// misnamed page stops the build before any control gets a null parent.
QWidget* pageOf(CheckingWindow& window, const char* name)
{
    QWidget* page = window.page(QString::fromLatin1(name));
    if (!page)
        throw std::logic_error(std::string("missing page ") + name);
    return page;
}

// The three buttons that open and close a tab's panels.
void panelButtons(QWidget* parent, const QString& open, const QString& edit, const QString& editCaption,
                  const QString& close, int y)
{
    // The three buttons run left to right with 8-pixel gaps: 8 + 200 + 8 gives 216, and 216 + 150
    // + 8 gives 374.
    addButton(parent, open, QStringLiteral("Ввести новые данные в базу"), QRect(8, y, 200, 25));
    addButton(parent, edit, editCaption, QRect(216, y, 150, 25));
    addButton(parent, close, QStringLiteral("Закрыть редактирование"), QRect(374, y, 160, 25));
}

// The choice row of a tab: caption, list, delete and refresh buttons.
void choiceRow(CheckingWindow& window, QWidget* group, const QString& caption, const QString& list,
               const QString& deleteButton, const QString& deleteHint, const QString& reloadButton)
{
    // The same row the motor page lays out by hand: the delete button at x 312 and the reload
    // button at 338, just right of the 300-wide list ending at 308.
    addLabel(group, caption, QRect(8, 22, 300, 17));
    placeComponentList(window, list, group, QRect(8, 42, 300, 21));
    addDeleteButton(group, deleteButton, deleteHint, 312, 41);
    addReloadButton(group, reloadButton, 338, 41);
}

// The label sits 2 pixels lower than the taller edit so their text lines up, and the edit starts
// where the label's width ends; with labelWidth 150 the edit spans x 158 to 258.
void labelledEdit(QWidget* parent, const QString& caption, const QString& name, VT type, int decimals, int y,
                  int labelWidth = 250)
{
    addLabel(parent, caption, QRect(8, y + 2, labelWidth, 17));
    addNumericEdit(parent, name, type, decimals, QRect(8 + labelWidth, y, 100, 21), caption);
}

// The motor page on TabSheet2: choice group on the left, the characteristic chart in the middle,
// the point-edit group on the right, and the entry panel below.
void buildMotorPage(CheckingWindow& window)
{
    QWidget* page = pageOf(window, "TabSheet2");

    QGroupBox* select = addGroup(page, kEngineSelectGroup, QStringLiteral("Ввод данных из базы"),
                                 QRect(8, 8, 370, 370));
    addLabel(select, QStringLiteral("Выберите двигатель:"), QRect(8, 22, 300, 17));
    placeComponentList(window, kEngineList, select, QRect(8, 42, 300, 21));
    addDeleteButton(select, kMotorDeleteButton, QStringLiteral("Удалить двигатель"), 312, 41);
    addReloadButton(select, kEngineReloadButton, 338, 41);
    addLabel(select, QStringLiteral("Колич. двигателей:"), QRect(8, 78, 130, 17));
    // The motor count is a whole number from 1 to 2 and starts at 1.
    TspSkinNumericEdit* count = addNumericEdit(select, kMotorCountEdit, VT::Integer, 0, QRect(140, 76, 60, 21),
                                               QStringLiteral("Колич. двигателей"));
    count->setMinValue(1);
    count->setMaxValue(2);
    count->setValue(1);
    // installCatalogueTabs connects this box's clicked signal to showMotorMarkers.
    auto* markers = new QCheckBox(QStringLiteral("- вкл/откл точки графиков"), select);
    markers->setObjectName(kMarkersCheckBox);
    markers->setGeometry(8, 110, 300, 21);
    addButton(select, kMotorNewButton, QStringLiteral("Ввести новые данные в базу"),
              QRect(8, 300, 200, 25));
    addButton(select, kOpenPointEditButton, QStringLiteral("Редактировать точки->"),
              QRect(8, 332, 170, 25));
    addButton(select, kClosePointEditButton, QStringLiteral("Закрыть редактирование"),
              QRect(186, 332, 170, 25));

    Chart* chart = addChart(page, kMotorChart, QStringLiteral("График внешней характеристики двигателя"),
                            QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m); P,(kWt);"), QRect(386, 8, 392, 370));
    // Both curves share the one chart; each series draws the rpm column against the P or M column
    // of its own query.
    const struct {
        const QString& series;
        const QString& query;
        const char* column;
    } curves[] = {{kEnginePowerSeries, kEnginePowerQuery, "P"}, {kEngineTorqueSeries, kEngineTorqueQuery, "M"}};
    for (const auto& curve : curves) {
        ChartSeries* series = chart->addLineSeries(curve.series);
        series->setPenWidth(2);
        series->setPointerVisible(true);
        series->setDataSource(&window.query(curve.query), kRpmColumn, QString::fromLatin1(curve.column));
    }

    QGroupBox* edit = addGroup(page, kPointEditGroup, QStringLiteral("Редактирование точек Р, M:"),
                               QRect(786, 8, 300, 370), false);
    // The point grids' navigators offer Delete but no Insert; points are added through the entry
    // panel's button instead.
    const QList<int> pointButtons{DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last,
                                  DbNavigator::Delete, DbNavigator::Edit, DbNavigator::Post, DbNavigator::Refresh};
    const struct {
        const char* grid;
        const char* navigator;
        const QString& query;
        int x;
    } grids[] = {{"DBGrid_point_dvig_p", "DBNavigator_dvig_P", kEnginePowerQuery, 8},
                 {"DBGrid_point_dvig_M", "DBNavigator_dvig_M", kEngineTorqueQuery, 152}};
    // Each navigator stands beside its grid, so that both columns of the grid can be read.
    for (const auto& g : grids) {
        // The grid and its navigator are given the same data set, so they move over the same rows.
        DataSet& points = window.query(g.query);
        addDataGrid(edit, QString::fromLatin1(g.grid), points, QRect(g.x, 24, 112, 336),
                    {kIdColumn, kOwnerIdColumn});
        // The navigator starts 2 pixels after its 112-wide grid and is 26 wide: for the first
        // grid, x 122 to 148, which leaves a 4-pixel gap before the second grid at 152.
        addVerticalNavigator(edit, QString::fromLatin1(g.navigator), points, QRect(g.x + 114, 24, 26, 210), pointButtons);
    }

    QGroupBox* entry = addGroup(page, kMotorEntryGroup, QStringLiteral("Ввод новых данных"),
                                kEntryGroup);
    QGroupBox* names = addGroup(entry, QStringLiteral("GroupBox_vvod_dvig"),
                                QStringLiteral("Заполнение наименования двигателя и точек характеристики(ВХД)"),
                                QRect(8, 20, 1062, 262));
    addLabel(names, QStringLiteral("введите обозначение двигателя:"), QRect(8, 24, 300, 17));
    addTextEdit(names, kEngineNameEdit, QRect(8, 44, 320, 21));
    addLabel(names, QStringLiteral("введите момент инерции эл.двигателя(kg*m2):"), QRect(8, 76, 320, 17));
    addNumericEdit(names, kMotorInertiaEdit, VT::Float, 3, QRect(8, 96, 100, 21),
                   QStringLiteral("введите момент инерции эл.двигателя(kg*m2)"));
    addButton(names, kNameEntryButton, QStringLiteral("Ввести"), QRect(8, 130, 100, 25));
    // The calculation tabs and the report read this box by the name kPortalAxleBox.
    auto* portal = new QCheckBox(QStringLiteral("- нет электродвигателя а элекропортальный мост(всё х2)"), names);
    portal->setObjectName(kPortalAxleBox);
    portal->setGeometry(8, 170, 420, 21);

    QGroupBox* points = addGroup(names, kPointEntryGroup, QStringLiteral("Ввод точек мощности:"),
                                 QRect(440, 20, 300, 232), false);
    // A motor has no fuel point.
    int y = 26;
    // Each of the three edits takes a 32-pixel row starting at y 26. After the loop y is 26 + 3·32
    // = 122, so the Enter button lands at y 128.
    for (const CurvePointEdit& e : std::span(kCurvePointEdits).first(3)) {
        labelledEdit(points, QString::fromUtf8(e.caption), QString::fromLatin1(e.name), e.type, e.decimals, y, 150);
        y += 32;
    }
    addButton(points, kPointEntryButton, QStringLiteral("Ввести"), QRect(158, y + 6, 100, 25));
}

// The tyre tab of the other checking windows, with the wheel's inertia and a delete button.
void buildTyrePage(CheckingWindow& window)
{
    // Starts from the shared tyre controls built from the window's inputs; the group and the memo
    // filled below must already exist, because requireControl finds them by name.
    buildTyreControls(window, window.config().inputs);
    auto* select = requireControl<QGroupBox>(&window, kTyreSelectGroup);
    addDeleteButton(select, kSpeedButton1, QStringLiteral("Удалить шину"), 288, 41);
    addLabel(select, QStringLiteral("J="), QRect(270, 76, 250, 17), kTyreInertiaLabel);
    // The memo's lines are joined with '\n' into one plain text.
    requireControl<QPlainTextEdit>(&window, kTyreMemo)
        ->setPlainText(QStringList{QStringLiteral("Шины и машины, на которые они ставятся:"),
                                   QStringLiteral("245/70 R19.5 - автобусы малого класса;"),
                                   QStringLiteral("275/70 R22.5 - городские автобусы и троллейбусы;"),
                                   QStringLiteral("295/80 R22.5 - сочленённые автобусы и троллейбусы;"),
                                   QStringLiteral("305/70 R22.5 - электробусы с тяговыми батареями;"),
                                   QStringLiteral("315/80 R22.5 - грузовики и тягачи.")}
                           .join(QLatin1Char('\n')));
    auto* entry = requireControl<QGroupBox>(&window, kTyreEntryGroup);
    // The shared entry panel is moved to the common entry rectangle and hidden.
    entry->move(kEntryGroup.topLeft());
    entry->setVisible(false);
    // The inertia label and edit sit at x 260, to the right of the shared entry controls.
    addLabel(entry, QStringLiteral("момент инерции колеса (kg*m2):"), QRect(260, 124, 240, 17));
    addNumericEdit(entry, kTyreInertiaEdit, VT::Float, 3, QRect(260, 144, 100, 21), QStringLiteral("момент инерции колеса (kg*m2)"));
}

// The trolleybus model page on TabSheet4.
void buildTrolleyPage(CheckingWindow& window)
{
    QWidget* page = pageOf(window, "TabSheet4");
    QGroupBox* select = addGroup(page, QStringLiteral("GroupBox_vybor_Troll"), QStringLiteral("Ввод данных из базы"),
                                 QRect(8, 8, 700, 370));
    choiceRow(window, select, QStringLiteral("Выберите модель троллейбуса "), kTrolleyList,
              kTrolleyDeleteButton, QStringLiteral("Удалить троллейбус"), kVehicleReloadButton);
    // The memo starts with no lines.
    addMemo(select, kTrolleyMemo, {}, QRect(8, 70, 360, 150));

    const struct {
        const char* caption;
        const QString& name;
        int decimals;
    } shown[] = {
        {"К-т сопротивления воздуха:", kAirResistanceEdit, 3},
        {"К-т сопротивления качению:", kRollingResistanceEdit, 3},
        {"Лобовая площадь (m2) =", kFrontalAreaEdit, kFrontalAreaDecimals},
        {"Масса полная (kg) =", kGrossMassEdit, 2},
    };
    // Rows are 28 pixels apart from y 70: air 70, rolling 98, area 126, gross mass 154. That
    // leaves y at 182 for the wheel count and 210 for streamlining, with its hint label 24 below
    // at 234.
    int y = 70;
    for (const auto& s : shown) {
        addLabel(select, QString::fromUtf8(s.caption), QRect(380, y + 2, 190, 17));
        addNumericEdit(select, s.name, VT::Float, s.decimals, QRect(576, y, 110, 21), QString::fromUtf8(s.caption));
        y += 28;
    }
    addLabel(select, QStringLiteral("количество колёс:"), QRect(380, y + 2, 190, 17));
    // The wheel count is a Float edit shown with 0 decimals, starting at 6.
    addNumericEdit(select, kWheelsEdit, VT::Float, 0, QRect(576, y, 110, 21), QStringLiteral("количество колёс"))->setValue(6);
    y += 28;
    addLabel(select, QStringLiteral("К-т обтекаемости:"), QRect(380, y + 2, 190, 17));
    TspSkinNumericEdit* streamlining =
        addNumericEdit(select, kStreamliningEdit, VT::Float, 2, QRect(576, y, 110, 21), QStringLiteral("К-т обтекаемости"));
    // Streamlining is kept between 0.001 and 1 and starts at 0.1, the low end of the range its
    // hint label shows.
    streamlining->setMinValue(0.001);
    streamlining->setMaxValue(1);
    streamlining->setValue(0.1);
    addLabel(select, QStringLiteral("(Ко=0,1...1)-чем больше тем хуже обтекаемость"), QRect(380, y + 24, 310, 17));

    addLabel(select, QStringLiteral("К-т сцепления с дорогой:"), QRect(8, 232, 190, 17));
    // Adhesion starts at 0.75.
    addNumericEdit(select, kAdhesionCoefficientEdit, VT::Float, 3, QRect(200, 230, 100, 21),
                   QStringLiteral("К-т сцепления с дорогой"))
        ->setValue(0.75);
    // The two asphalt lines of the adhesion hints.
    addMemo(select, kAdhesionHintMemo, adhesionHintLines().mid(0, 2), QRect(8, 258, 360, 48));
    panelButtons(select, kVehicleNewButton, kVehicleEditButton, QStringLiteral("Редактировать->"),
                 kVehicleCloseButton, 332);

    QGroupBox* edit = addGroup(page, kTrolleyEditGroup,
                               QStringLiteral("Редактирование данных троллейбуса:"), QRect(716, 8, 370, 370), false);
    // The grid and the navigator share the trolleybus query's data set.
    DataSet& trolleys = window.query(kTrolleyQuery);
    addDataGrid(edit, kTrolleyGrid, trolleys, QRect(8, 24, 322, 338), {});
    addVerticalNavigator(edit, QStringLiteral("DBNavigator_Troll"), trolleys, QRect(336, 24, 26, 230), kGridNavigator);

    QGroupBox* entry = addGroup(page, kTrolleyEntryGroup,
                                QStringLiteral("Заполнение таблицы троллейбуса"), kEntryGroup);
    addLabel(entry, QStringLiteral("введите модель троллейбуса:"), QRect(8, 22, 240, 17));
    addTextEdit(entry, kVehicleModelEdit, QRect(8, 40, 300, 21));
    const struct {
        const char* caption;
        const char* name;
        VT type;
    } entered[] = {
        {"Высота (m):", "spSkinNumericEdit_Vysota_BUS", VT::Float},
        {"Ширина (m):", "spSkinNumericEdit_Hirina_BUS", VT::Float},
        {"Полная масса (кг):", "spSkinNumericEdit_massa_polnaya_BUS", VT::Integer},
        {"Масса на 1-м ведущем мосту (кг):", "NE_massa_most_1", VT::Integer},
        {"Масса на 2-м ведущем мосту (кг):", "NE_massa_most_2", VT::Integer},
    };
    // The entry edits again start at y 70, 28 apart. Float edits get 3 decimals and Integer ones
    // 0. The fifth row is at 182, so the Enter button at 220 stays below them.
    y = 70;
    for (const auto& s : entered) {
        labelledEdit(entry, QString::fromUtf8(s.caption), QString::fromLatin1(s.name), s.type,
                     s.type == VT::Float ? 3 : 0, y, 220);
        y += 28;
    }
    // The two coefficient groups stand beside the entry edits at x 350 and 660, each with its own
    // edit and a memo of typical values.
    addCoefficientGroup(entry, kRollingResistanceGroup,
                        QStringLiteral("Коэффициент сопротивления качению:"),
                        kRollingResistanceEntryEdit, kRollingResistanceMemo,
                        {QStringLiteral("Асфальтобетонная: fk=0,13...0,2"),
                         QStringLiteral("Гравий:                      fk=0,2...0,25"),
                         QStringLiteral("Грунт сухой:             fk=0,25...0,5"),
                         QStringLiteral("Грунт мокрый:          fk=0,5...0,15"),
                         QStringLiteral("Снег укатанный:      fk=0,3...0,5")},
                        QRect(350, 20, 300, 160));
    addCoefficientGroup(entry, kAirResistanceGroup,
                        QStringLiteral("Коэффициент сопротивления воздуха:"),
                        kAirResistanceEntryEdit, kAirResistanceMemo,
                        {QStringLiteral("Автобусы:                 fв=0,25...0,4"),
                         QStringLiteral("Грузовой АМ:            fв=0,5...0,7"),
                         QStringLiteral("Автопоезд:               fв=0,55...0,95")},
                        QRect(660, 20, 300, 130));
    addButton(entry, kVehicleEntryButton, QStringLiteral("Ввести"), QRect(8, 220, 100, 25));
}

// The axle tab of the other checking windows, with a delete button.
void buildAxlePage(CheckingWindow& window)
{
    // Starts from the shared axle controls, adds a delete button beside the list, and moves the
    // shared entry panel to the common entry rectangle.
    buildAxleControls(window);
    addDeleteButton(requireControl<QGroupBox>(&window, kAxleSelectGroup),
                    kAxleDeleteButton, QStringLiteral("Удалить мост"), 288, 41);
    requireControl<QWidget>(&window, kAxleEntryGroup)->move(kEntryGroup.topLeft());
}

void buildTakeOffPage(CheckingWindow& window)
{
    // The power take-off page on TabSheet1.
    QWidget* page = pageOf(window, "TabSheet1");
    QGroupBox* select = addGroup(page, QStringLiteral("GroupBox_vybor_otbor"), QStringLiteral("Ввод данных из базы"),
                                 kSelectGroup);
    choiceRow(window, select, QStringLiteral("Выберите модель компр. кондиц.:"), kTakeOffList,
              kTakeOffDeleteButton, QStringLiteral("Удалить компрессор"), kTakeOffReloadButton);
    addLabel(select, QStringLiteral("Суммарная отбираемая мощность (КВт):"), QRect(8, 80, 280, 17));
    // The total starts as the text FormatFloat gives for 0 with the "0.0" pattern. The user may
    // type a value of their own, shown with kTakeOffDecimals decimals.
    addNumericEdit(select, kTakeOffEdit, VT::Float, kTakeOffDecimals, QRect(290, 78, 100, 21),
                   QStringLiteral("Суммарная отбираемая мощность (КВт)"))->setText(FormatFloat(QStringLiteral("0.0"), 0));
    addLabel(select, QStringLiteral("(введите своё значение)"), QRect(8, 100, 280, 17));
    panelButtons(select, kTakeOffNewButton, kTakeOffEditButton, QStringLiteral("Редактировать->"),
                 kTakeOffCloseButton, 332);

    QGroupBox* edit = addGroup(page, kTakeOffEditGroup,
                               QStringLiteral("Редактирование данных отбора мощностей:"), kEditGroup, false);
    addLabel(edit, QStringLiteral("Компрессор кондиционера:"), QRect(8, 22, 240, 17));
    addLabel(edit, QStringLiteral("Насос вентилятора:"), QRect(250, 22, 240, 17));
    DataSet& takeOffs = window.query(kTakeOffQuery);
    addDataGrid(edit, kTakeOffGrid, takeOffs, QRect(8, 44, 482, 318), {});
    addVerticalNavigator(edit, QStringLiteral("DBNavigator2"), takeOffs, QRect(496, 44, 26, 230), kGridNavigator);

    QGroupBox* entry = addGroup(page, kTakeOffEntryGroup,
                                QStringLiteral("Заполнение таблиц компрессоров и насосов:"), kEntryGroup);
    addLabel(entry, QStringLiteral("введите обозначение агрегата отбора мощности:"), QRect(8, 24, 360, 17));
    addTextEdit(entry, kTakeOffNameEdit, QRect(8, 44, 360, 21));
    // The default label width of 250 puts this edit at x 258.
    labelledEdit(entry, QStringLiteral("мощность отбора (КВт):"), kTakeOffPowerEdit,
                 VT::Float, 1, 80);
    addButton(entry, kTakeOffEntryButton, QStringLiteral("Ввести"), QRect(8, 120, 100, 25));
}

}  // namespace

// Builds every page before the tabs are installed, because each tab and each connection below
// finds its controls by object name.
void installCatalogueTabs(CheckingWindow& window)
{
    buildMotorPage(window);
    buildTyrePage(window);
    buildTrolleyPage(window);
    buildAxlePage(window);
    buildTakeOffPage(window);

    CheckingTabHost& host = componentTabHost(window);
    const InputTabsVariant& inputs = window.config().inputs;
    // Each tab is installed into the window's one component-tab host, in tab order from motor to
    // take-off.
    for (const ComponentTab& tab : {motorTab(), trolley::tyreTab(inputs), trolleyTab(), trolley::axleTab(inputs), takeOffTab()})
        installComponentTab(host, tab, &window);

    // Both handlers capture the host by pointer and run against it when the control fires.
    CheckingTabHost* h = &host;
    connectButton(&window, kPointEntryButton, &window, [h] { enterMotorPoint(*h); });
    // The clicked signal carries the box's new state, which runHandler passes on to
    // showMotorMarkers as visibility.
    QObject::connect(requireControl<QCheckBox>(&window, kMarkersCheckBox), &QCheckBox::clicked, &window,
                     [h](bool checked) { runHandler([h, checked] { showMotorMarkers(*h, checked); }); });
}

}  // namespace zvk::trolley
