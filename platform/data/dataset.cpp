/*
 * Reads a select into in-memory rows and serves them as a cursor with typed readers. setSql parses
 * the statement once: a plain one-table select gets the rowid as its first column and stored
 * order, and anything else runs as written. Open runs it through loadRows, which copies every row
 * and refuses stored infinities and read errors before any member changes. Navigation first ends a
 * pending edit through checkBrowse. Numeric readers go through the dataset_parts helpers and name
 * where a bad stored value lies. Free functions check a select for infinities, search a column for
 * a designation and pick the next unused key.
 */
#include "platform/data/dataset.h"
#include "platform/data/dataset_parts.h"
#include "platform/data/db_connection_parts.h"
#include "platform/data/sql_access.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

namespace {

// Each call returns one more than the last, counting across every data set, so a holder of
// layoutSerial_ can tell a rebuilt column layout from the one it saw before.
quint64 nextLayoutSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

// Column name that parseSelect gives the rowid it puts first in a writable select; loadRows skips
// that column when hasRowid_ is set.
const QString kRowidAlias = QStringLiteral("zvk_rowid");

// Strips one pair of surrounding double quotes or square brackets, so "My Table" becomes My Table
// and [t] becomes t; a name with unmatched ends or of one character comes back unchanged.
QString unquoted(QString identifier)
{
    if (identifier.size() >= 2
        && ((identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"')))
            || (identifier.startsWith(QLatin1Char('[')) && identifier.endsWith(QLatin1Char(']')))))
        identifier = identifier.mid(1, identifier.size() - 2);
    return identifier;
}

QString generalText(double v) { return FloatToStr(v); }

// A value that is no finite number as a refusal names it.
QString nonFiniteText(double number)
{
    // NaN is tested first because it compares false with 0 and would otherwise get the
    // negative-infinity text.
    return std::isnan(number) ? QStringLiteral("не число")
           : number > 0       ? QStringLiteral("бесконечность")
                              : QStringLiteral("минус бесконечность");
}

// The message for a select that failed as it ran (its first row is read then, so a page that does
// not read fails here too): a damaged file, a lock or a disk named as such; anything else, such as
// a missing table, in the driver's words after `prefix`.
QString statementFailureText(const DbConnection& connection, const QSqlError& error, const QString& prefix)
{
    // A text from changedFileText takes precedence over any classification of the error.
    if (const QString changed = connection.changedFileText(error.databaseText()); !changed.isEmpty())
        return changed;
    // Only the driver's native code decides: the cause Other keeps the prefix and the driver's
    // text, and every other cause is worded by readFailureText without the prefix.
    const DatabaseFailure cause = sqliteFailureCause(error.nativeErrorCode().toInt(), 0);
    return cause == DatabaseFailure::Other ? prefix + error.text() : readFailureText(connection, error);
}

// "Name: " of a data set for its messages; built only when a message is.
QString prefixOf(const QObject* owner)
{
    // An owner that is null or has no object name gives an empty prefix, so the message starts
    // with its own text.
    return !owner || owner->objectName().isEmpty() ? QString() : owner->objectName() + QStringLiteral(": ");
}

}  // namespace

namespace dataset_parts {

// The single text form a stored value takes here, used by asString, text(), Locate's comparison
// and the key named in unusedKey's refusal.
QString textOf(const QVariant& v) { return StoredValueText(v); }

// A number stored as text: blank reads as 0, anything else must read whole as that kind.
template <class T, class Parse>
static T parsedText(const QVariant& v, const QObject* owner, Parse parse, const char* kind)
{
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return T{};
    const std::optional<T> parsed = parse(s);
    if (!parsed)
        throw HandlerError(QStringLiteral("%1%2 is not a valid %3 value").arg(prefixOf(owner), quotedValue(s), QLatin1String(kind)));
    return *parsed;
}

// Null or invalid reads as 0.0; numeric and bool variants convert directly, so true gives 1.0;
// text and any other type go through TryStrToFloat.
double floatOf(const QVariant& v, const QObject* owner)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    return parsedText<double>(v, owner, TryStrToFloat, "floating point");
}

// Round half to even: a stored fractional number read as an integer must not drift upwards.
static bool roundsToInt(double d)
{
    // nearbyint follows the current rounding mode, which is to nearest with ties to even by
    // default, so 2.5 gives 2 and 3.5 gives 4. The range check is made on the rounded value, so
    // 2147483647.4 still fits, while NaN and infinity fail both comparisons.
    const double r = std::nearbyint(d);
    return r >= double(std::numeric_limits<int>::min()) && r <= double(std::numeric_limits<int>::max());
}

// Integer types are checked by range, unsigned 64-bit values only against INT_MAX, and floating
// values after rounding. Any other type, text included, counts as fitting here and is judged later
// when it is parsed.
bool fitsInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        const qlonglong n = v.toLongLong();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    case QMetaType::ULongLong:
        return v.toULongLong() <= qulonglong(std::numeric_limits<int>::max());
    case QMetaType::Double:
    case QMetaType::Float:
        return roundsToInt(v.toDouble());
    default:
        return true;
    }
}

