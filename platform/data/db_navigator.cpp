/*
 * Builds the navigator bar: one tool button per Button value in a box layout, each wired to
 * click(). click() ignores a disabled button or a missing data set, runs the matching DataSet call
 * inside runHandler, then refreshes enablement. updateButtons() derives every button's enabled
 * state from the data set's activity, edit state, read-only flag, row count and Bof/Eof.
 * setDataSet() drops the previous data set's signal connections before wiring the new one's, so
 * only the current data set drives the bar.
 */
#include "platform/data/db_navigator.h"

#include "platform/data/dataset.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ui_service.h"

#include <QBoxLayout>
#include <QToolButton>

namespace zvk {

namespace {

// kNames, kHints and kFiles are indexed by Button value, so their order must follow the enum, and
// each needs ButtonCount entries.
const char* const kNames[] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
                              "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};

const char* const kHints[] = {"Первая запись",      "Предыдущая запись",  "Следующая запись",
                              "Последняя запись",   "Вставить запись",    "Удалить запись",
                              "Изменить запись",    "Сохранить изменения", "Отменить изменения",
                              "Обновить данные"};

// Pictures of our own rather than the style's, so that the bar looks the same on every desktop.
QIcon buttonIcon(DbNavigator::Button which)
{
    static const char* const kFiles[] = {"first", "prior", "next", "last", "insert",
                                         "delete", "edit", "post", "cancel", "refresh"};
    return pictureIcon(QStringLiteral(":/pictures/navigator_%1.svg").arg(QLatin1String(kFiles[which])));
}

}  // namespace

// With no data set yet, the closing updateButtons() leaves every button disabled.
DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(kNames[i]);
        b->setIcon(buttonIcon(Button(i)));
        b->setToolTip(QString::fromUtf8(kHints[i]));
        b->setAutoRaise(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // i is captured by value, so each button keeps its own index after the loop ends.
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    updateButtons();
}

void DbNavigator::setDataSet(DataSet* dataSet)
{
    // Without this, a data set set earlier would keep updating the bar after being replaced.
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
        connections_.append(connect(dataSet, &QObject::destroyed, this, update));
    }
    updateButtons();
}

void DbNavigator::setOrientation(Qt::Orientation orientation)
{
    // Relies on layout() being the QBoxLayout the constructor installed.
    static_cast<QBoxLayout*>(layout())->setDirection(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight
                                                                                   : QBoxLayout::TopToBottom);
}

void DbNavigator::setVisibleButtons(const QList<Button>& buttons)
{
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[i]->setVisible(buttons.contains(Button(i)));
}

void DbNavigator::click(Button which)
{
    DataSet* ds = dataSet_;
    // Checking isEnabled() makes a call from code obey the same rules as a mouse click.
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
    // Enablement is recomputed after the action even if the data set emitted no signal.
    updateButtons();
}

void DbNavigator::updateButtons()
{
    DataSet* ds = dataSet_;
    const bool active = ds && ds->Active();
    // Example: a writable, non-empty set in Insert state enables Post, Cancel, Insert and Delete
    // but disables Edit.
    const bool editing = active && (ds->state() == DataSet::State::Edit || ds->state() == DataSet::State::Insert);
    const bool writable = active && !ds->isReadOnly();
    // An inactive set counts as empty, so Delete is off whenever the set is closed.
    const bool empty = !active || ds->RecordCount() == 0;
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
