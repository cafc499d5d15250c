#pragma once
// One connection per window to the component database file, and the write batch that groups
// the writes of one handler into one transaction.
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>

#include "platform/ui_service.h"  // HandlerError, thrown by the data layer

namespace zvk {

// Storage class of a column as the table declares it; decides how an assigned value is converted.
enum class ColumnKind { Integer, Real, Text, Other };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    bool rowidAlias = false;  // INTEGER PRIMARY KEY: takes the row id on insert
};

// The database file below StartDir ("Data/DB_ZVK.mdb").
QString databasePath();

class DbConnection : public QObject {
    Q_OBJECT
public:
    explicit DbConnection(QObject* parent = nullptr);
    ~DbConnection() override;

    // Opens the file read-write, shared with every other connection (a busy timeout waits for
    // another writer). Never creates the file. Throws HandlerError when the file is missing or
    // is no database, when this connection is already open, or when another open connection
    // already uses the name.
    void open(const QString& connectionName, const QString& filePath);
    // Commits a pending batch and releases the Qt connection. Data sets on it become unusable.
    void close();
    bool isOpen() const;
    QString connectionName() const { return name_; }
    QString filePath() const { return path_; }
    QSqlDatabase database() const;

    // Runs one statement with positional bound values; throws HandlerError with the driver's
    // message on failure. For writes that are not row-by-row through a data set.
    void exec(const QString& sql, const QVariantList& values = {});

    // A statement prepared once per connection and kept for reuse (rows written one by one stay
    // fast). Throws HandlerError when it does not prepare.
    QSqlQuery& prepared(const QString& sql);

    // Columns of a table in declared order, cached; empty when the table does not exist.
    const QVector<ColumnInfo>& tableColumns(const QString& table);
    bool tableExists(const QString& table);

    // Transaction nesting used by WriteBatch; the outermost end commits. beginBatch throws on
    // failure; endBatch never throws (a failed commit is rolled back and reported by qWarning);
    // endBatchChecked throws HandlerError after rolling back.
    void beginBatch();
    void endBatch() noexcept;
    void endBatchChecked();
    int batchDepth() const { return batchDepth_; }

private:
    QString name_;
    QString path_;
    int batchDepth_ = 0;
    QHash<QString, QVector<ColumnInfo>> columnsCache_;
    QHash<QString, QSqlQuery> statements_;
};

// Groups every write made through one connection while it lives into one transaction; committed
// when it is destroyed, also while an error unwinds the handler, so rows posted before the error
// stay. Every handler that writes opens one on its window's connection first:
//     runHandler([&] { WriteBatch batch(db); ...inserts, posts, deletes... });
// Batches nest; only the outermost commits. On a closed connection it does nothing.
// A handler writes through one connection only: another connection waits for the first one's
// lock and fails after the busy timeout.
class WriteBatch {
public:
    explicit WriteBatch(DbConnection& connection);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Commits now and reports a failure as HandlerError; the destructor then does nothing.
    void commit();

private:
    DbConnection* connection_;
    bool active_ = false;
};

}  // namespace zvk