// The refusal shows the value before rounding; 3e9, for example, is refused because it is above
// the int range.
static int roundToInt(double d, const QObject* owner)
{
    const double r = std::nearbyint(d);
    if (!roundsToInt(d))
        throw HandlerError(QStringLiteral("%1'%2' is not a valid integer value").arg(prefixOf(owner), generalText(d)));
    return int(r);
}

// Null or invalid gives 0. Integer types and bool must fit in an int, floating types round half to
// even, and text is parsed whole with TryStrToInt after trimming, with blank text giving 0.
int integerOf(const QVariant& v, const QObject* owner)
{
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: {
        const qlonglong n = v.toLongLong();
        if (!fitsInteger(v))
            throw HandlerError(QStringLiteral("%1'%2' is not a valid integer value").arg(prefixOf(owner)).arg(n));
        return int(n);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return roundToInt(v.toDouble(), owner);
    default:
        break;
    }
    return parsedText<int>(v, owner, TryStrToInt, "integer");
}

void requireIndex(const QObject* owner, int index, int count)
{
    // Valid indexes run from 0 to count-1, so with count 0 every index is refused.
    if (index < 0 || index >= count)
        throw HandlerError(prefixOf(owner) + QStringLiteral("Field index %1 out of range").arg(index));
}

}  // namespace dataset_parts

namespace {

// Result of parseSelect. runSql is the input unchanged unless writable is set, and only then does
// table hold the unquoted table name.
struct ParsedSelect {
    bool writable = false;
    QString table;
    QString runSql;
};

// "SELECT <columns> FROM <table> [WHERE ...]" with plain column names (or *) is writable; the row
// id is selected too and the rows come in stored order. Anything else runs as written.
ParsedSelect parseSelect(const QString& sql)
{
    // Group 1 is the column list, matched lazily so it ends at the earliest "from" followed by a
    // table name. Group 2 is a bare, double-quoted or bracketed table name, and group 3 is
    // everything after it.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.*?)\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*|\"[^\"]+\"|\\[[^\\]]+\\])(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Accepts * alone or a comma list of bare, double-quoted or bracketed names; an expression, an
    // alias or table.column leaves the select not writable.
    static const QRegularExpression columnList(
        QStringLiteral("^(\\*|(?:[A-Za-z_][A-Za-z0-9_]*|\"[^\"]+\"|\\[[^\\]]+\\])"
                       "(?:\\s*,\\s*(?:[A-Za-z_][A-Za-z0-9_]*|\"[^\"]+\"|\\[[^\\]]+\\]))*)$"));
    // What follows the table may be empty, whitespace, or start with WHERE; a join, a second table
    // or GROUP BY right after the name leaves the select not writable.
    static const QRegularExpression restStart(QStringLiteral("^(?:\\s*|\\s+where\\b.*)$"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::DotMatchesEverythingOption);
    // Searched anywhere in the rest, so an ORDER BY after the WHERE keeps its own order and no
    // rowid order is added.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    ParsedSelect p;
    p.runSql = sql;
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return p;
    const QString columns = m.captured(1).trimmed();
    const QString rest = m.captured(3);
    if (!columnList.match(columns).hasMatch() || !restStart.match(rest).hasMatch())
        return p;
    p.writable = true;
    p.table = unquoted(m.captured(2));
    // For example, "select a, b from t where a > 1" becomes "SELECT rowid AS zvk_rowid, a, b FROM
    // t where a > 1 ORDER BY rowid". The table keeps its quoting here, but p.table is unquoted.
    p.runSql = QStringLiteral("SELECT rowid AS %1, %2 FROM %3%4")
                   .arg(kRowidAlias, columns, m.captured(2), rest.trimmed().isEmpty() ? QString() : rest);
    if (!orderBy.match(rest).hasMatch())
        p.runSql += QStringLiteral(" ORDER BY rowid");
    return p;
}

}  // namespace

// Empty when the statement is not a plain one-table select, so the result alone tells callers
// whether rows can be written back.
QString writableTableOf(const QString& sql)
{
    const ParsedSelect p = parseSelect(sql);
    return p.writable ? p.table : QString();
}

// Returns empty when no stored value is infinite or the check does not apply. Otherwise it returns
// a message naming the file, table, rowid, field and which infinity was found. A statement that
// fails returns the SQLite failure text instead of throwing.
QString storedNonFiniteRefusal(const QSqlDatabase& db, const QString& sql, const QString& shownPath)
{
    const ParsedSelect p = parseSelect(sql);
    // A statement containing ':' or '?' is skipped, since it may hold placeholders that are not
    // bound here.
    if (!p.writable || sql.contains(QLatin1Char(':')) || sql.contains(QLatin1Char('?')))
        return {};
    auto failed = [&shownPath](const QSqlQuery& q) { return sqliteFailureText(q.lastError(), shownPath); };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // LIMIT 0 runs the select only to learn its column names; column 0 is the rowid, so the loop
    // below starts at 1.
    if (!q.exec(QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(p.runSql)))
        return failed(q);
    // SQLite keeps an overflowed number (1e999) as infinity and NaN as null: only infinities are
    // looked for, by SQLite, so the rows are not carried over one by one.
    const QSqlRecord fields = q.record();
    QStringList infinite;
    for (int i = 1; i < fields.count(); ++i) {
        const QString c = quoted(fields.fieldName(i));
        infinite << QStringLiteral("(typeof(%1) = 'real' AND %1 IN (9e999, -9e999))").arg(c);
    }
    q.finish();
    if (infinite.isEmpty())
        return {};
    // ORDER BY 1 sorts by rowid, so the message names the first stored record holding an infinity,
    // and LIMIT 1 stops SQLite at that record.
    if (!q.exec(QStringLiteral("SELECT * FROM (%1) WHERE %2 ORDER BY 1 LIMIT 1").arg(p.runSql, infinite.join(QStringLiteral(" OR ")))))
        return failed(q);
    // No row and no error means no value is infinite; no row with an error is a failed read and is
    // reported that way.
    if (!q.next())
        return q.lastError().isValid() ? failed(q) : QString();
    // The row matched in at least one column; this finds the first such column in select order so
    // that it can be named.
    for (int i = 1; i < fields.count(); ++i) {
        const QVariant value = q.value(i);
        if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble()))
            return kDatabaseNonFiniteText.arg(QDir::toNativeSeparators(shownPath), p.table, q.value(0).toString(),
                                              fields.fieldName(i), nonFiniteText(value.toDouble()));
    }
    return {};
}

