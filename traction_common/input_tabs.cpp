/*
 * Describes the tyre, vehicle and drive-axle input tabs in two forms. The first is ComponentTab
 * records: a selection list and what a chosen record copies into the page, an entry form with its
 * checks, duplicate test and column mapping, the open/edit/close panels and a reload button. The
 * second is the widgets those records name on the Tyre, Vehicle and Axle pages. The records refer
 * to widgets only by object-name strings, so each such string must equal the name a build function
 * gives the widget. buildTyreVehicleAxleTabs builds every control before installing the three
 * tabs, and installInputTabs adds the tab guards last.
 */
#include "traction_common/control_names.h"
#include "traction_common/input_tabs.h"

#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/tab_guard.h"

#include <QGroupBox>

namespace zvk {

namespace {

using Check = InputCheck::Kind;
using Source = ColumnSource::Kind;

// Shared by the duplicate checks of all three entry forms.
const QString kDuplicateText = QStringLiteral("Такая модель уже есть !");

// Fills an EntryPanel from the given button and group names and takes the open and close heights
// from the variant's panelHeights. A caller may overwrite openHeight afterwards, as tyreTab does.
EntryPanel panel(const InputTabsVariant& variant, const QString& open, const QString& entryGroup, const QString& edit,
                 const QString& editGroup, std::vector<GridColumnWidth> widths, const QString& close)
{
    const EntryPanelHeights& heights = variant.panelHeights;
    EntryPanel p;
    p.openButton = open;
    p.entryGroup = entryGroup;
    p.editButton = edit;
    p.editGroup = editGroup;
    p.editGridWidths = std::move(widths);
    p.closeButton = close;
    p.openHeight = heights.open;
    p.closeHeight = heights.close;
    return p;
}

// The reload always names the one component query. The tab's selection list goes into refillLists
// only when the variant sets reloadRefillsList; otherwise refillLists stays empty.
ComponentReload reload(const InputTabsVariant& variant, const QString& button, const QString& query,
                       const QString& list)
{
    ComponentReload r{button, {query}, {}};
    if (variant.reloadRefillsList)
        r.refillLists << list;
    return r;
}

}  // namespace

// Built once on the first call and shared. buildVehicleControls looks up each shown edit's
// decimals here, so an edit placed in the vehicle selection group without a row here makes page
// building throw. The two mass edits show 0 decimals and the other four show 3.
const std::vector<VehicleField>& vehicleFields()
{
    static const std::vector<VehicleField> fields{
        {kAirResistanceEdit, 3, &VehicleInputs::kw},     {kRollingResistanceEdit, 3, &VehicleInputs::f},
        {kFrontalAreaEdit, 3, &VehicleInputs::A},        {kGrossMassEdit, 0, &VehicleInputs::m},
        {kDriveAxleMassEdit, 0, &VehicleInputs::ma},     {kAdhesionCoefficientEdit, 3, &VehicleInputs::phi},
    };
    return fields;
}

// Joins three parts: the fixed "Rdin= ", the chosen record's radius column and the fixed " m.".
// That column is the one the tyre entry form writes from spSkinNumericEdit_Rdin.
TextTemplate tyreRadiusCaption()
{
    return {fixedText(QStringLiteral("Rdin= ")), columnText(kTyreRadiusColumn), fixedText(QStringLiteral(" m."))};
}

// Builds two memo lines. The first is the axle name and the Opisanie_most column, both written by
// the axle entry form. The second is the variant's axleRatioLead followed by the ratio column, so
// only that lead text differs between windows.
std::vector<TextTemplate> axleMemoLines(const InputTabsVariant& variant)
{
    return {{fixedText(QStringLiteral("Вы выбрали модель моста: ")), columnText(kAxleNameColumn),
             fixedText(QStringLiteral("; ")), columnText(QStringLiteral("Opisanie_most"))},
            {fixedText(variant.axleRatioLead), columnText(kAxleRatioColumn), fixedText(QStringLiteral("."))}};
}

// One selection and one entry form. Choosing a tyre writes only the radius caption, into
// kTyreRadiusLabel, the label buildTyreControls creates under that name.
ComponentTab tyreTab(const InputTabsVariant& variant)
{
    ComponentTab tab;

    ComponentSelection select;
    select.list = kTyreList;
    select.componentQuery = kTyreQuery;
    select.keyColumn = kTyreNameColumn;
    select.copies = {copyCaption(kTyreRadiusLabel, tyreRadiusCaption())};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = QStringLiteral("Button_vvod_name_hiny");
    entry.componentQuery = select.componentQuery;
    // The radius edit is checked twice, for zero and for a negative value; the second check
    // carries an empty message.
    entry.checks = {
        {QStringLiteral("Edit_Name_hiny"), Check::EmptyText, QStringLiteral("Введите обозначение шины.")},
        {QStringLiteral("Edit_model_bus"), Check::EmptyText, QStringLiteral("Введите модель автобуса.")},
        {QStringLiteral("spSkinNumericEdit_Rdin"), Check::Zero, QStringLiteral("Радиус не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_Rdin"), Check::Negative, {}},
    };
    // A new tyre is refused when the text in Edit_Name_hiny already appears in the key column of
    // Tab_Shiny.
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Shiny"), kTyreNameColumn,
                                     QStringLiteral("Edit_Name_hiny"), kDuplicateText};
    // Each row pairs a record column with the edit it is read from. The radius is read as
    // TextAsFloat, while the vehicle and axle forms read their numbers as Value.
    entry.columns = {
        {kTyreNameColumn, QStringLiteral("Edit_Name_hiny"), Source::Text},
        {QStringLiteral("Model_ATTS"), QStringLiteral("Edit_model_bus"), Source::Text},
        {kTyreRadiusColumn, QStringLiteral("spSkinNumericEdit_Rdin"), Source::TextAsFloat},
    };
    entry.successMessage = QStringLiteral("Занесено.");
    // The entry refers back to this tab's own selection list as its refill target.
    entry.refillLists = {select.list};
    tab.entries.push_back(entry);

