// Every window, connected to the starter database and shown page by page, with the first item of
// each list chosen (so that guarded pages build their content), every entry and edit panel opened
// and then closed,
// must let its texts be read: each label, button, check box and group caption fits its widget (its own font against its
// own rectangle), no other widget lies over a label's, check box's or group caption's text, every
// memo line fits its memo and no chart axis label is elided. Each window's frame, and the main
// window's after a calculation window closes, lies inside the screen's available area. A misfit
// is reported with window, object name and text.
//
// Run also at 1366×768, offscreen and under a real X server with a window manager (see CMakeLists).
//
// ZVK_SCREENSHOTS=DIR (or =1 for <build>/screenshots) saves what a user sees, one PNG per page.
#include "shell_fixture.h"

#include "suspension/sketches.h"
#include "support/test_database.h"
#include "platform/ui/calc_window.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/shell_services.h"

#include "app/application.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTreeView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBlock>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>

namespace {

QString shown(const QString& text) { return QString(text).replace('\n', QStringLiteral("⏎")); }

// Widest line and the height of all lines of a text in a widget's font.
QSize textSize(const QWidget* w, const QString& text)
{
    const QFontMetrics fm(w->font());
    const QStringList lines = QString(text).remove('&').split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return QSize(width, fm.height() * int(lines.size()));
}

// Empty when the widget's text fits; otherwise what does not.
QString misfit(const QWidget* w)
{
    const QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        QSize need = textSize(label, label->text());
        if (label->wordWrap())
            need = QFontMetrics(label->font())
                       .boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text())
                       .size();
        if (need.width() > room.width() + 1 || need.height() > room.height() + 1)
            return QStringLiteral("needs %1×%2, has %3×%4")
                .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
        return {};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        const int need = textSize(box, box->title()).width() + 12;  // the frame's gap around the title
        return need > box->width() ? QStringLiteral("title needs %1, has %2").arg(need).arg(box->width()) : QString();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return {};
    QSize need = textSize(button, button->text());
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        need.rwidth() += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                         style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
    } else {
        if (!button->icon().isNull())
            need.rwidth() += button->iconSize().width() + 4;
        need += QSize(4, 2);  // the button's frame
    }
    if (need.width() > button->width() || need.height() > button->height() + 2)
        return QStringLiteral("needs %1×%2, has %3×%4")
            .arg(need.width()).arg(need.height()).arg(button->width()).arg(button->height());
    return {};
}


