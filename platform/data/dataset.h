#pragma once
// A data set in the manner of a static client-side cursor: the rows are read once at Open, in the
// order they were stored, and from then on the set holds those rows plus its own inserts minus its
// own deletes. Changes made through other data sets are seen only after Refresh or a new Open.
//
// Naming: navigation and state keep the names the windows' code is written in (Open, Close,
// Active, RecordCount, RecNo, First, Next, Prior, Last, Eof, Bof, Locate, Insert, Append, Edit,
// Post, Cancel, Delete, Refresh); accessors follow Qt style (setSql, bindValue, asFloat,
// asInteger, asString, setField, fieldNames, value).
//
// SQL: "SELECT <columns> FROM <table> [WHERE ...]" with bound parameters for every value, e.g.
//     ds.setSql("SELECT * FROM Tab_Dvig_P WHERE IDD = :id"); ds.bindValue(":id", id); ds.Open();
// Such a set knows its base table and can write to it. A select list with an expression
// ("SELECT MAX(n) FROM ...") or any other statement gives a read-only set. No statement sorts:
// rows come in stored (insertion) order.
//
// Values: empty and NULL fields read as "" and 0; so does every field of a set without rows.
// Numbers read as text use the general format with the default locale's decimal separator; text
// assigned to a number column is read with the default locale (as a picture formatted it).
//
// Errors (missing table or field, a refused write, a conversion, a text longer than its column
// takes) throw HandlerError, which ends the running handler and shows in the error box.
//
// Inside a WriteBatch: an insert or edit begun in the batch and still pending when an error
// unwinds it is cancelled; after a failed commit the set is read again from the file (the record
// current when the batch began stays current where it still exists).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/data/db_connection.h"
#include "platform/record/recorded_input.h"

class QSqlError;
class QSqlQuery;

namespace zvk {

// An entry into a table that has a column this program does not fill, which must have a value
// (a later version of the program or another program added it): "%1" the table, "%2" the column.
inline const QString kUnfilledColumnText = QStringLiteral(
    "Запись не занесена: в таблице %1 файла базы данных есть обязательный столбец «%2», который эта программа не "
    "заполняет (его добавила более новая версия программы или другая программа). Заносите такие записи в той "
    "программе, которая его знает.");
// A write refused because a value repeats one that a constraint of the file (a UNIQUE index another
// program added) keeps single: "%1" the table, "%2" the field or fields, "%3" the value or values,
// "%4" the record that holds them already.
inline const QString kRepeatedValueText = QStringLiteral(
    "Запись не сохранена: в таблице %1 файла базы данных поле %2 не принимает повторов (на него наложено "
    "ограничение UNIQUE), а значение %3 уже есть в записи %4. Введите другое значение или снимите это ограничение "
    "в файле базы данных.");
// The same where the constraint is an index on an expression: "%1" the table, "%2" the index as
// SQLite names it.
inline const QString kRepeatedIndexValueText = QStringLiteral(
    "Запись не сохранена: в таблице %1 файла базы данных значения не могут повторяться (%2), а такие значения уже "
    "есть в другой записи. Введите другое значение или снимите это ограничение в файле базы данных.");
// A result table where no id is left above those taken or deleted (the table, or its record of
// deleted ids, already holds the largest one): "%1" the table.
inline const QString kRowIdsExhaustedText = QStringLiteral(
    "Результаты не записаны: номера строк таблицы %1 в файле базы данных исчерпаны (в ней или в записи о номерах её "
    "удалённых строк, таблице Result_Row_Ids, уже стоит наибольший возможный номер). Восстановите файл базы данных "
    "из резервной копии; сохранённое раньше осталось в файле.");

// A new record for which no key is left above those stored (keys are read as whole numbers up to
// 2147483647): "%1" the path, "%2" the table, "%3" the record, "%4" the field holding the highest
// key, "%5" that key as stored.
inline const QString kNoKeyLeftText = QStringLiteral(
    "Запись не занесена: в файле базы данных %1 таблица %2, запись %3, поле %4 хранит ключ %5, а ключ новой записи "
    "должен быть больше него и не больше 2147483647. Исправьте значение в записи или восстановите файл из резервной "
    "копии.");

// The table a data set with this statement writes (baseTable() once it is set); empty where the
// set would only read.
QString writableTableOf(const QString& sql);

class DataSet : public QObject, public zvk::RecordedInput {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);
    DataSet(const QString& name, DbConnection* connection, QObject* parent = nullptr);
    ~DataSet() override;

    void setConnection(DbConnection* connection);
    DbConnection* connection() const { return connection_; }

    // Replacing the text closes the set and forgets bound values.
    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    void bindValue(const QString& placeholder, const QVariant& value);

    // The table written by Insert/Edit/Delete; empty for a read-only set.
    QString baseTable() const { return baseTable_; }
    bool isReadOnly() const { return baseTable_.isEmpty(); }