DataSet::DataSet(QObject* parent) : QObject(parent)
{
    // Whoever changes the rows wrote the set: a result holding it tells by the digest and the count.
    connect(this, &DataSet::rowsChanged, this, [this] {
        // Clearing digest_ makes recordedValue compute it again over the new rows; revision_ grows
        // on every change even when the new digest comes out the same.
        digest_ = QVariant();
        ++revision_;
    });
    connect(this, &DataSet::dataReset, this, [this] {
        digest_ = QVariant();
        ++revision_;
    });
}

DataSet::DataSet(const QString& name, DbConnection* connection, QObject* parent) : DataSet(parent)
{
    setObjectName(name);
    setConnection(connection);
}

DataSet::~DataSet()
{
    // Only a set inside a batch has been joined to its connection through joinBatch, so forget is
    // called only then.
    if (inBatch_ && connection_)
        connection_->forget(this);
}

void DataSet::setConnection(DbConnection* connection)
{
    if (connection_ == connection)
        return;
    // Closing first drops the rows read through the old connection. Batch membership belongs to
    // the old connection, so it is forgotten there before the pointer changes, and the set leaves
    // its batch in every case.
    Close();
    if (inBatch_ && connection_)
        connection_->forget(this);
    inBatch_ = false;
    connection_ = connection;
}

void DataSet::setSql(const QString& sql)
{
    // Closing and clearing the bindings come first. For a statement that is not a plain one-table
    // select, baseTable_, rowIdsKey_ and hasRowid_ stay empty or false. Nothing runs until Open.
    Close();
    sql_ = sql;
    bound_.clear();
    const ParsedSelect p = parseSelect(sql);
    baseTable_ = p.writable ? p.table : QString();
    rowIdsKey_ = baseTable_.toLower();
    selectSql_ = p.runSql;
    hasRowid_ = p.writable;
}

void DataSet::bindValue(const QString& placeholder, const QVariant& value)
{
    // Binding a placeholder again replaces its value in place and keeps the first binding order.
    // Bindings survive Close and Open and are cleared only by setSql.
    for (auto& b : bound_) {
        if (b.first == placeholder) {
            b.second = value;
            return;
        }
    }
    bound_.append({placeholder, value});
}

