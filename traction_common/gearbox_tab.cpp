/*
 * Builds the gearbox page's controls, describes its list selection, entry panel and reload button
 * as a ComponentTab, and handles the new, store and delete buttons of gearbox rows.
 * installGearboxTab builds the controls first, then installs the component tab and connects the
 * buttons, which find the controls by the same names. Every handler works on the window's
 * kGearboxQuery dataset. The storedRatio helpers read a ratio column as both trimmed text and
 * number, so that GearRatioPresent can judge a gear from the two together.
 */
#include "traction_common/control_names.h"
#include "traction_common/gearbox_tab.h"

#include "formulas/number_format.h"
#include "formulas/traction.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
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

StoredRatio storedRatio(const DataSet& gearbox, const QString& column)
{
    return {gearbox.asString(column).trimmed(), gearbox.asFloatOrBlank(column)};
}

// Gears 1 to 10 give the column names "1" to "10", and the two reverse columns follow, twelve
// names in all, in that order.
QStringList gearboxRatioColumns()
{
    QStringList columns;
    for (int gear = 1; gear <= 10; ++gear)
        columns << QString::number(gear);
    return columns << kReverseRatio << kSecondReverseRatio;
}

// Unlike the dataset overload, a value that StoredNumber cannot read is an error and not a blank;
// the message quotes the trimmed text.
StoredRatio storedRatio(const QVariant& stored)
{
    const QString text = StoredValueText(stored).trimmed();
    const std::optional<double> value = StoredNumber(stored);
    if (!value)
        throw HandlerError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return {text, *value};
}

// Presence needs both parts, so a column holding "0" or only blanks counts as an absent gear.
bool storedRatioPresent(const DataSet& gearbox, const QString& column)
{
    const StoredRatio ratio = storedRatio(gearbox, column);
    return GearRatioPresent(ratio.text, ratio.value);
}

QString noGearText(const QString& gearbox)
{
    return QStringLiteral("В трансмиссии «%1» нет ни одной передачи: все её передаточные числа пусты или равны 0. "
                          "Выберите другую трансмиссию в закладке 1.")
        .arg(gearbox);
}

namespace {

// The same name is given to the entry panel in gearboxTab and to the group built in buildControls,
// so the open and close buttons act on this group.
const QString kEntryGroup = QStringLiteral("GroupBox_vvod_new_dat");
// The engine tab's point editor, which the manual windows' close button hides as well.

}  // namespace

