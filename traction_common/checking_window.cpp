#include "traction_common/control_names.h"
#include "traction_common/checking_window.h"
#include "traction_common/catalogue_columns.h"

#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/page_updates.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/backup_command.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tables.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zvk {

namespace {

const QString kCloseFailedText = QStringLiteral("Приложение не смогло корректно закрыться.");
// Why a tab holds no result after the window that computed it was closed.
const QString kClosedWhy = QStringLiteral("результаты стёрты при закрытии окна");

}  // namespace

QString nextConnectionName(const QString& windowName)
{
    static int counter = 0;
    return QStringLiteral("%1_%2").arg(windowName).arg(++counter);
}

void FillComponentCombo(QComboBox* combo, DataSet& listQuery, const QString& sql)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    listQuery.Close();
    listQuery.setSql(sql);
    listQuery.Open();
    const int count = listQuery.RecordCount();
    QStringList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) {
        listQuery.setRecNo(i);
        items << listQuery.asStringAt(0);
        listQuery.Next();
    }
    combo->addItems(items);
    // Each item stands for its record: designations may repeat or differ only in case.
    for (int i = 0; i < count; ++i)
        combo->setItemData(i, listQuery.rowIdAt(i));
    combo->setCurrentIndex(-1);
}

CheckingWindow::CheckingWindow(const CheckingWindowConfig& config, QWidget* parent)
    : CalcWindow(parent),
      WindowReportSource(this),
      config_(config),
      connection_(new DbConnection(this)),
      resultWriter_(std::make_unique<ResultValueWriter>(config.kind))
{
    setUpFrame(config_.objectName, config_.caption);
    if (config_.colour.isValid())
        fillBackground(this, config_.colour);
    connectionName_ = nextConnectionName(config_.objectName);

    buildMenu();
    buildPages();
    createDataSets();
    record_ = new ResultRecord(this);
    for (int i = 0; i < zakladki_->count(); ++i) {
        if (!writesResults(i))
            continue;
        QString caption = zakladki_->tabText(i);
        caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
        caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
        record_->addKey(pageKey(i), caption);
    }
    declarePageOutputs();
    record_->setPolicy({[this](const QStringList& keys, const QStringList& older) { return stopText(keys, older); },
                        [this](const QString& key, Ending ending, const QSet<const QObject*>& changed,
                               bool computedBefore) { endPage(key, ending, changed, computedBefore); }});
    // An entry panel left open on one of these pages does not keep the window large on the next.
    for (CheckingPage role : config_.pagesRestoringShownHeight)
        onPageShow(role, [this] {
            setOuterHeight(*config_.shownOuterHeight);
            centreOnScreen(this);
        });
}

CheckingWindow::~CheckingWindow() = default;

void CheckingWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* n1 = nullptr;
    QMenu* c1 = nullptr;
    addDatabaseMenus(n1, n2_, c1, config_.menu);
    n4_ = addBackupAction(c1, config_.menu);
    connect(n2_, &QAction::triggered, this, [this] { runHandler([this] { DatabaseConnect(); }); });
    connect(n4_, &QAction::triggered, this, [] { runHandler([] { DatabaseBackupCopy(); }); });
}

void CheckingWindow::buildPages()
{
    zakladki_ = new QTabWidget(this);
    zakladki_->setObjectName(QStringLiteral("Zakladki"));
    QTabBar* tabs = zakladki_->tabBar();
    tabs->setFont(uiFont(13, true));
    tabs->setCursor(Qt::PointingHandCursor);
    for (const PageEntry& entry : config_.pages) {
        auto* page = new QWidget;
        page->setObjectName(entry.objectName);
        const int index = zakladki_->addTab(page, entry.caption);
        tabs->setTabTextColor(index, Qt::blue);
    }
    zakladki_->setCurrentWidget(page(CheckingPage::Start));
    keepHiddenPagesQuiet(zakladki_);
    buildStartPage(page(CheckingPage::Start));

    for (const ComponentList& list : config_.lists) {
        // Where the tab's own code does not place it, one list under the other.
        const int onPage = int(page(list.page)->findChildren<QComboBox*>().size());
        combos_.insert(list.combo, addComponentList(page(list.page), list.combo, QRect(8, 24 + 32 * onPage, 250, 21)));
    }

    // The page control fills the client area; until the connect command only the menu works.
    QWidget* client = addClientArea(config_.clientSize.width(), config_.clientSize.height());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zakladki_);
    zakladki_->hide();  // only the menu works until the connect command
    connect(zakladki_, &QTabWidget::currentChanged, this, &CheckingWindow::onCurrentPageChanged);
}

