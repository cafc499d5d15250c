/*
 * Builds a suspension calculation window from a SuspensionDescription. It creates menus for the
 * database connection and input data files, a tab per described page laid out column by column,
 * and the wiring of buttons, check groups and the bus and tyre lists. Each calculate button is
 * defined in a ResultRecord as a calculation that reads named fields into a FieldValues snapshot
 * and then runs the button's action. During that run, computing_ and computingFrom_ redirect
 * value() and ticked() to the snapshot, and write() is limited to the action's declared outputs.
 * After a press, tick or input change, showOlderResults refreshes how older results are shown and
 * shows verdict labels only for current results. Input data files are saved atomically and applied
 * only after the whole file parses.
 */
#include "suspension/suspension_window.h"

#include "formulas/gravity.h"
#include "formulas/input_data_file.h"
#include "platform/data/dataset.h"
#include "platform/files/file_read.h"
#include "platform/files/file_save.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "reports/report_tab.h"
#include "suspension/sketches.h"
#include "traction_common/control_names.h"
#include "traction_common/page_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace zvk {

namespace {

const QString kCannotSave = QStringLiteral("Невозможно сохраненить файл в указанном месте.");
const QString kCannotLoad = QStringLiteral("Невозможно вставить.");
// What gives Rz filled from the chosen bus again.
const QString kBrakingReactionAdvice = QStringLiteral("выберите модель автобуса заново или введите Rz");

// Vertical steps in pixels. A plain field row moves y down 26, a row with a verdict 33 (32 + 1),
// and a hint adds 18 more.
constexpr int kRowHeight = 26;
constexpr int kVerdictHeight = 32;
constexpr int kEditWidth = 100;
constexpr int kHintHeight = 18;

// Changes only WindowText in a copy of the label's own palette, so its other roles stay as they
// were.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Starts hidden, reading "ДА" in the initial colour. showVerdict later sets the text and colour
// and shows it.
QLabel* addVerdictLabel(QWidget* parent, const QString& name, const QRect& geometry)
{
    QLabel* label = addLabel(parent, QStringLiteral("ДА"), geometry, name);
    label->setFont(uiFont(27, true));
    setTextColour(label, kVerdictInitial);
    label->hide();
    return label;
}

// The edit is named by its caption, told apart by the context (its heading or drawing) where the
// caption is shared or is a bare symbol ("F1=") that says what it is only under its heading.
TspSkinNumericEdit* addSuspensionEdit(QWidget* parent, const QString& name, const QString& caption, const QString& context,
                                      int decimals, const QString& text, std::optional<double> value, const QRect& geometry)
{
    // A Float-type numeric edit with the given number of decimals.
    auto* e = addNumericEdit(parent, name, TspSkinNumericEdit::ValueType::Float, decimals, geometry, caption);
    setFieldContext(e, context);
    // Where the caption came out equal to the object name, it is replaced by the caption qualified
    // with the context.
    if (fieldCaption(e) == name)
        setFieldCaption(e, qualifiedCaption(context, caption));
    // A given value wins over the text; the text is used only when no value is set.
    if (value)
        e->setValue(*value);
    else
        e->setText(text);
    return e;
}

// Lays out one column of a page. Its edits are told apart, where their captions are shared in the
// window, by the heading above them, else by their page's caption.
void buildColumn(QWidget* page, const PageColumn& column, const QString& pageCaption)
{
    // y runs down the column and every item kind moves it. context starts as the page caption and
    // each heading replaces it for the edits below.
    const int x = column.x;
    const int lw = column.labelWidth;
    int y = column.y;
    QString context = pageCaption;
    for (const PageItem& item : column.items) {
        // A check box takes 22 px to the left of the caption. The 20 px box sits 2 px lower so it
        // centres on the 22 px row.
        const int checkWidth = item.check.isEmpty() ? 0 : 22;
        if (!item.check.isEmpty()) {
            auto* box = new QCheckBox(page);
            box->setObjectName(item.check);
            box->setGeometry(x, y + 2, 20, 20);
            box->setChecked(item.checkedAtStart);
        }
        switch (item.kind) {
        case PageItem::Kind::Field: {
            int editY = y;
            // Caption above: the label spans at least 400 px and the edit sits 20 px lower. y
            // gains that 20 here plus the row step below, so 46 in all without a verdict or hint.
            if (item.captionAbove) {
                addLabel(page, item.caption, QRect(x, y, std::max(lw + kEditWidth + 60, 400), 20));
                editY = y + 20;
                addSuspensionEdit(page, item.name, item.caption, context, item.decimals, item.text, item.value,
                                  QRect(x, editY, kEditWidth, 22));
                y += 20;
            } else {
                // Caption beside: right-aligned in the label width less the check box. The edit
                // starts 4 px after it at x + lw + 4.
                addLabel(page, item.caption, QRect(x + checkWidth, y, lw - checkWidth, 22))
                    ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                addSuspensionEdit(page, item.name, item.caption, context, item.decimals, item.text, item.value,
                                  QRect(x + lw + 4, editY, kEditWidth, 22));
            }
            // Left edge of the unit label, 4 px right of the edit. For example, lw = 200 with the
            // caption beside gives x + 308.
            const int right = (item.captionAbove ? x : x + lw + 4) + kEditWidth + 4;
            int unitWidth = 0;
            if (!item.unit.isEmpty()) {
                QLabel* unit = addLabel(page, item.unit, QRect(right, editY, 40, 22));
                unitWidth = std::max(40, unit->fontMetrics().horizontalAdvance(item.unit) + 2);  // a long unit in full
                unit->resize(unitWidth, 22);
            }
            // The verdict sits after the unit, or straight after the edit when there is no unit,
            // raised 5 px so its taller letters centre on the row.
            if (!item.verdict.isEmpty())
                addVerdictLabel(page, item.verdict, QRect(right + unitWidth, editY - 5, 70, kVerdictHeight));
            // A verdict's large letters are taller than a row: the next verdict stands clear of it.
            y += item.verdict.isEmpty() ? kRowHeight : kVerdictHeight + 1;
            if (!item.hint.isEmpty()) {
                // The hint starts 4 px up into the row step just taken.
                addLabel(page, item.hint, QRect(x, y - 4, lw + kEditWidth + 60, kHintHeight));
                y += kHintHeight;
            }
            break;
        }
        case PageItem::Kind::Heading: {
            QLabel* l = addLabel(page, item.caption, QRect(x + checkWidth, y, lw + kEditWidth + 40, 22), item.name);
            // Later edits in this column take the heading as their context until the next heading.
            context = item.caption;
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            y += kRowHeight;
            break;
        }
        case PageItem::Kind::Text:
            for (const QString& line : item.lines) {
                QLabel* l = addLabel(page, line, QRect(x, y, lw + kEditWidth + 300, 22), item.name);
                // A non-empty caption on a Text item holds a colour name for all its lines; each
                // line takes 22 px.
                if (!item.caption.isEmpty())
                    setTextColour(l, QColor(item.caption));
                y += 22;
            }
            break;
        case PageItem::Kind::Combo: {
            addLabel(page, item.caption, QRect(x, y, lw + kEditWidth, 20));
            addComponentList(page, item.name, QRect(x, y + 20, lw, 24));
            y += 50;
            break;
        }
        case PageItem::Kind::Memo:
            // A zero width falls back to the label plus edit width.
            addMemo(page, item.name, item.lines, QRect(x, y, item.width ? item.width : lw + kEditWidth, item.height));
            y += item.height + 6;
            break;
        case PageItem::Kind::Button:
            addButton(page, item.name, item.caption, QRect(x, y, 220, 30));
            y += 38;
            break;
        case PageItem::Kind::Sketch: {
            if (!item.caption.isEmpty()) {
                addLabel(page, item.caption, QRect(x, y, item.width, 20));
                y += 20;
            }
            auto* image = new QLabel(page);
            image->setObjectName(item.name);
            image->setGeometry(x, y, item.width, item.height);
            image->setScaledContents(true);
            // The drawing name defaults to the item's name. It is stored on the label and passed
            // to the sketch renderer at the label's exact size.
            image->setProperty("sketchDrawing", item.drawing.isEmpty() ? item.name : item.drawing);
            image->setPixmap(QPixmap::fromImage(
                suspensionSketch(item.drawing.isEmpty() ? item.name : item.drawing, QSize(item.width, item.height))));
            // A size on a drawing is named by the drawing's title (else the heading above it) and
            // the letter the drawing shows, with the words above the edit where there are any.
            const QString sketchContext = item.caption.isEmpty() ? context : item.caption;
            // Each sketch edit is placed relative to the drawing's top-left corner, with its label
            // 18 px above.
            for (const PageItem::SketchEdit& e : item.sketchEdits) {
                QPoint at(x + e.at.x(), y + e.at.y());
                // The shown symbol defaults to the edit's name.
                const QString symbol = e.symbol.isEmpty() ? e.name : e.symbol;
                // For example, label "Диаметр" with symbol "d" gives "Диаметр, d". An empty label,
                // or one equal to the symbol, gives just "d".
                const QString words = e.label.isEmpty() || e.label == symbol ? symbol : e.label + QStringLiteral(", ") + symbol;
                if (!e.label.isEmpty()) {
                    QLabel* l = addLabel(page, e.label, QRect(at.x(), at.y() - 18, 160, 18));
                    l->setAutoFillBackground(false);
                }
                addSuspensionEdit(page, e.name, qualifiedCaption(sketchContext, words), sketchContext, e.decimals, e.text,
                                  e.value, QRect(at, QSize(70, 22)));
                if (!e.unit.isEmpty())
                    addLabel(page, e.unit, QRect(at.x() + 74, at.y(), 30, 22));
            }
            // The drawing's height plus an 8 px gap. A caption has already added its own 20 px.
            y += item.height + 8;
            break;
        }
        case PageItem::Kind::Gap:
            y += item.height;
            break;
        }
    }
}

}  // namespace

