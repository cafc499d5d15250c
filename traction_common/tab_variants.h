#pragma once
// The parts of a window's description that its tabs read: what one tab does differently in one
// window is a value here, set per window in checking_window_configs.cpp, never a test of the
// window in the tab's code.
#include "formulas/gravity.h"
#include "formulas/manual_memo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zvk {

// The pages by what they hold; their object names differ between the windows. A window has only
// the pages its description lists.
enum class CheckingPage {
    Start,
    Gearbox,
    Converter,
    Engine,
    Tyre,
    Vehicle,
    Axle,
    TakeOff,
    JointOperation,
    TurbineOutput,
    Traction,
    TractionByTorque,
    SpeedVsRpm,
    Grade,
    Dynamic,
    Balance,
    Acceleration,
    Time,
    Distance,
    Fuel,
    Report,
};

// ---- component tabs (tyre, vehicle, axle; shared by the others) ------------------------------

// Outer window heights set by the open and close buttons of the entry panels of a window.
struct EntryPanelHeights {
    std::optional<int> open;
    std::optional<int> close;
};

// Names of the vehicle tab that differ between bus and truck windows.
struct VehicleNames {
    QString list;
    QString listQuery;
    QString listSql;
    QString query;
    QString table;
    QString modelColumn;
    QString heightColumn;
    QString widthColumn;
    QString massColumn;
    QString axleMassColumn;
};

struct InputTabsVariant {
    EntryPanelHeights panelHeights;
    std::optional<int> tyreOpenHeight;  // the tyre panel where it opens to another height
    bool reloadRefillsList = false;     // refresh buttons of the gearbox and tabs 3 to 5 fill the list again
    VehicleNames vehicle;
    QString vehicleListLabel;
    QString vehicleEntryCaption;
    QString vehicleEntryModelLabel;
    QString vehicleEditCaption;
    QString tyreModelsLabel;
    QString roadTrainLine;
    QString axleRatioLead;
};

// ---- gearbox -----------------------------------------------------------------------------------

// Starting values of the coefficient edits; no shift time in the automatic windows.
struct GearboxTabDefaults {
    double sigma1 = 0.0;
    double sigma2 = 0.0;
    std::optional<double> shiftTime;
};

struct GearboxTabVariant {
    bool manual = false;  // the gear count is kept with the gearbox
    GearboxTabDefaults defaults;
    bool canDeleteRecord = false;  // "Удалить запись"
    QString listLabel;
    QString entryCaption;
};

// ---- engine ------------------------------------------------------------------------------------

struct EngineCurveView {
    QString chart;   // object name of the chart
    QString series;  // object name of its one series
    QString title;
    QString valueAxisTitle;
    QString query;        // data set the series and the grid draw from
    QString valueColumn;  // Y of the series
    QString grid;         // point grid of the editing page
    int gridColumnWidth;  // width of its two columns after a choice
};

struct EngineTabVariant {
    QString selectPage;  // object name of the choosing page (its OnShow enables the name entry)
    QString selectCaption;
    QString entryCaption;
    QString editCaption;
    EngineCurveView torque;
    EngineCurveView power;
    EngineCurveView fuel;
    QStringList gearLimitEdits;  // max_n_1 … max_n_6, or the one max_n
    bool gearLimitAsInteger = false;  // the highest speed is copied as an integer
    QList<int> gearLimitsAtStart;
    int vmaxSpeedAtStart = 2000;
    bool hasAccelerationLimit = false;
    QString limitedTabsText;  // which tabs the speed limit ends
    bool markersAtStart = true;
    bool smoothCurves = true;
    bool pointEntryShownAtStart = false;
    bool hasEngineNameGrid = false;
    QString reloadInPointEntry;   // reload button inside the point entry; empty: none
    QString reloadBesideNameGrid; // reload button of the engine-name grid; empty: none
    QString reloadRefreshes;      // the data set the reload buttons re-read
};

// ---- take-offs ---------------------------------------------------------------------------------

struct TakeOffTabVariant {
    bool hasReload = false;          // SpeedButton6
    bool reloadRefillsLists = false;
    bool showsTotalLabel = false;    // "Суммарная отбираемая мощность (КВт):"
};

// ---- tab guards --------------------------------------------------------------------------------

struct TabGuard {
    CheckingPage page;        // the guarded tab
    QString list;             // combo box of the tab before it
    QString message;
    CheckingPage back;        // where the user is sent
    QStringList clearedSeries;  // chart series emptied before the message
};

struct TabGuardSet {
    std::vector<TabGuard> guards;
    // Tyre tab: shown when the engine speed for the maximum speed is 0; empty: no such check.
    QString engineSpeedMessage;
};

// ---- torque converter, joint operation and turbine output ---------------------------------------