    // Opening an open set changes nothing. Leaves the first row current.
    void Open();
    void open() { Open(); }
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    int RecordCount() const;
    // 1-based; 0 when the set has no rows.
    int RecNo() const;
    // 1 … RecordCount; anything else throws.
    void setRecNo(int recNo);
    // Makes records 1 … count current in turn (count < 0: every record, counted once a pending
    // change is settled) and calls read on each; then the set stands on the record it stood on,
    // or on the last one read when it stood on none. That is what a walk with setRecNo reads and
    // where it leaves the set; the grids hear only where it ends, as nothing can look between
    // the steps. A fault in read leaves the set on that record.
    void readRecords(const std::function<void(const DataSet&)>& read, int count = -1);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    // Component selection: the first row in stored order whose key equals the text ignoring case
    // (Cyrillic included); only when there is none, the first whose key begins with it (unless
    // the match is Exact). Returns false and leaves the current row where it was when nothing
    // matches. An empty text finds only an empty key.
    enum class Match { ExactThenPrefix, Exact };
    bool Locate(const QString& keyField, const QString& text, Match match = Match::ExactThenPrefix);
    // The record itself, whatever its designation shares with others: its row id in the table
    // (0 for a set without rows or one that keeps no row ids), and the move to the row holding an
    // id (false, the current row kept, when the set holds none).
    qint64 rowId() const;
    qint64 rowIdAt(int row) const;
    bool locateRowId(qint64 id);

    // Field reads of the current row (or of the record being edited or inserted).
    double asFloat(const QString& field) const;
    // The same for a field where a blank (NULL, or a text of blanks another program stored) means
    // no value at all, as a gear a gearbox does not have: a blank reads as 0.
    double asFloatOrBlank(const QString& field) const;
    int asInteger(const QString& field) const;
    QString asString(const QString& field) const;
    bool isNull(const QString& field) const;
    QVariant fieldValue(const QString& field) const;
    // Reads by position (field 0 of a list query).
    double asFloatAt(int index) const;
    int asIntegerAt(int index) const;
    QString asStringAt(int index) const;

    QStringList fieldNames() const { return fieldNames_; }
    int fieldCount() const { return int(fieldNames_.size()); }
    int fieldIndex(const QString& field) const;  // -1 when absent (case ignored)
    int requireField(const QString& field) const;  // as fieldIndex; HandlerError when absent
    // Changes whenever the fields may have changed (open, refresh, close) and differs between sets,
    // so that a field index kept beside it is never used with another layout.
    quint64 layoutSerial() const { return layoutSerial_; }
    // The most characters a text field takes; 0 for other fields and read-only sets.
    int fieldMaxLength(const QString& field) const;
    // How the table declares the field at an index; Other for read-only sets and indexes the set
    // lacks.
    ColumnKind fieldKindAt(int index) const;

    // Writing: Insert (or Append, the same: new rows go after the rows held), or Edit; then
    // setField for each column, then Post. Post leaves the posted row current. Moving, a new
    // Insert/Edit or Refresh posts a pending change first. Cancel drops it.
    void Insert();
    void Append() { Insert(); }
    void Edit();
    // A QString for a number column is read with the default locale; an empty text stores NULL.
    void setField(const QString& field, const QVariant& value);
    // As setField, by the index fieldIndex gives.
    void setFieldAt(int index, const QVariant& value);
    void Post();
    void Cancel();
    // Deletes the current row from the table and from the set; the next row becomes current
    // (the previous one when the last was deleted). A row another connection already removed
    // is only dropped from the set: false then, true when the table held it.
    bool Delete();
    // Drops the row with this id from the set without writing (another connection deleted it),
    // as Delete drops it; a pending change is settled first, as on moving. False when the set
    // holds no such row.
    bool forgetRow(qint64 id);
    // Whether the base table in the file holds a row of this id now (read afresh through the
    // connection); a read that fails throws.
    bool fileHoldsRow(qint64 id) const;
    // Deletes from the table every row the set holds (a pending insert or edit is settled first,
    // as on moving) and leaves the set empty; rows it does not hold, such as another connection's
    // added after Open, stay. One statement per run of consecutive row ids, so a set written in
    // one go goes in one statement. Listeners see the rows go one by one from the first, as with
    // Delete on the first row repeated. After a failed statement the rows already deleted are
    // dropped from the set and the error is thrown.
    void deleteAllRows();
    // Reads the rows again with the current statement; keeps the row number where possible.
    void Refresh();

