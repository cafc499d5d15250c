#pragma once
// One connection per window to the component database file, and the write batch that groups
// the writes of one handler into one transaction.
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>
#include <unordered_map>

#include "platform/data/database_judgement.h"
#include "platform/ui/ui_service.h"  // HandlerError, thrown by the data layer

// Qt SQL and SQLite stay inside platform/data: what of them the connection holds is its own, and
// what its sources and tests reach them through is in sql_access.h.
class QSqlDatabase;
class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

namespace zvk {

class DataSet;

// Storage class of a column as the table declares it; decides how an assigned value is converted.
enum class ColumnKind { Integer, Real, Text, Other };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    bool rowidAlias = false;  // INTEGER PRIMARY KEY: takes the row id on insert
    int maxLength = 0;        // text columns: the most characters a value may have; 0: no limit
};

// A text column holds at most the characters its type declares ("VARCHAR(100)"); one declared
// without a width holds at most this many.
inline constexpr int kDefaultTextWidth = 255;

// The database file below StartDir ("Data/DB_ZVK.mdb").
QString databasePath();

// Makes every file SQLite opens open without waiting: a pipe put where a database, its journal or
// its log should be is refused instead of holding the program, and a file the connect has judged
// must be the one that opens. Once per process; false where SQLite's system calls cannot be set.
bool guardSqliteOpens();
// The name of SQLite's unix file system as it opens a file without a name by its descriptor's path
// ("/proc/self/fd/N", as a save's unnamed temporary gives it), guarded as above; null where it
// cannot be set up.
const char* descriptorPathVfs();
// An open connection asked to connect again: "%1" the path it is connected to.
inline const QString kDatabaseAlreadyConnectedText =
    QStringLiteral("Окно уже соединено с базой данных: %1. Повторное соединение не нужно, ничего не изменено.");
// A commit whose transaction the database had already undone after a failed write, where the
// failure is none the program names otherwise: "%1" the path.
inline const QString kDatabaseWriteUndoneText = QStringLiteral(
    "Запись в файл базы данных не удалась: %1. Незаконченная запись отменена, сохранённое раньше осталось в файле.");
// A database without a table or a column the window needs: "%1" the path, "%2" what is missing.
inline const QString kDatabaseLacksText =
    QStringLiteral("В файле базы данных нет того, что нужно окну: %1 (%2). Файл оставлен без изменений.");
// A table or a column the window uses that is gone from the file since the connect: another
// program renamed or removed it. "%1" the path, "%2" what is missing ("нет столбца Tab_Shiny.Obozn_hiny").
inline const QString kDatabaseChangedText = QStringLiteral(
    "В файле базы данных больше нет того, что нужно окну: %1 (%2). Файл изменила другая программа, пока окно было "
    "с ним соединено. Верните таблицу или столбец (или восстановите файл из резервной копии) и соединитесь заново.");
// A database the window could not write safely (a trigger, a table without row ids, a constraint
// the program does not make, a view where it writes): "%1" the path, "%2" what and why.
inline const QString kDatabaseUnsafeText = QStringLiteral(
    "Окно не может безопасно записывать в файл базы данных: %1 (%2). Файл оставлен без изменений.");
// A write-ahead log without its index in a folder that cannot be written: "%1" the path.
inline const QString kDatabaseLogWithoutIndexText = QStringLiteral(
    "Файл базы данных нельзя открыть: %1 (рядом с ним лежит журнал «-wal» без индекса «-shm», а в папке "
    "нельзя создать файл, чтобы прочесть журнал). Откройте его в папке, доступной для записи. Файл оставлен без изменений.");
// Result tables have no key of their own, and SQLite would hand out the id of a deleted highest
// row again: this table keeps, per result table (lower-case name), the highest row id deleted
// from it that the table's rows no longer reach, and new rows of such a table get ids above it
// and above every row. So every id ever deleted stays below the next one, and a wipe never
// deletes a row that another window or copy of the program wrote after it read.
inline const QString kRowIdsTable = QStringLiteral("Result_Row_Ids");

// What a window reads and writes in the file. open() checks all of it before it writes anything,
// so that a file lacking a part is refused whole and left as it was, instead of failing later
// half-way with technical words.
struct DatabaseNeeds {
    // Statements the window runs: each must compile against the file (its tables and columns exist).
    QStringList statements;
    // Tables the window reads rows of and writes: each must be a table (not a view) with row ids and
    // at least these columns, and no trigger on one it writes may change what the window does not
    // know of. A result table also takes any rows: no constraint beyond the program's own (none).
    // The table of every statement a data set writes through is judged so too, without a trigger
    // check where the needs do not name it as written.
    struct Table {
        QString name;
        QStringList columns;
        bool result = true;
        bool written = true;
    };
    QVector<Table> tables;

