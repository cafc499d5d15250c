/*
 * Builds and drives the torque-converter tab: a converter list, an entry panel for new converters
 * and their points, a load-curve chart and a point editor made of grids. converterCurves is the
 * one table of load curves. Chart series, grids, navigators, the ratio list and the curve queries
 * are all made from it in the same order, so a curve index means the same curve everywhere.
 * ConverterTab keeps curveOwner_, the converter whose points the curve queries hold. The
 * component-tab hooks set it when a converter is selected or entered and clear it when none is
 * stored or it is gone; point entry refuses without it.
 */
#include "hydromech/converter_tab.h"

#include "hydromech/automatic_names.h"
#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/input_tabs.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_family.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zvk {

namespace {

using Check = InputCheck::Kind;


const QString kNameEdit = QStringLiteral("Edit_Name_Converter");
const QString kEntryGroup = QStringLiteral("GroupBox_convector");
const QString kPointEditor = QStringLiteral("GroupBox_Point_converter_100_80");
const QString kRatioList = QStringLiteral("ComboBox_vibor_i");
const QString kSpeedEdit = QStringLiteral("spSkinNumericEdit_n");
const QString kTorqueEdit = QStringLiteral("spSkinNumericEdit_Mn");
const QString kTorqueRatioEdit = QStringLiteral("spSkinNumericEdit_K_convector");
const QString kPointEditorCheck = QStringLiteral("ОткрЗакрРедакТочек");

// Labels default to 240 pixels wide and one 17-pixel line high.
QLabel* addLabelAt(QWidget* parent, const QString& text, int x, int y, int width = 240)
{
    return addLabel(parent, text, QRect(x, y, width, 17));
}

// A caption above its edit.
TspSkinNumericEdit* addNumericEditBelow(QWidget* parent, const QString& caption, const QString& name,
                                        TspSkinNumericEdit::ValueType type, int decimals, int x, int y)
{
    // The caption takes 18 pixels, so the 100 × 21 edit starts at y + 18. The caption is also
    // handed to the edit.
    addLabelAt(parent, caption, x, y, 252);
    return addNumericEdit(parent, name, type, decimals, QRect(x, y + 18, 100, 21), caption);
}

// A point grid or the converter grid, with its vertical navigator to the right; the key stays
// in sight in these grids and rows can be inserted from the navigator.
void gridWithNavigator(QWidget* parent, DataSet& dataSet, const QString& gridName, const QString& navigatorName,
                       const QRect& geometry)
{
    // The grid gives up 30 pixels on the right for the 28-pixel navigator. For a cell at x = 8
    // that is 254 wide (right() = 261), the grid ends at 231 and the navigator spans 234 to 261.
    DataGrid* grid = addDataGrid(parent, gridName, dataSet, geometry.adjusted(0, 0, -30, 0), {});
    // The few columns share the grid's width, so all of them are seen without scrolling.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    addVerticalNavigator(parent, navigatorName, dataSet,
                         QRect(geometry.right() - 27, geometry.top(), 28, geometry.height()), true);
}