// A 16 px icon drawn in code: a brown board with a grey clip, and a white sheet over its lower
// right holding three blue lines.
QIcon pasteMenuIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(200, 150, 80));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 13), 1.5, 1.5);
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(QRectF(4, 1, 5, 3));
    p.setPen(QPen(QColor(80, 80, 90), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 6.5, 9, 9));
    p.setPen(QPen(QColor(40, 80, 200), 0.8));
    for (qreal y : {9.0, 11.0, 13.0})
        p.drawLine(QPointF(8, y), QPointF(14, y));
    return QIcon(pm);
}

SuspensionWindow::SuspensionWindow(const SuspensionDescription& description, QWidget* parent)
    : CatalogueWindow(parent, description.objectName), description_(description)
{
    // The order matters. Menus exist before installBehaviours finds their actions, pages exist
    // before watchInputs looks up edits, and record_ is created in watchInputs before
    // installBehaviours wires handlers that use it.
    setUpFrame(description_.objectName, description_.caption, description_.systemMenuOnly);
    fillBackground(this, kSkyBlue);
    buildMenu();
    buildPages();
    watchEntries(this);
    watchInputs();
    installBehaviours();
    centreOnScreen(this);
}

SuspensionWindow::~SuspensionWindow() = default;

void SuspensionWindow::buildMenu()
{
    // Fills N1, N2 and C1 with the shared database menus. N2 then runs N2Click inside runHandler.
    addDatabaseMenus(N1, N2, C1);
    connect(N2, &QAction::triggered, this, [this] { runHandler([this] { N2Click(); }); });
    N5 = addMenu(nullptr, "N5", QStringLiteral("Вставить"));
    N5->setIcon(pasteMenuIcon());
    // Two levels: each data file kind gets its own item in "Исходные данные:" submenus, captioned
    // by its index. A third kind would get an empty caption.
    if (description_.twoLevelDataMenus) {
        QMenu* save = addMenu(C1, "N4", QStringLiteral("Исходные данные:"), 7);
        QMenu* load = addMenu(N5, "N6", QStringLiteral("Исходные данные:"), 9);
        const QStringList captions{QStringLiteral("По поворотному кулаку и шкворню"), QStringLiteral("По подшипникам")};
        for (size_t i = 0; i < description_.dataFiles.size(); ++i) {
            const DataFileKind& kind = description_.dataFiles[i];
            // The action takes the kind's saveAction as its object name; installBehaviours finds
            // it by that name.
            addMenuAction(save, kind.saveAction.toLatin1().constData(), captions.value(int(i)));
            addMenuAction(load, kind.loadAction.toLatin1().constData(), captions.value(int(i)));
        }
    } else {
        // One level: every kind adds an item captioned "Исходные данные" straight into C1 and N5.
        for (const DataFileKind& kind : description_.dataFiles) {
            addMenuAction(C1, kind.saveAction.toLatin1().constData(), QStringLiteral("Исходные данные"), 7);
            addMenuAction(N5, kind.loadAction.toLatin1().constData(), QStringLiteral("Исходные данные"), 9);
        }
    }
}