// Built once, on the first call, and shared afterwards; the four names are gears 1 to 4 of
// gearboxRatioColumns.
const QStringList& requiredRatioColumns()
{
    static const QStringList columns{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    return columns;
}

// Only the raw text is tested, so a stored "0" fills a required ratio, while NULL gives an empty
// text and fails.
bool lacksRequiredRatio(const DataSet& gearbox)
{
    for (const QString& column : requiredRatioColumns())
        if (gearbox.asString(column).isEmpty())
            return true;
    return false;
}

ComponentTab gearboxTab(const CheckingWindowConfig& config)
{
    ComponentTab tab;

    ComponentSelection select;
    select.list = kGearboxList;
    select.componentQuery = kGearboxQuery;
    select.keyColumn = kGearboxDesignationColumn;
    select.statedColumns = gearboxRatioColumns();
    // Only windows with a torque converter get this hook; it enables the converter list before the
    // gearbox is looked up, whether or not it is found.
    if (config.hasConverter) {
        // The converter can be chosen once a gearbox has been, found or not.
        select.beforeLocate = [](ComponentTabHost& host) {
            if (QComboBox* converters = host.componentList(kConverterList))
                converters->setEnabled(true);
        };
    }
    tab.selections.push_back(select);

    const EntryPanelHeights heights = config.inputs.panelHeights;
    EntryPanel panel;
    panel.openButton = QStringLiteral("Button1");
    panel.entryGroup = kEntryGroup;
    panel.closeButton = QStringLiteral("Button20");
    // With a manual gearbox, closing the panel also hides kPointEditGroup.
    if (config.gearbox.manual)
        panel.alsoHiddenOnClose = {kPointEditGroup};
    panel.openHeight = heights.open;
    panel.closeHeight = heights.close;
    tab.panels.push_back(panel);

    ComponentReload reload;
    reload.button = QStringLiteral("SpeedButton_osvejit");
    reload.refreshQueries = {kGearboxQuery};
    // A reload always re-reads the gearbox query, also re-reads the converter query where there is
    // one, and refills the list only when the config asks for it.
    if (config.hasConverter)
        reload.refreshQueries << kConverterQuery;
    if (config.inputs.reloadRefillsList)
        reload.refillLists = {kGearboxList};
    tab.reloads.push_back(reload);
    return tab;
}

void NewGearboxRecord(DataSet& gearbox) { gearbox.Insert(); }

void StoreGearboxRecord(ComponentTabHost& host, bool manual)
{
    DataSet& gearbox = host.dataSet(kGearboxQuery);
    // The batch is opened before the checks, so the Post and its commit run in one batch on the
    // gearbox's connection.
    WriteBatch batch(*gearbox.connection());
    if (lacksRequiredRatio(gearbox))
        RejectInput(kFillFourRatiosText);
    if (manual) {
        // The count comes from the integer edit that buildControls places only in manual windows;
        // a count of exactly 0 is refused before the row is touched.
        const double count = requireControl<TspSkinNumericEdit>(host.hostWindow(), kGearCountEdit)->Value();
        if (count == 0.0)
            RejectInput(kZeroGearCountText);
        gearbox.Edit();  // a row being inserted stays an insert
        // Rounding through float keeps the value the column can hold; a whole count such as 5
        // comes through unchanged.
        gearbox.setField(kGearCountColumn, double(float(count)));  // stored single-precision
    }
    gearbox.Post();
    batch.commit();

    // The list is refilled only after the commit, so it already holds the new designation when the
    // posted row is shown as current.
    host.refillList(kGearboxList);
    showCurrentRecord(host, kGearboxList, gearbox, kGearboxDesignationColumn);
    ShowMessage(QStringLiteral("Занесено."));
}

void DeleteGearboxRecord(DataSet& gearbox)
{
    // The delete is committed through its own batch, and the list is not refilled here.
    WriteBatch batch(*gearbox.connection());
    gearbox.Delete();
    batch.commit();
}

namespace {

void buildControls(CheckingWindow& window)
{
    using VT = TspSkinNumericEdit::ValueType;
    const GearboxTabVariant& variant = window.config().gearbox;
    const bool manual = variant.manual;
    // The captions and the flags come from the same variant; texts is the same object, not a copy.
    const GearboxTabVariant& texts = variant;
    const GearboxTabDefaults& defaults = variant.defaults;
    QWidget* page = window.page(CheckingPage::Gearbox);

    QGroupBox* select = addGroup(page, QStringLiteral("GroupBox4"), QStringLiteral("Ввод данных из базы"), QRect(8, 8, 540, 150));
    addLabel(select, texts.listLabel, QRect(8, 22, 240, 17));
    placeComponentList(window, kGearboxList, select, QRect(8, 42, 250, 21));
    // The names of this button and of Button1 and Button20 below match the reload and the panel in
    // gearboxTab; changing one side alone leaves the button unconnected.
    addReloadButton(select, QStringLiteral("SpeedButton_osvejit"), 262, 41);
    if (manual)
        addLabel(select, QStringLiteral("ВНИМАНИЕ! Не менее 4 передач."), QRect(8, 74, 300, 17));
    addButton(select, QStringLiteral("Button1"), QStringLiteral("Ввести новые данные в базу"), QRect(8, 112, 200, 25));
    addButton(select, QStringLiteral("Button20"), QStringLiteral("Закрыть редактирование"), QRect(216, 112, 170, 25));

    QGroupBox* sigma = addGroup(page, QStringLiteral("GroupBox_sigma"), QStringLiteral("Коэф. учёта вращающихся масс:"),
                                QRect(556, 8, 530, 150));
    addLabel(sigma, QStringLiteral("sigma1:"), QRect(8, 26, 60, 17));
    addNumericEdit(sigma, kSigma1Edit, VT::Float, 3, QRect(70, 24, 90, 21), QStringLiteral("sigma1"))->setValue(defaults.sigma1);
    addLabel(sigma, QStringLiteral("sigma2:"), QRect(8, 56, 60, 17));
    addNumericEdit(sigma, kSigma2Edit, VT::Float, 3, QRect(70, 54, 90, 21), QStringLiteral("sigma2"))->setValue(defaults.sigma2);
    addMemo(sigma, QStringLiteral("Memo_sigma"),
            {QStringLiteral("sigma1=0,03.....0,05"), QStringLiteral("sigma2=0,04.....0,06"), QString(),
             QStringLiteral("Меньшие значения относятся к более тяжёлым "), QStringLiteral("автомобилям.")},
            QRect(176, 20, 346, 120));

    // The shift-time group exists only when the defaults give a time, so kShiftTimeEdit is absent
    // in the other windows.
    if (defaults.shiftTime) {
        QGroupBox* shift = addGroup(page, QStringLiteral("GroupBox_t_perecluchenia"),
                                    QStringLiteral("Укажите время переключения передачи водителем, (с):"),
                                    QRect(556, 166, 530, 110));
        addNumericEdit(shift, kShiftTimeEdit, VT::Float, kShiftTimeDecimals, QRect(8, 24, 90, 21), shift->title())->setValue(*defaults.shiftTime);
        addMemo(shift, QStringLiteral("Memo_t_perecluchenia"),
                {QStringLiteral("Синхронизированнная КП с усилителем переключения: 0,2...0,8 с"),
                 QStringLiteral("Синхронизированнная КП без усилителя переключения: 0,8...1,5 с"),
                 QStringLiteral("Не синхронизированнная КП без усилителя переключения: 1,8...3 с")},
                QRect(106, 20, 416, 80));
    }

    QGroupBox* entry = addGroup(page, kEntryGroup, QStringLiteral("Ввод новых данных"), QRect(8, 290, 1078, 360), false);
    QGroupBox* ratios = addGroup(entry, QStringLiteral("GroupBox_vvod_I_transmiss"), texts.entryCaption,
                                 QRect(8, 20, 1062, 290));
    addLabel(ratios, QStringLiteral("№ передачи:"), QRect(8, 26, 120, 17));
    addLabel(ratios, QStringLiteral("Значение передачи:"), QRect(8, 48, 120, 17));
    // The grid shows the gearbox query itself, so the rows typed here are the ones the store and
    // delete handlers post or remove.
    addDataGrid(ratios, kGearboxGrid, window.query(kGearboxQuery), QRect(130, 22, 924, 220));
    addButton(ratios, QStringLiteral("Button_novaya_zapis_transmiss"), QStringLiteral("Новая запись"),
              QRect(130, 252, 120, 25));
    // The delete button is created under the same condition that installGearboxTab uses to connect
    // it.
    if (variant.canDeleteRecord)
        addButton(ratios, kButton13, QStringLiteral("Удалить запись"), QRect(258, 252, 120, 25));
    // x moves the "Ввести" button past the gear count edit: it stands at 218 in manual windows and
    // at 8 otherwise.
    int x = 8;
    if (manual) {
        addLabel(entry, QStringLiteral("Количество  передач:"), QRect(x, 324, 130, 17));
        addNumericEdit(entry, kGearCountEdit, VT::Integer, 0, QRect(x + 132, 322, 60, 21), QStringLiteral("Количество передач"));
        x += 210;
    }
    addButton(entry, QStringLiteral("Button_vvesty_transmiss_v_DB"), QStringLiteral("Ввести"), QRect(x, 320, 100, 25));
}

}  // namespace

void installGearboxTab(CheckingWindow& window)
{
    // The controls are built first so that every named control exists when the component tab and
    // the buttons look it up.
    buildControls(window);
    CheckingTabHost& host = componentTabHost(window);
    const GearboxTabVariant& variant = window.config().gearbox;
    installComponentTab(host, gearboxTab(window.config()), &window);

    // The lambdas keep a pointer to the dataset and a reference to the host, with the window as
    // the connection's context.
    DataSet* gearbox = &window.query(kGearboxQuery);
    connectButton(&window, QStringLiteral("Button_novaya_zapis_transmiss"), &window,
                 [gearbox] { NewGearboxRecord(*gearbox); });
    connectButton(&window, QStringLiteral("Button_vvesty_transmiss_v_DB"), &window,
                 [&host, manual = variant.manual] { StoreGearboxRecord(host, manual); });
    if (variant.canDeleteRecord)
        connectButton(&window, kButton13, &window, [gearbox] { DeleteGearboxRecord(*gearbox); });
}

}  // namespace zvk
