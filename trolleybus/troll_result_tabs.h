#pragma once
// The calculation tabs of the trolleybus window, 6а to 11: each recomputes its result tables when
// it is shown, from the inputs and the tables of the tabs before it as it read them, and draws them.
// Each returns its typed result, which the record keeps beside its inputs; the fields below declare
// which field shows which member, for the tab's show and for the report.
#include "formulas/trolleybus_tabs.h"
#include "platform/record/result_field.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/tab_variants.h"

#include <optional>

namespace zvk {
class CheckingWindow;
}

namespace zvk::trolley {

// The result series of the window: the data set each fills, the chart line bound to it and the
// columns of its family.
struct TrolleySeries {
    ResultSeries netTorque;
    ResultSeries force;
    ResultSeries grade;
    ResultSeries dynamic;
    ResultSeries balanceForce;  // the force rows again, on the balance chart; tab 8 does not write them
    ResultSeries resistance;
    ResultSeries acceleration;
    ResultSeries time;
    ResultSeries distance;
};
const TrolleySeries& trolleySeries();

// Tab 9's result: its series, and the memo's lines on the stored speeds where the trolleybus does
// not accelerate.
struct AccelerationTabResult {
    AccelerationSeries series;
    QStringList zeroAccelerationLines;
};
// Tab 10's or 11's result: its series, and, where it stored nothing because the trolleybus does not
// accelerate from its first speed, that speed.
struct PairTabResult {
    PairSeries series;
    std::optional<double> noAccelerationFrom;
};

// The fields the tabs' results show: the adhesion force of tab 6а, the adhesion factor of tab 7,
// and the sentence of tab 10 and 11 on a series that did not accelerate.
const ResultFields<TractionSeries>& tractionFields();
const ResultFields<DynamicSeries>& dynamicFields();
const ResultFields<PairTabResult>& timeFields();
const ResultFields<PairTabResult>& distanceFields();

// The captions beside those fields, as the pages show them and the report prints them.
const LimitCaptions& adhesionForceCaptions();
const BalanceCaptions& balanceCaptions();

// The series a tab's showing writes, in the order it wipes their data sets and clears their lines.
ResultSeriesList tabSeries(CheckingPage tab);

// Builds the pages' charts and result fields and defines the tabs' calculations.
void installResultTabs(CheckingWindow& window);

// Each calculation tab's calculation: what it reads as one value, and what it computes and writes
// from that; the record runs it on every showing.
void defineResultTabs(CheckingWindow& window);

}  // namespace zvk::trolley
