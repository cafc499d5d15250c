// The writes of a data set: a row inserted, edited, posted or deleted goes to the file at once,
// inside the handler's transaction where there is one, and the rows held follow a rolled-back batch.
#include "platform/data/dataset.h"
#include "platform/data/dataset_parts.h"
#include "platform/data/db_connection_parts.h"
#include "platform/data/sql_access.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include <sqlite3.h>

#include "formulas/number_format.h"
#include "platform/ui/ui_service.h"

namespace zvk {

using namespace connection_parts;
using namespace dataset_parts;

void DataSet::beginChange(State state)
{
    joinBatch();
    begunInBatch_ = connection_->batchDepth() > 0 ? connection_->batchSerial() : 0;
    assigned_.fill(false, fieldCount());
    state_ = state;
    emit stateChanged();
}

// Back to browsing after a post or a cancel.
void DataSet::endChange()
{
    state_ = State::Browse;
    buffer_ = Row();
    begunInBatch_ = 0;
}

void DataSet::Insert()
{
    requireActive("Insert");
    requireWritable();
    checkBrowse();
    buffer_.rowid = 0;
    buffer_.values = QVector<QVariant>(fieldCount());
    beginChange(State::Insert);
}

void DataSet::Edit()
{
    requireActive("Edit");
    requireWritable();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (rows_.isEmpty()) {
        Insert();
        return;
    }
    buffer_ = rows_[current_];
    beginChange(State::Edit);
}

QVariant DataSet::convertForColumn(int index, const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.typeId() == QMetaType::Double && fieldInfo_[index].kind == ColumnKind::Real)
        return value;  // what floatOf would give back, without the round trip
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    switch (fieldInfo_[index].kind) {
    case ColumnKind::Real:
        if (isText && value.toString().trimmed().isEmpty())
            return QVariant();
        return floatOf(value, this);
    case ColumnKind::Integer:
        if (isText && value.toString().trimmed().isEmpty())
            return QVariant();
        return qlonglong(integerOf(value, this));
    case ColumnKind::Text: {
        const QString text = textOf(value);
        const int width = fieldInfo_[index].maxLength;
        if (width > 0 && text.size() > width)
            throw HandlerError(describe() + QStringLiteral("Field '%1' holds at most %2 characters; the value %3 has %4.")
                                                .arg(fieldNames_[index]).arg(width).arg(quotedValue(text)).arg(text.size()));
        return text;
    }
    case ColumnKind::Other:
        break;
    }
    return value;
}

void DataSet::setField(const QString& field, const QVariant& value) { setFieldAt(requireField(field), value); }

void DataSet::setFieldAt(int index, const QVariant& value)
{
    requireActive("Fields");
    requireIndex(this, index, fieldCount());
    if (state_ != State::Edit && state_ != State::Insert)
        throw HandlerError(describe() + QStringLiteral("Dataset not in edit or insert mode"));
    buffer_.values[index] = convertForColumn(index, value);
    assigned_[index] = true;
}

bool DataSet::keepsRowIds() const
{
    if (!hasRowid_ || !connection_ || !connection_->keepsRowIds())
        return false;
    // A table with a key of its own (INTEGER PRIMARY KEY AUTOINCREMENT) never reuses its ids.
    for (const ColumnInfo& c : connection_->tableColumns(baseTable_))
        if (c.rowidAlias)
            return false;
    return true;
}

// The table's name as the row-id table keeps it, as an SQL text literal (names come from our
// own constants; quoted all the same).
static QString rowIdsKeyLiteral(const QString& table)
{
    QString key = table.toLower();
    key.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + key + QLatin1Char('\'');
}