QString DataSet::describe() const { return prefixOf(this); }

// Needs connection_ to be set; the shown callers reach this only after checking that a connection
// exists.
QString DataSet::failedExecText(const QSqlError& error) const { return statementFailureText(*connection_, error, describe()); }

void DataSet::requireWholeRead(const QSqlQuery& query) const
{
    // A row that fails to read is no end of the table: what was read before it is not all there is.
    if (query.lastError().isValid())
        throw HandlerError(readFailureText(*connection_, query.lastError()));
}

void DataSet::requireFinite(const QVariant& value, qint64 record, const QString& field) const
{
    // SQLite stores an overflowed number (1e999) as infinity; no calculation may start from it.
    if (value.typeId() != QMetaType::Double || std::isfinite(value.toDouble()))
        return;
    refuseStoredValue(record, field, nonFiniteText(value.toDouble()));
}

// Asks the file itself, not the loaded rows, whether a row with this rowid still exists. A read
// error on that row throws instead of answering false.
bool DataSet::fileHoldsRow(qint64 id) const
{
    if (baseTable_.isEmpty() || !connection_ || !connection_->isOpen())
        throw HandlerError(describe() + QStringLiteral("Connection is not open."));
    QSqlQuery q(sqlDatabase(*connection_));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(baseTable_))))
        throw HandlerError(failedExecText(q.lastError()));
    q.addBindValue(id);
    if (!q.exec())
        throw HandlerError(failedExecText(q.lastError()));
    if (q.next())
        return true;
    requireWholeRead(q);
    return false;
}

// Messages name the select's table, or the set's object name when the select is not a plain
// one-table one.
QString DataSet::storedTableName() const { return baseTable_.isEmpty() ? objectName() : baseTable_; }

void DataSet::refuseStoredValue(qint64 record, const QString& field, const QString& stored) const
{
    // Always throws. The message names the file path in native separators, the table, the record,
    // the field and the stored value as the caller describes it.
    throw HandlerError(kDatabaseNonFiniteText.arg(QDir::toNativeSeparators(connection_->filePath()), storedTableName(),
                                                  QString::number(record), field, stored));
}

const QVariant& DataSet::numericValue(int index, bool integer) const
{
    // Used by the numeric readers: it returns the current value as it is or throws. A stored " "
    // is refused as empty text, text is kept only if the matching TryStr parser accepts it, and an
    // int64 of 3000000000 read as an integer is refused as out of range.
    const QVariant& value = currentValue(index);
    // What another program stored where a number belongs (text such as "abc" or "", an integer
    // too large for the field) is named where it is read; a value being inserted is the program's
    // own and read as it is.
    if (value.isNull() || state_ == State::Insert || current_ < 0 || current_ >= rows_.size())
        return value;
    // A set without a rowid names its records by position, counting from 1.
    const qint64 record = hasRowid_ ? rows_[current_].rowid : current_ + 1;
    const bool text = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    if (text) {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            refuseStoredValue(record, fieldNames_[index], kStoredEmptyText);
        if (integer ? TryStrToInt(s).has_value() : TryStrToFloat(s).has_value())
            return value;
        refuseStoredValue(record, fieldNames_[index], QStringLiteral("«") + cutForMessage(s) + QStringLiteral("»"));
    }
    if (integer && !fitsInteger(value))
        throw HandlerError(kDatabaseIntegerOutOfRangeText.arg(QDir::toNativeSeparators(connection_->filePath()), storedTableName(),
                                                              QString::number(record), fieldNames_[index], textOf(value)));
    return value;
}

