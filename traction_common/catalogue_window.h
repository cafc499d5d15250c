#pragma once
// A window that computes from the bus and tyre catalogue through one result record, with the
// connect and backup menu: the design and suspension windows.
#include "platform/record/result_record.h"
#include "platform/ui/calc_window.h"
#include "traction_common/bus_tyre_catalogue.h"
#include "traction_common/window_report_source.h"

class QAction;
class QMenu;
class QTabWidget;

namespace zvk {

class CatalogueWindow : public CalcWindow, public WindowReportSource {
public:
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* C1 = nullptr;
    QTabWidget* PageControl1 = nullptr;

    DbConnection& connection() const { return catalogue_.connection(); }

protected:
    CatalogueWindow(QWidget* parent, const QString& windowName)
        : CalcWindow(parent), WindowReportSource(this), catalogue_(this, windowName)
    {
    }

    BusTyreCatalogue catalogue_;
    ResultRecord* record_ = nullptr;
};

}  // namespace zvk