sqlite3_stmt* DataSet::insertStatement()
{
    if (insert_.statement && insert_.generation == connection_->generation() && insert_.columns == assigned_)
        return insert_.statement;
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < fieldCount(); ++i) {
        if (assigned_[i]) {
            columns << quoted(fieldInfo_[i].name.isEmpty() ? fieldNames_[i] : fieldInfo_[i].name);
            marks << QStringLiteral("?");
        }
    }
    auto insertInto = [&](const QStringList& columns, const QStringList& marks) {
        return columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(baseTable_))
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(baseTable_), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    };
    insert_.withId = nullptr;
    if (keepsRowIds()) {
        // Above every id the table holds, every id recorded as deleted from it and the highest one
        // deleted in this transaction (bound as the last value), in the statement itself: no round
        // trip for the first row of a transaction; the rows after it take the ids the connection
        // then knows.
        const QString rowid = QStringLiteral("rowid");
        insert_.statement = connection_->writeStatement(insertInto(
            columns + QStringList{rowid},
            marks + QStringList{QStringLiteral("(SELECT max(ifnull((SELECT max(rowid) FROM %1), 0), "
                                               "ifnull((SELECT Last_Id FROM %2 WHERE Table_Name = %3), 0), ?) + 1)")
                                    .arg(quoted(baseTable_), quoted(kRowIdsTable), rowIdsKeyLiteral(baseTable_))}));
        insert_.withId = connection_->writeStatement(insertInto(columns + QStringList{rowid}, marks + QStringList{QStringLiteral("?")}));
    } else {
        insert_.statement = connection_->writeStatement(insertInto(columns, marks));
    }
    insert_.generation = connection_->generation();
    insert_.columns = assigned_;
    return insert_.statement;
}

void DataSet::rememberDeletedId(qint64 id)
{
    if (keepsRowIds())
        connection_->rowIdDeleted(rowIdsKey_, baseTable_, id);
}

sqlite3_stmt* DataSet::updateStatement()
{
    if (update_.statement && update_.generation == connection_->generation() && update_.columns == assigned_)
        return update_.statement;
    QStringList sets;
    for (int i = 0; i < fieldCount(); ++i) {
        if (assigned_[i])
            sets << quoted(fieldInfo_[i].name.isEmpty() ? fieldNames_[i] : fieldInfo_[i].name) + QStringLiteral("=?");
    }
    update_.statement = connection_->writeStatement(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(baseTable_), sets.join(QLatin1Char(','))));
    update_.generation = connection_->generation();
    update_.columns = assigned_;
    return update_.statement;
}

sqlite3_stmt* DataSet::deleteStatement()
{
    if (delete_.statement && delete_.generation == connection_->generation())
        return delete_.statement;
    delete_.statement =
        connection_->writeStatement(QStringLiteral("DELETE FROM %1 WHERE rowid BETWEEN ?1 AND ?2").arg(quoted(baseTable_)));
    delete_.generation = connection_->generation();
    return delete_.statement;
}

void DataSet::bindWrite(sqlite3_stmt* statement, int position, const QVariant& value)
{
    QString error;
    if (!connection_->bindWriteValue(statement, position, value, &error))
        throw HandlerError(describe() + error);
}

void DataSet::runWrite(sqlite3_stmt* statement)
{
    QString error;
    if (connection_->runWrite(statement, &error))
        return;
    if (connection_->lastFailureWorded())
        throw HandlerError(error);
    const int code = connection_->lastFailureCode();
    if (code == SQLITE_CONSTRAINT_NOTNULL && state_ == State::Insert) {
        // "NOT NULL constraint failed: Tab_Shiny.Vendor": a column of a later version of the table,
        // added before the connect (the set reads it) or after it (the set does not know it).
        const QString column = error.section(QLatin1Char('.'), -1);
        const int index = column.isEmpty() ? -1 : fieldIndex(column);
        if (!column.isEmpty() && (index < 0 || !assigned_[index]))
            throw HandlerError(kUnfilledColumnText.arg(baseTable_, column));
    }
    if (code == SQLITE_MISMATCH && state_ == State::Insert && statement == insert_.statement && insert_.withId)
        throw HandlerError(kRowIdsExhaustedText.arg(baseTable_));
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw HandlerError(repeatedValueText(error));
    throw HandlerError(describe() + error);
}

QString DataSet::repeatedValueText(const QString& sqliteMessage) const
{
    // "UNIQUE constraint failed: Tab_Most.Opisanie_most, Tab_Most.Name_Most"; an index on an
    // expression is named by the index alone ("… failed: index 'Most_Text'").
    const QString failed = sqliteMessage.section(QStringLiteral(": "), 1);
    QStringList fields, values, conditions;
    QVariantList bound;
    for (const QString& part : failed.split(QStringLiteral(", "))) {
        const QString column = part.section(QLatin1Char('.'), 1);
        const int index = column.isEmpty() ? -1 : fieldIndex(column);
        if (index < 0)
            return kRepeatedIndexValueText.arg(baseTable_, failed);
        fields << fieldNames_[index];
        values << QStringLiteral("«") + cutForMessage(textOf(buffer_.values[index])) + QStringLiteral("»");
        conditions << quoted(fieldNames_[index]) + QStringLiteral(" = ?");
        bound << buffer_.values[index];
    }
    // The record that holds the values already: another one than the record being changed.
    QSqlQuery holder(sqlDatabase(*connection_));
    holder.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quoted(baseTable_), conditions.join(QStringLiteral(" AND ")));
    if (state_ == State::Edit) {
        sql += QStringLiteral(" AND rowid <> ?");
        bound << buffer_.rowid;
    }
    holder.prepare(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    for (const QVariant& value : std::as_const(bound))
        holder.addBindValue(value);
    const QString record = holder.exec() && holder.next() ? holder.value(0).toString() : QStringLiteral("?");
    return kRepeatedValueText.arg(baseTable_, fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), record);
}