void DataSet::requireActive(const char* operation) const
{
    // The operation name is not used in the message; only the Inactive state is refused.
    Q_UNUSED(operation);
    if (state_ == State::Inactive)
        throw HandlerError(describe() + QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::requireWritable() const
{
    // Read-only is checked before the connection, so a read-only set reports that even when it has
    // no open connection.
    if (isReadOnly())
        throw HandlerError(describe() + QStringLiteral("Cannot modify a read-only dataset"));
    if (!connection_ || !connection_->isOpen())
        throw HandlerError(describe() + QStringLiteral("Connection is not open."));
}

void DataSet::loadRows()
{
    // Rows and layout are built in locals and assigned to members only after the last row is read
    // and joinBatch has run, so a failure leaves the members as they were for Open to clear.
    if (!connection_ || !connection_->isOpen())
        throw HandlerError(describe() + QStringLiteral("Connection is not open."));
    if (sql_.trimmed().isEmpty())
        throw HandlerError(describe() + QStringLiteral("CommandText does not return a result set"));
    QSqlQuery q(sqlDatabase(*connection_));
    q.setForwardOnly(true);
    if (!q.prepare(selectSql_))
        throw HandlerError(failedExecText(q.lastError()));
    for (const auto& b : bound_)
        q.bindValue(b.first, b.second);
    if (!q.exec())
        throw HandlerError(failedExecText(q.lastError()));
    // A statement that ran but returns no rows, such as an UPDATE, has already been executed by
    // the time it is refused here.
    if (!q.isSelect())
        throw HandlerError(describe() + QStringLiteral("CommandText does not return a result set"));

    const QSqlRecord rec = q.record();
    // With a rowid, column 0 is the zvk_rowid alias and not a field, so field indexes start at the
    // next column.
    const int first = hasRowid_ ? 1 : 0;
    QStringList names;
    // index maps lower-case names for lookup that ignores case, and exact maps names as spelled.
    // When a name repeats, insert makes the later column win in both maps.
    QHash<QString, int> index;
    QHash<QString, int> exact;
    QVector<ColumnInfo> info;
    // Column details come from the table only for a writable select and are matched by name
    // ignoring case; other columns keep only their name.
    const QVector<ColumnInfo>* tableColumns = hasRowid_ ? &connection_->tableColumns(baseTable_) : nullptr;
    for (int i = first; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        names << name;
        index.insert(name.toLower(), int(names.size()) - 1);
        exact.insert(name, int(names.size()) - 1);
        ColumnInfo ci;
        ci.name = name;
        if (tableColumns) {
            for (const ColumnInfo& c : *tableColumns) {
                if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                    ci = c;
                    break;
                }
            }
        }
        info.append(ci);
    }
    QList<Row> rows;
    const int width = rec.count() - first;
    while (q.next()) {
        Row r;
        r.rowid = hasRowid_ ? q.value(0).toLongLong() : 0;
        r.values.resize(width);
        for (int i = 0; i < width; ++i) {
            r.values[i] = q.value(i + first);
            // A non-finite value stops loading at once and names either its rowid or its position
            // counting from 1.
            requireFinite(r.values[i], hasRowid_ ? r.rowid : rows.size() + 1, names[i]);
        }
        rows.append(std::move(r));
    }
    requireWholeRead(q);
    joinBatch();
    fieldNames_ = names;
    fieldIndex_ = index;
    exactFieldIndex_ = exact;
    fieldInfo_ = info;
    // A fresh serial marks the new layout even when the same statement gives the same columns
    // again.
    layoutSerial_ = nextLayoutSerial();
    rowidAliasField_ = -1;
    // Keeps the last column the table marks as a rowid alias, or -1 if there is none.
    for (int i = 0; i < info.size(); ++i) {
        if (info[i].rowidAlias)
            rowidAliasField_ = i;
    }
    rows_ = std::move(rows);
}

void DataSet::Open()
{
    // Opening an active set does nothing. aboutToReset comes before loading; on failure all rows
    // and field maps are cleared and dataReset still fires, so listeners drop the old layout
    // before the error is rethrown.
    if (Active())
        return;
    emit aboutToReset();
    try {
        loadRows();
    } catch (...) {
        rows_.clear();
        fieldNames_.clear();
        fieldIndex_.clear();
        exactFieldIndex_.clear();
        fieldInfo_.clear();
        layoutSerial_ = nextLayoutSerial();
        emit dataReset();
        throw;
    }
    state_ = State::Browse;
    // The cursor starts on the first row with bof_ true; an empty result leaves it at -1 with both
    // bof_ and eof_ true.
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit dataReset();
    emit rowsChanged();
    emit currentChanged(RecNo());
}

void DataSet::Close()
{
    // Clears rows, layout, the edit buffer and the assigned flags, and leaves the set Inactive.
    // The statement, bindings and connection are kept, so Open can run the set again.
    if (!Active())
        return;
    emit aboutToReset();
    rows_.clear();
    fieldNames_.clear();
    fieldIndex_.clear();
    exactFieldIndex_.clear();
    fieldInfo_.clear();
    layoutSerial_ = nextLayoutSerial();
    buffer_ = Row();
    assigned_.clear();
    begunInBatch_ = 0;
    state_ = State::Inactive;
    current_ = -1;
    eof_ = bof_ = true;
    emit dataReset();
    emit rowsChanged();
}

// Counts from 1, so the index -1 gives 0 when there is no current record.
int DataSet::RecNo() const { return current_ + 1; }

void DataSet::moveTo(int index)
{
    // currentChanged fires only when the index really changes; callers set bof_ and eof_
    // themselves.
    if (index == current_)
        return;
    current_ = index;
    emit currentChanged(RecNo());
}

void DataSet::checkBrowse()
{
    // A pending edit or insert ends before the cursor moves: it is posted if any field was
    // assigned and cancelled otherwise.
    if (state_ == State::Edit || state_ == State::Insert) {
        if (assigned_.contains(true))
            Post();
        else
            Cancel();
    }
}

void DataSet::setRecNo(int recNo)
{
    requireActive("RecNo");
    checkBrowse();
    // The range is checked after checkBrowse, because a post or cancel can change RecordCount.
    if (recNo < 1 || recNo > RecordCount())
        throw HandlerError(describe() + QStringLiteral("Record number %1 out of range (1..%2)").arg(recNo).arg(RecordCount()));
    eof_ = bof_ = false;
    moveTo(recNo - 1);
}

void DataSet::readRecords(const std::function<void(const DataSet&)>& read, int count)
{
    // Returning before requireActive means that a set with no rows, a closed one included, or a
    // count of 0 reads nothing and raises no error.
    if (rows_.isEmpty() || count == 0)
        return;
    requireActive("RecNo");
    const int before = current_;
    checkBrowse();  // a post or cancel tells the listeners where the set then stands
    const int heard = current_;
    // A negative count reads every row. current_ is set directly in the loop, so no currentChanged
    // fires per row. Afterwards the cursor returns to where it stood, or to the last row read if
    // it stood nowhere. For example, with 5 rows, the cursor at 2 and count 3, rows 0 to 2 are
    // read and the cursor ends on 2 with no signal.
    const int n = count < 0 ? int(rows_.size()) : std::min(count, int(rows_.size()));
    eof_ = bof_ = false;
    int row = 0;
    auto standOn = [&](int index) {
        current_ = index;
        if (current_ != heard)
            emit currentChanged(RecNo());
    };
    try {
        for (; row < n; ++row) {
            current_ = row;
            read(std::as_const(*this));
        }
    } catch (...) {
        // If read throws, the cursor stays on the row that failed.
        standOn(row);
        throw;
    }
    standOn(before >= 0 ? before : n - 1);
}

void DataSet::First()
{
    requireActive("First");
    checkBrowse();
    bof_ = true;
    eof_ = rows_.isEmpty();
    moveTo(rows_.isEmpty() ? -1 : 0);
}

void DataSet::Next()
{
    requireActive("Next");
    checkBrowse();
    bof_ = false;
    // At the last row Next only sets eof_ and stays where it is; Prior at row 0 likewise only sets
    // bof_.
    if (current_ + 1 < RecordCount())
        moveTo(current_ + 1);
    else
        eof_ = true;
}

void DataSet::Prior()
{
    requireActive("Prior");
    checkBrowse();
    eof_ = false;
    if (current_ > 0)
        moveTo(current_ - 1);
    else
        bof_ = true;
}

void DataSet::Last()
{
    requireActive("Last");
    checkBrowse();
    eof_ = true;
    bof_ = rows_.isEmpty();
    // On an empty set this moves to -1 with both flags true.
    moveTo(int(rows_.size()) - 1);
}

// An exact match that ignores case wins wherever it is. With ExactThenPrefix, the first key that
// begins with the text is used only when nothing matches exactly. For keys "Abc" and "ab", the
// text "AB" stops on the second row. When nothing matches, the cursor and flags stay as they were.
bool DataSet::Locate(const QString& keyField, const QString& text, Match match)
{
    requireActive("Locate");
    checkBrowse();
    const int f = requireField(keyField);
    int prefix = -1;
    for (int i = 0; i < rows_.size(); ++i) {
        const QString key = textOf(rows_[i].values[f]);
        if (key.compare(text, Qt::CaseInsensitive) == 0) {
            eof_ = bof_ = false;
            moveTo(i);
            return true;
        }
        // Every key begins with the empty text, so an empty text matches only an empty key.
        if (match == Match::ExactThenPrefix && prefix < 0 && !text.isEmpty()
            && key.startsWith(text, Qt::CaseInsensitive))
            prefix = i;
    }
    if (prefix < 0)
        return false;
    eof_ = bof_ = false;
    moveTo(prefix);
    return true;
}

// 0 stands for no row, both for an index outside the rows and for a set read without a rowid.
qint64 DataSet::rowId() const { return current_ >= 0 && current_ < rows_.size() ? rows_[current_].rowid : 0; }

qint64 DataSet::rowIdAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row].rowid : 0; }

