#pragma once
// Tab 2 of the four checking windows: choosing the engine (with its power, torque and specific
// fuel curves and the engine-speed limits of the calculation), entering a new engine name and
// the points of its curves, and editing the points.
//
// The calculation tabs read from here: the rows of ADOQuery_dvig_M and ADOQuery_dvig_Fuel (the
// current engine's points, in stored order), and the edits named below.
#include "platform/fields/numeric_edit.h"
#include "traction_common/control_names.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

#include <QString>
#include <QStringList>

namespace zvk {

class CheckingWindow;

// ---- names shared with other tabs ---------------------------------------------------------------

inline const QString kEngineMaxRpmLabel = QStringLiteral("Label_max_n");
inline const QString kSpeedLimitEdit = QStringLiteral("Limit_V");
inline const QString kAccelerationLimitEdit = QStringLiteral("Limit_a");
inline const QString kEngineNameGrid = QStringLiteral("DBGrid_Edit_Engin");

// Shown when a point is entered before any engine was chosen or entered.
inline const QString kNoEngineForPointText =
    QStringLiteral("Вы не выбрали двигатель. Выберите его на странице 2а или введите новый.");

// What differs between the windows: CheckingWindowConfig::engine (EngineTabVariant).

// ---- plain pieces -------------------------------------------------------------------------------

// "этого двигателя = 2300 об/мин"; an engine without power points gives the two texts alone.
QString engineMaxRpmCaption(const QString& maxRpmText);

// The statements that read the current engine's curves, with the engine ID bound as ":id".
QString engineCurveSql(const QString& curveTable);
QString engineMaxRpmSql();
// The tables of an engine's curve points, each with its owner column (the engine's ID).
QList<QPair<QString, QString>> engineCurveOwners();

// The point edits of an engine or motor entry, in the order they stand (a motor has no fuel
// point): the speed is a whole number; power, torque and specific fuel take decimals, as the
// catalogue stores them and the point grids show them.
struct CurvePointEdit {
    const char* name;
    const char* caption;
    TspSkinNumericEdit::ValueType type;
    int decimals;
};
inline constexpr CurvePointEdit kCurvePointEdits[] = {
    {"spSkinNumericEdit_n_dvig", "введите n(min-1):", TspSkinNumericEdit::ValueType::Integer, 0},
    {"spSkinNumericEdit_p_dvig", "введите Р(kWt):", TspSkinNumericEdit::ValueType::Float, 3},
    {"spSkinNumericEdit_M_dvig", "введите M(N*m):", TspSkinNumericEdit::ValueType::Float, 3},
    {"spSkinNumericEdit_fuel_dvig", "введите Fue(g/kWt*h):", TspSkinNumericEdit::ValueType::Float, 3},
};

// One point of the external speed characteristic as typed.
struct EngineCurvePoint {
    int n = 0;
    double power = 0.0;
    double torque = 0.0;
    double fuel = 0.0;
};
// Every text converted before anything is stored; a speed that is no whole number, or a value
// that is no number, throws the conversion error (HandlerError).
EngineCurvePoint parseEngineCurvePoint(const QString& n, const QString& power, const QString& torque,
                                       const QString& fuel);

// The choice, the name entry and the reload buttons as a component tab of the window.
ComponentTab engineComponentTab(CheckingWindow& window);

// ---- the handlers -------------------------------------------------------------------------------

// Re-reads the three curves and the highest power-curve speed of the engine that is the current
// record of ADOQuery_name_dvig, and copies that speed into the label and the limits.
void loadCurrentEngine(CheckingWindow& window);
// Button_vvod_dvig_PClick: one point into all three curves of the current engine.
void enterEngineCurvePoint(CheckingWindow& window);
// ВклОтклТочГрафClick.
void showEngineCurveMarkers(CheckingWindow& window, bool visible);

// Builds the tab's pages and controls on the window's engine page and connects its handlers.
// Call once, after the input tabs are installed and before the first connect.
void installEngineTab(CheckingWindow& window);

}  // namespace zvk
