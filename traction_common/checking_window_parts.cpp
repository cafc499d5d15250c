#include "traction_common/checking_window_parts.h"

#include "platform/chart.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "traction_common/checking_window_config.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTableView>

namespace zvk {

QFont checkingWindowFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void centreWindowOnScreen(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the outer frame, as far as the window system has told its size.
    QRect frame(QPoint(), window->frameGeometry().size());
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}

namespace {

class IconAndTextMenuBarStyle : public QProxyStyle {
public:
    static constexpr int kGap = 4;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuBarItem || !item || item->icon.isNull())
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const int icon = pixelMetric(PM_SmallIconSize, option, widget);
        const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const QSize content(icon + kGap + text.width(), qMax(icon, text.height()));
        return QProxyStyle::sizeFromContents(type, option, content, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || !item || item->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The item's background as the base style draws it, then icon and caption side by side.
        QStyleOptionMenuItem background = *item;
        background.icon = QIcon();
        background.text.clear();
        QProxyStyle::drawControl(element, &background, painter, widget);

        const int iconSize = pixelMetric(PM_SmallIconSize, option, widget);
        const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const int width = iconSize + kGap + text.width();
        QRect content(0, 0, width, item->rect.height());
        content.moveCenter(item->rect.center());
        const QRect iconRect(content.left(), content.center().y() - iconSize / 2, iconSize, iconSize);
        item->icon.paint(painter, iconRect, Qt::AlignCenter,
                         (item->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled);
        QRect textRect = content.adjusted(iconSize + kGap, 0, 0, 0);
        drawItemText(painter, textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, item->palette,
                     item->state & State_Enabled, item->text, QPalette::ButtonText);
    }
};

}  // namespace

void installIconAndTextMenuBarStyle(QMenuBar* bar)
{
    auto* style = new IconAndTextMenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
}

void hideFieldInGrids(QWidget* root, DataSet& dataSet, const QString& field)
{
    for (DataGrid* grid : root->findChildren<DataGrid*>())
        if (grid->dataSet() == &dataSet)
            grid->setFieldVisible(field, false);
}

void applyGridColumnSetting(QWidget* root, const GridColumnSetting& setting)
{
    // Columns are numbered over the shown fields, as the grids number them.
    auto* grid = root->findChild<QTableView*>(setting.grid);
    if (!grid)
        return;
    if (!setting.visible)
        grid->setColumnHidden(setting.column, true);
    if (setting.width >= 0)
        grid->setColumnWidth(setting.column, setting.width);
    if (!setting.title.isEmpty()) {
        if (auto* dataGrid = qobject_cast<DataGrid*>(grid))
            dataGrid->setColumnTitle(setting.column, setting.title);
        else if (grid->model())
            grid->model()->setHeaderData(setting.column, Qt::Horizontal, setting.title);
    }
}

void clearChartSeries(QWidget* root, const QString& seriesName)
{
    for (Chart* chart : root->findChildren<Chart*>())
        if (ChartSeries* series = chart->series(seriesName))
            series->Clear();
}

}  // namespace zvk