    // The tyre panel passes no edit-grid widths, unlike the vehicle panel (DBGrid_Edit_BUS) and
    // the axle panel (DBGrid_Most).
    EntryPanel p = panel(variant, QStringLiteral("Button2"), kTyreEntryGroup,
                         QStringLiteral("Button3"), QStringLiteral("GroupBox_Edit_Shiny"), {}, QStringLiteral("Button4"));
    // A zero tyreOpenHeight keeps the shared open height from panelHeights; any other value
    // replaces it for this tab only.
    if (variant.tyreOpenHeight)
        p.openHeight = variant.tyreOpenHeight;
    tab.panels.push_back(p);

    tab.reloads.push_back(reload(variant, QStringLiteral("SpeedButton3"), select.componentQuery, select.list));
    return tab;
}

// The table, list, query and column names all come from variant.vehicle, so one description serves
// windows whose vehicle tables differ.
ComponentTab vehicleTab(const InputTabsVariant& variant)
{
    const VehicleNames& names = variant.vehicle;
    ComponentTab tab;

    ComponentSelection select;
    select.list = names.list;
    select.componentQuery = names.query;
    select.keyColumn = names.modelColumn;
    // Choosing a vehicle fills the page's read edits from the record. The frontal-area edit has no
    // column of its own and takes both the height and the width column through copyProduct.
    // Nothing is copied into the adhesion edit, so it keeps its value.
    select.copies = {
        copyFloat(kAirResistanceColumn, kAirResistanceEdit),
        copyFloat(kRollingResistanceColumn, kRollingResistanceEdit),
        copyFloat(names.massColumn, kGrossMassEdit),
        copyFloat(names.axleMassColumn, kDriveAxleMassEdit),
        copyProduct(names.heightColumn, names.widthColumn, kFrontalAreaEdit),
    };
    // The same grid name and width spec is also passed to the vehicle panel below; the two
    // literals are independent.
    select.gridWidths = {{QStringLiteral("DBGrid_Edit_BUS"), 0, 80}};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kVehicleEntryButton;
    entry.componentQuery = names.query;
    // The numeric edits here are checked only for zero, not also for negative values as the tyre
    // radius and the axle ratio are.
    entry.checks = {
        {kVehicleModelEdit, Check::EmptyText, QStringLiteral("Введите модель автобуса.")},
        {kVehicleHeightEdit, Check::Zero, QStringLiteral("Высота не может быть равен нулю.")},
        {kVehicleWidthEdit, Check::Zero, QStringLiteral("Ширина не может быть равен нулю.")},
        {kVehicleMassEntryEdit, Check::Zero, QStringLiteral("Масса не может быть равен нулю.")},
        {kRollingResistanceEntryEdit, Check::Zero,
         QStringLiteral("Коэф-т качения не может быть равен нулю.")},
        {kAirResistanceEntryEdit, Check::Zero,
         QStringLiteral("Коэф-т сопротивления воздуха не может быть равен нулю.")},
        {QStringLiteral("spSkinNumericEdit_massa_most_BUS"), Check::Zero,
         QStringLiteral("Масса на ведущем мосту не может быть равена нулю.")},
    };
    // Pairs the gross-mass entry edit with the driven-axle mass edit for the driven-mass check.
    // The second name is the literal buildVehicleControls gives the fourth entered edit.
    entry.drivenMass = DrivenMassCheck{kVehicleMassEntryEdit, {QStringLiteral("spSkinNumericEdit_massa_most_BUS")}};
    // Duplicates are looked up in the window's vehicle table by its model column, against the
    // model text edit.
    entry.duplicate = DuplicateCheck{names.table, names.modelColumn, kVehicleModelEdit, kDuplicateText};
    // The form stores height and width as separate columns; only the selection side combines them
    // for the frontal area.
    entry.columns = {
        {names.modelColumn, kVehicleModelEdit, Source::Text},
        {names.heightColumn, kVehicleHeightEdit, Source::Value},
        {names.widthColumn, kVehicleWidthEdit, Source::Value},
        {names.massColumn, kVehicleMassEntryEdit, Source::Value},
        {kRollingResistanceColumn, kRollingResistanceEntryEdit, Source::Value},
        {kAirResistanceColumn, kAirResistanceEntryEdit, Source::Value},
        {names.axleMassColumn, QStringLiteral("spSkinNumericEdit_massa_most_BUS"), Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {names.list};
    tab.entries.push_back(entry);

    tab.panels.push_back(panel(variant, kVehicleNewButton, QStringLiteral("GroupBox_vvod_BUS"),
                               kVehicleEditButton, QStringLiteral("GroupBox_Edit_BUS"),
                               {{QStringLiteral("DBGrid_Edit_BUS"), 0, 80}}, kVehicleCloseButton));
    tab.reloads.push_back(reload(variant, kVehicleReloadButton, names.query, names.list));
    return tab;
}

// The axle memo starts empty on the page because buildAxleControls passes no lines. The selection
// copy fills it with axleMemoLines when an axle is chosen.
ComponentTab axleTab(const InputTabsVariant& variant)
{
    ComponentTab tab;

    ComponentSelection select;
    select.list = kAxleList;
    select.componentQuery = kAxleQuery;
    select.keyColumn = kAxleNameColumn;
    select.copies = {copyMemoLines(kAxleMemo, axleMemoLines(variant))};
    select.gridWidths = {{QStringLiteral("DBGrid_Most"), 0, 150}};
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = QStringLiteral("Button12");
    entry.componentQuery = select.componentQuery;
    entry.checks = {
        {QStringLiteral("Edit_name_most"), Check::EmptyText, QStringLiteral("Введите модель моста.")},
        {QStringLiteral("Edit_opisanie_mosta"), Check::EmptyText, QStringLiteral("Введите описание моста.")},
        {QStringLiteral("spSkinNumericEdit_I_mosta"), Check::Zero,
         QStringLiteral("Передаточное отношение не может быть равно нулю.")},
        {QStringLiteral("spSkinNumericEdit_I_mosta"), Check::Negative, {}},
    };
    entry.duplicate = DuplicateCheck{QStringLiteral("Tab_Most"), kAxleNameColumn,
                                     QStringLiteral("Edit_name_most"), kDuplicateText};
    entry.columns = {
        {kAxleNameColumn, QStringLiteral("Edit_name_most"), Source::Text},
        {QStringLiteral("Opisanie_most"), QStringLiteral("Edit_opisanie_mosta"), Source::Text},
        {kAxleRatioColumn, QStringLiteral("spSkinNumericEdit_I_mosta"), Source::Value},
    };
    entry.successMessage = QStringLiteral("Введено.");
    entry.refillLists = {select.list};
    tab.entries.push_back(entry);

    tab.panels.push_back(panel(variant, QStringLiteral("Button9"), kAxleEntryGroup,
                               QStringLiteral("Button10"), QStringLiteral("GroupBox_edit_most"),
                               {{QStringLiteral("DBGrid_Most"), 0, 150}}, QStringLiteral("Button11")));
    tab.reloads.push_back(reload(variant, QStringLiteral("SpeedButton5"), select.componentQuery, select.list));
    return tab;
}

// ---- controls -------------------------------------------------------------------------------------

namespace {

// The edit grid of a tab with its vertical navigator on the component query. The grid keeps
// every field: the connect command hides the key of the tyre and vehicle grids, the axle grid
// shows it.
void editGrid(CheckingWindow& window, QWidget* parent, const QString& gridName, const QString& navigatorName,
              const QString& query)
{
    // The grid and navigator are sized from the group. With kEditGroup's 528x608, the grid starts
    // at (8, 24) and is 476 wide (ending at x 484) and 576 tall. The navigator starts at x 490, is
    // 30 wide (ending 8 px from the right edge) and 200 (8 x 25) tall. Both work on the window's
    // DataSet for the query.
    DataSet& records = window.query(query);
    addDataGrid(parent, gridName, records, QRect(8, 24, parent->width() - 52, parent->height() - 32), {});
    addVerticalNavigator(parent, navigatorName, records, QRect(parent->width() - 38, 24, 30, 8 * 25));
}

// The three buttons that open and close the panels, under the selection controls.
void panelButtons(QWidget* parent, const QString& open, const QString& edit, const QString& close, int y)
{
    // Three buttons on one row span x 8–208, 216–356 and 364–534, 8 px apart, so the last ends 8
    // px inside a 542-wide group.
    addButton(parent, open, QStringLiteral("Ввести новые данные в базу"), QRect(8, y, 200, 25));
    addButton(parent, edit, QStringLiteral("Редактировать->"), QRect(216, y, 140, 25));
    addButton(parent, close, QStringLiteral("Закрыть редактирование"), QRect(364, y, 170, 25));
}

// The left column stacks the selection group (y 8–308) over the entry group (y 316–616) with an 8
// px gap. The edit group starts at x 554, 4 px past the left column's edge at 550, and ends at the
// same y 616.
const QRect kSelectGroup(8, 8, 542, 300);
const QRect kEntryGroup(8, 316, 542, 300);
// Ends inside the page also where a vertical scroll bar takes its width from the window.
const QRect kEditGroup(554, 8, 528, 608);

}  // namespace

// Creates the selection and entry groups visible and the edit group hidden. Each group and control
// gets the object name tyreTab refers to.
void buildTyreControls(CheckingWindow& window, const InputTabsVariant& t)
{
    QWidget* page = window.page(CheckingPage::Tyre);
    using VT = TspSkinNumericEdit::ValueType;

    QGroupBox* select = addGroup(page, kTyreSelectGroup, QStringLiteral("Ввод данных из базы"),
                                 kSelectGroup);
    addLabel(select, QStringLiteral("Выберите модель шин:"), QRect(8, 22, 240, 17));
    // Reuses the window's own combo for kTyreList instead of creating one; building throws if the
    // window has none.
    placeComponentList(window, kTyreList, select, QRect(8, 42, 250, 21));
    addReloadButton(select, QStringLiteral("SpeedButton3"), 262, 41);
    // Named kTyreRadiusLabel so the selection's radius caption can replace this placeholder text.
    addLabel(select, QStringLiteral("Rdin="), QRect(8, 76, 250, 17), kTyreRadiusLabel);
    addMemo(select, kTyreMemo,
            {QStringLiteral("Шины и модели, на которые они ставятся:"),
             QStringLiteral("245/70 R19.5 - автобусы малого класса;"),
             QStringLiteral("275/70 R22.5 - городские автобусы и троллейбусы;"),
             QStringLiteral("295/80 R22.5 - сочленённые автобусы и троллейбусы;"),
             QStringLiteral("315/80 R22.5 - грузовики и тягачи.")},
            QRect(8, 100, 526, 150));
    panelButtons(select, QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("Button4"), 262);

    QGroupBox* entry = addGroup(page, kTyreEntryGroup, QStringLiteral("Заполнение таблицы шин"),
                                kEntryGroup);
    addLabel(entry, QStringLiteral("введите обозначение шины:"), QRect(8, 24, 240, 17));
    addTextEdit(entry, QStringLiteral("Edit_Name_hiny"), QRect(8, 44, 250, 21));
    // This models label is the only per-window text on the tyre page.
    addLabel(entry, t.tyreModelsLabel, QRect(8, 74, 240, 17));
    addTextEdit(entry, QStringLiteral("Edit_model_bus"), QRect(8, 94, 400, 21));
    addLabel(entry, QStringLiteral("радиус динамический(m):"), QRect(8, 124, 240, 17));
    addNumericEdit(entry, QStringLiteral("spSkinNumericEdit_Rdin"), VT::Float, 3, QRect(8, 144, 100, 21),
                   QStringLiteral("радиус динамический(m)"));
    addButton(entry, QStringLiteral("Button_vvod_name_hiny"), QStringLiteral("Ввести"), QRect(8, 180, 100, 25));

    QGroupBox* edit = addGroup(page, QStringLiteral("GroupBox_Edit_Shiny"),
                               QStringLiteral("Редактирование данных шин:"), kEditGroup, false);
    editGrid(window, edit, kTyreGrid, QStringLiteral("DBNavigator_Hiny"), kTyreQuery);
}

namespace {

// Kept file-local, so the vehicle page is built only through buildTyreVehicleAxleTabs, unlike the
// tyre and axle pages. Names are read from the window config rather than from t. Called from
// buildTyreVehicleAxleTabs, t is that same config's inputs, so the two agree.
void buildVehicleControls(CheckingWindow& window, const InputTabsVariant& t)
{
    QWidget* page = window.page(CheckingPage::Vehicle);
    using VT = TspSkinNumericEdit::ValueType;
    const VehicleNames& names = window.config().inputs.vehicle;

    QGroupBox* select = addGroup(page, QStringLiteral("GroupBox_vybor_BUS"), QStringLiteral("Ввод данных из базы"),
                                 kSelectGroup);
    addLabel(select, t.vehicleListLabel, QRect(8, 22, 300, 17));
    placeComponentList(window, names.list, select, QRect(8, 42, 250, 21));
    addReloadButton(select, kVehicleReloadButton, 262, 41);
    // Searches vehicleFields linearly and throws logic_error for an edit not listed there, so the
    // decimals shown always follow that one table.
    auto decimalsOf = [](const QString& edit) {
        for (const VehicleField& field : vehicleFields())
            if (field.edit == edit)
                return field.decimals;
        throw std::logic_error(("no vehicle field " + edit).toStdString());
    };
    // The name is held as a reference to a named constant, which outlives the array. Only the
    // driven-axle mass row sets shownOnly, which makes its edit read-only.
    const struct {
        const QString& name;
        const char* caption;
        bool shownOnly = false;  // every calculation reads the record's column: typing it would change nothing
    } shown[] = {
        {kAirResistanceEdit, "К-т сопротивления воздуха:"},
        {kRollingResistanceEdit, "К-т сопротивления качению:"},
        {kFrontalAreaEdit, "Лобовая площадь (m2) ="},
        {kGrossMassEdit, "Масса полная (kg) ="},
        {kDriveAxleMassEdit, "Масса на ведущем мосту (kg) =", true},
    };
    // Rows step by 28 px from y 74 (74, 102, 130, 158, 186), leaving y 214 for the adhesion row.
    // Labels sit 2 px lower to line up with the 21 px edits.
    int y = 74;
    for (const auto& s : shown) {
        addLabel(select, QString::fromUtf8(s.caption), QRect(8, y + 2, 190, 17));
        addNumericEdit(select, s.name, VT::Float, decimalsOf(s.name), QRect(200, y, 100, 21), QString::fromUtf8(s.caption))
            ->setReadOnly(s.shownOnly);
        y += 28;
    }
    addLabel(select, QStringLiteral("К-т сцепления с дорогой:"), QRect(8, y + 2, 190, 17));
    // Kept out of the shown rows because vehicleTab copies no column into it. It starts at 0.75
    // and keeps whatever the user types.
    addNumericEdit(select, kAdhesionCoefficientEdit, VT::Float, decimalsOf(kAdhesionCoefficientEdit), QRect(200, y, 100, 21),
                   QStringLiteral("К-т сцепления с дорогой"))
        ->setValue(0.75);
    // The hint memo occupies x 310–534 and y 74–254, beside the rows and above the panel buttons
    // at y 262.
    addMemo(select, kAdhesionHintMemo, adhesionHintLines(), QRect(310, 74, 224, 180));
    panelButtons(select, kVehicleNewButton, kVehicleEditButton, kVehicleCloseButton, 262);

    QGroupBox* entry = addGroup(page, QStringLiteral("GroupBox_vvod_BUS"), t.vehicleEntryCaption, kEntryGroup);
    addLabel(entry, t.vehicleEntryModelLabel, QRect(8, 22, 240, 17));
    addTextEdit(entry, kVehicleModelEdit, QRect(8, 40, 250, 21));
    // The two mass edits are Integer and height and width are Float, yet all four get 3 decimals.
    // The massa_most name must stay equal to the literal in vehicleTab's checks, columns and
    // driven-mass check.
    const struct {
        const char* name;
        const char* caption;
        VT type;
    } entered[] = {
        {"spSkinNumericEdit_Vysota_BUS", "Высота (m):", VT::Float},
        {"spSkinNumericEdit_Hirina_BUS", "Ширина (m):", VT::Float},
        {"spSkinNumericEdit_massa_polnaya_BUS", "Полная масса (кг):", VT::Integer},
        {"spSkinNumericEdit_massa_most_BUS", "Масса на ведущем мосту (кг):", VT::Integer},
    };
    // Entry rows sit at y 70, 98, 126 and 154, left of the coefficient groups, which start at x
    // 300.
    y = 70;
    for (const auto& s : entered) {
        addLabel(entry, QString::fromUtf8(s.caption), QRect(8, y + 2, 180, 17));
        addNumericEdit(entry, QString::fromUtf8(s.name), s.type, 3, QRect(190, y, 100, 21), QString::fromUtf8(s.caption));
        y += 28;
    }
    QStringList rolling;
    const char* surfaces[][2] = {{"Асфальтобетонная: ", "fk=0,013...0,02"}, {"Гравий:", "fk=0,02...0,025"},
                                 {"Грунт сухой:", "fk=0,025...0,05"},       {"Грунт мокрый:", "fk=0,05...0,15"},
                                 {"Снег укатанный:", "fk=0,03...0,05"}};
    for (const auto& s : surfaces)
        rolling << QString::fromUtf8(s[0]).leftJustified(18) << QString::fromUtf8(s[1]);
    // Each coefficient group holds its own numeric edit above a guide memo. These edits are the
    // ones vehicleTab's checks and columns name. The rolling group spans y 24–160 and the air
    // group y 166–276; the air group's third guide line is per-window text (t.roadTrainLine).
    addCoefficientGroup(entry, kRollingResistanceGroup,
                        QStringLiteral("Коэффициент сопротивления качению:"),
                        kRollingResistanceEntryEdit, kRollingResistanceMemo,
                        rolling, QRect(300, 24, 234, 136));
    addCoefficientGroup(entry, kAirResistanceGroup,
                        QStringLiteral("Коэффициент сопротивления воздуха:"),
                        kAirResistanceEntryEdit, kAirResistanceMemo,
                        {QStringLiteral("Автобусы:                 fв=0,25...0,4"),
                         QStringLiteral("Грузовой АМ:            fв=0,5...0,7"), t.roadTrainLine},
                        QRect(300, 166, 234, 110));
    addButton(entry, kVehicleEntryButton, QStringLiteral("Ввести"), QRect(8, 240, 100, 25));

    QGroupBox* edit = addGroup(page, QStringLiteral("GroupBox_Edit_BUS"), t.vehicleEditCaption, kEditGroup, false);
    editGrid(window, edit, QStringLiteral("DBGrid_Edit_BUS"), QStringLiteral("DBNavigator_BUS"), names.query);
}

}  // namespace

// Takes no variant because every caption here is fixed. The memo starts empty until a chosen axle
// fills it with axleMemoLines.
void buildAxleControls(CheckingWindow& window)
{
    QWidget* page = window.page(CheckingPage::Axle);
    QGroupBox* select = addGroup(page, kAxleSelectGroup, QStringLiteral("Ввод данных из базы"),
                                 kSelectGroup);
    addLabel(select, QStringLiteral("Выберите мост:"), QRect(8, 22, 240, 17));
    placeComponentList(window, kAxleList, select, QRect(8, 42, 250, 21));
    addReloadButton(select, QStringLiteral("SpeedButton5"), 262, 41);
    addMemo(select, kAxleMemo, {}, QRect(8, 76, 526, 120));
    panelButtons(select, QStringLiteral("Button9"), QStringLiteral("Button10"), QStringLiteral("Button11"), 262);

    QGroupBox* entry = addGroup(page, kAxleEntryGroup, QStringLiteral("Заполнение таблицы мостов"),
                                kEntryGroup);
    addLabel(entry, QStringLiteral("введите обозначение моста:"), QRect(8, 24, 240, 17));
    addTextEdit(entry, QStringLiteral("Edit_name_most"), QRect(8, 44, 250, 21));
    addLabel(entry, QStringLiteral("описание моста:"), QRect(8, 74, 240, 17));
    addTextEdit(entry, QStringLiteral("Edit_opisanie_mosta"), QRect(8, 94, 520, 21));
    addLabel(entry, QStringLiteral("передаточное отношение моста:"), QRect(8, 124, 240, 17));
    addNumericEdit(entry, QStringLiteral("spSkinNumericEdit_I_mosta"), TspSkinNumericEdit::ValueType::Float, 3,
                   QRect(8, 144, 100, 21), QStringLiteral("передаточное отношение моста"));
    addButton(entry, QStringLiteral("Button12"), QStringLiteral("Ввести"), QRect(8, 180, 100, 25));

    QGroupBox* edit = addGroup(page, QStringLiteral("GroupBox_edit_most"),
                               QStringLiteral("Редактирование данных мостов:"), kEditGroup, false);
    editGrid(window, edit, QStringLiteral("DBGrid_Most"), QStringLiteral("DBNavigator_Most"), kAxleQuery);
}

// The controls come first, then the tab descriptions, whose names point at the widgets and
// component lists the three build calls have just placed.
void buildTyreVehicleAxleTabs(CheckingWindow& window)
{
    const InputTabsVariant& t = window.config().inputs;
    buildTyreControls(window, t);
    buildVehicleControls(window, t);
    buildAxleControls(window);

    CheckingTabHost& host = componentTabHost(window);
    // Each tab is built as a temporary in the initializer list and handed to installComponentTab
    // together with the window.
    for (const ComponentTab& tab : {tyreTab(t), vehicleTab(t), axleTab(t)})
        installComponentTab(host, tab, &window);
}

// Tab guards are installed only after the three tabs exist.
void installInputTabs(CheckingWindow& window)
{
    buildTyreVehicleAxleTabs(window);
    installTabGuards(window);
}

}  // namespace zvk
