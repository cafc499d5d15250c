#pragma once
// The last tab of a calculation window: the model text and the author's name that the report
// prints, and the button that writes the report.
#include "reports/report_contents.h"

class QToolButton;
class QWidget;

namespace zvk {

// Label96, Edit_model_BUS_tochnoe (starting with defaultModel), Label_name_calcule, Edit_FIO
// ("Ф.И.О.") and SpeedButton_Word, top to bottom on the page.
QToolButton* buildReportTab(QWidget* page, const QString& modelPrompt, const QString& defaultModel);

// The tab, with its button writing the report of `source` as the definition describes it; the
// button's handler lives as long as `window`.
void installReportTab(QObject& window, const ReportSource& source, QWidget* page, const QString& modelPrompt,
                      const QString& defaultModel, ReportDefinition report);
// The same for a window that is its own report source.
template <class Window>
void installReportTab(Window& window, QWidget* page, const QString& modelPrompt, const QString& defaultModel,
                      ReportDefinition report)
{
    installReportTab(window, static_cast<const ReportSource&>(window), page, modelPrompt, defaultModel, std::move(report));
}

}  // namespace zvk
