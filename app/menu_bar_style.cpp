/*
 * A proxy style that lays out menu-bar entries having both an icon and text as the icon followed
 * by the caption. sizeFromContents() enlarges the item to fit both. drawControl() lets the base
 * style paint the background and highlight of a copy with the icon and text removed, then paints
 * the icon and text centred as a pair. Any other element goes to the base style unchanged.
 */
#include "app/menu_bar_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace zvk {

namespace {
constexpr int kGap = 4;

// Returns the item only for menu entries with both an icon and text; anything else gets null, so
// callers fall back to the base style.
const QStyleOptionMenuItem* iconAndText(const QStyleOption* option)
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return (item && !item->icon.isNull() && !item->text.isEmpty()) ? item : nullptr;
}
}  // namespace

QSize MenuBarIconStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                         const QWidget* widget) const
{
    if (type == CT_MenuBarItem) {
        if (const auto* item = iconAndText(option)) {
            const int icon = pixelMetric(PM_SmallIconSize, option, widget);
            const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
            // With a 16-pixel icon and 60-pixel text, the contents are 16 + 4 + 60 = 80 wide and
            // max(16, text height) high; the base style then adds its margins.
            const QSize contents(icon + kGap + text.width(), qMax(icon, text.height()));
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuBarIconStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* item = element == CE_MenuBarItem ? iconAndText(option) : nullptr;
    if (!item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Background and highlight first, then icon and caption side by side.
    QStyleOptionMenuItem plain(*item);
    plain.icon = QIcon();
    plain.text.clear();
    QProxyStyle::drawControl(element, &plain, painter, widget);

    const int iconSize = pixelMetric(PM_SmallIconSize, option, widget);
    const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    const int total = iconSize + kGap + text.width();
    // The pair is centred: in a 100-pixel item with 80 pixels of content, the icon starts 10
    // pixels in.
    const int left = item->rect.left() + (item->rect.width() - total) / 2;
    const QRect iconRect(left, item->rect.top() + (item->rect.height() - iconSize) / 2, iconSize, iconSize);
    const bool enabled = item->state.testFlag(State_Enabled);
    item->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    // right() is left + size − 1, so the text starts kGap pixels past the icon's last column.
    const QRect textRect(iconRect.right() + 1 + kGap, item->rect.top(), text.width(), item->rect.height());
    // A selected or pressed item uses the highlighted-text colour so the caption contrasts with
    // the highlight.
    const bool highlighted = item->state.testFlag(State_Selected) || item->state.testFlag(State_Sunken);
    drawItemText(painter, textRect, Qt::AlignVCenter | Qt::TextShowMnemonic, item->palette, enabled, item->text,
                 highlighted ? QPalette::HighlightedText : QPalette::ButtonText);
}

}  // namespace zvk