    // Adds what another window reads and writes: each statement and table once, a table's
    // columns joined, a table judged as a result table where either judges it so.
    void add(const DatabaseNeeds& other);
};

// How the file at the path opens for reading where it cannot be written: a URI for SQLite, with
// the path of the real file (links resolved).
QString readOnlyDatabaseUri(const QString& realPath);

class DbConnection : public QObject {
    Q_OBJECT
public:
    explicit DbConnection(QObject* parent = nullptr);
    ~DbConnection() override;

    // Opens the file read-write, shared with every other connection (a busy timeout waits for
    // another writer, kDefaultBusyTimeout unless set), in the write-ahead log with full syncs
    // where the file takes it (journalMode()). Never creates the file. Throws HandlerError when
    // the file is missing, is not a regular file, is empty, is no database or no database of
    // this program (it has no tyre catalogue, which every window reads), when this connection is
    // already open, or when another open connection already uses the name; such a file is left
    // exactly as it was. A file that cannot be written opens read-only (readOnlyReason()).
    // The file is reached by its real path (links resolved) and judged writable by it and its real
    // folder. Before anything is written, every part of `needs` (and the shape of kRowIdsTable,
    // where the file has it) is checked; a file lacking one is refused with kDatabaseLacksText.
    // A path that leads to no file says why (not found, no access, a link loop). A full disk or a
    // file-size limit met while opening is named as such (kDiskFullText, kFileSizeLimitText).
    // The file is judged by the descriptor of its opening (without blocking), and SQLite must then
    // open that same file: a path switched in between is refused, never waited on. A file with
    // more than one hard link, or a journal, log or index beside it that is no regular file, is
    // refused; so is a file whose tables the window writes carry triggers or constraints it
    // cannot write safely (kDatabaseUnsafeText). An open connection refuses a second open
    // (kDatabaseAlreadyConnectedText).
    void open(const QString& connectionName, const QString& filePath, const DatabaseNeeds& needs = {});
    // Commits a pending batch and releases the Qt connection. Data sets on it become unusable.
    void close();
    bool isOpen() const;
    QString connectionName() const { return name_; }
    QString filePath() const { return path_; }
    // "wal" when commits go to the write-ahead log; the rollback journal's mode ("delete") where
    // the file could not take the log at open.
    QString journalMode() const { return journalMode_; }
    // Why the open file cannot be written (the system's words); empty when it can.
    QString readOnlyReason() const { return readOnlyReason_; }
    bool isWritable() const { return isOpen() && readOnlyReason_.isEmpty(); }
    // The message for a file that cannot be written; empty when it can.
    QString readOnlyText() const;
    // Whether the file keeps the ids of deleted result rows (kRowIdsTable).
    bool keepsRowIds() const { return keepsRowIds_; }

    // The message of the last read or write that failed because the disk is full, the file may not
    // grow, another program held its lock or changed the file's tables (kDiskFullText,
    // kFileSizeLimitText, kDatabaseLockedText, kDatabaseChangedText);
    // empty when none failed so since the last open or clearStorageFailure().
    QString storageFailure() const { return storageFailure_; }
    void clearStorageFailure() { storageFailure_.clear(); }
    // The program's own words for SQLite's failure `rc` on this connection: the read-only message,
    // a full disk, a file that may not grow, another program's lock, a table or column gone from
    // the file (changedFileText); empty for any other failure. All but the read-only message are
    // kept as storageFailure().
    QString wordedFailure(int rc);
    // kDatabaseChangedText where SQLite's message says a table or column is missing ("no such
    // table: X"), kept as storageFailure(); empty for any other message.
    QString changedFileText(const QString& sqliteMessage) const;
    // Whether the last failure runWrite reported was in the program's own words (wordedFailure),
    // which callers show as they are, without the data set's name in front.
    bool lastFailureWorded() const { return lastFailureWorded_; }
    // SQLite's extended result code of the last failure runWrite reported.
    int lastFailureCode() const { return lastFailureCode_; }

    // The message for a read through this connection that failed part way through its rows: a
    // damaged file is named as such, advising the backup copy; another cause is named as it is.
    // (For a read through Qt SQL: readFailureText in sql_access.h.)
    QString readFailureText(int sqliteCode) const;

    // How long a statement waits for another connection's lock before it fails with "database is
    // locked"; kept for later opens.
    void setBusyTimeout(int milliseconds);
    static constexpr int kDefaultBusyTimeout = 5000;

