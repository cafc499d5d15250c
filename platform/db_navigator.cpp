/*
 * A bar of tool buttons that drives a DataSet. The constructor builds one button per Button value,
 * with a painted icon, a name and a hint. A click calls the matching DataSet method inside
 * runHandler. updateButtons works out every button's enabled state from the data set's state; it
 * runs after each click and on every signal connected in setDataSet.
 */
#include "platform/db_navigator.h"

#include "platform/dataset.h"
#include "platform/ui_service.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace zvk {

namespace {

// Both arrays are indexed by Button value, so they must list ButtonCount entries in the order of
// the enum.
const char* const kNames[] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
                              "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};

const char* const kHints[] = {"Первая запись",      "Предыдущая запись",  "Следующая запись",
                              "Последняя запись",   "Вставить запись",    "Удалить запись",
                              "Изменить запись",    "Сохранить изменения", "Отменить изменения",
                              "Обновить данные"};

// Drawn rather than taken from the style, so that the bar looks the same on every desktop.
QIcon drawIcon(DbNavigator::Button which)
{
    // Every shape is drawn on a 16 by 16 grid. triangle spans 6 units from x and points left or
    // right; for example, First draws a bar from x 3 to 5 with a left-pointing triangle from x 6
    // to 12.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    auto triangle = [&](bool left, double x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 6, 3);
            path.lineTo(x, 8);
            path.lineTo(x + 6, 13);
        } else {
            path.moveTo(x, 3);
            path.lineTo(x + 6, 8);
            path.lineTo(x, 13);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (which) {
    case DbNavigator::First:
        p.drawRect(QRectF(3, 3, 2, 10));
        triangle(true, 6);
        break;
    case DbNavigator::Prior:
        triangle(true, 5);
        break;
    case DbNavigator::Next:
        triangle(false, 5);
        break;
    case DbNavigator::Last:
        triangle(false, 4);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case DbNavigator::Insert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case DbNavigator::Delete:
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case DbNavigator::Edit: {
        QPainterPath path;
        path.moveTo(3, 12);
        path.lineTo(8, 4);
        path.lineTo(13, 12);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case DbNavigator::Post:
        p.setPen(QPen(QColor(0, 120, 0), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case DbNavigator::Cancel:
        p.setPen(QPen(QColor(170, 0, 0), 2.2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case DbNavigator::Refresh: {
        p.setPen(QPen(ink, 1.8));
        p.setBrush(Qt::NoBrush);
        // QPainter angles are in sixteenths of a degree: the arc starts at 60° and runs 280°,
        // leaving an 80° gap where the arrow head is drawn.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath head;
        head.moveTo(9.5, 1.5);
        head.lineTo(13.5, 4.5);
        head.lineTo(9, 6.5);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    default:
        break;
    }
    return QIcon(pm);
}

}  // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(kNames[i]);
        b->setIcon(drawIcon(Button(i)));
        b->setToolTip(QString::fromUtf8(kHints[i]));
        b->setAutoRaise(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // i is captured by value, so each button reports its own Button value.
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    updateButtons();
}

void DbNavigator::setDataSet(DataSet* dataSet)
{
    // The previous data set's connections are dropped first, so its signals no longer update this
    // bar.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        auto update = [this] { updateButtons(); };
        connections_.append(connect(dataSet, &DataSet::currentChanged, this, update));
        connections_.append(connect(dataSet, &DataSet::stateChanged, this, update));
        connections_.append(connect(dataSet, &DataSet::rowsChanged, this, update));
        connections_.append(connect(dataSet, &DataSet::dataReset, this, update));
        // Destruction of the data set also triggers a refresh of the buttons.
        connections_.append(connect(dataSet, &QObject::destroyed, this, update));
    }
    updateButtons();
}

void DbNavigator::setOrientation(Qt::Orientation orientation)
{
    // Assumes the layout is still the QBoxLayout made in the constructor.
    static_cast<QBoxLayout*>(layout())->setDirection(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight
                                                                                   : QBoxLayout::TopToBottom);
}

void DbNavigator::setVisibleButtons(const QList<Button>& buttons)
{
    // Any button not in the list is hidden, so an empty list hides them all.
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[i]->setVisible(buttons.contains(Button(i)));
}

void DbNavigator::click(Button which)
{
    DataSet* ds = dataSet_;
    // A disabled button is ignored, even when click is called directly, and nothing happens
    // without a data set.
    if (!ds || !buttons_[which]->isEnabled())
        return;
    runHandler([&] {
        switch (which) {
        case First: ds->First(); break;
        case Prior: ds->Prior(); break;
        case Next: ds->Next(); break;
        case Last: ds->Last(); break;
        case Insert: ds->Insert(); break;
        case Delete: ds->Delete(); break;
        case Edit: ds->Edit(); break;
        case Post: ds->Post(); break;
        case Cancel: ds->Cancel(); break;
        case Refresh: ds->Refresh(); break;
        default: break;
        }
    });
    // The buttons are refreshed once the handler returns, because the action may have moved the
    // cursor or changed the state.
    updateButtons();
}

void DbNavigator::updateButtons()
{
    DataSet* ds = dataSet_;
    // With no data set, or an inactive one, every button is disabled.
    const bool active = ds && ds->Active();
    const bool editing = active && (ds->state() == DataSet::State::Edit || ds->state() == DataSet::State::Insert);
    const bool writable = active && !ds->isReadOnly();
    const bool empty = !active || ds->RecordCount() == 0;
    // First and Prior are off at the beginning of the data, and Next and Last at its end. Edit is
    // off while editing, Post and Cancel are on only while editing, and Delete needs a writable
    // set that has rows.
    buttons_[First]->setEnabled(active && !ds->Bof());
    buttons_[Prior]->setEnabled(active && !ds->Bof());
    buttons_[Next]->setEnabled(active && !ds->Eof());
    buttons_[Last]->setEnabled(active && !ds->Eof());
    buttons_[Insert]->setEnabled(writable);
    buttons_[Delete]->setEnabled(writable && !empty);
    buttons_[Edit]->setEnabled(writable && !editing);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(active);
}

}  // namespace zvk