// What a widget shows of itself in the window: its rectangle clipped by every ancestor's.
QRect shownRect(const QWidget* w, const QWidget* window, QRect local)
{
    QRect r(w->mapTo(window, local.topLeft()), local.size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

// Where the text of a label, check box or group caption is drawn, in the widget's coordinates;
// empty for widgets without such a text.
QRect textRect(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        if (label->textFormat() == Qt::RichText)
            return room;
        return QFontMetrics(label->font()).boundingRect(room, flags, label->text()) & room;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        if (check->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    return {};
}

// The parts of a text that hold words: a one-line label may leave a run of spaces for an edit.
QList<QRect> wordRects(const QWidget* w)
{
    const QRect whole = textRect(w);
    const auto* label = qobject_cast<const QLabel*>(w);
    if (whole.isEmpty() || !label || label->wordWrap() || label->textFormat() == Qt::RichText ||
        label->text().contains('\n'))
        return whole.isEmpty() ? QList<QRect>{} : QList<QRect>{whole};
    static const QRegularExpression kWords(QStringLiteral("\\S+(?: {1,2}\\S+)*"));
    const QFontMetrics fm(label->font());
    QList<QRect> words;
    for (auto it = kWords.globalMatch(label->text()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int left = whole.left() + fm.horizontalAdvance(label->text().left(m.capturedStart()));
        words.append(QRect(left, whole.top(), fm.horizontalAdvance(m.captured()), whole.height()) & whole);
    }
    return words;
}

// Widgets that only hold or frame others: a text may lie on them.
bool isBackdrop(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QScrollArea*>(w) ||
           w->metaObject() == &QWidget::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject;
}

// True when a is painted after b (so lies over it): compared where their lines of ancestors meet.
bool paintedAfter(const QWidget* a, const QWidget* b)
{
    QList<const QWidget*> lineA, lineB;
    for (const QWidget* p = a; p; p = p->parentWidget())
        lineA.prepend(p);
    for (const QWidget* p = b; p; p = p->parentWidget())
        lineB.prepend(p);
    int i = 0;
    while (i < lineA.size() && i < lineB.size() && lineA[i] == lineB[i])
        ++i;
    if (i == 0 || i >= lineA.size() || i >= lineB.size())
        return false;  // one holds the other
    const QObjectList& siblings = lineA[i - 1]->children();
    return siblings.indexOf(lineA[i]) > siblings.indexOf(lineB[i]);
}

bool holds(const QWidget* outer, const QWidget* inner)
{
    for (const QWidget* p = inner; p; p = p->parentWidget())
        if (p == outer)
            return true;
    return false;
}

QString textOf(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return w->property("text").toString();
}

// The longest line of a memo that does not fit its width, if any.
QString memoOverflow(const QPlainTextEdit* memo)
{
    if (memo->lineWrapMode() != QPlainTextEdit::NoWrap)
        return {};
    const QFontMetrics fm(memo->font());
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        if (fm.horizontalAdvance(block.text()) > room)
            return QStringLiteral("line \"%1\" needs %2, has %3")
                .arg(block.text()).arg(fm.horizontalAdvance(block.text())).arg(room);
    return {};
}

// Empty when the ground around every inked pixel of the text in the rectangle is paper, two
// pixels round; otherwise where a line, an arrow or a fill meets or touches the text.
QString darkGround(const QImage& drawn, const QImage& ground, const QRect& rect)
{
    const QRect inside = rect & ground.rect().adjusted(1, 1, -1, -1);  // the drawing's own border
    const QRect border = ground.rect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (drawn.pixel(x, y) == ground.pixel(x, y))
                continue;  // no ink of the text here
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (border.contains(x + dx, y + dy) && qGray(ground.pixel(x + dx, y + dy)) < 235)
                        return QStringLiteral("stands on or against a line or fill at %1,%2").arg(x).arg(y);
        }
    return {};
}

// Lets a window manager place and frame what was just shown, and the program keep it on the screen.
void settle(const QWidget* window = nullptr)
{
    QElapsedTimer waited;
    waited.start();
    const bool framedByManager = QGuiApplication::platformName() == QLatin1String("xcb");
    while (framedByManager && window && window->isVisible() && waited.elapsed() < 3000 &&
           window->windowHandle() && window->windowHandle()->frameMargins().isNull())
        QTest::qWait(20);
    QTest::qWait(framedByManager ? 400 : 20);
}

// Whether the window asks for at least its own size (its client area in full), not for a lower
// height that its handlers gave it (460 px with the entry panels closed).
bool atOwnSize(const QWidget* window)
{
    const auto* calc = qobject_cast<const zvk::CalcWindow*>(window);
    return calc && calc->wantedSize().height() >= calc->clientSize().height();
}

class Inspector {
public:
    explicit Inspector(QWidget* window)
        : window_(window), shotDir_(qEnvironmentVariable("ZVK_SCREENSHOTS"))
    {
        if (shotDir_ == QLatin1String("1"))
            shotDir_ = QStringLiteral(ZVK_BUILD_DIR "/screenshots");
        if (!shotDir_.isEmpty())
            QDir().mkpath(shotDir_);
    }

    // Looks at what the window shows now; with an entry panel open a page may outgrow the window.
    void look(const QString& page, bool panelOpen = false)
    {
        panelOpen_ = panelOpen;
        settle(window_);
        lookAtFrame(window_, page);
        QList<QWidget*> shown;
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (w->isVisibleTo(window_) && w->width() > 0 && w->height() > 0 &&
                !shownRect(w, window_, w->rect()).isEmpty())
                shown.append(w);
        for (QWidget* w : shown) {
            const QString why = misfit(w);
            if (!why.isEmpty())
                note(w, page, textOf(w), why);
            if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
                const QString overflow = memoOverflow(memo);
                if (!overflow.isEmpty())
                    note(w, page, memo->objectName(), overflow);
            }
            lookAtSketch(w, shown, page);
            lookAtHolders(w, page);
            if (const auto* grid = qobject_cast<const zvk::DataGrid*>(w))
                lookAtGrid(grid, shown, page);
            for (const QRect& words : wordRects(w)) {
            const QRect drawn = shownRect(w, window_, words);
            for (const QWidget* other : shown) {
                if (other == w || holds(other, w) || holds(w, other) || other->isWindow())
                    continue;
                if (isBackdrop(other) || (!paintedAfter(other, w) && !other->inherits("QAbstractSpinBox") &&
                                          !other->inherits("QLineEdit") && !other->inherits("QComboBox")))
                    continue;
                const QRect cover = shownRect(other, window_, other->rect()).adjusted(1, 1, -1, -1);
                if (cover.intersects(drawn))
                    note(w, page, textOf(w), QStringLiteral("text covered by %1").arg(other->objectName()));
            }
            }
        }
        // Two texts never share room (stacked verdicts included).
        QList<QPair<const QWidget*, QRect>> texts;
        for (const QWidget* w : shown)
            if (qobject_cast<const QLabel*>(w))
                for (const QRect& words : wordRects(w))
                    texts.append({w, shownRect(w, window_, words)});
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                if (texts[i].first != texts[j].first && texts[i].second.intersects(texts[j].second))
                    note(texts[i].first, page, textOf(texts[i].first),
                         QStringLiteral("text touches \"%1\"").arg(textOf(texts[j].first)));
        for (QChartView* view : window_->findChildren<QChartView*>()) {
            if (!view->isVisibleTo(window_))
                continue;
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                    if (text->isVisible() && text->toPlainText().contains(QChar(0x2026)))
                        note(view->parentWidget(), page, text->toPlainText(), QStringLiteral("axis label elided"));
        }
        for (zvk::Chart* chart : window_->findChildren<zvk::Chart*>()) {
            if (!chart->isVisibleTo(window_))
                continue;
            const QList<QRectF> bars = chart->drawing().bars;
            for (int i = 0; i < bars.size(); ++i)
                for (int j = i + 1; j < bars.size(); ++j)
                    if (bars[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(bars[j].adjusted(0.5, 0.5, -0.5, -0.5)))
                        note(chart, page, QString(), QStringLiteral("bars %1 and %2 overlap").arg(i).arg(j));
        }
        for (const QTabWidget* tabs : window_->findChildren<QTabWidget*>())
            if (tabs->isVisibleTo(window_) && tabs->currentWidget())
                lookAtPageExtent(tabs->currentWidget(), page);
        for (const QAbstractScrollArea* scroll : window_->findChildren<QAbstractScrollArea*>())
            if (scroll->objectName() == QLatin1String("ClientScroll") && scroll->isVisibleTo(window_))
                lookAtScrolling(static_cast<const QScrollArea*>(scroll), page);
        if (!shotDir_.isEmpty())
            window_->grab().save(QStringLiteral("%1/%2 %3.png").arg(shotDir_, window_->objectName(), QString(page).replace('/', '_')));
    }

    // The window's frame, title bar included, lies inside the screen's available area.
    void lookAtFrame(const QWidget* window, const QString& page)
    {
        const QRect area = zvk::availableArea(window);
        // The frame as the window system reports it now, not as the widget last read it.
        const QRect frame = window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
        if (!area.contains(frame))
            note(window, page, window->windowTitle(),
                 QStringLiteral("frame %1,%2 %3×%4 outside the available area %5,%6 %7×%8")
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                     .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
    }

    QStringList misfits;

private:
    // A text reaches past none of its holders (page, group, sketch); the client area's scrolling
    // is no cut.
    void lookAtHolders(const QWidget* w, const QString& page)
    {
        const QRect text = textRect(w);
        if (text.isEmpty())
            return;
        for (const QWidget* holder = w->parentWidget(); holder && holder != window_; holder = holder->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(holder->parentWidget()))
                break;  // a viewport: what it hides, it scrolls to
            const QRect inHolder(w->mapTo(holder, text.topLeft()), text.size());
            if (!holder->rect().contains(inHolder)) {
                note(w, page, textOf(w), QStringLiteral("text cut by the edge of %1").arg(holder->objectName()));
                return;
            }
        }
    }

    // Every column shows its header and cells in full (up to the widest a column is made), and
    // no navigator lies over the grid.
    void lookAtGrid(const zvk::DataGrid* grid, const QList<QWidget*>& shown, const QString& page)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const int need = std::max(static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c), grid->horizontalHeader()->sectionSizeHint(c));
            if (grid->columnWidth(c) < std::min(need, zvk::DataGrid::kWidestColumn))
                note(grid, page, grid->columnTitle(c),
                     QStringLiteral("column needs %1, has %2").arg(need).arg(grid->columnWidth(c)));
        }
        const QRect area = shownRect(grid, window_, grid->rect());
        for (const QWidget* other : shown)
            if (qobject_cast<const zvk::DbNavigator*>(other) &&
                shownRect(other, window_, other->rect()).intersects(area))
                note(grid, page, other->objectName(), QStringLiteral("navigator over the grid"));
    }

    // A page is as large as its visible controls reach (a label as far as its text).
    void lookAtPageExtent(const QWidget* tabPage, const QString& page)
    {
        for (const QWidget* child : tabPage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisibleTo(tabPage))
                continue;
            const QRect text = qobject_cast<const QLabel*>(child) ? textRect(child) : QRect();
            const QRect reach = text.isEmpty() ? child->geometry() : text.translated(child->pos());
            if (!tabPage->rect().contains(reach))
                note(child, page, textOf(child),
                     QStringLiteral("reaches %1,%2 on a page of %3×%4")
                         .arg(reach.right() + 1).arg(reach.bottom() + 1).arg(tabPage->width()).arg(tabPage->height()));
        }
    }

    // A client area larger than what the window shows has a scroll bar for it. At the window's
    // own size nothing scrolls; where a page does scroll, the tab bar stays in sight.
    void lookAtScrolling(const QScrollArea* scroll, const QString& page)
    {
        const QWidget* client = scroll->widget();
        const bool scrolls = scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible();
        if (scrolls && !panelOpen_ && atOwnSize(window_))
            note(scroll, page, QString(), QStringLiteral("scrolls %1×%2 px at the window's own size %3×%4")
                                              .arg(client->width() - scroll->viewport()->width())
                                              .arg(client->height() - scroll->viewport()->height())
                                              .arg(window_->width()).arg(window_->height()));
        if (scrolls) {
            QScrollBar* bar = scroll->verticalScrollBar();
            const int was = bar->value();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const QRect seen(scroll->viewport()->mapTo(window_, QPoint(0, 0)), scroll->viewport()->size());
            for (const QTabWidget* tabs : client->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect tabBar(tabs->tabBar()->mapTo(window_, QPoint(0, 0)), tabs->tabBar()->size());
                if (tabs->isVisible() && !seen.contains(tabBar))
                    note(tabs, page, QString(), QStringLiteral("tab bar at %1,%2 leaves the page's view at %3,%4 %5×%6")
                                                  .arg(tabBar.x()).arg(tabBar.y()).arg(seen.x()).arg(seen.y())
                                                  .arg(seen.width()).arg(seen.height()));
            }
            if (!shotDir_.isEmpty())
                window_->grab().save(QStringLiteral("%1/%2 %3 scrolled.png")
                                         .arg(shotDir_, window_->objectName(), QString(page).replace('/', '_')));
            bar->setValue(was);
            QCoreApplication::processEvents();
        }
        if (client->height() > scroll->viewport()->height() && !scroll->verticalScrollBar()->isVisible())
            note(scroll, page, QString(), QStringLiteral("content of height %1 shown in %2 without a scroll bar")
                                              .arg(client->height()).arg(scroll->viewport()->height()));
        if (client->width() > scroll->viewport()->width() && !scroll->horizontalScrollBar()->isVisible())
            note(scroll, page, QString(), QStringLiteral("content of width %1 shown in %2 without a scroll bar")
                                              .arg(client->width()).arg(scroll->viewport()->width()));
    }

    // The texts drawn on a sketch stand apart, and no control over the sketch covers them.
    void lookAtSketch(const QWidget* sketch, const QList<QWidget*>& shown, const QString& page)
    {
        const QString drawing = sketch->property("sketchDrawing").toString();
        if (drawing.isEmpty())
            return;
        const QList<zvk::SketchText> texts = zvk::suspensionSketchTexts(drawing, sketch->size());
        const QImage ground = zvk::suspensionSketchGround(drawing, sketch->size());
        const QImage picture = zvk::suspensionSketch(drawing, sketch->size());
        // An edit placed on the drawing lies inside its frame.
        const QRect paper = shownRect(sketch, window_, sketch->rect());
        for (const QWidget* other : shown)
            if (other->inherits("QAbstractSpinBox") || other->inherits("QLineEdit")) {
                const QRect edit(other->mapTo(window_, QPoint(0, 0)), other->size());
                if (edit.intersects(paper) && !paper.adjusted(1, 1, -1, -1).contains(edit))
                    note(other, page, other->objectName(), QStringLiteral("crosses the frame of %1").arg(sketch->objectName()));
            }
        for (int i = 0; i < texts.size(); ++i) {
            const QRect drawn = shownRect(sketch, window_, texts[i].rect);
            const QString under = darkGround(picture, ground, texts[i].rect);
            if (!under.isEmpty())
                note(sketch, page, texts[i].text, under);
            for (int j = i + 1; j < texts.size(); ++j)
                if (texts[i].rect.intersects(texts[j].rect))
                    note(sketch, page, texts[i].text, QStringLiteral("drawn over \"%1\"").arg(texts[j].text));
            for (const QWidget* other : shown)
                if (other != sketch && !holds(other, sketch) && paintedAfter(other, sketch) &&
                    shownRect(other, window_, other->rect()).adjusted(1, 1, -1, -1).intersects(drawn))
                    note(sketch, page, texts[i].text, QStringLiteral("covered by %1").arg(other->objectName()));
        }
    }

    void note(const QWidget* w, const QString& page, const QString& text, const QString& why)
    {
        const QString line = QStringLiteral("%1 [%2] %3 \"%4\": %5")
                                 .arg(window_->objectName(), page, w->objectName(), shown(text), why);
        if (!misfits.contains(line))
            misfits.append(line);
    }

    QWidget* window_;
    QString shotDir_;
    bool panelOpen_ = false;
};