void DataSet::Post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    requireWritable();
    joinBatch();
    if (state_ == State::Insert) {
        sqlite3_stmt* insert = insertStatement();
        const qint64 knownId = insert_.withId ? connection_->nextRowId(rowIdsKey_) : 0;
        if (knownId > 0)
            insert = insert_.withId;
        int position = 1;
        for (int i = 0; i < fieldCount(); ++i) {
            if (assigned_[i])
                bindWrite(insert, position++, buffer_.values[i]);
        }
        if (knownId > 0)
            bindWrite(insert, position, knownId);
        else if (insert_.withId)
            bindWrite(insert, position, connection_->deletedRowId(rowIdsKey_));
        runWrite(insert);
        buffer_.rowid = connection_->lastInsertRowid();
        if (insert_.withId)
            connection_->rowIdInserted(rowIdsKey_, buffer_.rowid);
        if (rowidAliasField_ >= 0 && !assigned_[rowidAliasField_])
            buffer_.values[rowidAliasField_] = buffer_.rowid;
        const int row = int(rows_.size());
        emit aboutToInsertRow(row);
        rows_.append(std::move(buffer_));
        endChange();
        emit rowInserted(row);
        emit rowsChanged();
        eof_ = bof_ = false;
        if (current_ == row)
            emit currentChanged(RecNo());
        else
            moveTo(row);
        emit stateChanged();
        return;
    }

    // Edit
    const bool changed = assigned_.contains(true);
    if (changed) {
        sqlite3_stmt* update = updateStatement();
        int position = 1;
        for (int i = 0; i < fieldCount(); ++i) {
            if (assigned_[i])
                bindWrite(update, position++, buffer_.values[i]);
        }
        bindWrite(update, position, buffer_.rowid);
        runWrite(update);
        if (connection_->changes() == 0)
            throw HandlerError(describe() + QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
        if (rowidAliasField_ >= 0 && assigned_[rowidAliasField_])
            buffer_.rowid = buffer_.values[rowidAliasField_].toLongLong();
        rows_[current_] = std::move(buffer_);
    }
    endChange();
    if (changed) {
        emit rowChanged(current_);
        emit rowsChanged();
    }
    emit stateChanged();
}

void DataSet::Cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    endChange();
    emit stateChanged();
}

bool DataSet::Delete()
{
    requireActive("Delete");
    if (state_ == State::Insert) {
        Cancel();
        return false;
    }
    Cancel();
    if (rows_.isEmpty())
        throw HandlerError(describe() + QStringLiteral("Cannot perform this operation on an empty dataset"));
    requireWritable();
    joinBatch();
    bool held = false;
    {
        // The delete and the record of the id it frees commit together, or another writer could
        // take the id.
        WriteBatch together(connection_.data());
        rememberDeletedId(rows_[current_].rowid);
        sqlite3_stmt* remove = deleteStatement();
        bindWrite(remove, 1, rows_[current_].rowid);
        bindWrite(remove, 2, rows_[current_].rowid);
        runWrite(remove);
        held = connection_->changes() > 0;
        together.commit();
    }
    dropRow(current_);
    return held;
}

void DataSet::dropRow(int row)
{
    emit aboutToRemoveRow(row);
    rows_.removeAt(row);
    emit rowRemoved(row);
    emit rowsChanged();
    eof_ = rows_.isEmpty();
    bof_ = rows_.isEmpty();
    const int next = row < current_ ? current_ - 1 : std::min(current_, int(rows_.size()) - 1);
    current_ = next;
    emit currentChanged(RecNo());
}

bool DataSet::forgetRow(qint64 id)
{
    requireActive("Delete");
    checkBrowse();
    for (int i = 0; i < rows_.size(); ++i) {
        if (id != 0 && rows_[i].rowid == id) {
            dropRow(i);
            return true;
        }
    }
    return false;
}