void CheckingWindow::buildStartPage(QWidget* start)
{
    int y = 16;
    int number = 1;
    for (int i = 0; i < config_.startLines.size(); ++i) {
        auto* label = new QLabel(config_.startLines[i], start);
        label->setObjectName(QStringLiteral("Label%1").arg(number++));
        const bool chinese = config_.startLinesBilingual && i % 2 == 1;
        label->move(chinese ? 40 : 24, y);
        label->adjustSize();
        y += (chinese || !config_.startLinesBilingual) ? 30 : 20;
    }
}

void CheckingWindow::createDataSets()
{
    auto create = [this](const DataSetEntry& entry) {
        auto* ds = new DataSet(entry.name, connection_, this);
        if (!entry.sql.isEmpty())
            ds->setSql(entry.sql);
        queries_.insert(entry.name, ds);
    };
    for (const auto& entry : config_.connectDataSets)
        create(entry);
    for (const auto& entry : config_.idleDataSets)
        create(entry);
    for (const auto& entry : config_.resultDataSets) {
        create(entry);
        resultNames_ << entry.name;
    }
}

// ---- pages ----------------------------------------------------------------------------------

QWidget* CheckingWindow::page(const QString& objectName) const
{
    for (int i = 0; i < zakladki_->count(); ++i)
        if (zakladki_->widget(i)->objectName() == objectName)
            return zakladki_->widget(i);
    return nullptr;
}

QWidget* CheckingWindow::page(CheckingPage role) const
{
    const int index = pageIndex(role);
    return index < 0 ? nullptr : zakladki_->widget(index);
}

int CheckingWindow::pageIndex(CheckingPage role) const
{
    for (int i = 0; i < int(config_.pages.size()); ++i)
        if (config_.pages[i].role == role)
            return i;
    return -1;
}

void CheckingWindow::showPage(int index)
{
    // From inside a page's OnShow this nests: the requested page becomes active (and its own
    // OnShow runs) before the rest of the calling handler, so it is the active page at the end.
    if (index >= 0 && index < zakladki_->count())
        zakladki_->setCurrentIndex(index);
}

void CheckingWindow::onPageShow(const QString& pageObjectName, std::function<void()> handler)
{
    pageShowHandlers_[pageObjectName].push_back(std::move(handler));
}

void CheckingWindow::onPageShow(CheckingPage role, std::function<void()> handler)
{
    if (QWidget* p = page(role))
        onPageShow(p->objectName(), std::move(handler));
}

void CheckingWindow::defineCalculation(CheckingPage role, const QString& button, std::function<ResultInputs()> read,
                                       ResultCompute compute, const QStringList& writtenEdits)
{
    const int index = pageIndex(role);
    if (index < 0)
        return;  // a tab this window does not have
    if (!writesResults(index))
        throw std::logic_error(("a calculation defined on a page not declared a calculation page: " + pageKey(index)).toStdString());
    if (button.isEmpty())
        read = readingChoices(role, std::move(read));
    ResultCalculation calculation{std::move(read), std::move(compute), {}, {}};
    // A button's calculation reads its tab's results as well.
    const QSet<int> readTabs = readPages(index) + (button.isEmpty() ? QSet<int>{} : QSet<int>{index});
    for (int i = 0; i < zakladki_->count(); ++i)
        if (readTabs.contains(i))
            calculation.after << pageKey(i);
    const QString key = button.isEmpty() ? pageKey(index) : button;
    if (button.isEmpty())
        for (const QObject* output : record_->outputs(key))  // its tables, by the description
            calculation.outputs << output;
    // What the user may type over (a numeric edit) is an output of the result; a label or a memo
    // only shows it.
    for (const QString& name : writtenEdits)
        if (QWidget* field = requireControl<QWidget>(this, name); dynamic_cast<const RecordedInput*>(field))
            calculation.outputs << field;
    record_->define(key, record_->caption(pageKey(index)), std::move(calculation));
    if (!button.isEmpty()) {
        buttonPages_.insert(button, pageKey(index));
        connectButton(this, button, this, [this, button] { record_->run(button); });
    }
}