void SuspensionWindow::buildPages()
{
    QWidget* client = addClientArea(1100, 721);
    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 1100, 721);
    PageControl1->tabBar()->setFont(uiFont(13, true));
    QPalette tabs = PageControl1->tabBar()->palette();
    tabs.setColor(QPalette::ButtonText, Qt::blue);
    tabs.setColor(QPalette::WindowText, Qt::blue);
    PageControl1->tabBar()->setPalette(tabs);

    // The start tab is always index 0, and the described pages follow in their listed order.
    auto* start = new QWidget;
    start->setObjectName(QStringLiteral("TabSheet1"));
    addLabel(start, description_.startHint, QRect(40, 60, 900, 24));
    addLabel(start, QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
             QRect(40, 90, 900, 24));
    addLabel(start, QStringLiteral("Приятной Вам работы. "), QRect(40, 120, 900, 24));
    PageControl1->addTab(start, QStringLiteral("Начало->"));

    for (const PageDescription& pageDescription : description_.pages) {
        auto* page = new QWidget;
        page->setObjectName(pageDescription.name);
        for (const PageColumn& column : pageDescription.columns)
            buildColumn(page, column, pageDescription.caption);
        PageControl1->addTab(page, pageDescription.caption);
        // The report definition is built once here, from the description, for the page named as
        // the report page.
        if (pageDescription.name == description_.reportPage && description_.report) {
            installReportTab(*this, page, description_.reportPrompt, QStringLiteral("Модель автобуса"),
                             description_.report(description_));
            if (!description_.reportPromptLabel.isEmpty())
                page->findChild<QLabel*>(QStringLiteral("Label96"))->setObjectName(description_.reportPromptLabel);
        }
    }
    // Runs after every page exists, so shared captions are judged across the whole window.
    qualifySharedCaptions(PageControl1);
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();  // only the menu works until the connect command
}