// The list, the converter entry, the entry panel and the refresh button of the tab as a
// component tab; the hooks that read or change the curve queries call back into `tab`.
ComponentTab converterComponentTab(const CheckingWindowConfig& config, ConverterTab& tab)
{
    ComponentTab result;

    ComponentSelection select;
    select.list = kConverterList;
    select.componentQuery = kConverterQuery;
    select.keyColumn = kConverterKeyColumn;
    // Before another converter is located, the drawn curves are wiped, so the previous converter's
    // curves do not stay beside the new selection.
    select.beforeLocate = [&tab](ComponentTabHost&) { tab.clearSeries(); };
    // Once the chosen converter is copied in, the curve queries are reopened for it and the owner
    // is recorded.
    select.afterCopy = [&tab](ComponentTabHost&) { tab.selectCurvesOfCurrentConverter(); };
    // When the chosen converter no longer exists, the chart is cleared, the curves are read for ID
    // 0 and the owner is dropped.
    select.whenGone = [&tab](ComponentTabHost&) { tab.forgetCurveOwner(); };
    result.selections.push_back(select);

    ComponentEntry entry;
    entry.button = QStringLiteral("Button_vvod_convector");
    entry.componentQuery = kConverterQuery;
    // The 0.9 and 0.8 curves are cleared and the point editor opens even when a check refuses.
    entry.beforeChecks = [&tab](ComponentTabHost& host) {
        tab.clearSeries(0, 1);
        requireControl<QWidget>(host.hostWindow(), kPointEditor)->setVisible(true);
    };
    entry.checks = {{kNameEdit, Check::EmptyText, kNoConverterNameMessage}};
    // A name already present in the key column of Tab_Converter is refused with its own message.
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Converter"), kConverterKeyColumn, kNameEdit,
                                     QStringLiteral("Такая модель уже есть !")};
    entry.columns = {{kConverterKeyColumn, kNameEdit, ColumnSource::Kind::Text}};
    // Each curve table's rows are tied to the converter through their owner column, which is
    // matched to the converter's ID.
    entry.ownerKeyColumn = kIdColumn;
    for (const ConverterCurve& curve : converterCurves())
        entry.ownedRows.append({curve.table, kOwnerIdColumn});
    // After the post the curves are reselected, which makes the newly entered converter the owner
    // of later points.
    entry.afterPost = [&tab](ComponentTabHost&) { tab.selectCurvesOfCurrentConverter(); };
    entry.successMessage = QStringLiteral("Занесено.");
    entry.refillLists = {kConverterList};
    entry.keyColumn = kConverterKeyColumn;
    result.entries.push_back(entry);

    EntryPanel panel;
    panel.openButton = kButton13;
    panel.entryGroup = kEntryGroup;
    panel.openHeight = config.inputs.panelHeights.open;
    result.panels.push_back(panel);

    // The refresh button requeries the converter query. The list is refilled too, but only where
    // the variant asks for it.
    ComponentReload reload{kSpeedButton1, {kConverterQuery}, {}};
    if (config.converter.refreshRefillsList)
        reload.refillLists << kConverterList;
    result.reloads.push_back(reload);
    return result;
}

}  // namespace

const std::array<ConverterCurve, kConverterCurveCount>& converterCurves()
{
    // Builds each curve's table, query, series, grid and navigator names from one suffix; suffix
    // "100" gives Tab_Converter_M_100, ADOQuery_Converter_M_100, Series_converter_M_100 and so on.
    // item is the ratio as the list shows it, and ratio is the value written to column i.
    auto curve = [](const char* suffix, const char* item, double ratio, const char* caption) {
        const QString s = QLatin1String(suffix);
        return ConverterCurve{QStringLiteral("Tab_Converter_M_") + s,
                              QStringLiteral("ADOQuery_Converter_M_") + s,
                              QStringLiteral("Series_converter_M_") + s,
                              QStringLiteral("DBGrid_point_convector_M_") + s,
                              QStringLiteral("DBNavigator_point_convector_M_") + s,
                              QString::fromUtf8(item),
                              ratio,
                              QString::fromUtf8(caption)};
    };
    // A function-local static, built once on the first call. Every caller gets the same array,
    // ordered from 0.9 down to 0.2.
    static const std::array<ConverterCurve, kConverterCurveCount> curves{
        curve("100", "0,9", 0.9, "i=0,8"), curve("80", "0,8", 0.8, "i=0,6"), curve("60", "0,6", 0.6, "i=0,4"),
        curve("40", "0,4", 0.4, "i=0,2"),  curve("20", "0,2", 0.2, "i=0"),
    };
    return curves;
}

ConverterRatios searchedCurveRatios(DataSet& curve)
{
    const auto ratios = [](const DataSet& d) {
        return ConverterRatios{d.asFloat(kTorqueRatioColumn), d.asFloat(kConverterRatioColumn)};
    };
    // readCurve reads each row along the rpm column and turns it into its K and i. The last row
    // read is returned, or default-constructed ratios when the curve has no rows.
    const std::vector<ConverterRatios> rows = readCurve<ConverterRatios>(curve, kRpmColumn, ratios);
    return rows.empty() ? ConverterRatios{} : rows.back();
}

QColor converterCurveColour(int curve)
{
    // Index c is a curve of converterCurves(): curve 0 (0.9) is black and curve 4 (0.2) is red.
    // The chart colours its series by the same index.
    static const QColor colours[kConverterCurveCount] = {Qt::black, QColor(0, 255, 255), QColor(0, 0, 128),
                                                         QColor(0, 128, 0), Qt::red};
    return colours[curve];
}

