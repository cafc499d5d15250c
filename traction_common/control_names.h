/*
 * Gathers, as inline QString constants in namespace zvk, the object names of controls, data sets,
 * chart series and table columns that several files of the checking windows look up by name. A
 * window creates a widget or data set under one of these names and later finds it again by the
 * same string, as the engine tab does with requireControl and window.query. The string is the only
 * link between the two sides, so it is matched exactly, including case, underscores and script.
 * Being inline, each constant is one object shared by every file that includes the header.
 */
#pragma once
// Names of controls and data sets that more than one file of the checking windows uses (the
// window's description, the frame and the tabs), declared once.
#include <QString>

namespace zvk {

// The report tab's model and author edits, which every window's report prints.
inline const QString kModelEdit = QStringLiteral("Edit_model_BUS_tochnoe");
// This value and kModelEdit are full object names, matched exactly as written, so renaming the
// control without renaming this constant breaks every lookup of it.
inline const QString kAuthorEdit = QStringLiteral("Edit_FIO");

// Components come in pairs: a query that holds catalogue rows and a list that shows them. On the
// engine tab, for instance, the current record of kEngineQuery gives the engine's ID, and
// kEngineList is placed with placeComponentList and refilled after a new engine is entered.
inline const QString kGearboxQuery = QStringLiteral("ADOQuery_Transmiss");
inline const QString kGearboxList = QStringLiteral("ComboBox_name_transmiss");
inline const QString kConverterQuery = QStringLiteral("ADOQuery_Converter");
inline const QString kConverterList = QStringLiteral("ComboBox_name_converter");
inline const QString kEngineQuery = QStringLiteral("ADOQuery_name_dvig");
inline const QString kEngineList = QStringLiteral("ComboBox_name_dvigatel");
inline const QString kTyreQuery = QStringLiteral("ADOQuery_Shiny");
inline const QString kTyreList = QStringLiteral("ComboBox_Shiny");
// The axle list's query, kAxleQuery, is declared further down beside two column names, not next to
// this list.
inline const QString kAxleList = QStringLiteral("ComboBox_Most");
// This query stands alone, with no list of its own beside it.
inline const QString kNetTorqueQuery = QStringLiteral("ADOQuery_Temp_M_Otbor");
// The engine-speed limit edit of a gear on the engine tab (max_n_1 …).
inline QString gearLimitEdit(int gear) { return QStringLiteral("max_n_%1").arg(gear); }
// The one engine-speed limit edit of the manual truck window, which limits every gear.
inline const QString kEngineSpeedLimitEdit = QStringLiteral("max_n");
// kTyreRadiusColumn and kAxleRatioColumn, which follow, are column names rather than control
// names, although they sit in this group.
inline const QString kAxleQuery = QStringLiteral("ADOQuery_Most");
inline const QString kTyreRadiusColumn = QStringLiteral("R_din_shiny");
inline const QString kAxleRatioColumn = QStringLiteral("I_most");

// Inputs of the result tabs kept in edits of the input pages, and the adhesion limits the
// traction tab leaves for the later tabs.
inline const QString kGrossMassEdit = QStringLiteral("spSkinNumericEdit_masa_polnaya");
inline const QString kFrontalAreaEdit = QStringLiteral("spSkinNumericEdit_Area_BUS");
inline const QString kAirResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit");
inline const QString kRollingResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");
// Coefficient, force and factor of adhesion are three separate edits, each with its own name.
inline const QString kAdhesionCoefficientEdit = QStringLiteral("spSkinNumericEdit_k_scepl");
inline const QString kAdhesionForceEdit = QStringLiteral("spSkinNumericEdit_F_scepl");
inline const QString kAdhesionFactorEdit = QStringLiteral("spSkinNumericEdit_D_scepl");
// Every other edit in this group carries the spSkinNumericEdit_ prefix. This one does not, so a
// search by that prefix misses it.
inline const QString kDriveAxleMassEdit = QStringLiteral("Massa_veduh_most");

// Charts that every family of result tabs has.
inline const QString kForceChart = QStringLiteral("DBChart_tyagovaya_h_ka");
// Each family of result tabs creates these charts under the same names, so one name can mean a
// different widget in each window. Lookups such as requireControl(&window, …) are made per window.
inline const QString kDynamicChart = QStringLiteral("DBChart_dinamik_haracteristik");
inline const QString kTimeChart = QStringLiteral("DBChart_vremya_razgona");
inline const QString kDistanceChart = QStringLiteral("DBChart_put_razgona");
// These are series names, looked up inside a chart rather than among the window's controls, as
// seriesOf on the engine tab does with chart->series.
inline const QString kAdhesionForceLine = QStringLiteral("LineSeries_F_scepl");
inline const QString kAdhesionFactorLine = QStringLiteral("LineSeries_D_scepl");
// This is a query, although it sits among the charts. Its prefix is Query_ rather than ADOQuery_,
// as is also true of kTakeOffQuery.
inline const QString kCriticalSpeedQuery = QStringLiteral("Query_V_krit");

// Result tabs that the automatic, manual-gearbox and trolleybus windows share.
inline const QString kGradeBarsChart = QStringLiteral("DBChart_podyem");
// Each of these names exists in all three windows named above. The one chart used only by the
// automatic windows is marked at its own line.
inline const QString kTorqueChart = QStringLiteral("DBChart_Md_Mgt");
inline const QString kSpeedRpmChart = QStringLiteral("DBChart_V_ot_n");
inline const QString kBalanceChart = QStringLiteral("DBChart_tyagovyi_ballans");
inline const QString kAccelerationChart = QStringLiteral("DBChart_uskorenie");
inline const QString kFuelChart = QStringLiteral("DBChart_rashod_topliva");
inline const QString kRpmForceChart = QStringLiteral("DBChart_tyagovaya_h_ka_n");  // automatic windows
// The trolleybus window's own result charts.
inline const QString kTrolleyGradeChart = QStringLiteral("График_Уклона_от_Скор");
// This name, like the grade chart above and several names below, is written in Cyrillic letters,
// and kGearGradeChart mixes Latin and Cyrillic. Such a name matches only when typed in exactly the
// same script, so use it through the constant.
inline const QString kTrolleyNetTorqueChart = QStringLiteral("ГрафикМ_от_n_отбор");
// This is a series name, found inside a chart in the same way as kAdhesionForceLine.
inline const QString kEngineTorqueLine = QStringLiteral("LineSeries_M_engin");
// Unlike the other edits, this value has no prefix at all.
inline const QString kVmaxEdit = QStringLiteral("Vmax");
inline const QString kRecalculateAdhesionButton = QStringLiteral("Button_perecalcule_F_scepl");
inline const QString kCriticalSpeedMemo = QStringLiteral("Memo_D_Vkrit");
inline const QString kAccelerationMemo = QStringLiteral("Memo_uskorenie");
inline const QString kTimeLabel = QStringLiteral("Label_V_za_sek");
inline const QString kDistanceLabel = QStringLiteral("Label_V_za_m");
// Both scripts appear in this one value. A look-alike Latin letter in place of a Cyrillic one
// would make the lookup fail without any visible difference.
inline const QString kGearGradeChart = QStringLiteral("DBГрафикUkотV");
inline const QString kTopGradeChart = QStringLiteral("ГрафикUk_Vmax");
inline const QString kGradeMemo = QStringLiteral("MemoUkотV");
inline const QString kSpeedRpmMemo = QStringLiteral("MemoVотN");

// Captions around the adhesion limits of the traction and dynamic tabs, and the notes of the
// balance tab.
inline const QString kForceLimitLead = QStringLiteral("Label64");
// These controls carry only generated numbers in their names, so the constant is the only place
// that says which caption each one is. The numbers do not follow the caption order: Label70 sits
// between Label64 and Label65.
inline const QString kForceLimitPlane = QStringLiteral("Label70");
inline const QString kForceLimitTail = QStringLiteral("Label65");
inline const QString kDynamicLimitLead = QStringLiteral("Label69");
inline const QString kDynamicLimitTail = QStringLiteral("Label71");
// Three numbered captions of the balance tab. The suffix 1 to 3 on the constant names is their
// only stated order.
inline const QString kBalanceCaption1 = QStringLiteral("Label72");
inline const QString kBalanceCaption2 = QStringLiteral("Label73");
inline const QString kBalanceCaption3 = QStringLiteral("Label74");

// Columns of the net-torque rows, the engine curves and the result tables.
inline const QString kRpmColumn = QStringLiteral("n");
// The engine tab's curve tables and charts take speed from kRpmColumn. This is a separate column
// name and does not stand in for it.
inline const QString kEngineSpeedColumn = QStringLiteral("n_otbor");
inline const QString kTorqueColumn = QStringLiteral("M_otbor");
inline const QString kTurbineSpeedColumn = QStringLiteral("nt");
// Result-table columns are one or two letters, and case matters: Uk here, V and D beside it.
inline const QString kSpeedColumn = QStringLiteral("V");
inline const QString kForceColumn = QStringLiteral("F");
inline const QString kDynamicFactorColumn = QStringLiteral("D");
inline const QString kGradeColumn = QStringLiteral("Uk");
inline const QString kAccelerationColumn = QStringLiteral("a");
inline const QString kTimeColumn = QStringLiteral("t");
inline const QString kDistanceColumn = QStringLiteral("s");
inline const QString kFuelColumn = QStringLiteral("G");

// Columns of the catalogue tables.
inline const QString kIdColumn = QStringLiteral("ID");
inline const QString kOwnerIdColumn = QStringLiteral("IDD");
// These are the value columns of the three engine curve tables. Each point row also carries its
// speed in kRpmColumn, and one entered point writes the same speed into all three tables.
inline const QString kCurveTorqueColumn = QStringLiteral("M");
inline const QString kCurvePowerColumn = QStringLiteral("P");
inline const QString kCurveFuelColumn = QStringLiteral("Fuel");
// These name columns are the keys by which the catalogue lists show and locate a record. The
// engine list, for one, keys its selection by kEngineNameColumn.
inline const QString kTyreNameColumn = QStringLiteral("Obozn_hiny");
inline const QString kEngineNameColumn = QStringLiteral("Obozn_Dvig");
inline const QString kAxleNameColumn = QStringLiteral("Name_Most");
// These are catalogue column names, distinct from the edit names that hold the same coefficients.
inline const QString kAirResistanceColumn = QStringLiteral("K_vozduha");
inline const QString kRollingResistanceColumn = QStringLiteral("K_kacheniya");

// The engine tab (the trolleybus motor tab too).
inline const QString kEnginePowerQuery = QStringLiteral("ADOQuery_dvig_P");
// Each of the power, torque and fuel queries holds the points of one curve of the current engine.
// The engine tab reopens all three, bound to the engine's ID, whenever the current engine changes.
inline const QString kEngineTorqueQuery = QStringLiteral("ADOQuery_dvig_M");
inline const QString kEngineFuelQuery = QStringLiteral("ADOQuery_dvig_Fuel");
inline const QString kEngineSelectGroup = QStringLiteral("GroupBox_vybor_dvig");
inline const QString kEngineNameEdit = QStringLiteral("Edit_name_dvig");
// This button is named with a bare number, like kSpeedButton1. The constant name is the only hint
// of its task.
inline const QString kEngineReloadButton = QStringLiteral("SpeedButton2");
// The engine tab creates the markers check box under this name and finds it again by it, so both
// uses must go through this constant.
inline const QString kMarkersCheckBox = QStringLiteral("ВклОтклТочГраф");
inline const QString kNameEntryButton = QStringLiteral("Button_vvod_name_dvig");
inline const QString kPointEntryButton = QStringLiteral("Button_vvod_dvig_P");
// The engine tab shows or hides this group as a whole, and makes it visible once a new engine name
// has been entered.
inline const QString kPointEntryGroup = QStringLiteral("GroupBox_vvod_P");
inline const QString kPointEditGroup = QStringLiteral("GroupBox_edit_point");
inline const QString kPowerPointGrid = QStringLiteral("DBGrid_point_dvig_p");
inline const QString kTorquePointGrid = QStringLiteral("DBGrid_point_dvig_M");
// These are series names inside the engine charts, looked up by chart->series rather than among
// the window's controls.
inline const QString kEnginePowerSeries = QStringLiteral("Series_dvig_P");
inline const QString kEngineTorqueSeries = QStringLiteral("Series_dvig_M");

// The vehicle, tyre, axle and take-off tabs (the trolleybus catalogue tabs too).
inline const QString kVehicleNewButton = QStringLiteral("Button5");
// Button5 to Button8 here, and Button14 to Button17 for take-off, are generated names. Only the
// constant names say which button does what.
inline const QString kVehicleEditButton = QStringLiteral("Button6");
inline const QString kVehicleCloseButton = QStringLiteral("Button7");
inline const QString kVehicleEntryButton = QStringLiteral("Button8");
inline const QString kVehicleReloadButton = QStringLiteral("SpeedButton4");
inline const QString kVehicleModelEdit = QStringLiteral("Edit_BUS");
inline const QString kVehicleMassEntryEdit = QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS");
inline const QString kVehicleHeightEdit = QStringLiteral("spSkinNumericEdit_Vysota_BUS");
inline const QString kVehicleWidthEdit = QStringLiteral("spSkinNumericEdit_Hirina_BUS");
// These are the vehicle tab's entry edits. Their names lack the _edit ending of kAirResistanceEdit
// and kRollingResistanceEdit, which are separate edits with separate values.
inline const QString kAirResistanceEntryEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha");
inline const QString kRollingResistanceEntryEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_kachen");
inline const QString kAirResistanceGroup = QStringLiteral("GroupBox_koef_soprot_vozduha");
inline const QString kRollingResistanceGroup = QStringLiteral("GroupBox_koef_soprot_kachen");
inline const QString kAirResistanceMemo = QStringLiteral("Memo_koef_soprot_vozduha");
inline const QString kRollingResistanceMemo = QStringLiteral("Memo_koef_soprot_kachen");
// This memo is named only by a number, so the constant is the only clue to its role.
inline const QString kAdhesionHintMemo = QStringLiteral("Memo2");
inline const QString kTyreSelectGroup = QStringLiteral("GroupBox_vybor_shiny");
inline const QString kTyreEntryGroup = QStringLiteral("GroupBox_name_shiny");
inline const QString kTyreMemo = QStringLiteral("Memo_shiny");
inline const QString kTyreRadiusLabel = QStringLiteral("Label_Rdin");
inline const QString kAxleSelectGroup = QStringLiteral("GroupBox_vybor_most");
inline const QString kAxleEntryGroup = QStringLiteral("GroupBox_most");
inline const QString kAxleMemo = QStringLiteral("Memo_Most");
// There are two take-off catalogues, each with a query and a list, followed by one set of take-off
// buttons, groups and edits.
inline const QString kCompressorQuery = QStringLiteral("ADOQuery_otbor_kondicioner");
inline const QString kFanPumpQuery = QStringLiteral("ADOQuery_nasos_ventilyatora");
inline const QString kCompressorList = QStringLiteral("ComboBox_kompr_condicionera");
inline const QString kFanPumpList = QStringLiteral("ComboBox_nasos_ventilyatora");
inline const QString kTakeOffNewButton = QStringLiteral("Button14");
inline const QString kTakeOffEditButton = QStringLiteral("Button15");
inline const QString kTakeOffCloseButton = QStringLiteral("Button16");
inline const QString kTakeOffEntryButton = QStringLiteral("Button17");
inline const QString kTakeOffReloadButton = QStringLiteral("SpeedButton6");
inline const QString kTakeOffEntryGroup = QStringLiteral("GroupBox_vvod_otbor_P");
inline const QString kTakeOffEditGroup = QStringLiteral("GroupBox_tabl_otbor_P");
inline const QString kTakeOffNameEdit = QStringLiteral("Edit_obozn_kompressora_condic");
inline const QString kTakeOffPowerEdit = QStringLiteral("spSkinNumericEdit_kompressora_condic");

// The trolleybus and take-off lists of the trolleybus window.
inline const QString kTrolleyList = QStringLiteral("ComboBox_Trolley");
// The trolleybus query name ends in _2, and the take-off query uses the Query_ prefix. Both are
// matched exactly as written.
inline const QString kTrolleyQuery = QStringLiteral("ADOQuery_Trolley_2");
inline const QString kTakeOffList = QStringLiteral("ComboBox_otbor_trolley");
inline const QString kTakeOffQuery = QStringLiteral("Query_otbor_trolley");

// Small buttons of the same name with a different task on each page: reload on the engine and
// converter pages, delete on the trolleybus tyre page; delete record on the gearbox page, new
// converter on the converter page.
inline const QString kSpeedButton1 = QStringLiteral("SpeedButton1");
inline const QString kButton13 = QStringLiteral("Button13");

// Lists, grids, charts and edits that the window's description names along with a tab or a report.
inline const QString kBusList = QStringLiteral("ComboBox_BUS");
inline const QString kBusQuery = QStringLiteral("ADOQuery_BUS");
// The bus list has a query of its own apart from kBusQuery, and the tyre list likewise has one
// apart from kTyreQuery.
inline const QString kBusListQuery = QStringLiteral("ADOQuery_combobox_BUS");
inline const QString kTyreListQuery = QStringLiteral("ADOQuery_combobox_shiny");
inline const QString kTyreGrid = QStringLiteral("DBGrid_Shiny");
inline const QString kGearboxGrid = QStringLiteral("DBGrid_I_Transmiss");
inline const QString kConverterNameGrid = QStringLiteral("DBGrid_name_convector");
inline const QString kEngineTorqueChart = QStringLiteral("DBChart_Dvigatel_M");
inline const QString kEnginePowerChart = QStringLiteral("DBChart_Dvigatel_P");
inline const QString kEngineFuelChart = QStringLiteral("DBChart_Dvigatel_Fuel");
// The manual truck window has its own, shorter power and fuel chart names instead of
// kEnginePowerChart and kEngineFuelChart.
inline const QString kManualTruckEnginePowerChart = QStringLiteral("DBChart_Dvig_P");
inline const QString kManualTruckEngineFuelChart = QStringLiteral("DBChart_Dvig_Fuel");
// The truck window's grade edits use the spSkinNumericEdit_ prefix, while the bus window's edits
// for the same three grades use NE_.
inline const QString kTruckGrade02Edit = QStringLiteral("spSkinNumericEdit_uklon_02");
inline const QString kTruckGrade02DegreesEdit = QStringLiteral("spSkinNumericEdit_uklon_02_grad");
inline const QString kTruckGrade09Edit = QStringLiteral("spSkinNumericEdit_uklon_09");
inline const QString kBusGrade02Edit = QStringLiteral("NE_uklon_02");
inline const QString kBusGrade02DegreesEdit = QStringLiteral("NE_uklon_02_grad");
inline const QString kBusGrade09Edit = QStringLiteral("NE_uklon_09");
inline const QString kReverseRatio = QStringLiteral("R1");
inline const QString kSecondReverseRatio = QStringLiteral("R2");

}  // namespace zvk
