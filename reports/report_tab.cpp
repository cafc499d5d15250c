/*
 * Builds the last tab of a calculation window and wires its button to write the report.
 * buildReportTab stacks two blue bold label and edit pairs and the report button on the given
 * page. installReportTab calls it, then connects the button's click to runReport through
 * runHandler.
 */
#include "reports/report_tab.h"

#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zvk {

namespace {

// Names the control, sets the uiFont(13, true) font and paints both WindowText and Text blue, so
// labels and edit text look alike; it returns the same pointer so a fresh `new` can be wrapped
// inline.
template <class T>
T* blueBold(T* control, const QString& name)
{
    control->setObjectName(name);
    control->setFont(uiFont(13, true));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    palette.setColor(QPalette::Text, Qt::blue);
    control->setPalette(palette);
    return control;
}

}  // namespace

QToolButton* buildReportTab(QWidget* page, const QString& modelPrompt, const QString& defaultModel)
{
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(blueBold(new QLabel(modelPrompt, page), QStringLiteral("Label96")));
    auto* model = blueBold(new QLineEdit(defaultModel, page), kModelEdit);
    layout->addWidget(model);
    layout->addWidget(
        blueBold(new QLabel(QStringLiteral("Укажите имя производящего расчёт:"), page), QStringLiteral("Label_name_calcule")));
    layout->addWidget(blueBold(new QLineEdit(QStringLiteral("Ф.И.О."), page), kAuthorEdit));
    auto* button = new QToolButton(page);
    button->setObjectName(QStringLiteral("SpeedButton_Word"));
    button->setText(QStringLiteral("Составить отчёт в Word"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(QIcon::fromTheme(QStringLiteral("x-office-document")));
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    // The stretch takes the spare height, so the controls stay packed at the top of the page.
    layout->addStretch();
    return button;
}

void installReportTab(QObject& window, const ReportSource& source, QWidget* page, const QString& modelPrompt,
                      const QString& defaultModel, ReportDefinition report)
{
    QToolButton* button = buildReportTab(page, modelPrompt, defaultModel);
    // The connected lambda may be copied, so the definition sits behind a shared pointer to const
    // that every copy shares. `source` is captured by reference and must outlive the connection,
    // which ends with `window`.
    auto shared = std::make_shared<const ReportDefinition>(std::move(report));
    QObject::connect(button, &QToolButton::clicked, &window,
                     [&source, shared] { runHandler([&] { runReport(source, *shared); }); });
}

}  // namespace zvk
