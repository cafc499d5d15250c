#pragma once
// The frame shared by the checking windows (bus, truck, trolleybus): menu, hidden page control with
// every page, the component lists, the connection with its data sets, connect and close.
// What differs between the windows is a CheckingWindowConfig (checking_window_configs.cpp);
// the tabs' contents are added to the pages by the code of each tab.
#include "platform/ui/calc_window.h"
#include "platform/record/chosen_item.h"
#include "platform/record/result_field.h"
#include "platform/record/result_record.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/window_report_source.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QAction;
class QComboBox;
class QTabWidget;

namespace zvk {

class ChartSeries;
class DataSet;
class DbConnection;
struct DatabaseNeeds;
class ResultValueWriter;

// Empties the combo box and fills it with field 0 of every row of the list query run with sql,
// in stored order, duplicates and empty names included; no item is selected afterwards.
// The combo box's signals stay quiet, as a fill is no choice of the user.
void FillComponentCombo(QComboBox* combo, DataSet& listQuery, const QString& sql);

// A connection name no other window uses in this run: the window's name and a serial number.
QString nextConnectionName(const QString& windowName);

// What a connect command says when the connection or one of its data sets did not open.
inline const QString kNotConnectedText = QStringLiteral("Соединение НЕ установлено.");

class CheckingWindow : public CalcWindow, public WindowReportSource {
    Q_OBJECT
public:
    explicit CheckingWindow(const CheckingWindowConfig& config, QWidget* parent = nullptr);
    ~CheckingWindow() override;

    const CheckingWindowConfig& config() const { return config_; }
    CheckingKind kind() const { return config_.kind; }
    // What the connect of a window so described checks the file for before it writes anything.
    static DatabaseNeeds databaseNeeds(const CheckingWindowConfig& config);
    // Stores result values in this window's formats, every column resolved once.
    ResultValueWriter& resultWriter() const { return *resultWriter_; }

    // --- pages -------------------------------------------------------------------------
    QTabWidget* Zakladki() const { return zakladki_; }
    // A page by its object name ("TabSheet3", "ДанныеШины"), or by what it holds; nullptr if
    // the window has no such page.
    QWidget* page(const QString& objectName) const;
    QWidget* page(CheckingPage role) const;
    // Index in the page control (the number a guard returns to); -1 if absent.
    int pageIndex(CheckingPage role) const;
    // Makes a page the active one. Called from a page's OnShow handler (a tab guard), the page
    // change in progress completes first; the requested page is active when the handler ends, and
    // its own OnShow handlers have run.
    void showPage(int index);
    void showPage(CheckingPage role) { showPage(pageIndex(role)); }

    // Registers an OnShow handler of a page: it runs (through runHandler) whenever the page
    // becomes the active page of the visible page control, and when the page control appears
    // with it active. Several handlers of one page run in the order registered.
    void onPageShow(const QString& pageObjectName, std::function<void()> handler);
    void onPageShow(CheckingPage role, std::function<void()> handler);
    // A calculation tab's calculation, run by the record on every showing of a page the window's
    // description declares a calculation page: `read` takes everything it reads as one value (the
    // tab's inputs, compared with ==) and writes nothing; `compute` computes from that value, writes
    // the tab's tables and shows its result. It reads every tab before it. A compute that returns
    // its typed result (Result) has it kept beside its inputs (keptResult); `fields` declares which
    // field shows which member: the tab's compute puts them there (showFields, result_controls.h),
    // the numeric edits among them are the result's outputs, and a report line prints a member
    // from the kept result. A tab without fields keeps its result in the rows of its tables.
    template <class Read, class Compute>
    void defineResultTab(CheckingPage role, Read read, Compute compute)
    {
        defineCalculation(role, {}, inputsReader(std::move(read)), inputsUser<Read>(std::move(compute)), {});
    }
    template <class Read, class Compute, class Result>
    void defineResultTab(CheckingPage role, Read read, Compute compute, const ResultFields<Result>& fields)
    {
        defineCalculation(role, {}, inputsReader(std::move(read)), inputsUser<Read>(std::move(compute)), fieldNames(fields));
    }
    // A calculation a button of a calculation tab runs (the adhesion force again, for an angle typed
    // over the computed one), defined as a tab's is. It reads the tabs up to its own, a message
    // names it by its tab, and what it writes stays its own until the tab computes again.
    template <class Read, class Compute, class Result>
    void defineButtonCalculation(CheckingPage role, const QString& button, Read read, Compute compute,
                                 const ResultFields<Result>& fields)
    {
        defineCalculation(role, button, inputsReader(std::move(read)), inputsUser<Read>(std::move(compute)), fieldNames(fields));
    }
    // Runs a calculation tab as its showing does (a button that computes the tab again).
    void runResultTab(CheckingPage role) { runPageShow(pageIndex(role)); }

