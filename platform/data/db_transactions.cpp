// Row ids and write transactions: ids of result rows are never handed out twice, and the writes of
// one handler commit or roll back together.
#include "platform/data/db_connection.h"
#include "platform/data/db_connection_parts.h"
#include "platform/data/sql_access.h"

#include "platform/files/file_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <exception>
#include <utility>

#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/data/dataset.h"
#include "platform/files/file_save.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

namespace zvk {

using namespace connection_parts;

namespace {

// Runs the count of tables of that name (any case) on the query; false when it fails.
bool tableCount(QSqlQuery& query, const QString& table)
{
    if (!query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")))
        return false;
    query.addBindValue(table);
    return query.exec();
}

}  // namespace

// SQLite's commit and rollback hooks: the transaction ends, and with it what its write lock
// guaranteed. A commit goes through endBatchChecked, which has recorded the deleted ids by then;
// a rollback takes the deletes back with it. A commit also tells, while it still holds the write
// lock, whether the file was as judged whole before this write of the program's own.
int DbConnection::noteCommit(void* connection)
{
    auto* self = static_cast<DbConnection*>(connection);
    // A write is confirmed only into the file the path names, through the log SQLite holds while
    // that still has its name: otherwise it would be lost with the file or the log another program
    // put aside. Such a commit SQLite turns into a rollback.
    const bool logged = self->journalMode_ == QLatin1String("wal");
    const QByteArray realName = QFile::encodeName(self->path_);
    if (logged && self->logIdentity_.inode == 0)
        self->logIdentity_ = fileIdentityAt(realName + "-wal");  // the log made since the connect
    self->refusedCommit_ =
        heldFileChange(self->givenPath_, realName, self->identity_, logged ? &self->logIdentity_ : nullptr);
    if (self->refusedCommit_ != HeldFileChange::None)
        return 1;
    self->rowIds_.clear();
    self->judgedBeforeCommit_ = stillJudgedWhole(self->handle_, self->identity_);
    return 0;  // the commit goes ahead
}

void DbConnection::forgetRowIdsAtRollback(void* rowIds) { static_cast<TransactionRowIds*>(rowIds)->clear(); }

// SQLite's hook after a commit into the write-ahead log. It takes the place of SQLite's own, so it
// checkpoints as that one does; then a file that was as judged before the commit is remembered in
// the state the program's own write left, and the next connect need not read it through again.
int DbConnection::noteLogCommit(void* connection, sqlite3* handle, const char* database, int frames)
{
    constexpr int kCheckpointFrames = 1000;  // SQLite's own default
    if (frames >= kCheckpointFrames)
        sqlite3_wal_checkpoint(handle, database);
    auto* self = static_cast<DbConnection*>(connection);
    if (std::exchange(self->judgedBeforeCommit_, false))
        rememberJudgedWhole(handle, self->identity_);
    return SQLITE_OK;
}

void DbConnection::keepRowIds()
{
    // Files of earlier versions have no such table: it is added once; nothing else changes.
    QSqlQuery q(*db_);
    keepsRowIds_ = tableCount(q, kRowIdsTable) && q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (keepsRowIds_ || !readOnlyReason_.isEmpty())
        return;
    keepsRowIds_ = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Table_Name TEXT PRIMARY KEY, Last_Id INTEGER NOT NULL)")
                              .arg(kRowIdsTable));
}

bool DbConnection::inTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }

qint64 DbConnection::nextRowId(const QString& tableKey) const
{
    if (rowIds_.isEmpty() || !inTransaction())
        return 0;
    const auto it = rowIds_.constFind(tableKey);
    return it == rowIds_.cend() ? 0 : it->next;
}

void DbConnection::rowIdInserted(const QString& tableKey, qint64 id)
{
    // In autocommit the write lock is gone with the statement: another connection may insert next.
    if (!inTransaction())
        return;
    TableRowIds& ids = rowIds_[tableKey];
    ids.next = std::max(ids.next, id + 1);
    ids.inserted = std::max(ids.inserted, id);
}

void DbConnection::rowIdDeleted(const QString& tableKey, const QString& table, qint64 id)
{
    // Outside a transaction nothing would write the record before another writer could take the id.
    if (!inTransaction())
        throw HandlerError(QStringLiteral("Rows of %1 are deleted outside a transaction.").arg(table));
    TableRowIds& ids = rowIds_[tableKey];
    ids.table = table;
    ids.deleted = std::max(ids.deleted, id);
    // An id not yet known comes from the file and deletedRowId.
    if (ids.next > 0)
        ids.next = std::max(ids.next, id + 1);
}

qint64 DbConnection::deletedRowId(const QString& tableKey) const
{
    if (rowIds_.isEmpty() || !inTransaction())
        return 0;
    const auto it = rowIds_.constFind(tableKey);
    return it == rowIds_.cend() ? 0 : it->deleted;
}

bool DbConnection::recordDeletedRowIds(QString* error)
{
    // Where the table's highest row stands above the deleted id, no record is needed: every new
    // row goes above that row, and whoever deletes it records it then. A row this transaction
    // inserted above every id it deleted stands (a later delete of it would have raised the
    // deleted id), so a wipe followed by new rows, as every showing of a result tab is, writes and
    // asks nothing; otherwise the file says where the table's rows reach.
    try {
        for (auto it = rowIds_.begin(); it != rowIds_.end(); ++it) {
            if (it->deleted == 0 || it->inserted > it->deleted)
                continue;
            sqlite3_stmt* record = writeStatement(
                QStringLiteral("INSERT INTO %1 (Table_Name, Last_Id) SELECT ?1, ?2 WHERE ?2 > ifnull((SELECT max(rowid) FROM %2), 0) "
                               "ON CONFLICT(Table_Name) DO UPDATE SET Last_Id = excluded.Last_Id WHERE excluded.Last_Id > Last_Id")
                    .arg(quoted(kRowIdsTable), quoted(it->table)));
            if (!bindWriteValue(record, 1, it.key(), error) || !bindWriteValue(record, 2, it->deleted, error)
                || !runWrite(record, error))
                return false;
            it->deleted = 0;
        }
    } catch (const HandlerError& e) {
        *error = e.message();
        return false;
    }
    return true;
}

