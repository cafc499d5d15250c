#include "traction_common/control_names.h"
#include "traction_common/checking_window.h"

#include "platform/dataset.h"
#include "platform/db_connection.h"
#include "platform/page_updates.h"
#include "platform/shell_services.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/database_backup.h"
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
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace zvk {

namespace {

const QString kCloseFailedText = QStringLiteral("Приложение не смогло корректно закрыться.");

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
    combo->setCurrentIndex(-1);
}

CheckingWindow::CheckingWindow(const CheckingWindowConfig& config, QWidget* parent)
    : CalcWindow(parent),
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

void CheckingWindow::onCurrentPageChanged(int index)
{
    if (!zakladki_->isHidden())
        runPageShow(index);
}

bool CheckingWindow::writesResults(int index) const
{
    if (index < 0 || index >= int(config_.pages.size()))
        return false;
    const CheckingPage role = config_.pages[std::size_t(index)].role;
    return role >= CheckingPage::JointOperation && role < CheckingPage::Report;
}

void CheckingWindow::runPageShow(int index)
{
    if (index < 0)
        return;
    // Leaving the calculation tabs, for any tab, ends the showing (below).
    if (!writesResults(index))
        connection_->clearStorageFailure();
    const auto it = pageShowHandlers_.constFind(zakladki_->widget(index)->objectName());
    if (it == pageShowHandlers_.constEnd())
        return;
    // A tab that writes results cannot work on a file that cannot be written: it says that, and
    // nothing after it runs (no checks that would only tell of the rows it could not write).
    // Alike once a write of this showing met a full disk or the file-size limit: the later
    // calculation tabs say that again instead of telling of the rows that could not be written;
    // so after another program's lock, instead of blaming an input the lost rows would have given.
    // Leaving the calculation tabs ends that showing; the next one tries again.
    if (connection_->isOpen() && writesResults(index)) {
        if (!connection_->isWritable()) {
            ShowMessage(connection_->readOnlyText());
            return;
        }
        if (!connection_->storageFailure().isEmpty()) {
            ShowMessage(connection_->storageFailure());
            return;
        }
    }
    const auto handlers = *it;  // a handler may register more
    // One explanation per showing: once a handler has ended by an error or a refusal, the next one
    // would only tell of what the first could not do.
    auto runAll = [&handlers] {
        for (const auto& handler : handlers)
            if (!runHandler(handler))
                return;
    };
    if (!writesResults(index) || revisions_.empty()) {
        runAll();
        return;
    }

    // A tab computing from earlier results that no longer match the inputs would show them as if
    // they were right: it says where to walk again and leaves its tables as they are.
    syncInputs();
    if (const int older = firstOlderPage(index); older >= 0) {
        ShowMessage(olderPageText(older));
        return;
    }
    // What the tab writes into edits and lists is its output, not a change of the inputs.
    std::vector<std::unique_ptr<InputRevision::Quiet>> quiet;
    for (InputRevision* revision : revisions_)
        quiet.push_back(std::make_unique<InputRevision::Quiet>(*revision));
    const int outer = std::exchange(runningPage_, index);
    runAll();
    syncInputs();
    runningPage_ = outer;
    PageResults& results = pageResults_[std::size_t(index)];
    results.ran = true;
    for (std::size_t r = 0; r < revisions_.size(); ++r)
        results.stamps[r].stamp(*revisions_[r]);
}

// ---- results and their inputs ------------------------------------------------------------

void CheckingWindow::watchInputs()
{
    pageResults_.assign(std::size_t(zakladki_->count()), {});
    auto addRevision = [this](QWidget* root, int firstPage, const QList<QWidget*>& alsoIgnored) {
        auto* revision = new InputRevision(this);
        for (QWidget* w : findChildren<QWidget*>())
            if (isMarkedNoInput(w))
                revision->ignore(w);
        for (QWidget* w : alsoIgnored)
            revision->ignore(w);
        revision->watch(root);
        revisions_.push_back(revision);
        revisionPage_.push_back(firstPage);
        return revision;
    };
    // The report's model and author are printed as typed; no result is computed from them.
    QList<QWidget*> outside{page(CheckingPage::Report)};
    for (int i = 0; i < zakladki_->count(); ++i)
        if (writesResults(i))
            outside << zakladki_->widget(i);
    addRevision(this, -1, outside);
    for (int i = 0; i < zakladki_->count(); ++i) {
        if (!writesResults(i))
            continue;
        // An edit the tab itself fills is its result: the user's change of it counts for the later
        // tabs that read it, not for the tab. The tab's other edits are inputs it reads.
        InputRevision* inputs = addRevision(zakladki_->widget(i), i, {});
        InputRevision* outputs = addRevision(nullptr, i + 1, {});
        connect(inputs, &InputRevision::writtenQuietly, this, [this, i, inputs, outputs](QWidget* widget) {
            if (runningPage_ != i)
                return;
            inputs->forget(widget);
            outputs->watch(widget);
        });
        for (const auto& [role, name] : currentRecordInputs_) {
            if (pageIndex(role) != i)
                continue;
            connect(&query(name), &DataSet::currentChanged, this, [this, inputs] {
                if (runningPage_ < 0)
                    inputs->bump();
            });
        }
    }
    for (PageResults& results : pageResults_)
        results.stamps.resize(revisions_.size());

    // A result table belongs to the calculation tab that last wrote a row into it.
    resultOwner_.assign(std::size_t(resultNames_.size()), -1);
    for (int i = 0; i < int(resultNames_.size()); ++i) {
        DataSet& ds = query(resultNames_[i]);
        auto own = [this, i] {
            if (runningPage_ >= 0) {
                resultOwner_[std::size_t(i)] = runningPage_;
                pageResults_[std::size_t(runningPage_)].wroteRows = true;
            }
        };
        connect(&ds, &DataSet::rowInserted, this, own);
        connect(&ds, &DataSet::rowChanged, this, own);
        connect(&ds, &DataSet::rowRemoved, this, own);
    }
    // A catalogue record entered, edited or deleted can be the current record of an input.
    for (DataSet* ds : findChildren<DataSet*>()) {
        if (resultNames_.contains(ds->objectName()) && queries_.value(ds->objectName()) == ds)
            continue;
        auto bump = [this] {
            if (runningPage_ < 0)
                revisions_.front()->bump();
        };
        connect(ds, &DataSet::rowInserted, this, bump);
        connect(ds, &DataSet::rowChanged, this, bump);
        connect(ds, &DataSet::rowRemoved, this, bump);
    }
}

void CheckingWindow::readsCurrentRecord(CheckingPage page, const QString& dataSetName)
{
    currentRecordInputs_.emplace_back(page, dataSetName);
}

void CheckingWindow::syncInputs() const
{
    for (InputRevision* revision : revisions_)
        revision->sync();
}

bool CheckingWindow::holdsResults(int index) const
{
    const PageResults& results = pageResults_[std::size_t(index)];
    if (!results.ran)
        return false;
    if (!results.wroteRows)
        return true;
    for (int i = 0; i < int(resultNames_.size()); ++i)
        if (resultOwner_[std::size_t(i)] == index && query(resultNames_[i]).RecordCount() > 0)
            return true;
    return false;
}

bool CheckingWindow::olderThanInputs(int index) const
{
    const PageResults& results = pageResults_[std::size_t(index)];
    for (std::size_t r = 0; r < revisions_.size(); ++r)
        if (revisionPage_[r] <= index && results.stamps[r].olderThan(*revisions_[r]))
            return true;
    return false;
}

int CheckingWindow::firstOlderPage(int end) const
{
    for (int i = 0; i < end && i < int(pageResults_.size()); ++i)
        if (writesResults(i) && holdsResults(i) && olderThanInputs(i))
            return i;
    return -1;
}

QString CheckingWindow::olderPageText(int index) const
{
    QString caption = zakladki_->tabText(index);
    caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("Исходные данные изменились после расчёта закладки «%1». Пройдите закладки заново, начиная с неё.")
        .arg(caption);
}

QString CheckingWindow::olderResultsText() const
{
    if (revisions_.empty())
        return {};
    syncInputs();
    const int older = firstOlderPage(int(pageResults_.size()));
    return older < 0 ? QString() : olderPageText(older);
}

void CheckingWindow::forgetResults()
{
    for (PageResults& results : pageResults_)
        results = PageResults{false, false, std::vector<ResultStamp>(revisions_.size())};
    std::fill(resultOwner_.begin(), resultOwner_.end(), -1);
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
    connection_->open(connectionName_, pathUnderStartDir(kDatabaseRelPath), databaseNeeds());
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
    if (connected && revisions_.empty())
        watchInputs();
}

DatabaseNeeds CheckingWindow::databaseNeeds() const
{
    // The statements of the data sets the connect opens and of the lists it fills, and every
    // result table the window writes with its two columns, as the result scheme gives them.
    DatabaseNeeds needs;
    for (const auto& entry : config_.connectDataSets)
        needs.statements << entry.sql;
    for (const ComponentList& list : config_.lists)
        needs.statements << list.sql;
    for (const ResultBinding& binding : resultBindings(config_.kind)) {
        const std::optional<ResultTable> table = findResultTable(binding.table);
        if (!table)
            continue;
        const ResultFamilyColumns& columns = resultFamilyColumns(table->family);
        needs.tables.append({binding.table, {columns.argument, columns.value}, true});
    }
    // The catalogue tables its grids and entries write (the columns come with the statements).
    QSet<QString> catalogue;
    for (const auto& entry : config_.connectDataSets) {
        const QString table = query(entry.name).baseTable();
        if (!table.isEmpty() && !catalogue.contains(table.toLower())) {
            catalogue.insert(table.toLower());
            needs.tables.append({table, {}, false});
        }
    }
    return needs;
}

void CheckingWindow::wipe(const std::vector<WipeStep>& steps, bool skipClosed)
{
    // A gear column of the current gearbox row; empty, absent or unreadable reads as 0.
    auto gearPresent = [this](const QString& column) {
        const DataSet* gearbox = findQuery(kGearboxQuery);
        return gearbox && gearbox->Active() && gearbox->fieldIndex(column) >= 0 && gearbox->asFloat(column) != 0.0;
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
            forgetResults();  // the results are gone; the next showing starts as after a connect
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