    // --- database ----------------------------------------------------------------------
    DbConnection& connection() const { return *connection_; }
    // A data set by its name ("ADOQuery_Shiny", "Query_Temp_F_ot_V1", "Query_MAX_n"); created
    // with the window, with its default SQL text, and opened by the connect command (except
    // those the connect leaves alone). Throws HandlerError for a name the window does not have.
    DataSet& query(const QString& name) const;
    DataSet* findQuery(const QString& name) const;
    // Every result data set of the window, in the order the connect opens them.
    const QStringList& resultDataSetNames() const { return resultNames_; }

    // The component combo box of a list ("ComboBox_Shiny"); nullptr if the window has none.
    QComboBox* componentCombo(const QString& comboName) const;
    // FillComponentCombo of one list with its list query and SQL text.
    void fillComponentList(const QString& comboName);

    // Set by the connect command, cleared on every showing where the window has the flag; the
    // close wipes the result tables only when it is set.
    bool dbSessionOpened() const { return DbSessionOpened != 0; }
    quint8 DbSessionOpened = 0;

    // The entry panels change the window's outer height through the frame's setOuterHeight.
    using CalcWindow::setOuterHeight;

    // --- commands ----------------------------------------------------------------------
    // "Соединить" (N2Click); errors leave it through the caller's handler wrapper.
    void DatabaseConnect();
    QAction* connectAction() const { return n2_; }
    QAction* backupAction() const { return n4_; }

    // --- results and the inputs they were computed from --------------------------------------
    // A calculation tab computes only from earlier tabs' results that match the inputs as they now
    // stand, and a report prints only such results; otherwise both stop with this text, naming the
    // first tab to walk again. Empty while no result is older than its inputs.
    QString olderResultsText() const override;
    const ResultRecord* reportedResults() const override { return record_; }
    // "Поле «…» изменено вручную после расчёта закладки «…». Пройдите закладки заново, начиная с неё."
    QString typedOverText(const QString& key, const QObject* output) const override;
    // What each calculation tab was computed from, the tab's object name its key.
    const ResultRecord& resultRecord() const { return *record_; }
    // The columns of a list's chosen record that a report states (statedColumns), read from the
    // data set's current record and kept with the choice by the tab that reads it (ChosenItem).
    void stateColumns(const QString& list, const QString& recordQuery, const QStringList& columns);
    // The key of a tab's result in the record, which report lines name.
    static QString readerKey(CheckingKind kind, CheckingPage role);

protected:
    void FormShow() override;
    void FormClose() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A tab's own inputs as the record holds them (a read that gives ResultInputs already is kept as it is).
    template <class Read>
    static std::function<ResultInputs()> inputsReader(Read read)
    {
        return [read = std::move(read)] { return ResultInputs(read()); };
    }
    // The tab's compute on its own inputs, giving its typed result or nothing.
    template <class Read, class Compute>
    static ResultCompute inputsUser(Compute compute)
    {
        using Inputs = std::decay_t<std::invoke_result_t<Read&>>;
        if constexpr (std::is_same_v<Inputs, ResultInputs>)
            return [compute = std::move(compute)](const ResultInputs& in) { return compute(in); };
        else
            return [compute = std::move(compute)](const ResultInputs& in) { return compute(in.as<Inputs>()); };
    }
    void defineCalculation(CheckingPage role, const QString& button, std::function<ResultInputs()> read,
                           ResultCompute compute, const QStringList& writtenEdits);
    // A tab's read with the choices of the lists it reads first (ComponentList::readBy): each
    // chosen item is one of its inputs, and a choice whose record went stops it (goneText).
    std::function<ResultInputs()> readingChoices(CheckingPage role, std::function<ResultInputs()> read);
    QString goneText(const ComponentList& list) const;
    // The list's choice as a calculation reads it now.
    ChosenItem chosenItem(const QString& list) const;
    // The stop of calculations that read results that do not stand: the first as the report names
    // it, where to walk again from, then every other one among the tabs they read themselves.
    QString stopText(const QStringList& keys, const QStringList& older) const;
    void buildMenu();
    void buildPages();
    void buildStartPage(QWidget* page);
    void createDataSets();
    void onCurrentPageChanged(int index);
    void runPageShow(int index);
    // Whether the page at the index is one of the calculation tabs, which write result rows.
    bool writesResults(int index) const;
    void wipe(const std::vector<WipeStep>& steps, bool skipClosed);
    void applyGridSettings(const std::vector<GridColumnSetting>& settings);
    void clearEngineSeries();
    void hideIdColumns();