void DbConnection::beginBatch(bool immediate)
{
    if (!isOpen())
        return;
    if (batchDepth_ == 0) {
        if (immediate) {
            // A batch that takes the write lock at once means to write: a file that cannot be
            // written says so in the program's words, as the connect did.
            if (!readOnlyReason_.isEmpty())
                throw HandlerError(readOnlyText());
            QSqlQuery q(*db_);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                const QString worded = handle_ ? wordedFailure(sqlite3_extended_errcode(handle_)) : QString();
                throw HandlerError(worded.isEmpty() ? q.lastError().text() : worded);
            }
        } else {
            QString error;
            if (!runTransactionStatement("BEGIN", QT_TRANSLATE_NOOP("QSQLiteDriver", "Unable to begin transaction"), &error))
                throw HandlerError(error);
        }
        holdMessages();
    }
    ++batchDepth_;
    ++batchSerial_;
}

bool DbConnection::runTransactionStatement(const char* sql, const char* failure, QString* error)
{
    // Kept prepared like the write statements: the driver would prepare it anew for every batch.
    // A failure reads as the driver words it: SQLite's message, then the driver's own words.
    QString reason;
    try {
        if (runWrite(writeStatement(QString::fromLatin1(sql)), &reason))
            return true;
        if (lastFailureWorded_) {
            *error = reason;
            return false;
        }
    } catch (const HandlerError& e) {
        reason = e.message();
    }
    *error = reason + QLatin1Char(' ') + QCoreApplication::translate("QSQLiteDriver", failure);
    return false;
}

void DbConnection::endBatch() noexcept
{
    try {
        // The batch of a handler that an error ends: where a failed write has already undone the
        // transaction, that failure is the error under way, shown once by the handler.
        if (batchDepth_ == 1 && isOpen() && !inTransaction()) {
            batchDepth_ = 0;
            finishBatch(false);
            releaseMessages();
            return;
        }
        endBatchChecked();
    } catch (const std::exception& e) {
        // A failure the handler's own error already names (a table another program removed) is
        // shown once, by the handler.
        if (QString::fromUtf8(e.what()) == storageFailure_)
            return;
        try {
            ShowErrorBox(QString::fromUtf8(e.what()));
        } catch (...) {
            qWarning("Commit of %s failed: %s", qPrintable(name_), e.what());
        }
    }
}

void DbConnection::endBatchChecked()
{
    if (batchDepth_ == 0)
        return;
    if (--batchDepth_ > 0)
        return;
    // Boxes held while the transaction was open show once it has ended, either way.
    const auto released = qScopeGuard([] { releaseMessages(); });
    if (!isOpen()) {
        finishBatch(true);
        return;
    }
    // A write that failed on a full disk (or an I/O error) makes SQLite undo the whole transaction
    // at once: there is nothing left to commit, and the failure is the one that undid it.
    if (!inTransaction()) {
        finishBatch(false);
        throw HandlerError(storageFailure_.isEmpty() ? kDatabaseWriteUndoneText.arg(QDir::toNativeSeparators(path_))
                                                     : storageFailure_);
    }
    QString error;
    lastFailureWorded_ = false;
    if (!recordDeletedRowIds(&error)
        || !runTransactionStatement("COMMIT", QT_TRANSLATE_NOOP("QSQLiteDriver", "Unable to commit transaction"), &error)) {
        db_->rollback();
        finishBatch(false);
        // The program's words first; what the database said, where they are not already its own,
        // after them.
        if (!lastFailureWorded_ && error != storageFailure_)
            error = kDatabaseWriteUndoneText.arg(QDir::toNativeSeparators(path_)) + QStringLiteral(" (") + error
                    + QLatin1Char(')');
        throw HandlerError(error);
    }
    finishBatch(true);
}

void DbConnection::finishBatch(bool committed)
{
    const QList<DataSet*> sets = std::exchange(enlisted_, {});
    for (DataSet* ds : sets)
        ds->batchEnded(committed);
}

void DbConnection::enlist(DataSet* dataSet) { enlisted_.append(dataSet); }

void DbConnection::forget(DataSet* dataSet) { enlisted_.removeAll(dataSet); }

void DbConnection::cancelChangesBegunSince(quint64 serial)
{
    for (DataSet* ds : std::as_const(enlisted_))
        ds->cancelIfBegunSince(serial);
}

WriteBatch::WriteBatch(DbConnection& connection, Lock lock) : WriteBatch(&connection, lock) {}

WriteBatch::WriteBatch(DbConnection* connection, Lock lock)
    : connection_(connection), uncaught_(std::uncaught_exceptions())
{
    if (connection && connection->isOpen()) {
        connection->beginBatch(lock == Lock::Immediate);
        serial_ = connection->batchSerial();
        active_ = true;
    }
}

WriteBatch::~WriteBatch() noexcept(false)
{
    if (!active_)
        return;
    active_ = false;
    if (std::uncaught_exceptions() > uncaught_) {
        // An error is ending the handler: what it began and did not post is dropped, what it
        // posted is kept.
        connection_->cancelChangesBegunSince(serial_);
        connection_->endBatch();
        return;
    }
    connection_->endBatchChecked();
}

void WriteBatch::commit()
{
    if (!active_)
        return;
    active_ = false;
    connection_->endBatchChecked();
}

}  // namespace zvk
