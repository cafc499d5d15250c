#pragma once
// The calculation tabs of the trolleybus window, 6а to 11: each recomputes its result tables when
// it is shown, from the inputs and the tables of the tabs before it, and draws them.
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

// Builds the pages' charts and result fields and registers the tabs' OnShow handlers.
void installResultTabs(CheckingWindow& window);

// The OnShow handlers, callable on their own (each runs inside the caller's handler wrapper).
void TabSheet9Show(CheckingWindow& window);   // 6а: net torque, traction force, grade
void TabSheet10Show(CheckingWindow& window);  // 7: dynamic factor
void TabSheet11Show(CheckingWindow& window);  // 8: resistance
void TabSheet12Show(CheckingWindow& window);  // 9: accelerations
void TabSheet14Show(CheckingWindow& window);  // 10: acceleration time
void TabSheet15Show(CheckingWindow& window);  // 11: acceleration distance

}  // namespace zvk::trolley