QSet<int> CheckingWindow::directReads(int index) const
{
    QSet<int> read;
    const PageEntry& entry = config_.pages[std::size_t(index)];
    if (entry.readsDeclared) {
        for (CheckingPage role : entry.reads)
            read << pageIndex(role);
    } else {
        for (int i = 0; i < index; ++i)
            read << i;
    }
    read.removeIf([this](int i) { return !writesResults(i); });
    return read;
}

std::function<ResultInputs()> CheckingWindow::readingChoices(CheckingPage role, std::function<ResultInputs()> read)
{
    std::vector<ComponentList> lists;
    for (const ComponentList& list : config_.lists)
        if (list.readBy == role)
            lists.push_back(list);
    if (lists.empty())
        return read;
    return [this, lists, read = std::move(read)] {
        for (const ComponentList& list : lists)
            if (choiceGone(componentCombo(list.combo)))
                if (const QString text = goneText(list); !text.isEmpty())
                    RejectInput(text);
        ResultInputs in = read();
        // The record an item stands for, and the name it shows: another item makes the results older,
        // whatever values its record shares with the one read. The columns the report states of it
        // are kept as read.
        for (const ComponentList& list : lists) {
            const ChosenItem chosen = chosenItem(list.combo);
            in.besides(list.combo, chosen.item()).noting(list.combo, chosen.columns);
        }
        return in;
    };
}

ChosenItem CheckingWindow::chosenItem(const QString& list) const
{
    const QComboBox* combo = componentCombo(list);
    const int index = combo ? combo->currentIndex() : -1;
    if (index < 0)
        return {};
    ChosenItem item{combo->itemData(index), combo->itemText(index), {}};
    if (const auto stated = statedColumns_.constFind(list); stated != statedColumns_.cend()) {
        const DataSet& record = query(stated->recordQuery);
        for (const QString& column : stated->columns)
            item.columns.insert(column, record.fieldValue(column));
    }
    return item;
}

void CheckingWindow::stateColumns(const QString& list, const QString& recordQuery, const QStringList& columns)
{
    StatedColumns& stated = statedColumns_[list];
    stated.recordQuery = recordQuery;
    for (const QString& column : columns)
        if (!stated.columns.contains(column))
            stated.columns << column;
}

QString CheckingWindow::goneText(const ComponentList& list) const
{
    if (!list.goneText.isEmpty())
        return list.goneText;
    for (const TabGuard& guard : config_.guards.guards)
        if (guard.list == list.combo)
            return guard.message;
    return {};
}

QSet<int> CheckingWindow::readPages(int index) const
{
    // What the tabs it reads were computed from is read through them: it stops for those too.
    QSet<int> read;
    QList<int> pending{index};
    while (!pending.isEmpty())
        for (int i : directReads(pending.takeLast()))
            if (!read.contains(i)) {
                read.insert(i);
                pending << i;
            }
    return read;
}