void SuspensionWindow::installBehaviours()
{
    ComponentTab choices;
    // Choosing a bus copies its Massa_bus_os into the axle load G_1 and its track into Koleya.
    ComponentSelection bus{kBusList, kBusQuery, QStringLiteral("Model_BUS"),
                           {copyFloat(QStringLiteral("Massa_bus_os"), QStringLiteral("G_1")),
                            copyFloat(QStringLiteral("Koleya"), QStringLiteral("Koleya"))},
                           {}, {}, {}};
    // Rz depends on G_1, so it is recomputed after each bus copy.
    if (description_.setsBrakingReaction)
        bus.afterCopy = [this](ComponentTabHost&) { fillBrakingReaction(); };
    choices.selections.push_back(bus);
    ComponentSelection tyre{kTyreList, kTyreQuery, QStringLiteral("Obozn_hiny"),
                            {}, {}, {}, {}};
    // The tyre's dynamic radius is copied into every edit the description lists.
    for (const QString& target : description_.tyreEdits)
        tyre.copies.push_back(copyFloat(QStringLiteral("R_din_shiny"), target));
    choices.selections.push_back(tyre);
    installComponentTab(catalogue_, choices, this);

    // The handler keeps a reference to an element of description_.buttons, so that list must not
    // change after this point.
    for (const ButtonAction& action : description_.buttons)
        connectButton(this, action.button, this, [this, &action] { press(action); });

    // Each group behaves like a set of radio buttons that can all be clear: ticking one clears the
    // others.
    for (const CheckGroup& group : description_.checkGroups) {
        for (const QString& name : group.boxes) {
            auto* box = requireControl<QCheckBox>(this, name);
            // A click that leaves the box clear does nothing; clearing the others from code is no click.
            connect(box, &QCheckBox::clicked, this, [this, &group, name](bool on) {
                if (!on)
                    return;
                // Refreshes the shown results whatever way the handler ends.
                const auto shown = qScopeGuard([this] { showOlderResults(); });
                runHandler([&] {
                    for (const QString& other : group.boxes)
                        if (other != name)
                            setTicked(other, false);
                    if (group.ticked)
                        group.ticked(*this, name);
                    if (!group.runs.isEmpty())
                        press(actionOf(group.runs));
                    // What the tick wiped is no result until the button computes again.
                    if (!group.wipes.isEmpty() && record_->state(group.wipes) != ResultRecord::State::NotComputed)
                        record_->fail(group.wipes, ResultRecord::notEndedClause());
                });
            });
        }
    }

    for (const DataFileKind& kind : description_.dataFiles) {
        QAction* save = findChild<QAction*>(kind.saveAction);
        QAction* load = findChild<QAction*>(kind.loadAction);
        // kind is captured by value, so each action keeps its own copy of the file kind.
        connect(save, &QAction::triggered, this, [this, kind] { runHandler([&] { saveInputData(kind); }); });
        connect(load, &QAction::triggered, this, [this, kind] { runHandler([&] { loadInputData(kind); }); });
    }
}

