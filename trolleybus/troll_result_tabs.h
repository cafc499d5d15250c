#pragma once
// The calculation tabs of the trolleybus window, 6а to 11: each recomputes its result tables when
// it is shown, from the inputs and the tables of the tabs before it as it read them, and draws them.
#include "traction_common/result_family.h"
#include "traction_common/tab_variants.h"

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

// The series a tab's showing writes, in the order it wipes their data sets and clears their lines.
ResultSeriesList tabSeries(CheckingPage tab);

// Builds the pages' charts and result fields and defines the tabs' calculations.
void installResultTabs(CheckingWindow& window);

// Each calculation tab's calculation: what it reads as one value, and what it computes and writes
// from that; the record runs it on every showing.
void defineResultTabs(CheckingWindow& window);

}  // namespace zvk::trolley