// ---- the tab ------------------------------------------------------------------------------

ConverterTab::ConverterTab(CheckingWindow& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("converterTab"));
    // Controls are built first, because the clicks below are connected to buttons by their object
    // names.
    buildControls();
    installComponentTab(componentTabHost(window_), converterComponentTab(window_.config(), *this), &window_);

    auto connectClick = [this](const QString& name, void (ConverterTab::*handler)()) {
        // Wraps a member-function pointer so that each button calls its own handler on this tab.
        connectButton(&window_, name, this, [this, handler] { (this->*handler)(); });
    };
    connectClick(QStringLiteral("Button_vvod_point_converter"), &ConverterTab::Button_vvod_point_converterClick);
    connectClick(QStringLiteral("Button_nov_converter"), &ConverterTab::Button_nov_converterClick);
    connectClick(kPointEditorCheck, &ConverterTab::pointEditorCheckClick);
    // Button21 is built only under the same variant flag, so it is connected only when it exists.
    if (window_.config().converter.hasEditPointsButton)
        connectClick(QStringLiteral("Button21"), &ConverterTab::Button21Click);

}

void ConverterTab::buildControls()
{
    QWidget* page = window_.page(CheckingPage::Converter);
    const ConverterTabVariant& variant = window_.config().converter;
    using VT = TspSkinNumericEdit::ValueType;

    addLabelAt(page, QStringLiteral("Выберите ГТ:"), 8, 8);
    placeComponentList(window_, kConverterList, page, QRect(8, 26, 250, 21))
        ->setEnabled(false);  // the gearbox choice enables it
    addReloadButton(page, kSpeedButton1, 262, 25);
    addButton(page, kButton13, QStringLiteral("Ввести новые данные в базу"), QRect(8, 56, 277, 25));
    auto* check = new QCheckBox(QStringLiteral("- открыть/Закрыть редактирование точек"), page);
    check->setObjectName(kPointEditorCheck);
    check->setGeometry(8, 88, 277, 20);
    if (variant.hasEditPointsButton)
        addButton(page, QStringLiteral("Button21"), QStringLiteral("Редактировать точки->"), QRect(8, 112, 277, 25));

    // The curves stay drawn while other tabs are used (leaving tab 1 included): the report pastes
    // this chart, and it must show the converter the report names.
    Chart* chart = addChart(page, kLoadCurveChart, QStringLiteral("График нагрузочных кривых ГТ"),
                            QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m)"), QRect(300, 8, 794, 300));
    // One series per curve, in curve order, each drawn from its curve query with rpm on the x axis
    // and torque on the y axis.
    for (int c = 0; c < kConverterCurveCount; ++c) {
        const ConverterCurve& curve = converterCurves()[c];
        ChartSeries* series = chart->addLineSeries(curve.series);
        series->setColor(converterCurveColour(c));
        series->setDataSource(&window_.query(curve.query), kRpmColumn, kCurveTorqueColumn);
    }

    // Entry of a converter and of its points. The long caption would be cut off as a frame
    // title in this narrow column, so it is written, wrapped, at the top of the frame.
    QGroupBox* entry = addGroup(page, kEntryGroup, QString(), QRect(8, 146, 284, 530), false);
    QLabel* caption = addLabel(entry,
                               QStringLiteral("Заполнение характеристики нагрузочных порабол конвертера при стопрежиме и "
                                              "80...90% (предоставляется производителем трансмиссии)"),
                               QRect(8, 6, 268, 64), QStringLiteral("Label_convector_caption"));
    caption->setWordWrap(true);
    addLabelAt(entry, QStringLiteral("введите обозначение конвертера:"), 8, 74, 268);
    addTextEdit(entry, kNameEdit, QRect(8, 92, 268, 21));
    addButton(entry, QStringLiteral("Button_vvod_convector"), QStringLiteral("Ввести"), QRect(8, 120, 100, 25));
    addButton(entry, QStringLiteral("Button_nov_converter"), variant.newConverterCaption, QRect(8, 150, 268, 25));

    // Captions above their edits: the group is too narrow for caption and edit side by side.
    QGroupBox* points = addGroup(entry, QStringLiteral("GroupBox_vod_point_convector"),
                                 QStringLiteral("Ввод точек нагрузочных гипербол"), QRect(8, 184, 268, 250), true);
    addNumericEditBelow(points, QStringLiteral("частоту n(min-1):"), kSpeedEdit, VT::Integer, 0, 8, 22);
    addNumericEditBelow(points, QStringLiteral(" момент насосного колеса(Nm)::"), kTorqueEdit, VT::Integer, 0, 8, 66);
    addNumericEditBelow(points, QStringLiteral("к-т трансформации K:"), kTorqueRatioEdit, VT::Float, 3, 8, 110);
    addLabelAt(points, QStringLiteral("передаточное отношение i:"), 8, 154, 252);
    auto* ratios = new QComboBox(points);
    ratios->setObjectName(kRatioList);
    ratios->setGeometry(8, 172, 100, 21);
    // Items are added in curve order, so the list's current index is the curve index that point
    // entry uses.
    for (const ConverterCurve& curve : converterCurves())
        ratios->addItem(curve.ratioItem);
    // No ratio is preselected, so the NoSelection check refuses a point until one is chosen.
    ratios->setCurrentIndex(-1);
    addButton(points, QStringLiteral("Button_vvod_point_converter"), QStringLiteral("Ввести"), QRect(8, 208, 100, 25));

    // The point editor: the five curves and the converter designations, each in its grid.
    QGroupBox* editor = addGroup(page, kPointEditor, QStringLiteral("Редактирование точек конвекторов"),
                                 QRect(300, 314, 794, 362), false);
    constexpr int kCellWidth = 262;
    constexpr int kCellHeight = 172;
    // There is one cell more than there are curves; the last cell holds the converter-name grid.
    // Cells run three to a row and measure 262 × 172. For example, c = 4 gives x = 270, y = 190
    // and a grid cell at (270, 208) of 254 × 150.
    for (int c = 0; c <= kConverterCurveCount; ++c) {
        const int x = 8 + (c % 3) * kCellWidth;
        const int y = 18 + (c / 3) * kCellHeight;
        const QRect cell(x, y + 18, kCellWidth - 8, kCellHeight - 22);
        if (c < kConverterCurveCount) {
            const ConverterCurve& curve = converterCurves()[c];
            addLabelAt(editor, curve.gridCaption, x, y, 120);
            gridWithNavigator(editor, window_.query(curve.query), curve.grid, curve.navigator, cell);
        } else {
            addLabelAt(editor, QStringLiteral("Редактирование обозн. ГТ:"), x, y);
            gridWithNavigator(editor, window_.query(kConverterQuery), kConverterNameGrid,
                              QStringLiteral("DBNavigator_name_convector"), cell);
        }
    }
}