struct ConverterTabVariant {
    QString newConverterCaption;       // Button_nov_converter
    bool hasEditPointsButton = false;  // Button21 "Редактировать точки->"
    bool refreshRefillsList = false;   // SpeedButton1 also refills the list
    // How the joint points of the five curves (0.9 … 0.2) are captioned: by the next lower ratio
    // ("0,8" … "0") or by their own ("0,9" … "0,2").
    QStringList jointPointRatios;
    QString topCurveRatio;  // the 0.9 curve as the warning names it: "0.8" or "0.9"
};

// ---- result tabs of the manual-gearbox windows -------------------------------------------------

// When one gear's series is computed. Every condition named must hold; gear 0 (the reverse)
// and an absent entry are always computed.
struct GearCondition {
    int minCount = 0;              // КоличПередач ≥ minCount
    bool needsText = false;        // the gear's ratio column shows a non-empty text
    bool needsNonZero = false;     // the gear's ratio column holds a non-zero value
    bool needsColumn7NonZero = false;  // column 7 holds a non-zero value
};

// Which series a tab computes, and the memo separators, per gear 0 (reverse) … lastGear.
struct TabSeriesRule {
    std::vector<GearCondition> gears;  // index = gear
    std::vector<MemoLayout> memo;      // index = gear; empty when the tab has no per-gear memo
};

// The differences between the bus and the truck window in the result tabs 7а to 13.
struct ManualResultTabsVariant {
    int lastGear = 6;
    QStringList gearLimitEdits;  // max_n_1 … max_n_6, or the one max_n for every gear
    int gradeDecimals = 1;      // grade edits of gears 1 … lastGear and the gear-1 angle
    bool gradeAngleNotNegative = false;  // the gear-1 angle edit holds 0 … 1000 only
    std::optional<int> tractionOuterHeight;  // set before tab 7а moves the window
    bool tractionGearsLimited = true;  // each force series of tab 7а stops at its gear's limit
    bool gradeRowsLimited = true;      // tab 7в's grade series stop at their gear's limit
    bool vmaxFromFilledColumns = false;  // top gear: the highest of 6 … 10 with a ratio, then stop
    bool tractionClearsAdhesionFactorLine = true;  // tab 7а also empties tab 8's adhesion line
    bool hasAdhesionRecompute = false;  // Button_perecalcule_F_scepl
    QString accelerationTitle;
    bool fuelBoundOneLessFromGear2 = false;
    bool fuelRowCheckAfterMemoHeader = false;
    bool distanceClosesAtLowerSpeedFromGear7 = false;

    TabSeriesRule traction;   // 7а force series
    TabSeriesRule tractionGrade;  // 7а climbable grades
    TabSeriesRule speedRpm;   // 7б
    TabSeriesRule grade;      // 7в
    TabSeriesRule dynamic;    // 8
    TabSeriesRule balance;    // 9
    TabSeriesRule acceleration;  // 10
    TabSeriesRule time;       // 11
    TabSeriesRule distance;   // 12
    TabSeriesRule fuel;       // 13
};

// ---- result tabs 9а to 15 of the windows with an automatic transmission -------------------------

struct AutomaticResultTabsVariant {
    QString grade02Edit;         // forward grade at the 0.2 point
    QString grade02DegreesEdit;  // its angle
    QString grade09Edit;         // forward grade at the 0.9 point
    QString grade02Caption;      // "ГТ_i=0" / "ГТ_i=0,2"
    QString grade09Caption;      // "ГТ_i=0,8" / "ГТ_i=0,9"
    bool forwardGradeHeading = false;  // "Движение вперёд:" above the forward grades
    QString angleLabelCaption;         // Label70 as the form shows it
    QString tractionSpeedAxis;         // X axis of the traction chart
    bool vmaxAfterConverterSeries = false;
    bool adhesionButtonRerunsTab = false;  // else it recomputes the adhesion force only
    double forwardGravity = kGravity;         // g of the dynamic factor on the forward series and gears
    bool reverseCriticalSpeed = false;     // "Задний ход с ГТ: " opens the critical speeds
    bool fuelPlusOneForward = false;       // + 1 in the forward fuel formula, not only on reverse
    bool numberedForwardFuelLabels = false;
    QStringList timeWarning;               // Memo_Vnimanie
    unsigned reverseWalkColour = 0;        // reverse series of the time and distance charts
    unsigned converterSeriesColour = 0;    // the converter series of the acceleration, time and distance charts
    QString distanceLabelCaption;
    bool distanceLabelShownAtStart = false;
    bool unreachedSpeedsNote = false;      // Label_ne_vse_V on the accelerations tab
    QString resistanceNote;                // first fixed label of the balance tab
    QString crossingNoteEnd;               // what follows the second one: a blank on the bus, nothing on the truck
};

}  // namespace zvk