// Chooses the first item of every list on the page that has none chosen yet, as a user picking
// a component would.
void chooseFirstItems(QWidget* page)
{
    for (QComboBox* list : page->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(page) || !list->isEnabled() || list->count() == 0 || list->currentIndex() >= 0)
            continue;
        list->setCurrentIndex(0);
        emit list->activated(0);
        QCoreApplication::processEvents();
    }
}

// Presses the page's calculation buttons in order, as a user working through a design or strength
// calculation would.
void calculate(QWidget* page)
{
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(page) && button->isEnabled() && button->objectName().startsWith(QStringLiteral("SpeedButton"))) {
            button->click();
            QCoreApplication::processEvents();
        }
}

// Presses the page's buttons whose text begins so, as a user would.
bool pressButtons(QWidget* page, const QString& textStart)
{
    bool pressed = false;
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisibleTo(page) && button->isEnabled() && button->text().startsWith(textStart)) {
            button->click();
            pressed = true;
        }
    QCoreApplication::processEvents();
    return pressed;
}

// Opens the entry and edit panels of the page ("Ввести новые данные в базу", "Редактировать…").
bool openEntryPanels(QWidget* page)
{
    const bool entry = pressButtons(page, QStringLiteral("Ввести новые данные"));
    return pressButtons(page, QStringLiteral("Редактировать")) || entry;
}