    // Runs one statement with positional bound values; throws HandlerError with the driver's
    // message on failure. For writes that are not row-by-row through a data set.
    void exec(const QString& sql, const QVariantList& values = {});

    // Changes at every open and close: what was prepared on the connection before is gone.
    quint64 generation() const { return generation_; }

    qint64 lastInsertRowid() const;
    int changes() const;

    // The first column of the first row a query gives (null when it gives none), through a
    // statement prepared once and kept like the write statements: for small reads a handler
    // repeats. Numbers come as double or qlonglong, text as QString. Throws HandlerError with
    // SQLite's message when the statement fails.
    QVariant firstValue(const QString& sql);

    // Ids of new rows in tables that keep them (kRowIdsTable), by lower-case table name. While a
    // transaction holds the write lock no other connection can insert, so once a table's first
    // insert in it has taken its id from the file, the ids after it are known here: nextRowId
    // gives the next one (0 when unknown: outside a transaction, before that first insert, and
    // again after the transaction ends either way).
    qint64 nextRowId(const QString& tableKey) const;
    // A row of the table took this id: the next one goes above it. Kept only inside a transaction.
    void rowIdInserted(const QString& tableKey, qint64 id);
    // Rows of the table (its name as written, and its key) up to this id are being deleted in the
    // running transaction (HandlerError outside one): the next id goes above it. The highest such
    // id of each table is written to kRowIdsTable once, just before the commit, and only where
    // the table's rows then no longer reach it (a wipe followed by new rows writes nothing there:
    // whoever deletes the highest row later records it then).
    void rowIdDeleted(const QString& tableKey, const QString& table, qint64 id);
    // The highest id deleted from the table in the running transaction and not yet recorded in
    // kRowIdsTable (0: none), which the table's first insert of the transaction goes above.
    qint64 deletedRowId(const QString& tableKey) const;

    // Columns of a table in declared order, cached; empty when the table does not exist.
    const QVector<ColumnInfo>& tableColumns(const QString& table);

    // Transaction nesting used by WriteBatch; the outermost end commits. beginBatch throws on
    // failure. endBatchChecked throws HandlerError after a failed commit, once the transaction is
    // rolled back and every data set that worked in the batch matches the file again; endBatch
    // does the same and reports the failure in the error box instead of throwing.
    // immediate: the outermost batch takes the write lock at once (BEGIN IMMEDIATE) instead of at
    // its first write.
    void beginBatch(bool immediate = false);
    void endBatch() noexcept;
    void endBatchChecked();
    int batchDepth() const { return batchDepth_; }
    // Counts batch begins (nested ones too), so a change begun in a batch can be told from one
    // begun before it.
    quint64 batchSerial() const { return batchSerial_; }

    // Data sets report here the first time in a batch that they change or read rows, so that a
    // rolled-back batch can bring them back in line with the file.
    void enlist(DataSet* dataSet);
    void forget(DataSet* dataSet);
    // Cancels the pending inserts and edits begun since the batch with this serial began.
    void cancelChangesBegunSince(quint64 serial);

private:
    friend class DataSet;  // writes through the statements below
    friend QSqlDatabase sqlDatabase(const DbConnection& connection);
    friend QString readFailureText(const DbConnection& connection, const QSqlError& error);

    // Write statements of data sets, run straight through the connection's SQLite handle so that
    // rows written one by one spend their time in the database, not in the layers between.
    // Prepared once and kept until the connection closes (generation() changes then). Throws
    // HandlerError when the text does not prepare or the connection is closed.
    sqlite3_stmt* writeStatement(const QString& sql);
    // Binds a value (1-based position) the way the SQL driver would; false with SQLite's message
    // in *error when the value cannot be bound, every binding of the statement then cleared.
    bool bindWriteValue(sqlite3_stmt* statement, int position, const QVariant& value, QString* error);
    // Runs the statement once; false with SQLite's message in *error when it fails.
    bool runWrite(sqlite3_stmt* statement, QString* error);

    // The steps of open(), each throwing HandlerError with the refusal and leaving nothing open.
    void requireUnused(const QString& connectionName) const;
    // Opens SQLite on the judged file and judges what it reads (wholeDatabaseRefusal).
    void connectJudged(const QString& connectionName, const DatabaseFilePlace& place, const QString& readOnly);
    void adopt(const QString& connectionName, const QString& realPath, const QString& readOnly);
    void requireNeeds(const DatabaseNeeds& needs, const QString& shown);
    void useWriteAheadLog();
    void keepRowIds();
    // The text, kept as storageFailure() where the code is another program's lock.
    QString keptIfLocked(int sqliteCode, const QString& text) const;
    // Writes the deleted ids kept for the transaction (rowIdDeleted); false with SQLite's message.
    bool recordDeletedRowIds(QString* error);
    // Runs "BEGIN" or "COMMIT"; false with the message the SQL driver gives for it (failure, in
    // the driver's translation context, after SQLite's message).
    bool runTransactionStatement(const char* sql, const char* failure, QString* error);
    void finishBatch(bool committed);
    bool inTransaction() const;