bool DataSet::locateRowId(qint64 id)
{
    requireActive("Locate");
    checkBrowse();
    // Id 0 never matches, since it is what rowId gives for no row; the search runs linearly over
    // the loaded rows.
    if (!hasRowid_ || id == 0)
        return false;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowid == id) {
            eof_ = bof_ = false;
            moveTo(i);
            return true;
        }
    }
    return false;
}

int DataSet::fieldIndex(const QString& field) const
{
    // The exact spelling is tried first, so two columns that differ only in case each stay
    // reachable by their own name; otherwise the lower-case map gives the later one.
    const auto it = exactFieldIndex_.constFind(field);
    if (it != exactFieldIndex_.constEnd())
        return *it;
    return fieldIndex_.value(field.toLower(), -1);
}

int DataSet::fieldMaxLength(const QString& field) const
{
    const int i = fieldIndex(field);
    // A read-only set or an unknown field gives 0, so no maximum length is reported.
    return i < 0 || isReadOnly() ? 0 : fieldInfo_[i].maxLength;
}

ColumnKind DataSet::fieldKindAt(int index) const
{
    // A read-only set or an out-of-range index gives ColumnKind::Other.
    return index < 0 || index >= fieldInfo_.size() || isReadOnly() ? ColumnKind::Other : fieldInfo_[index].kind;
}