// The main window's button that opens the window, if any.
QToolButton* buttonOpening(const QWidget* window)
{
    for (const Opening& o : kOpenings)
        if (o.window() == window)
            return Form_Glavn->findChild<QToolButton*>(o.button);
    return nullptr;
}

// The reverse note of a dynamic-characteristic page stands out in red and bold, in every window
// that has one there.
QStringList reverseNoteFaults(const QTabWidget* tabs, int i)
{
    QStringList faults;
    if (!tabs->tabText(i).contains(QStringLiteral("Динамическая характеристика")))
        return faults;
    for (QLabel* note : tabs->widget(i)->findChildren<QLabel*>()) {
        if (note->text() != zvk::kReverseNote)
            continue;
        note->ensurePolished();
        const QColor colour = note->palette().color(note->foregroundRole());
        if (colour != QColor(Qt::red) || !note->font().bold())
            faults << QStringLiteral("%1 [%2] reverse note %3%4")
                          .arg(tabs->window()->objectName(), tabs->tabText(i), colour.name(),
                               note->font().bold() ? QStringLiteral(" bold") : QStringLiteral(" not bold"));
    }
    return faults;
}

// Where ZVK_SCREENSHOTS asks for pictures, the whole screen with the window manager's frames.
void saveScreen(const QString& name)
{
    QString dir = qEnvironmentVariable("ZVK_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    if (dir == QLatin1String("1"))
        dir = QStringLiteral(ZVK_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/screen %2.png").arg(dir, name));
}

// The file dialogs a window asks for (a report's save, the input data's open and save) open with
// their centre inside the window and every column title in full.
QStringList dialogFaults(QWidget* window)
{
    QStringList faults;
    for (const bool save : {true, false}) {
        const zvk::FileDialogRequest request{QStringLiteral("Сохранить"), QDir::tempPath(), QStringLiteral("отчёт.docx"),
                                             QStringLiteral("Документ (*.docx)"), QStringLiteral("docx")};
        // Asked from the window the user works in, as a menu command or a button of it asks.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 2000);
        const std::unique_ptr<QFileDialog> dialog = zvk::makeFileDialog(request, save);
        dialog->show();
        settle(dialog.get());
        const QString which = window->objectName() + (save ? QStringLiteral(" save dialog") : QStringLiteral(" open dialog"));
        saveScreen(which);
        const QRect frame = dialog->windowHandle()->frameGeometry();
        const QRect over = window->windowHandle()->frameGeometry();
        if (!over.contains(frame.center()))
            faults << QStringLiteral("%1: centre %2,%3 outside the window %4,%5 %6×%7")
                          .arg(which).arg(frame.center().x()).arg(frame.center().y())
                          .arg(over.x()).arg(over.y()).arg(over.width()).arg(over.height());
        const auto* view = dialog->findChild<QTreeView*>();
        for (int i = 0; view && i < view->header()->count(); ++i) {
            const QHeaderView* header = view->header();
            const int cells = i > 0 && view->model()->rowCount(view->rootIndex()) > 0 ? static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(i) : 0;
            if (!header->isSectionHidden(i) && header->sectionSize(i) < std::max(header->sectionSizeHint(i), cells))
                faults << QStringLiteral("%1: column \"%2\" needs %3, has %4")
                              .arg(which, view->model()->headerData(i, Qt::Horizontal).toString())
                              .arg(std::max(header->sectionSizeHint(i), cells)).arg(header->sectionSize(i));
        }
        if (view && view->viewport()->width() < view->header()->length())
            faults << QStringLiteral("%1: columns of %2 px in a view of %3")
                          .arg(which).arg(view->header()->length()).arg(view->viewport()->width());
        dialog->close();
    }
    return faults;
}

// Clicks every top tab of a checking window that has nothing chosen, in order and then each
// directly from the first tab: a click may raise only the boxes that name what to choose, or the
// tab's one refusal (never a data-access error, nor a check that reads what was not chosen).
QStringList clickTabsWithNothingChosen(QTabWidget* tabs, zvk::RecordingUiService& ui)
{
    QStringList faults;
    auto click = [&](int i, const QString& how) {
        ui.clear();
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // Guards that send the user back say what to choose, each in its box; a tab's own refusal
        // is one box of its own; nothing follows a guard's box but another guard's.
        const auto isGuard = [](const zvk::RecordingUiService::Shown& box) {
            return box.text.startsWith(QStringLiteral("Вы не выбрали"));
        };
        const bool guarded = std::any_of(ui.shown.cbegin(), ui.shown.cend(), isGuard);
        const bool fault = std::any_of(ui.shown.cbegin(), ui.shown.cend(), [&](const auto& box) {
            return box.kind != zvk::MessageKind::Information || (guarded && !isGuard(box)) ||
                   box.text.contains(QStringLiteral("dataset"), Qt::CaseInsensitive);
        }) || (!guarded && ui.shown.size() > 1);
        if (fault)
            faults << QStringLiteral("%1 [%2 %3]: \"%4\"")
                          .arg(tabs->window()->objectName(), how, tabs->tabText(i), shown(ui.texts().join(" | ")));
        ui.clear();
    };
    auto backToFirst = [&] {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(0);
    };
    backToFirst();
    for (int i = 1; i < tabs->count(); ++i)
        click(i, QStringLiteral("in order"));
    for (int i = 1; i < tabs->count(); ++i) {
        backToFirst();
        click(i, QStringLiteral("directly"));
    }
    backToFirst();
    return faults;
}

}  // namespace

TEST_F(ShellTest, EveryWindowShowsEveryTextInFullOnEveryPage)
{
    zvk::test::TestDatabase db;  // after the windows exist: they take the start folder on creation
    ASSERT_TRUE(db.isValid());
    showMainWindow();
    settle(Form_Glavn);
    QStringList misfits;
    for (QWidget* window : zvk::allWindows()) {
        if (window == Form_Zastavka)
            continue;  // the splash is a modal picture, checked with the main window's start
        SCOPED_TRACE(window->objectName().toStdString());
        if (auto* button = buttonOpening(window))
            button->click();  // as a user opens it: the main window moves aside
        else
            window->show();
        settle(window);
        if (qobject_cast<zvk::CalcWindow*>(window))
            if (auto* connect = window->findChild<QAction*>(QStringLiteral("N2")))
                connect->trigger();  // "Соединить"
        const bool calculatesByButtons = !qobject_cast<zvk::CheckingWindow*>(window);
        Inspector inspector(window);
        inspector.look(QStringLiteral("start"));
        if (qobject_cast<zvk::CalcWindow*>(window))
            misfits += dialogFaults(window);
        if (auto* checking = qobject_cast<zvk::CheckingWindow*>(window)) {
            ui->clear();
            misfits += clickTabsWithNothingChosen(checking->Zakladki(), ui.service);
        }
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isVisibleTo(window) || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                if (tabs->currentIndex() != i) {
                    // A guard sent the user back to what is still to be chosen; the page is
                    // looked at all the same, as it stands.
                    const QSignalBlocker noGuards(tabs);
                    tabs->setCurrentIndex(i);
                }
                chooseFirstItems(tabs->currentWidget());
                if (calculatesByButtons)
                    calculate(tabs->currentWidget());
                inspector.look(tabs->tabText(i));
                if (openEntryPanels(tabs->currentWidget()))
                    inspector.look(tabs->tabText(i) + QStringLiteral(" open"), true);
                misfits += reverseNoteFaults(tabs, i);
                // Closing the panels gives the window the lower height of its own again.
                if (pressButtons(tabs->currentWidget(), QStringLiteral("Закрыть редактирование")))
                    inspector.look(tabs->tabText(i) + QStringLiteral(" closed"));
            }
        }
        window->close();
        if (window != Form_Glavn) {
            settle(Form_Glavn);
            inspector.lookAtFrame(Form_Glavn, QStringLiteral("after closing ") + window->objectName());
        } else {
            Form_Glavn->show();
        }
        misfits += inspector.misfits;
    }
    {
        // A box with a short text keeps its title whole: as wide as the title in a bold face
        // beside the window's buttons.
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QString::fromUtf8(zvk::kApplicationTitle));
        const std::unique_ptr<QMessageBox> box = zvk::makeMessageBox(zvk::MessageKind::Information, QStringLiteral("Сохранено."));
        QCoreApplication::setApplicationName(name);
        box->show();
        settle(box.get());
        saveScreen(QStringLiteral("message box"));
        QFont bold = box->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100;
        if (box->width() < need)
            misfits << QStringLiteral("message box \"%1\" of width %2 needs %3").arg(box->windowTitle()).arg(box->width()).arg(need);
        box->close();
    }
    ui->clear();  // guards and connect messages are not what this test looks at
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " texts do not fit:\n"
                                   << misfits.join('\n').toStdString();
}

