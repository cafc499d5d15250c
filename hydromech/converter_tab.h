#pragma once
// Tab 1a of the two automatic-transmission windows: the torque converter whose five load curves
// drive the joint operation and every result tab. The chosen converter is the current record of
// ADOQuery_Converter; the five curve queries hold that converter's points.
#include "traction_common/control_names.h"
#include "formulas/joint_operation.h"
#include "formulas/turbine_output.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zvk {

class CheckingWindow;
class DataSet;

// One load curve in the fixed curve order (0: the 0.9 curve ... 4: the 0.2 curve).
struct ConverterCurve {
    QString table;        // Tab_Converter_M_100
    QString query;        // ADOQuery_Converter_M_100
    QString series;       // Series_converter_M_100, the tab-1a chart
    QString grid;         // DBGrid_point_convector_M_100
    QString navigator;    // its navigator
    QString ratioItem;    // item of ComboBox_vibor_i: "0,9"
    double ratio = 0.0;   // i written with every point: 0.9
    QString gridCaption;  // over the point grid: the next lower ratio, "i=0,8"
};
const std::array<ConverterCurve, kConverterCurveCount>& converterCurves();
// Line colour of a curve on the charts that draw the load curves.
QColor converterCurveColour(int curve);
// K and i of a load curve at the point tab 7's search leaves it on, the curve's point of the highest
// speed (0 and 0 for an empty curve): a record picked in the point grid since moves no result.
ConverterRatios searchedCurveRatios(DataSet& curve);

inline const QString kConverterKeyColumn = QStringLiteral("Obosn_Converter");

inline const QString kNoConverterNameMessage = QStringLiteral("Введите обозначение конвертера.");
inline const QString kNoRatioChosenMessage =
    QStringLiteral("Вы не выбрали в какой коэффициент вводим точки графика.");
inline const QString kZeroSpeedMessage = QStringLiteral("Обороты не можгут быть равны нулю.");
inline const QString kZeroTorqueMessage = QStringLiteral("Момент не может быть равен нулю.");
inline const QString kZeroTorqueRatioMessage = QStringLiteral("Коэф-т трансформации не может быть равен нулю.");
// A point needs an owner: the converter whose curves the tab shows.
inline const QString kNoConverterForPointMessage =
    QStringLiteral("Сначала выберите конвертер из списка или введите новый.");

class ConverterTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls on the window's converter page and connects them.
    explicit ConverterTab(CheckingWindow& window);

    // Re-reads the five curve queries with the ID of the current converter record; that
    // converter becomes the owner of entered points.
    void selectCurvesOfCurrentConverter();
    // The chosen converter is gone: its curves go, and points have no owner until another
    // converter is chosen or entered.
    void forgetCurveOwner();
    void clearSeries(int firstCurve = 0, int lastCurve = kConverterCurveCount - 1);

private:
    void buildControls();
    // Re-reads the five curve queries with the converter's ID (a bound value) and hides their
    // key columns in the point grids.
    void selectCurves(int converterId);

    // Handlers that are not part of the component-tab mechanism.
    void Button_vvod_point_converterClick();
    void Button_nov_converterClick();
    void pointEditorCheckClick();  // the check box ОткрЗакрРедакТочек
    void Button21Click();

    CheckingWindow& window_;
    // The converter whose curves the queries hold; none until one is chosen or entered.
    struct CurveOwner {
        int id = 0;
        qint64 row = 0;  // its record's row id
        QString name;
    };
    std::optional<CurveOwner> curveOwner_;
};

// Builds tab 1a on an automatic-transmission window (no-op on the others).
void installConverterTab(CheckingWindow& window);

}  // namespace zvk
