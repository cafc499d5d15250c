// Every window, connected to the starter database and shown page by page, with the first item of
// each list chosen (so that guarded pages build their content) and every entry panel opened,
// must let its texts be read: each label, button, check box and group caption fits its widget (its own font against its
// own rectangle) and no chart axis label is elided. A misfit is reported with window, object name
// and text.
//
// ZVK_SCREENSHOTS=DIR (or =1 for <build>/screenshots) saves what a user sees, one PNG per page.
#include "shell_fixture.h"

#include "support/test_database.h"
#include "traction_common/checking_window.h"

#include <QAbstractButton>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

    // Looks at what the window shows now.
    void look(const QString& page)
    {
        QCoreApplication::processEvents();
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window_) || w->width() <= 0)
                continue;
            const QString why = misfit(w);
            if (!why.isEmpty())
                note(w, page, w->property("text").isValid() ? w->property("text").toString()
                                                             : static_cast<QGroupBox*>(w)->title(), why);
        }
        for (QChartView* view : window_->findChildren<QChartView*>()) {
            if (!view->isVisibleTo(window_))
                continue;
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                    if (text->isVisible() && text->toPlainText().contains(QChar(0x2026)))
                        note(view->parentWidget(), page, text->toPlainText(), QStringLiteral("axis label elided"));
        }
        if (!shotDir_.isEmpty())
            window_->grab().save(QStringLiteral("%1/%2 %3.png").arg(shotDir_, window_->objectName(), QString(page).replace('/', '_')));
    }

    QStringList misfits;

private:
    void note(const QWidget* w, const QString& page, const QString& text, const QString& why)
    {
        const QString line = QStringLiteral("%1 [%2] %3 \"%4\": %5")
                                 .arg(window_->objectName(), page, w->objectName(), shown(text), why);
        if (!misfits.contains(line))
            misfits.append(line);
    }

    QWidget* window_;
    QString shotDir_;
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

// Opens the entry panels of the page ("Ввести новые данные в базу").
void openEntryPanels(QWidget* page)
{
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisibleTo(page) && button->isEnabled() &&
            button->text().startsWith(QStringLiteral("Ввести новые данные")))
            button->click();
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(ShellTest, EveryWindowShowsEveryTextInFullOnEveryPage)
{
    zvk::test::TestDatabase db;  // after the windows exist: they take the start folder on creation
    ASSERT_TRUE(db.isValid());
    QStringList misfits;
    for (QWidget* window : zvk::allWindows()) {
        if (window == Form_Zastavka)
            continue;  // the splash is a modal picture, checked with the main window's start
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        if (auto* checking = qobject_cast<zvk::CheckingWindow*>(window))
            zvk::runHandler([checking] { checking->DatabaseConnect(); });
        Inspector inspector(window);
        inspector.look(QStringLiteral("start"));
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
                openEntryPanels(tabs->currentWidget());
                inspector.look(tabs->tabText(i));
            }
        }
        window->close();
        misfits += inspector.misfits;
    }
    ui->clear();  // guards and connect messages are not what this test looks at
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " texts do not fit:\n"
                                   << misfits.join('\n').toStdString();
}
