/*
 * Wraps one named Qt SQLite connection to the database file and the statements run through it.
 * open registers and probes the connection and records its name and path only on success; close
 * undoes all of that, first committing any open batch. Prepared statements and table columns are
 * cached per connection and dropped on close or reopen. batchDepth_ counts nested batches so that
 * only the outermost end commits, and WriteBatch begins and ends these batches for the length of
 * its own life.
 */
#include "platform/db_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QtDebug>

#include "platform/start_dir.h"
#include "platform/ui_service.h"

namespace zvk {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// The checks are substring tests made in a fixed order, so the first match wins: "VARCHAR(20)"
// gives Text, "DOUBLE PRECISION" gives Real, and "POINT" gives Integer because it holds "INT". An
// empty type gives Other.
ColumnKind kindOf(const QString& declared)
{
    // SQLite's own affinity rules, in its order.
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    return ColumnKind::Other;
}

// Doubles every inner quote and wraps the result in quotes, so a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

QString databasePath() { return pathUnderStartDir(kDatabaseRelPath); }

DbConnection::DbConnection(QObject* parent) : QObject(parent) {}

DbConnection::~DbConnection() { close(); }

void DbConnection::open(const QString& connectionName, const QString& filePath)
{
    // All checks run before addDatabase, so a refused call leaves no Qt connection registered.
    if (isOpen())
        throw HandlerError(QStringLiteral("Operation is not allowed when the object is open."));
    if (QSqlDatabase::contains(connectionName))
        throw HandlerError(QStringLiteral("Connection '%1' is already in use.").arg(connectionName));
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw HandlerError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(filePath)));

    {
        // The block ends the life of this handle before the fields are set. On failure the handle
        // is reset before removeDatabase, so Qt does not see the connection as still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
        // mode=rw: SQLite opens an existing file only and never creates one.
        const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QStringLiteral("?mode=rw");
        db.setDatabaseName(uri);
        // BUSY_TIMEOUT is in milliseconds: a locked file is retried for up to 5 seconds before an
        // open or statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        QString error;
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // A file that is not an SQLite database opens lazily; make it fail here.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                error = probe.lastError().text();
        }
        if (!error.isEmpty()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw HandlerError(QStringLiteral("Cannot open database '%1': %2")
                                   .arg(QDir::toNativeSeparators(filePath), error));
        }
    }
    // The fields are set only after a successful open and probe, so isOpen stays false whenever
    // open throws.
    name_ = connectionName;
    path_ = info.absoluteFilePath();
    batchDepth_ = 0;
    columnsCache_.clear();
}

void DbConnection::close()
{
    // An empty name means the connection was never opened or is already closed, which makes close
    // safe to call twice and from the destructor.
    if (name_.isEmpty())
        return;
    if (batchDepth_ > 0) {
        // Forcing the depth to 1 makes this single endBatch commit at once, however deeply batches
        // were nested. A failed commit is only warned about.
        batchDepth_ = 1;
        endBatch();
    }
    // Cached statements are cleared before the connection is removed, so none of them still refers
    // to it.
    statements_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    path_.clear();
    columnsCache_.clear();
}

bool DbConnection::isOpen() const
{
    return !name_.isEmpty() && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase DbConnection::database() const { return QSqlDatabase::database(name_, false); }

// Uses a fresh query for each call, and binds the values in the order they are given.
void DbConnection::exec(const QString& sql, const QVariantList& values)
{
    if (!isOpen())
        throw HandlerError(QStringLiteral("Connection is not open."));
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw HandlerError(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw HandlerError(q.lastError().text());
}

QSqlQuery& DbConnection::prepared(const QString& sql)
{
    if (!isOpen())
        throw HandlerError(QStringLiteral("Connection is not open."));
    // The cache is keyed by the exact SQL text, so texts that differ only in spacing are prepared
    // separately.
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return *it;
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw HandlerError(q.lastError().text());
    return *statements_.insert(sql, q);
}

const QVector<ColumnInfo>& DbConnection::tableColumns(const QString& table)
{
    // The key is lowercase, so "Tab" and "TAB" share one cache entry.
    const QString key = table.toLower();
    auto it = columnsCache_.find(key);
    if (it != columnsCache_.end())
        return *it;
    QVector<ColumnInfo> columns;
    if (isOpen()) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        // PRAGMA takes no bound parameters; the name comes from our own constants and is quoted.
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
            while (q.next()) {
                ColumnInfo c;
                // The table_info columns read here are index 1 for the name, 2 for the declared
                // type and 5 for the primary-key position.
                c.name = q.value(1).toString();
                const QString type = q.value(2).toString();
                c.kind = kindOf(type);
                // Only a declared type of exactly INTEGER counts as a row-id alias; for example,
                // an INT primary key is not one.
                c.rowidAlias = q.value(5).toInt() == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                columns.append(c);
            }
        }
    }
    // An absent table is not cached: it may be a typo now and exist after a new connect.
    if (columns.isEmpty()) {
        // A static empty vector gives every caller a reference that stays valid.
        static const QVector<ColumnInfo> none;
        return none;
    }
    return *columnsCache_.insert(key, columns);
}

bool DbConnection::tableExists(const QString& table) { return !tableColumns(table).isEmpty(); }

void DbConnection::beginBatch()
{
    if (!isOpen())
        return;
    // Only the outermost begin opens a transaction. The depth grows only after it succeeds, so a
    // failed begin leaves the depth unchanged.
    if (batchDepth_ == 0) {
        QSqlDatabase db = database();
        if (!db.transaction())
            throw HandlerError(db.lastError().text());
    }
    ++batchDepth_;
}

void DbConnection::endBatch() noexcept
{
    try {
        endBatchChecked();
    } catch (const std::exception& e) {
        qWarning("Commit of %s failed: %s", qPrintable(name_), e.what());
    }
}

void DbConnection::endBatchChecked()
{
    // An end with no begin does nothing. The depth is decremented before the commit, so it is
    // already 0 when a commit failure throws.
    if (batchDepth_ == 0)
        return;
    if (--batchDepth_ > 0 || !isOpen())
        return;
    QSqlDatabase db = database();
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        throw HandlerError(error);
    }
}

WriteBatch::WriteBatch(DbConnection& connection) : connection_(&connection)
{
    // active_ is set only when a batch really began, so a batch made on a closed connection
    // neither ends nor commits one.
    if (connection.isOpen()) {
        connection.beginBatch();
        active_ = true;
    }
}

WriteBatch::~WriteBatch()
{
    if (active_)
        connection_->endBatch();
}

void WriteBatch::commit()
{
    if (!active_)
        return;
    // active_ is cleared before the commit, so a throwing commit is not ended a second time by the
    // destructor.
    active_ = false;
    connection_->endBatchChecked();
}

}  // namespace zvk