    // Per-row access for grid models and charts: row is 0-based, column indexes fieldNames().
    int rowCount() const { return int(rows_.size()); }
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;  // as asString would read it

signals:
    void aboutToReset();
    void dataReset();  // Open, Close, Refresh
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void rowChanged(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowsChanged();  // after any of the above: for listeners that simply redraw
    void currentChanged(int recNo);
    void stateChanged();  // after Insert, Edit, Post and Cancel: a grid shows the pending row

public:
    // What a result left in it: every value of every row, in order, with the layout, hashed once
    // after each change.
    QVariant recordedValue() const override;
    quint64 revision() const override { return revision_; }

private:
    friend class DbConnection;  // ends batches
    struct Row {
        qint64 rowid = 0;
        QVector<QVariant> values;
    };
    // A write statement prepared for one set of assigned columns, valid for one connection generation.
    struct WriteStatement {
        quint64 generation = 0;
        QVector<bool> columns;
        sqlite3_stmt* statement = nullptr;
        // Inserts into a table that keeps row ids: the same insert with the id bound as its last
        // value, for the ids the connection knows (DbConnection::nextRowId).
        sqlite3_stmt* withId = nullptr;
    };
    const QVariant& currentValue(int index) const;
    void requireActive(const char* operation) const;
    void requireWritable() const;
    void checkBrowse();
    void loadRows();
    // The message for a select that failed as it ran: a damaged file, a lock or a disk named as such.
    QString failedExecText(const QSqlError& error) const;
    // HandlerError when the query's rows ended on a read error rather than at the table's end.
    void requireWholeRead(const QSqlQuery& query) const;
    // HandlerError naming the table, the record and the field when a value read is no finite number.
    void requireFinite(const QVariant& value, qint64 record, const QString& field) const;
    [[noreturn]] void refuseStoredValue(qint64 record, const QString& field, const QString& stored) const;
    QString storedTableName() const;  // the table as a refusal of a stored value names it
    // The refusal of a write whose values repeat those a constraint of the file keeps single,
    // given SQLite's message ("UNIQUE constraint failed: T.C").
    QString repeatedValueText(const QString& sqliteMessage) const;
    // The current record's value for a read as a number: a stored text that reads as none is refused.
    const QVariant& numericValue(int index, bool integer) const;
    void moveTo(int index);
    // Drops a row from the set as a delete does: listeners hear it go, the next row becomes current.
    void dropRow(int row);
    QString describe() const;  // name for messages
    QVariant convertForColumn(int index, const QVariant& value) const;
    sqlite3_stmt* insertStatement();
    sqlite3_stmt* updateStatement();
    sqlite3_stmt* deleteStatement();  // the rows whose id lies in [?1, ?2]
    // Whether new rows take ids above every id the table ever gave (a table without a key of its own).
    bool keepsRowIds() const;
    // Notes a deleted id, committed with the delete, so that no later row of the table takes it again.
    void rememberDeletedId(qint64 id);
    void dropDeletedRows(const QVector<QPair<qint64, qint64>>& deletedRanges);  // ascending, apart
    // A value bound for a write; a value that cannot be bound ends the write with the error.
    void bindWrite(sqlite3_stmt* statement, int position, const QVariant& value);
    void runWrite(sqlite3_stmt* statement);
    void beginChange(State state);
    void endChange();
    void joinBatch();
    void batchEnded(bool committed);
    void cancelIfBegunSince(quint64 serial);

    QPointer<DbConnection> connection_;
    QString sql_;
    QList<QPair<QString, QVariant>> bound_;
    QString baseTable_;
    QString rowIdsKey_;  // the base table as the connection keeps its row ids
    QString selectSql_;  // what is run: the text with the row id added
    bool hasRowid_ = false;
    QStringList fieldNames_;
    QHash<QString, int> fieldIndex_;       // lower-case name -> index
    QHash<QString, int> exactFieldIndex_;  // name as the statement gives it -> index
    QVector<ColumnInfo> fieldInfo_;
    int rowidAliasField_ = -1;
    quint64 layoutSerial_ = 0;
    QList<Row> rows_;
    mutable QVariant digest_;  // recordedValue, until the rows change
    quint64 revision_ = 0;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    Row buffer_;
    QVector<bool> assigned_;
    WriteStatement insert_;
    WriteStatement update_;
    WriteStatement delete_;
    // Batch bookkeeping: whether the connection's current batch knows this set, the record that
    // was current when it joined, and the batch serial the pending change was begun in (0: none).
    bool inBatch_ = false;
    int recordAtBatchStart_ = -1;
    quint64 begunInBatch_ = 0;
};

// Whether the column of the table holds the designation, comparing case-insensitively for
// Cyrillic and Latin letters alike (reads the table afresh through the connection).
bool containsDesignation(DbConnection& connection, const QString& table, const QString& column,
                         const QString& text);
// The same on the base table of a data set's connection.
bool containsDesignation(DataSet& dataSet, const QString& column, const QString& text);

// A key for a new record of the table: above every key it holds or ever gave out, and above every
// key the owner columns of the tables whose rows belong to its records hold, so that rows another
// program left under a free key never become the new record's own. The pairs name such a table
// and its owner column. Throws HandlerError (kNoKeyLeftText) where no such key fits a 32-bit
// whole number.
qint64 unusedKey(DbConnection& connection, const QString& table, const QString& keyColumn,
                 const QList<QPair<QString, QString>>& ownerColumns);

}  // namespace zvk
