#pragma once
// What makes each checking window itself: captions, sizes, menu, pages, lists, data sets, grid
// settings, the result tables it wipes, and every difference of its tabs (tab_variants.h). The
// frame (checking_window.h) and the tabs read only this; none of them tests which window it is.
#include "platform/ui/calc_window.h"
#include "traction_common/result_tables.h"
#include "traction_common/tab_variants.h"
#include "traction_common/window_id.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zvk {


struct PageEntry {
    CheckingPage role;
    QString objectName;
    QString caption;
    // The result families a calculation tab writes: its tables, which a refused tab empties
    // whether or not this window's calculations wrote them.
    std::vector<ResultFamily> writes = {};
    // A calculation tab: every showing runs the calculation its tab defines (one that only draws
    // what earlier tabs wrote included), wherever the page stands.
    bool calculates = false;
    // The calculation tabs whose results it reads or draws itself; undeclared: every one before it.
    std::vector<CheckingPage> reads = {};
    bool readsDeclared = false;
};

// The page as a calculation tab.
inline PageEntry calculation(PageEntry page)
{
    page.calculates = true;
    return page;
}

// The page as a calculation tab that reads the results of those tabs alone.
inline PageEntry calculation(PageEntry page, std::vector<CheckingPage> reads)
{
    page.reads = std::move(reads);
    page.readsDeclared = true;
    return calculation(std::move(page));
}

// A data set of the window with its default statement (empty: none until a handler sets one).
struct DataSetEntry {
    QString name;
    QString sql;
};

// A component list: its combo box, the page it sits on, its list query and that query's text.
struct ComponentList {
    QString combo;
    CheckingPage page;
    QString listQuery;
    QString sql;
    // The calculation tab that reads the chosen record first: the choice is one of its inputs, and
    // the report names the component as that tab read it. None: no tab reads it itself.
    std::optional<CheckingPage> readBy = {};
    // What that tab says when the record chosen for it is gone (deleted, or found gone from the
    // file): it sends the user to the tab of the list. Empty: the guard's message for the list; a
    // list no guard watches and no text names is read without it (a take-off, its power gone).
    QString goneText = {};
};

// The trolleybus window chooses its motor on tab 1: what a calculation or the report says without it.
inline const QString kNoTrolleybusMotorText = QStringLiteral("Вы не выбрали двигатель на закладке 1.");

// One column of a grid, found by the grid's object name when the connect command runs.
struct GridColumnSetting {
    QString grid;
    int column = 0;
    int width = -1;        // -1: unchanged
    bool visible = true;
    QString title;         // empty: unchanged
};

// One wipe of a result data set. With a gear column named, the wipe happens only when that column
// of the current gearbox row (ADOQuery_Transmiss) is not 0.
struct WipeStep {
    QString dataSet;
    QString requiredGearColumn;
};

struct CheckingWindowConfig {
    CheckingKind kind = CheckingKind::BusGmp;
    QString objectName;  // "Form_Bus_GMP"
    QString caption;
    QSize clientSize;
    QColor colour;  // invalid: the default window colour
    DatabaseMenuCaptions menu;  // N1, N2, C1, N4

    // Outer height set on every showing, and again (with the window centred) when one of the
    // listed pages is shown; none: the window keeps its size.
    std::optional<int> shownOuterHeight;
    std::vector<CheckingPage> pagesRestoringShownHeight;

    std::vector<PageEntry> pages;  // in page order
    QStringList startLines;       // start page
    bool startLinesBilingual = true;  // each Russian line followed by its Chinese one

    std::vector<DataSetEntry> connectDataSets;  // catalogue and list data sets, in opening order
    std::vector<DataSetEntry> idleDataSets;     // created but not opened by the connect command
    std::vector<DataSetEntry> resultDataSets;   // opened by the connect after the catalogue ones
    QStringList untestedDataSets;              // opened but not tested by the connect

    std::vector<ComponentList> lists;  // filled by the connect in this order
    QString vehicleCombo;                  // the vehicle list's combo box of this window

    QStringList idHiddenDataSets;                 // their ID field is hidden from the grids
    std::vector<GridColumnSetting> gridsOnSuccess;  // after the tabs appear
    std::vector<GridColumnSetting> gridsAfterConnect;  // whether the connect succeeded or not
    QStringList engineSeries;                       // engine-curve chart series cleared by the connect

    std::vector<WipeStep> wipeOnConnect;
    std::vector<WipeStep> wipeOnClose;

    bool hasDbSessionFlag = true;  // wipe on close only after a connect since the last showing
    bool guardedClose = false;     // a failing close says so and hides anyway
    bool closeSkipsClosedDataSets = false;  // a data set a failed connect left closed holds nothing
    QStringList combosClearedOnShow;

    // ---- the tabs ----
    bool hasConverter = false;  // the torque-converter, joint-operation and turbine-output tabs
    bool hasGearbox = true;
    InputTabsVariant inputs;
    GearboxTabVariant gearbox;
    EngineTabVariant engine;
    TakeOffTabVariant takeOff;
    TabGuardSet guards;
    ConverterTabVariant converter;
    ManualResultTabsVariant manualTabs;  // the manual-gearbox windows' tabs 7а to 13
    AutomaticResultTabsVariant automaticResults;
};

const CheckingWindowConfig& checkingWindowConfig(CheckingKind kind);

inline bool hasConverter(CheckingKind kind) { return checkingWindowConfig(kind).hasConverter; }

}  // namespace zvk