// Clears only the chart series of curves firstCurve to lastCurve, inclusive; the curve queries
// keep their rows. A series not found on the chart is skipped.
void ConverterTab::clearSeries(int firstCurve, int lastCurve)
{
    auto* chart = requireControl<Chart>(&window_, kLoadCurveChart);
    for (int c = firstCurve; c <= lastCurve; ++c)
        if (ChartSeries* series = chart->series(converterCurves()[c].series))
            series->Clear();
}

void ConverterTab::selectCurves(int converterId)
{
    for (const ConverterCurve& curve : converterCurves()) {
        DataSet& points = window_.query(curve.query);
        points.Close();
        // Each curve query is reopened for the points whose IDD equals the converter's ID, with
        // the ID bound as a parameter.
        points.setSql(QStringLiteral("SELECT * FROM %1 WHERE IDD = :idd").arg(curve.table));
        points.bindValue(QStringLiteral(":idd"), converterId);
        points.Open();
        // On the point of the lowest speed, the first of the curve in every order of entry.
        leaveOnCurvePoint(points, kRpmColumn, 1).apply(points);
        auto* grid = requireControl<DataGrid>(&window_, curve.grid);
        // The ID and owner columns are hidden again in the curve's grid after every reopen.
        grid->setFieldVisible(kIdColumn, false);
        grid->setFieldVisible(kOwnerIdColumn, false);
    }
}