void SuspensionWindow::watchInputs()
{
    // Parented to the window, which therefore owns and deletes it.
    record_ = new ResultRecord(this);
    // A press stopped, refused or failed leaves its results shown, greyed. A stop clears nothing,
    // so the button keeps its state; a first press that wrote nothing leaves it as never pressed:
    // the report prints the initial values.
    record_->setPolicy(
        {[this](const QStringList&, const QStringList& older) { return recomputeText(older); }, {}, true, true});
    // Calculations are defined before the record starts watching the tabs.
    defineCalculations();
    if (description_.setsBrakingReaction)
        // Typed, even to the same value, Rz is the user's.
        connect(edit(kBrakingReactionKey), &QLineEdit::textEdited, this, [this] {
            record_->forget(kBrakingReactionKey);
            showOlderResults();
        });
    record_->watch(PageControl1);
    connect(record_, &ResultRecord::inputsChanged, this, &SuspensionWindow::showOlderResults);
}

// The Rz calculation, when present, is defined before the buttons' calculations.
void SuspensionWindow::defineCalculations()
{
    if (description_.setsBrakingReaction) {
        TspSkinNumericEdit* rz = edit(kBrakingReactionKey);
        const QStringList reads{QStringLiteral("mp_1"), QStringLiteral("G_1")};
        // Reads mp_1 and G_1, then Rz = mp_1 · G_1 · kGravity / 2. For example, mp_1 = 1.2 and G_1
        // = 5000 give 3000 · kGravity. The result is what rz holds after setValue, and rz is the
        // calculation's only output.
        record_->define(kBrakingReactionKey, fieldCaption(rz),
                        {[this, reads] { return readFields(reads); },
                         [rz](const ResultInputs& in) {
                             const FieldValues& v = in.as<FieldValues>();
                             rz->setValue(v.number(QStringLiteral("mp_1")) * v.number(QStringLiteral("G_1")) * kGravity / 2);
                             return rz->Value();
                         },
                         {},
                         {rz}});
    }
    for (const ButtonAction& action : description_.buttons) {
        // The read step first runs the action's check, which can stop the press, then takes the
        // snapshot of the fields the action reads.
        ResultCalculation calculation{[this, &action] {
                                          if (action.check)
                                              action.check(*this);
                                          return readFields(readsOf(action));
                                      },
                                      [this, &action](const ResultInputs& in) { return computeFrom(action, in.as<FieldValues>()); },
                                      {},
                                      {}};
        // Declares the button's written edits as its outputs. write() refuses any other edit
        // during the run.
        for (const QString& name : action.writes)
            calculation.outputs << edit(name);
        record_->define(action.button, buttonName(action.button), std::move(calculation));
    }
}