void DataSet::deleteAllRows()
{
    requireActive("Delete");
    checkBrowse();
    if (rows_.isEmpty())
        return;
    requireWritable();
    // The rows go from the first, the cursor on it (also the record a failed batch comes back to).
    bof_ = true;
    eof_ = false;
    moveTo(0);
    joinBatch();
    std::vector<qint64> ids;
    ids.reserve(size_t(rows_.size()));
    for (const Row& r : std::as_const(rows_))
        ids.push_back(r.rowid);
    std::sort(ids.begin(), ids.end());
    QVector<QPair<qint64, qint64>> runs;
    for (qint64 id : ids) {
        if (!runs.isEmpty() && (id == runs.last().second || id == runs.last().second + 1))
            runs.last().second = id;
        else
            runs.append({id, id});
    }
    // The ids the deletes free are noted first and committed with them, as one: a failure half-way
    // leaves at worst an id recorded whose row stays.
    WriteBatch together(connection_.data());
    rememberDeletedId(ids.back());
    sqlite3_stmt* remove = deleteStatement();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        QString error;
        if (!connection_->bindWriteValue(remove, 1, runs[i].first, &error)
            || !connection_->bindWriteValue(remove, 2, runs[i].second, &error)) {
            dropDeletedRows(runs.mid(0, i));
            throw HandlerError(describe() + error);
        }
        if (!connection_->runWrite(remove, &error)) {
            dropDeletedRows(runs.mid(0, i));
            throw HandlerError(connection_->lastFailureWorded() ? error : describe() + error);
        }
    }
    dropDeletedRows(runs);
    together.commit();
}

void DataSet::dropDeletedRows(const QVector<QPair<qint64, qint64>>& deletedRanges)
{
    // The ranges are ascending and apart: the one that may hold an id is the last starting at or
    // before it.
    auto deleted = [&](qint64 id) {
        const auto after = std::upper_bound(deletedRanges.begin(), deletedRanges.end(), id,
                                            [](qint64 value, const QPair<qint64, qint64>& range) { return value < range.first; });
        return after != deletedRanges.begin() && id <= std::prev(after)->second;
    };
    // Each row's removal is told to the grids; the listeners that redraw or follow the cursor
    // hear once, when the rows are gone.
    bool removed = false;
    int row = 0;
    while (row < rows_.size()) {
        if (!deleted(rows_[row].rowid)) {
            ++row;
            continue;
        }
        emit aboutToRemoveRow(row);
        rows_.removeAt(row);
        emit rowRemoved(row);
        removed = true;
        eof_ = bof_ = rows_.isEmpty();
        if (current_ > row || current_ >= rows_.size())
            --current_;
    }
    if (removed) {
        emit rowsChanged();
        emit currentChanged(RecNo());
    }
}

void DataSet::Refresh()
{
    requireActive("Refresh");
    checkBrowse();
    const int keep = current_;
    emit aboutToReset();
    try {
        loadRows();
    } catch (...) {
        current_ = std::min(keep, int(rows_.size()) - 1);
        emit dataReset();
        throw;
    }
    current_ = rows_.isEmpty() ? -1 : std::clamp(keep, 0, int(rows_.size()) - 1);
    eof_ = bof_ = rows_.isEmpty();
    emit dataReset();
    emit rowsChanged();
    emit currentChanged(RecNo());
}

void DataSet::joinBatch()
{
    if (inBatch_ || !connection_ || connection_->batchDepth() == 0)
        return;
    inBatch_ = true;
    recordAtBatchStart_ = Active() ? current_ : 0;
    connection_->enlist(this);
}

void DataSet::cancelIfBegunSince(quint64 serial)
{
    if (begunInBatch_ != 0 && begunInBatch_ >= serial)
        Cancel();
}

void DataSet::batchEnded(bool committed)
{
    inBatch_ = false;
    if (committed)
        return;
    // The file went back to where it was when the batch began: so does this set. A pending
    // change is dropped too, as the row it refers to may be gone.
    Cancel();
    if (!Active())
        return;
    emit aboutToReset();
    try {
        loadRows();
    } catch (const std::exception& e) {
        qWarning("%s could not be read again after a rolled-back batch: %s", qPrintable(objectName()), e.what());
        emit dataReset();
        Close();
        return;
    }
    current_ = rows_.isEmpty() ? -1 : std::clamp(recordAtBatchStart_, 0, int(rows_.size()) - 1);
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit dataReset();
    emit rowsChanged();
    emit currentChanged(RecNo());
}

}  // namespace zvk