void ConverterTab::selectCurvesOfCurrentConverter()
{
    DataSet& converter = window_.query(kConverterQuery);
    // With no converter stored the curves are read for ID 0, which owns nothing.
    selectCurves(converter.asInteger(kIdColumn));
    // The owner is recorded only after the curves are selected, and only when a converter row
    // exists. It keeps the ID, the row and the name, so a later refusal can name the converter.
    if (converter.RecordCount() == 0)
        curveOwner_.reset();
    else
        curveOwner_ = CurveOwner{converter.asInteger(kIdColumn), converter.rowId(), converter.asString(kConverterKeyColumn)};
}

void ConverterTab::forgetCurveOwner()
{
    // Used when the selected converter is gone: nothing stays drawn, the curves are read for ID 0,
    // and point entry refuses until another converter is selected or entered.
    clearSeries();
    selectCurves(0);
    curveOwner_.reset();
}

void ConverterTab::Button_vvod_point_converterClick()
{
    // The ratio must be chosen, and speed, torque and K must be nonzero, before the owner is
    // looked at.
    runInputChecks(&window_, {
                                 {kRatioList, Check::NoSelection, kNoRatioChosenMessage},
                                 {kSpeedEdit, Check::Zero, kZeroSpeedMessage},
                                 {kTorqueEdit, Check::Zero, kZeroTorqueMessage},
                                 {kTorqueRatioEdit, Check::Zero, kZeroTorqueRatioMessage},
                             });
    // A point belongs to the converter whose curves are shown; before a converter is chosen or
    // entered the curve queries hold every converter's points and there is no such owner.
    if (!curveOwner_)
        RejectInput(kNoConverterForPointMessage);

    // The ratio list's index is the curve index, since the list was filled in curve order.
    const ConverterCurve& curve = converterCurves()[requireControl<QComboBox>(&window_, kRatioList)->currentIndex()];
    const double n = checkedValue(&window_, kSpeedEdit);
    const double M = checkedValue(&window_, kTorqueEdit);
    const double K = checkedValue(&window_, kTorqueRatioEdit);

    DataSet& points = window_.query(curve.query);
    // Takes a copy of the owner, so the refusal below can still name the converter after
    // curveOwner_ is reset.
    const CurveOwner owner = *curveOwner_;
    bool stored = false;
    {
        // The converter is looked for under the write lock: another copy cannot delete it before
        // the point is in.
        WriteBatch batch(window_.connection(), WriteBatch::Lock::Immediate);
        // Checks whether the owner's stored row is still in the file. The point is inserted only
        // then, with the curve's ratio and the owner's ID.
        stored = window_.query(kConverterQuery).fileHoldsRow(owner.row);
        if (stored) {
            points.Insert();
            points.setField(kRpmColumn, n);
            points.setField(kCurveTorqueColumn, M);
            points.setField(kTorqueRatioColumn, K);
            points.setField(kConverterRatioColumn, curve.ratio);
            points.setField(kOwnerIdColumn, owner.id);
            points.Post();
        }
        // The batch is committed whether or not a point was written.
        batch.commit();
    }
    // When the converter is gone, the owner is forgotten first, so a later entry refuses for lack
    // of a converter. The refusal then names the converter by its recorded name.
    if (!stored) {
        curveOwner_.reset();
        refuseGoneOwner(componentTabHost(window_), kConverterQuery, owner.row, owner.name);
    }
    ShowMessage(QStringLiteral("Введено."));
}

void ConverterTab::Button_nov_converterClick()
{
    // Only the chart and the name edit are cleared; the curve queries and curveOwner_ stay as they
    // were.
    clearSeries();
    requireControl<QLineEdit>(&window_, kNameEdit)->clear();
}

void ConverterTab::pointEditorCheckClick()
{
    const bool open = requireControl<QCheckBox>(&window_, kPointEditorCheck)->isChecked();
    // The point editor is shown while the box is ticked and hidden when it is not.
    requireControl<QWidget>(&window_, kPointEditor)->setVisible(open);
}

// Opens the point editor without changing the check box.
void ConverterTab::Button21Click() { requireControl<QWidget>(&window_, kPointEditor)->setVisible(true); }

void installConverterTab(CheckingWindow& window)
{
    // The tab is created as a child of the window, which owns and deletes it, so the pointer is
    // not kept.
    new ConverterTab(window);
}

}  // namespace zvk