const ButtonAction& SuspensionWindow::actionOf(const QString& button) const
{
    for (const ButtonAction& action : description_.buttons)
        if (action.button == button)
            return action;
    // An unknown button name is a logic error, not a user message.
    throw std::logic_error(("no calculate button " + button).toStdString());
}

// The fixed reads plus, for each ticked box, the extra fields it adds. With box A ticked and B
// clear, only A's extras join the list.
QStringList SuspensionWindow::readsOf(const ButtonAction& action) const
{
    QStringList names = action.reads;
    for (const auto& [box, more] : action.readsWhenTicked)
        if (ticked(box))
            names << more;
    return names;
}

ResultInputs SuspensionWindow::readFields(const QStringList& names) const
{
    FieldValues values;
    QStringList holders;
    for (const QString& name : names) {
        // A check box is stored as its bool state; any other name must be a numeric edit.
        if (const auto* box = findChild<QCheckBox*>(name)) {
            values.set(name, box->isChecked());
            continue;
        }
        const TspSkinNumericEdit* e = edit(name);
        values.set(name, fieldValue(e));
        // Notes the record's holder of each edit read; the inputs then name those holders as their
        // sources.
        holders << record_->holderOf(e);
    }
    ResultInputs inputs(std::move(values));
    for (const QString& holder : std::as_const(holders))
        inputs.from(holder);
    return inputs;
}

ComputedResult SuspensionWindow::computeFrom(const ButtonAction& action, const FieldValues& values)
{
    // Both rollbacks restore the previous pointers when the run ends, even by an exception, so
    // value(), ticked() and write() return to normal field access.
    const QScopedValueRollback computing(computing_, &action);
    const QScopedValueRollback from(computingFrom_, &values);
    return action.run(*this);
}

void SuspensionWindow::press(const ButtonAction& action)
{
    const auto shown = qScopeGuard([this] { showOlderResults(); });
    // An action whose computes hook says no still runs its check and reads its fields, but runs no
    // calculation, so no result changes state.
    if (action.computes && !action.computes(*this)) {
        // Computes nothing: the inputs are checked, and every result keeps its state.
        if (action.check)
            action.check(*this);
        readFields(readsOf(action));
        return;
    }
    // The record reads, computes and stores the results; the scope guard then refreshes the
    // display.
    record_->run(action.button);
}

void SuspensionWindow::fillBrakingReaction()
{
    const auto shown = qScopeGuard([this] { showOlderResults(); });
    record_->run(kBrakingReactionKey);
}

void SuspensionWindow::showOlderResults()
{
    // Verdicts are judged only once a calculation has finished.
    if (computing_)
        return;  // a calculation shows its own results; they are judged once it ends
    record_->showOlderOutputs();
    // A verdict label is shown only while its button's result is current and a verdict has been
    // given for it since it was last hidden.
    for (const ButtonAction& action : description_.buttons) {
        const bool current = record_->isCurrent(action.button);
        for (const QString& verdict : action.verdicts)
            label(verdict)->setVisible(current && verdictsGiven_.contains(verdict));
    }
}

QString SuspensionWindow::buttonName(const QString& button) const
{
    // The cast only serves requireControl, which takes a non-const window; nothing is changed.
    auto* self = const_cast<SuspensionWindow*>(this);
    auto captionOf = [self](const QString& name) { return requireControl<QAbstractButton>(self, name)->text().trimmed(); };
    const QString caption = captionOf(button);
    // Where several calculate buttons share the caption, their tab tells them apart. The name stands
    // between guillemets in every message, so the tab's own guillemets go inside it.
    const auto sharing = std::count_if(description_.buttons.begin(), description_.buttons.end(),
                                       [&](const ButtonAction& a) { return captionOf(a.button) == caption; });
    const QWidget* control = requireControl<QAbstractButton>(self, button);
    for (int i = 0; sharing > 1 && i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(control))
            return QStringLiteral("%1» на закладке «%2").arg(caption, PageControl1->tabText(i));
    return caption;
}

QString SuspensionWindow::recomputeText(const QStringList& keys) const
{
    QStringList lines{QStringLiteral("Рассчитайте заново:")};
    for (const QString& key : keys)
        lines << recomputeLine(key, record_->describe(key));
    // Lines are joined with carriage returns, the separator used in the window's other messages.
    return lines.join(QLatin1Char('\r'));
}