void CheckingWindow::endPage(const QString& key, Ending ending, const QSet<const QObject*>& changed, bool computedBefore)
{
    int index = -1;
    for (int i = 0; i < zakladki_->count(); ++i)
        if (pageKey(i) == key)
            index = i;
    if (index < 0)
        return;  // a button's calculation: a stop or a refusal wrote nothing, a fault keeps what it wrote
    // A stop or a refusal: the tab shows what a new window shows, its tables included. A fault
    // part-way: the rows stored before it were computed from the inputs as they stand, so all the
    // calculation wrote stays, and what earlier calculations left and it did not write again goes.
    QSet<const QObject*> outputs = pageOutputs(index);
    // A tab that had never computed clears no edit this run did not write: what one shows is the
    // user's, not an earlier result.
    if (!computedBefore)
        outputs.removeIf([&changed](const QObject* output) {
            return qobject_cast<const TspSkinNumericEdit*>(output) && !changed.contains(output);
        });
    runHandler([&] {
        if (ending == Ending::Failed) {
            outputs.subtract(changed);
            clearOutputs(outputs);
        } else {
            clearPage(index, outputs);
        }
    });
}

void CheckingWindow::onCurrentPageChanged(int index)
{
    if (!zakladki_->isHidden())
        runPageShow(index);
}

bool CheckingWindow::writesResults(int index) const
{
    if (index < 0 || index >= int(config_.pages.size()))
        return false;
    return config_.pages[std::size_t(index)].calculates;
}

void CheckingWindow::runPageShow(int index)
{
    if (index < 0)
        return;
    // Leaving the calculation tabs, for any tab, ends the showing (below).
    if (!writesResults(index))
        connection_->clearStorageFailure();
    const auto it = pageShowHandlers_.constFind(zakladki_->widget(index)->objectName());
    const std::vector<std::function<void()>> handlers =
        it == pageShowHandlers_.constEnd() ? std::vector<std::function<void()>>{} : *it;  // a handler may register more
    // One explanation per showing: once a handler has ended by an error or a refusal, the next one
    // would only tell of what the first could not do.
    if (!writesResults(index)) {
        for (const auto& handler : handlers)
            if (!runHandler(handler))
                return;
        return;
    }
    // A tab that writes results cannot work on a file that cannot be written: it says that, and
    // nothing after it runs (no checks that would only tell of the rows it could not write).
    // Alike once a write of this showing met a full disk or the file-size limit: the later
    // calculation tabs say that again instead of telling of the rows that could not be written;
    // so after another program's lock, instead of blaming an input the lost rows would have given.
    // Leaving the calculation tabs ends that showing; the next one tries again.
    const QString key = pageKey(index);
    if (connection_->isOpen()) {
        if (!connection_->isWritable()) {
            ShowMessage(connection_->readOnlyText());
            return;
        }
        if (!connection_->storageFailure().isEmpty()) {
            ShowMessage(connection_->storageFailure());
            return;
        }
    }

    for (const auto& handler : handlers)
        if (!runHandler(handler))
            return;
    // A tab computing from earlier results that no longer match the inputs would show them as if
    // they were right: its run shows nothing and says where to walk again. So does a tab that only
    // draws what an earlier tab wrote.
    bindResultLines(zakladki_->widget(index));
    runHandler([&] {
        if (record_->run(key) != Ending::Computed)
            return;
        // The tab wrote again what its buttons' calculations wrote: theirs are gone.
        for (auto it = buttonPages_.cbegin(); it != buttonPages_.cend(); ++it)
            if (it.value() == key)
                record_->forget(it.key());
    });
}

// ---- results and their inputs ------------------------------------------------------------

QString CheckingWindow::olderPageText(const QString& key) const
{
    if (record_->state(key) == ResultRecord::State::Failed)
        return QStringLiteral("Закладка «%1» не рассчитана: %2. Пройдите закладки заново, начиная с неё.")
            .arg(record_->caption(key), record_->why(key));
    return QStringLiteral("Исходные данные изменились после расчёта закладки «%1». Пройдите закладки заново, начиная с неё.")
        .arg(record_->caption(key));
}