    QString olderPageText(const QString& key) const;
    // The calculation pages whose results the page's calculation reads itself.
    QSet<int> directReads(int index) const;
    // Those, and the pages they read in turn.
    QSet<int> readPages(int index) const;
    // The key of a page in the record: its object name.
    QString pageKey(int index) const;
    // Every calculation tab's tables, by its description, belong to it before it first writes them.
    void declarePageOutputs();
    // What the record says the page's tab holds: its tables, and the edits it filled that were
    // not typed over since.
    QSet<const QObject*> pageOutputs(int index) const;
    // A calculation tab's results as a new window shows them: its outputs (tables wiped, edits as
    // they first stood) and its curves, memos and labels as built. The tab holds no result then.
    void clearPage(int index, const QSet<const QObject*>& outputs);
    // What a calculation tab that did not compute leaves shown (`changed`: what its run wrote).
    void endPage(const QString& key, Ending ending, const QSet<const QObject*>& changed, bool computedBefore);
    void clearOutputs(const QSet<const QObject*>& outputs);
    // Every tab that computed in this window, cleared. The record starts again; with a why (the
    // close wiped the results) the tabs that computed hold none for that reason instead.
    void clearEveryPage(const QString& why = {});
    // A cleared tab draws no rows of a result table (a new window's tables hold none): its lines
    // bound to one are let go, and bound again when it computes.
    void releaseResultLines(QWidget* page);
    void bindResultLines(QWidget* page);
    // What the pages show before any calculation, taken at the first connect that succeeds.
    void keepBuiltDisplays();

    ResultRecord* record_ = nullptr;
    QHash<const QObject*, QString> builtTexts_;  // labels, memos, edits
    QHash<const QObject*, QList<QPointF>> builtPoints_;  // series filled by code
    struct ResultLine {
        DataSet* rows;
        QString x;
        QString y;
    };
    QHash<ChartSeries*, ResultLine> releasedLines_;
    bool builtKept_ = false;

    CheckingWindowConfig config_;
    QTabWidget* zakladki_ = nullptr;
    QAction* n2_ = nullptr;
    QAction* n4_ = nullptr;
    DbConnection* connection_ = nullptr;
    QString connectionName_;
    QHash<QString, DataSet*> queries_;
    QStringList resultNames_;
    QHash<QString, QComboBox*> combos_;
    QHash<QString, std::vector<std::function<void()>>> pageShowHandlers_;
    std::unique_ptr<ResultValueWriter> resultWriter_;
    QHash<QString, QString> buttonPages_;  // a button's calculation: the key of its tab
    struct StatedColumns {
        QString recordQuery;
        QStringList columns;
    };
    QHash<QString, StatedColumns> statedColumns_;  // by list
};

}  // namespace zvk