QString SuspensionWindow::recomputeLine(const QString& key, const QString& what) const
{
    const QString caption = record_->caption(key);
    // Rz gets advice to choose the bus again or type it; every button gets advice to press its
    // caption.
    const QString advice = key == kBrakingReactionKey ? kBrakingReactionAdvice : QStringLiteral("нажмите «%1»").arg(caption);
    return QStringLiteral("«%1»: %2; %3").arg(caption, what, advice);
}

QString SuspensionWindow::typedOverText(const QString& key, const QObject* output) const
{
    // Names the typed-over output by its field caption in a one-item recompute message.
    const QString field = fieldCaption(qobject_cast<const QWidget*>(output));
    return QStringList{QStringLiteral("Рассчитайте заново:"), recomputeLine(key, ResultRecord::typedOverClause(field))}
        .join(QLatin1Char('\r'));
}

QString SuspensionWindow::olderResultsText() const
{
    QStringList older;
    for (const ButtonAction& action : description_.buttons)
        if (action.reported && record_->isOlder(action.button))
            older << action.button;
    return older.isEmpty() ? QString() : recomputeText(older);
}

// Connects the catalogue and passes it the tabs.
void SuspensionWindow::N2Click() { catalogue_.connect(PageControl1); }

TspSkinNumericEdit* SuspensionWindow::edit(const QString& name) const
{
    return requireControl<TspSkinNumericEdit>(const_cast<SuspensionWindow*>(this), name);
}

double SuspensionWindow::value(const QString& name) const
{
    // During a calculation it answers from the snapshot that was read, so the action computes from
    // exactly what the record kept.
    if (computingFrom_)
        return computingFrom_->number(name);
    return fieldValue(edit(name));
}

bool SuspensionWindow::ticked(const QString& checkBox) const
{
    // Same rule as value(): inside a calculation the box's state comes from the snapshot.
    if (computingFrom_)
        return computingFrom_->value(checkBox).toBool();
    return requireControl<QCheckBox>(const_cast<SuspensionWindow*>(this), checkBox)->isChecked();
}

void SuspensionWindow::write(const QString& name, double v)
{
    // The edit is looked up first, so an unknown name fails there before the outputs check.
    TspSkinNumericEdit* e = edit(name);
    // Only inside a calculation is the target limited to the declared writes; outside one, any
    // edit may be written.
    if (computing_ && !computing_->writes.contains(name))
        throw std::logic_error(("result not among those the calculation writes: " + name).toStdString());
    e->setValue(v);
}

void SuspensionWindow::setTicked(const QString& checkBox, bool on)
{
    // setChecked emits no clicked signal, so check group handlers are not run again.
    requireControl<QCheckBox>(this, checkBox)->setChecked(on);
}

QLabel* SuspensionWindow::label(const QString& name) const
{
    return requireControl<QLabel>(const_cast<SuspensionWindow*>(this), name);
}

void SuspensionWindow::showVerdict(const QString& labelName, double allowed, double stress, VerdictForm form)
{
    const Verdict verdict = strengthVerdict(allowed, stress, form);
    // Keep leaves the label's text, colour and visibility as they were.
    if (verdict == Verdict::Keep)
        return;  // the label keeps the verdict it had, shown again once its result stands
    QLabel* l = label(labelName);
    l->setText(verdict == Verdict::Yes ? QStringLiteral("ДА") : QStringLiteral("НЕТ"));
    setTextColour(l, verdict == Verdict::Yes ? kVerdictYes : kVerdictNo);
    l->show();
    // Remembered so showOlderResults can show the label again while its result is current.
    verdictsGiven_.insert(labelName);
}

void SuspensionWindow::hideVerdict(const QString& labelName)
{
    label(labelName)->hide();
    // Forgetting the verdict keeps showOlderResults from showing the label again.
    verdictsGiven_.remove(labelName);
}