int DataSet::requireField(const QString& field) const
{
    requireActive("FieldByName");
    const int i = fieldIndex(field);
    if (i < 0)
        throw HandlerError(describe() + QStringLiteral("Field '%1' not found").arg(field));
    return i;
}

const QVariant& DataSet::currentValue(int index) const
{
    static const QVariant null;
    // During Edit or Insert the value comes from the edit buffer. The index is not checked here;
    // every shown caller passes one from requireField or requireIndex.
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.values[index];
    // With no current row a static null is returned, so the reference never dangles.
    if (current_ < 0 || current_ >= rows_.size())
        return null;
    return rows_[current_].values[index];
}

QVariant DataSet::fieldValue(const QString& field) const
{
    return currentValue(requireField(field));
}

double DataSet::asFloat(const QString& field) const
{
    return floatOf(numericValue(requireField(field), false), this);
}

double DataSet::asFloatOrBlank(const QString& field) const
{
    const QVariant& value = fieldValue(field);
    const bool text = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    // Blank text reads as 0 here, where asFloat would have numericValue refuse it as empty.
    return text && value.toString().trimmed().isEmpty() ? 0.0 : asFloat(field);
}

int DataSet::asInteger(const QString& field) const
{
    return integerOf(numericValue(requireField(field), true), this);
}

QString DataSet::asString(const QString& field) const { return textOf(fieldValue(field)); }

bool DataSet::isNull(const QString& field) const { return fieldValue(field).isNull(); }

double DataSet::asFloatAt(int index) const
{
    // Index-based readers check activity and range themselves, since they bypass requireField.
    requireActive("Fields");
    requireIndex(this, index, fieldCount());
    return floatOf(numericValue(index, false), this);
}

int DataSet::asIntegerAt(int index) const
{
    requireActive("Fields");
    requireIndex(this, index, fieldCount());
    return integerOf(numericValue(index, true), this);
}

QString DataSet::asStringAt(int index) const
{
    requireActive("Fields");
    requireIndex(this, index, fieldCount());
    return textOf(currentValue(index));
}

namespace {

// Folds one value into the running hash. The result depends on order, so the same values in other
// rows or columns give a different digest.
quint64 mix(quint64 h, quint64 v) { return (h ^ v) * 1099511628211ULL + 0x9e3779b97f4a7c15ULL; }

// Numbers hash by value within their kind, so int 1 and double 1.0 use different qHash overloads;
// every other type hashes as its string form, and null and invalid share one constant.
quint64 hashOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0x5bd1e995ULL;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qHash(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return qHash(v.toLongLong());
    default:
        return qHash(v.toString());
    }
}

}  // namespace

QVariant DataSet::recordedValue() const
{
    // Cached until rowsChanged or dataReset clears it. The hash covers the active state, the row
    // count, the field names and every value in order.
    if (!digest_.isValid()) {
        quint64 h = mix(Active() ? 1 : 2, quint64(rows_.size()));
        for (const QString& field : fieldNames_)
            h = mix(h, qHash(field));
        for (const Row& row : rows_)
            for (const QVariant& value : row.values)
                h = mix(h, hashOf(value));
        digest_ = QVariant::fromValue(h);
    }
    return digest_;
}

int DataSet::RecordCount() const
{
    return int(rows_.size());
}

QVariant DataSet::value(int row, int column) const
{
    // An out-of-range row or column gives an invalid QVariant instead of throwing; only stored
    // rows are read, never the edit buffer.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fieldCount())
        return {};
    return rows_[row].values[column];
}

QString DataSet::text(int row, int column) const { return textOf(value(row, column)); }