QString CheckingWindow::stopText(const QStringList& keys, const QStringList& older) const
{
    // The tabs the stopped calculations read themselves (a button's: its tab, and what its tab reads).
    QSet<int> read;
    for (const QString& key : keys) {
        const int index = zakladki_->indexOf(page(buttonPages_.value(key, key)));
        if (index < 0)
            continue;
        if (buttonPages_.contains(key))
            read << index;
        read += directReads(index);
    }
    QStringList lines{olderPageText(older.front())};
    QStringList others;
    for (const QString& key : older.mid(1))
        if (read.contains(zakladki_->indexOf(page(key))))
            others << QStringLiteral("«%1»: %2;").arg(record_->caption(key), record_->describe(key));
    if (!others.isEmpty()) {
        lines << QStringLiteral("Закладка читает и другие результаты, которые нужно рассчитать заново:") << others;
        lines.last().replace(lines.last().size() - 1, 1, QLatin1Char('.'));
    }
    return lines.join(QLatin1Char('\r'));
}

QString CheckingWindow::typedOverText(const QString& key, const QObject* output) const
{
    return QStringLiteral("Поле «%1» изменено вручную после расчёта закладки «%2». Пройдите закладки заново, начиная с неё.")
        .arg(fieldCaption(qobject_cast<const QWidget*>(output)), record_->caption(key));
}

QString CheckingWindow::olderResultsText() const
{
    const QString older = record_->firstOlder();
    return older.isEmpty() ? QString() : olderPageText(older);
}

void CheckingWindow::keepBuiltDisplays()
{
    if (std::exchange(builtKept_, true))
        return;
    for (const TspSkinNumericEdit* edit : findChildren<TspSkinNumericEdit*>())
        builtTexts_.insert(edit, edit->text());
    for (int i = 0; i < zakladki_->count(); ++i) {
        if (!writesResults(i))
            continue;
        QWidget* page = zakladki_->widget(i);
        for (const QLabel* label : page->findChildren<QLabel*>())
            builtTexts_.insert(label, label->text());
        for (const QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>())
            builtTexts_.insert(memo, memo->toPlainText());
        for (const ChartSeries* series : page->findChildren<ChartSeries*>())
            if (!series->dataSource())
                builtPoints_.insert(series, series->points());
    }
}

QString CheckingWindow::pageKey(int index) const { return zakladki_->widget(index)->objectName(); }

QString CheckingWindow::readerKey(CheckingKind kind, CheckingPage role)
{
    for (const PageEntry& page : checkingWindowConfig(kind).pages)
        if (page.role == role)
            return page.objectName;
    return {};
}

void CheckingWindow::declarePageOutputs()
{
    for (int i = 0; i < int(config_.pages.size()); ++i) {
        const std::vector<ResultFamily>& writes = config_.pages[std::size_t(i)].writes;
        for (const SchemeRow& row : resultScheme(config_.kind))
            if (std::find(writes.begin(), writes.end(), row.family) != writes.end())
                record_->declareOutput(pageKey(i), &query(row.dataSet));
    }
}

QSet<const QObject*> CheckingWindow::pageOutputs(int index) const
{
    const QList<const QObject*> outputs = record_->outputs(pageKey(index));
    return {outputs.begin(), outputs.end()};
}

void CheckingWindow::clearOutputs(const QSet<const QObject*>& outputs)
{
    if (connection_->isWritable()) {
        WriteBatch batch(*connection_);
        for (const QString& name : resultNames_)
            if (DataSet& ds = query(name); outputs.contains(&ds) && ds.Active())
                WorkTableWipe(ds);
        batch.commit();
    }
    for (TspSkinNumericEdit* edit : findChildren<TspSkinNumericEdit*>())
        if (outputs.contains(edit) && builtTexts_.contains(edit))
            edit->setText(builtTexts_.value(edit));
}

void CheckingWindow::clearPage(int index, const QSet<const QObject*>& outputs)
{
    clearOutputs(outputs);
    QWidget* page = zakladki_->widget(index);
    releaseResultLines(page);
    for (QLabel* label : page->findChildren<QLabel*>())
        if (const auto it = builtTexts_.constFind(label); it != builtTexts_.constEnd())
            label->setText(*it);
    for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>())
        if (const auto it = builtTexts_.constFind(memo); it != builtTexts_.constEnd())
            memo->setPlainText(*it);
    for (ChartSeries* series : page->findChildren<ChartSeries*>())
        if (const auto it = builtPoints_.constFind(series); it != builtPoints_.constEnd() && !series->dataSource())
            series->setPoints(*it);
}