void SuspensionWindow::saveInputData(const DataFileKind& kind)
{
    const FileDialogRequest request{{}, pathUnderStartDir(kind.folder), {}, QStringLiteral("Dat файл (*.dat)"),
                                    QStringLiteral("dat")};
    QString fileName = ui().saveFileName(request);
    if (fileName.isEmpty())
        return;
    // A name typed without a suffix gets ".dat"; any other suffix is kept.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".dat");
    std::vector<double> values;
    // Values go in the kind's edit order, the same order loadInputData assigns them back.
    for (const QString& name : kind.edits)
        values.push_back(value(name));
    const FileSaveOutcome saved = saveFileAtomically(fileName, formatDatFile(values));
    // Not created gives a short message with the reason; not written gives an error box.
    switch (saved.status) {
    case FileSaveOutcome::Status::Saved:
        ShowMessage(QStringLiteral("Сохранено."));
        break;
    case FileSaveOutcome::Status::NotCreated:
        ShowMessage(kCannotSave + QLatin1Char('\r') + saved.reason);
        break;
    case FileSaveOutcome::Status::NotWritten:
        ShowErrorBox(failedWriteText(fileName, saved.reason));
        break;
    }
}

void SuspensionWindow::loadInputData(const DataFileKind& kind)
{
    const FileDialogRequest request{{}, pathUnderStartDir(kind.folder), {}, QStringLiteral("Dat файл (*.dat)"),
                                    QStringLiteral("dat")};
    const QString fileName = ui().openFileName(request);
    if (fileName.isEmpty())
        return;
    // The read is capped at kMaxDatFileBytes. Every status other than Read returns with the edits
    // unchanged.
    const SmallFileRead read = readSmallRegularFile(fileName, kMaxDatFileBytes);
    switch (read.status) {
    case SmallFileRead::Status::Read:
        break;
    case SmallFileRead::Status::NotRegular:
        ShowMessage(QStringLiteral("Невозможно вставить: это не обычный файл. Ничего не изменено."));
        return;
    case SmallFileRead::Status::TooLarge:
        ShowMessage(QStringLiteral("Невозможно вставить: файл больше 1 МБ, это не файл исходных данных. Ничего не изменено."));
        return;
    case SmallFileRead::Status::DatabaseFile:
        ShowMessage(QStringLiteral("Невозможно вставить: это %1, а не файл исходных данных. Ничего не изменено.").arg(read.reason));
        return;
    case SmallFileRead::Status::Missing:
        ShowMessage(kCannotLoad);
        return;
    case SmallFileRead::Status::Failed:
        ShowMessage(kCannotLoad + QLatin1Char('\r') + read.reason);
        return;
    }
    const QByteArray& bytes = read.bytes;
    // The whole file is read before any edit changes: a malformed file changes nothing.
    const auto parsed = parseDatFile(bytes, int(kind.edits.size()));
    if (const auto* error = std::get_if<DatReadError>(&parsed)) {
        ShowMessage(QStringLiteral("Невозможно вставить: %1. Ничего не изменено.").arg(describeDatError(*error)));
        return;
    }
    const auto& values = std::get<std::vector<double>>(parsed);
    // Applied in the order they were saved, each value passed through loadedValue.
    for (int i = 0; i < kind.edits.size(); ++i) {
        TspSkinNumericEdit* e = edit(kind.edits[i]);
        e->setValue(loadedValue(e, values[size_t(i)]));
    }
    ShowMessage(QStringLiteral("Вставлено."));
}

// The file keeps singles. Where the edit holds, or a calculation read of it, a value whose single
// the file gives, the file was saved from that value: it comes back whole, as typing it again
// would bring it, and the results computed from it stand.
double SuspensionWindow::loadedValue(const TspSkinNumericEdit* e, double single) const
{
    // Candidates: the edit's current value and every kept calculation reading of this edit.
    std::vector<double> known{e->Value()};
    for (const QString& key : record_->keys())
        if (const FieldValues* read = record_->keptAs<FieldValues>(key); read && read->has(e->objectName()))
            known.push_back(read->number(e->objectName()));
    for (const double v : known)
        if (float(v) == float(single))
            return v;
    // With no match, the file's value is used as read.
    return single;
}

// Closing the window calls MainWindowParkingUp.
void SuspensionWindow::FormClose() { MainWindowParkingUp(); }

}  // namespace zvk