// Each stored value is trimmed and compared with text ignoring case, while text itself is not
// trimmed; rows are read until the first match.
bool containsDesignation(DbConnection& connection, const QString& table, const QString& column,
                         const QString& text)
{
    if (!connection.isOpen())
        throw HandlerError(QStringLiteral("Connection is not open."));
    // A quoted name that is no column would read as a text literal: check it first.
    bool known = false;
    // Every column is scanned, and a name matching in any case counts as known.
    for (const ColumnInfo& c : connection.tableColumns(table))
        known = known || c.name.compare(column, Qt::CaseInsensitive) == 0;
    if (!known)
        throw HandlerError(connection.changedFileText(QStringLiteral("no such column: %1.%2").arg(table, column)));
    QSqlQuery q(sqlDatabase(connection));
    q.setForwardOnly(true);
    // Named with its table: a column renamed since would otherwise read as a text literal.
    if (!q.exec(QStringLiteral("SELECT %2.%1 FROM %2").arg(quoted(column), quoted(table))))
        throw HandlerError(statementFailureText(connection, q.lastError(), {}));
    while (q.next()) {
        // A name another program stored with blanks around it is the same name.
        if (q.value(0).toString().trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    // A designation on a page that does not read could be the one looked for.
    if (q.lastError().isValid())
        throw HandlerError(readFailureText(connection, q.lastError()));
    return false;
}

bool containsDesignation(DataSet& dataSet, const QString& column, const QString& text)
{
    // Only a set over a plain one-table select has a base table to search.
    if (!dataSet.connection() || dataSet.baseTable().isEmpty())
        throw HandlerError(QStringLiteral("Cannot check designations without a table."));
    return containsDesignation(*dataSet.connection(), dataSet.baseTable(), column, text);
}

// Returns one more than the highest whole-number key found in the table's key column, in the
// table's sqlite_sequence row if that table exists, and in each owner column; with none found it
// returns 1. Keys 7 and "12" in the table with seq 15 give 16.
qint64 unusedKey(DbConnection& connection, const QString& table, const QString& keyColumn,
                 const QList<QPair<QString, QString>>& ownerColumns)
{
    // Where keys stand: the table's own key, the last key its AUTOINCREMENT gave out, and the owner
    // columns of the rows that belong to its records.
    struct Place {
        QString table;
        QString column;
        QString where;
        QVariantList values;
    };
    std::vector<Place> places{{table, keyColumn, {}, {}}};
    // sqlite_sequence exists only once some table uses AUTOINCREMENT, so its presence is checked
    // first, and its name comparison ignores case.
    if (connection.firstValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toLongLong() > 0)
        places.push_back({QStringLiteral("sqlite_sequence"), QStringLiteral("seq"), QStringLiteral("WHERE name = ? COLLATE NOCASE"), {table}});
    for (const auto& [owners, column] : ownerColumns)
        places.push_back({owners, column, {}, {}});

    qint64 highest = 0;
    QString record;
    const Place* highestPlace = nullptr;
    QVariant stored;
    for (const Place& place : places) {
        QSqlQuery q(sqlDatabase(connection));
        q.setForwardOnly(true);
        // Keys stored as text or fractions by another program count as the whole numbers they read
        // as; SQLite reads one beyond 64 bits as the largest 64-bit number.
        q.prepare(QStringLiteral("SELECT rowid, %1, CAST(%1 AS INTEGER) AS zvk_key FROM %2 %3 ORDER BY zvk_key DESC LIMIT 1")
                      .arg(quoted(place.column), quoted(place.table), place.where));
        for (const QVariant& value : place.values)
            q.addBindValue(value);
        if (!q.exec())
            throw HandlerError(statementFailureText(connection, q.lastError(), {}));
        if (q.next()) {
            // A null cast, from a null key or an empty place, never raises highest, and ties keep
            // the first place found.
            if (!q.value(2).isNull() && q.value(2).toLongLong() > highest) {
                highest = q.value(2).toLongLong();
                record = q.value(0).toString();
                stored = q.value(1);
                highestPlace = &place;
            }
        } else if (q.lastError().isValid()) {
            throw HandlerError(readFailureText(connection, q.lastError()));
        }
    }
    // The program reads keys as 32-bit whole numbers: a key above them would store a record that
    // no choice, point or delete could read.
    if (highestPlace && highest >= std::numeric_limits<int>::max())
        throw HandlerError(kNoKeyLeftText.arg(QDir::toNativeSeparators(connection.filePath()), highestPlace->table, record,
                                              highestPlace->column, textOf(stored)));
    return highest + 1;
}

}  // namespace zvk