void CheckingWindow::releaseResultLines(QWidget* page)
{
    for (ChartSeries* series : page->findChildren<ChartSeries*>()) {
        DataSet* rows = series->dataSource();
        if (!rows || std::none_of(resultNames_.begin(), resultNames_.end(), [&](const QString& name) { return &query(name) == rows; }))
            continue;
        releasedLines_.insert(series, {rows, series->xField(), series->yField()});
        series->setDataSource(nullptr, {}, {});
        series->Clear();
    }
}

void CheckingWindow::bindResultLines(QWidget* page)
{
    for (ChartSeries* series : page->findChildren<ChartSeries*>())
        if (const auto it = releasedLines_.constFind(series); it != releasedLines_.constEnd()) {
            const ResultLine line = *it;
            releasedLines_.erase(it);
            series->setDataSource(line.rows, line.x, line.y);
        }
}

void CheckingWindow::clearEveryPage(const QString& why)
{
    // Only what this window's calculations wrote: the tables a tab never touched keep the rows
    // the connect and the close leave in them.
    for (int i = 0; i < zakladki_->count(); ++i)
        if (writesResults(i) && record_->state(pageKey(i)) != ResultRecord::State::NotComputed)
            clearPage(i, pageOutputs(i));
    if (why.isEmpty())
        record_->reset();
    else
        record_->wipe(why);
}

// ---- database ---------------------------------------------------------------------------

DataSet* CheckingWindow::findQuery(const QString& name) const { return queries_.value(name, nullptr); }

DataSet& CheckingWindow::query(const QString& name) const
{
    DataSet* ds = findQuery(name);
    if (!ds)
        throw HandlerError(QStringLiteral("%1: data set '%2' not found").arg(objectName(), name));
    return *ds;
}

QComboBox* CheckingWindow::componentCombo(const QString& comboName) const { return combos_.value(comboName, nullptr); }

void CheckingWindow::fillComponentList(const QString& comboName)
{
    for (const ComponentList& list : config_.lists)
        if (list.combo == comboName) {
            FillComponentCombo(componentCombo(comboName), query(list.listQuery), list.sql);
            return;
        }
    throw HandlerError(QStringLiteral("%1: no component list '%2'").arg(objectName(), comboName));
}

void CheckingWindow::DatabaseConnect()
{
    if (config_.hasDbSessionFlag)
        DbSessionOpened = 1;

    // An open connection refuses a second open with the data-access error: nothing else changes.
    connection_->open(connectionName_, pathUnderStartDir(kDatabaseRelPath), databaseNeeds(config_));
    // The window still shows the catalogue; the tabs that write results refuse (runPageShow).
    if (!connection_->isWritable())
        ShowMessage(connection_->readOnlyText());

    std::vector<DataSet*> tested;
    for (const auto& entry : config_.connectDataSets) {
        DataSet& ds = query(entry.name);
        ds.Open();
        tested.push_back(&ds);
    }
    for (const auto& entry : config_.resultDataSets) {
        DataSet& ds = query(entry.name);
        ds.Open();
        if (!config_.untestedDataSets.contains(entry.name))
            tested.push_back(&ds);
    }

    bool connected = connection_->isOpen();
    for (DataSet* ds : tested)
        if (connected && !ds->Active())
            connected = false;

    if (connected) {
        zakladki_->setVisible(true);
        runPageShow(zakladki_->currentIndex());
        hideIdColumns();
        applyGridSettings(config_.gridsOnSuccess);
        for (const ComponentList& list : config_.lists)
            fillComponentList(list.combo);
    } else {
        ShowMessage(kNotConnectedText);
        close();
    }

    applyGridSettings(config_.gridsAfterConnect);
    clearEngineSeries();

    if (connection_->isWritable())
        wipe(config_.wipeOnConnect, false);
    // A window connected again starts as a new one: nothing of an earlier showing looks current.
    if (connected) {
        keepBuiltDisplays();
        clearEveryPage();
    }
}