// The large windows, each in the first showing of a fresh program run, keep their title bars on
// the screen even where the window manager tells the frame's size only after the window has
// been placed. Several runs, as the manager's timing differs from run to run.
TEST_F(ShellTest, LargeWindowsKeepTheirTitleBarsOnScreenFromTheirFirstShowing)
{
    const char* kRunVariable = "ZVK_FIRST_SHOWING_RUN";
    if (!qEnvironmentVariableIsSet(kRunVariable)) {
        for (int run = 1; run <= 4; ++run) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRunVariable), QString::number(run));
            program.setProcessEnvironment(env);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=ShellTest.LargeWindowsKeepTheirTitleBarsOnScreenFromTheirFirstShowing")});
            ASSERT_TRUE(program.waitForFinished(120000)) << "run " << run << " did not end";
            EXPECT_EQ(program.exitCode(), 0) << "run " << run << ":\n" << program.readAll().toStdString();
        }
        return;
    }
    showMainWindow();
    settle(Form_Glavn);
    QStringList misfits;
    for (QWidget* window : std::initializer_list<QWidget*>{Form_BUS_GMP_proekt, Form_BUS_meh_proekt, Form_Trolley_proekt, Form_Hkvoren,
                            Form_Balka_Osi, Form_karter_most}) {
        buttonOpening(window)->click();
        settle(window);
        Inspector inspector(window);
        inspector.lookAtFrame(window, QStringLiteral("first showing"));
        misfits += inspector.misfits;
        window->close();
        settle(Form_Glavn);
    }
    ui->clear();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join('\n').toStdString();
}