    QString name_;
    QString path_;
    QString journalMode_;
    QString readOnlyReason_;
    mutable QString storageFailure_;  // also kept by a read refused for a lock
    bool lastFailureWorded_ = false;
    int lastFailureCode_ = 0;
    bool keepsRowIds_ = false;
    std::unique_ptr<QSqlDatabase> db_;
    sqlite3* handle_ = nullptr;
    std::unordered_map<QString, sqlite3_stmt*> writeStatements_;
    int busyTimeout_ = kDefaultBusyTimeout;
    int batchDepth_ = 0;
    quint64 batchSerial_ = 0;
    quint64 generation_ = 0;
    QList<DataSet*> enlisted_;
    QHash<QString, QVector<ColumnInfo>> columnsCache_;
    // What a transaction knows of the row ids of result tables, by lower-case table name. Cleared
    // by SQLite's commit and rollback hooks, so no way of ending a transaction (a rollback after an
    // error included) leaves an id of it behind.
    struct TableRowIds {
        QString table;        // as the data sets write it; set by the first delete
        qint64 next = 0;      // the next id, once the first insert took one from the file
        qint64 inserted = 0;  // the highest id inserted in the transaction
        qint64 deleted = 0;   // the highest id deleted in the transaction and not yet recorded
    };
    using TransactionRowIds = QHash<QString, TableRowIds>;
    TransactionRowIds rowIds_;
    static int noteCommit(void* connection);
    static void forgetRowIdsAtRollback(void* rowIds);
    static int noteLogCommit(void* connection, sqlite3* handle, const char* database, int frames);
    // The file as the connect judged it, and whether it was still as judged when the running
    // commit began (see rememberJudgedWhole).
    DatabaseFileIdentity identity_;
    bool judgedBeforeCommit_ = false;
    // The path as given to open() (absolute), and the write-ahead log SQLite holds (none in the
    // rollback journal's mode, or before the log is there).
    QByteArray givenPath_;
    DatabaseFileIdentity logIdentity_;
    // What another program did to the held file, found by the commit hook, which then turned the
    // commit into a rollback; None once it has been named.
    HeldFileChange refusedCommit_ = HeldFileChange::None;
    // The words for refusedCommit_; moves what the removed log holds into the file first.
    QString refusedCommitText();
    // Closes every connection of the process, undoing what a handler left unconfirmed: the last
    // step before a signal ends the program.
    static void closeEveryConnection();
};

// Groups every write made through one connection while it lives into one transaction; committed
// when it is destroyed, also while an error unwinds the handler, so rows posted before the error
// stay. Every handler that writes opens one on its window's connection first:
//     runHandler([&] { WriteBatch batch(db); ...inserts, posts, deletes... });
// Batches nest; only the outermost commits. On a closed (or no) connection it does nothing.
// A batch that reads before it writes, such as a duplicate check before an insert, takes the write
// lock at once (Lock::Immediate, as the outermost batch): another connection, in this program or in
// another copy of it, then waits until this batch ends and sees its rows, so two copies cannot both
// store the same name.
// A handler writes through one connection only: another connection waits for the first one's
// lock and fails after the busy timeout.
//
// When an error ends the handler, an insert or edit begun inside the batch and not posted is
// cancelled: nothing posts later a row the handler did not finish. When the commit fails, the
// transaction is rolled back and the data sets that worked in it are read again from the file;
// the failure then ends the handler (the destructor throws unless an error is already unwinding
// it, in which case the error box shows the failed commit first).
class WriteBatch {
public:
    enum class Lock { AtFirstWrite, Immediate };
    explicit WriteBatch(DbConnection& connection, Lock lock = Lock::AtFirstWrite);
    explicit WriteBatch(DbConnection* connection, Lock lock = Lock::AtFirstWrite);
    ~WriteBatch() noexcept(false);
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Commits now and reports a failure as HandlerError; the destructor then does nothing.
    void commit();

private:
    DbConnection* connection_;
    bool active_ = false;
    quint64 serial_ = 0;
    int uncaught_ = 0;
};

}  // namespace zvk