DatabaseNeeds CheckingWindow::databaseNeeds(const CheckingWindowConfig& config)
{
    // The statements of the data sets the connect opens and of the lists it fills, and every
    // result table the window writes with its two columns, as the result scheme gives them.
    DatabaseNeeds needs;
    for (const auto& entry : config.connectDataSets)
        needs.statements << entry.sql;
    for (const auto& entry : config.resultDataSets)
        needs.statements << entry.sql;
    for (const ComponentList& list : config.lists)
        needs.statements << list.sql;
    for (const ResultBinding& binding : resultBindings(config.kind)) {
        const std::optional<ResultTable> table = findResultTable(binding.table);
        if (!table)
            continue;
        const ResultFamilyColumns& columns = resultFamilyColumns(table->family);
        needs.tables.append({binding.table, {columns.argument, columns.value}, true});
    }
    // The catalogue tables its grids and entries write, with the columns the window reads by name.
    QSet<QString> catalogue;
    for (const auto& entry : config.connectDataSets) {
        const QString table = writableTableOf(entry.sql);
        if (!table.isEmpty() && !catalogue.contains(table.toLower())) {
            catalogue.insert(table.toLower());
            needs.tables.append({table, catalogueColumns(table), false});
        }
    }
    return needs;
}

void CheckingWindow::wipe(const std::vector<WipeStep>& steps, bool skipClosed)
{
    // A gear column of the current gearbox row; empty, absent or unreadable reads as 0.
    auto gearPresent = [this](const QString& column) {
        const DataSet* gearbox = findQuery(kGearboxQuery);
        return gearbox && gearbox->Active() && gearbox->fieldIndex(column) >= 0 && gearbox->asFloatOrBlank(column) != 0.0;
    };

    WriteBatch batch(*connection_);
    for (const WipeStep& step : steps) {
        DataSet& ds = query(step.dataSet);
        if (!ds.Active()) {
            if (skipClosed)
                continue;
            throw HandlerError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(step.dataSet));
        }
        if (!step.requiredGearColumn.isEmpty() && !gearPresent(step.requiredGearColumn))
            continue;
        WorkTableWipe(ds);
    }
    batch.commit();
}

void CheckingWindow::hideIdColumns()
{
    for (const QString& name : config_.idHiddenDataSets)
        hideFieldInGrids(this, query(name), kIdColumn);
}

void CheckingWindow::applyGridSettings(const std::vector<GridColumnSetting>& settings)
{
    for (const GridColumnSetting& s : settings)
        applyGridColumnSetting(this, s);
}

void CheckingWindow::clearEngineSeries()
{
    for (const QString& name : config_.engineSeries)
        clearChartSeries(this, name);
}

// ---- show and close ---------------------------------------------------------------------

void CheckingWindow::showEvent(QShowEvent* event)
{
    CalcWindow::showEvent(event);  // runs FormShow, which may set the height
    if (!event->spontaneous())
        centreOnScreen(this);
}

void CheckingWindow::FormShow()
{
    if (config_.shownOuterHeight)
        setOuterHeight(*config_.shownOuterHeight);
    for (const QString& name : config_.combosClearedOnShow)
        if (QComboBox* combo = componentCombo(name)) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(-1);
        }
    if (config_.hasDbSessionFlag)
        DbSessionOpened = 0;
    connection_->clearStorageFailure();
}

void CheckingWindow::FormClose()
{
    auto closing = [this] {
        if ((!config_.hasDbSessionFlag || DbSessionOpened) && connection_->isWritable()) {
            wipe(config_.wipeOnClose, config_.closeSkipsClosedDataSets);
            // The results are gone: until computed again, nothing reads them as never computed.
            clearEveryPage(kClosedWhy);
        }
        MainWindowParkingUp();
    };
    if (!config_.guardedClose) {
        closing();
        return;
    }
    try {
        closing();
    } catch (const std::exception&) {
        ShowMessage(kCloseFailedText);
    }
}

void CheckingWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window. A close whose wipe failed unguarded is abandoned: the window
    // stays, and closing again repeats the attempt.
    if (runHandler([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}

}  // namespace zvk
