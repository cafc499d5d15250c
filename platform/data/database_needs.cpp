// What a window needs of a database's schema, and the judgement of a file by it: tables and
// columns present, nothing that would change or refuse the window's writes.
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

// "VARCHAR(100)" → 100; a text type without a width → kDefaultTextWidth.
int textWidthOf(const QString& declared)
{
    const qsizetype open = declared.indexOf(QLatin1Char('('));
    const qsizetype close = declared.indexOf(QLatin1Char(')'), open + 1);
    if (open >= 0 && close > open) {
        bool ok = false;
        const int width = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (ok && width > 0)
            return width;
    }
    return kDefaultTextWidth;
}

// Whether the CREATE text declares a CHECK constraint (words inside quotes, brackets or comments
// do not count).
bool declaresCheck(const QString& createSql)
{
    static const QRegularExpression quotedParts(QStringLiteral("'[^']*'|\"[^\"]*\"|`[^`]*`|\\[[^\\]]*\\]|--[^\n]*|/\\*.*?\\*/"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QString bare = createSql;
    bare.replace(quotedParts, QStringLiteral(" "));
    return bare.contains(check);
}

// The tables of `needs` and those its statements read through a data set (which finds their rows
// by row id), each once.
QVector<DatabaseNeeds::Table> judgedTables(const DatabaseNeeds& needs)
{
    DatabaseNeeds judged;
    judged.tables = needs.tables;
    for (const QString& sql : needs.statements)
        if (const QString table = writableTableOf(sql); !table.isEmpty()) {
            DatabaseNeeds read;
            read.tables.append({table, {}, false, false});
            judged.add(read);
        }
    return judged.tables;
}

// Whether SQLite's "no such column: X" names a column already noted with its table ("нет столбца T.X").
bool namedWithItsTable(const QStringList& noted, const QString& sqliteMessage)
{
    static const QString column = QStringLiteral("no such column: ");
    if (!sqliteMessage.startsWith(column))
        return false;
    const QString name = QLatin1Char('.') + sqliteMessage.mid(column.size());
    return std::any_of(noted.begin(), noted.end(),
                       [&name](const QString& note) { return note.endsWith(name, Qt::CaseInsensitive); });
}

// What of a database's schema a window's needs are judged by. A query that fails (a shortage of
// memory, a damaged page, another program's lock) is never taken for an absent part: its failure
// is kept, in the program's words, and refuses the file instead.
class NeedsJudgement {
public:
    NeedsJudgement(const QSqlDatabase& db, const QString& shownPath) : db_(db), shownPath_(shownPath) {}

    // What of `needs` and of kRowIdsTable's shape the database lacks, one item each.
    QStringList missingParts(const DatabaseNeeds& needs);
    // What of the tables in `needs` a window could not write safely, one item each.
    QStringList unsafeParts(const DatabaseNeeds& needs);
    // The first failure of a query; empty when none failed.
    const QString& failure() const { return failure_; }

private:
    // Each row of a query with one bound value (none when null), as text columns.
    QList<QStringList> rows(const QString& sql, const QString& value);

    const QSqlDatabase& db_;
    QString shownPath_;
    QString failure_;
};

QList<QStringList> NeedsJudgement::rows(const QString& sql, const QString& value)
{
    QList<QStringList> out;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    bool ran = q.prepare(sql);
    if (ran && !value.isNull())
        q.addBindValue(value);
    ran = ran && q.exec();
    while (ran && q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    if ((!ran || q.lastError().isValid()) && failure_.isEmpty())
        failure_ = sqliteFailureText(q.lastError(), shownPath_);
    return out;
}

QStringList NeedsJudgement::missingParts(const DatabaseNeeds& needs)
{
    QStringList missing;
    auto note = [&missing](const QString& part) {
        if (!missing.contains(part))
            missing << part;
    };
    // The kind of object a name stands for ("table", "view", ...); empty when there is none.
    auto kindOf = [this](const QString& name) {
        return rows(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
                    name)
            .value(0)
            .value(0);
    };
    // Each column of a table by its lower-case name, and whether it is the table's key.
    auto columnsOf = [this](const QString& table) {
        QHash<QString, bool> keyed;
        for (const QStringList& column : rows(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), table))
            keyed.insert(column.value(0).toLower(), column.value(1) == QLatin1String("1"));
        return keyed;
    };
    auto checkTable = [&](const QString& table, const QStringList& columns) {
        const QString kind = kindOf(table);
        if (kind.isEmpty()) {
            note(QStringLiteral("нет таблицы ") + table);
            return false;
        }
        if (kind != QLatin1String("table")) {
            note(table + QStringLiteral(" — не таблица"));
            return false;
        }
        const QHash<QString, bool> present = columnsOf(table);
        for (const QString& column : columns)
            if (!present.contains(column.toLower()))
                note(QStringLiteral("нет столбца %1.%2").arg(table, column));
        return true;
    };
    for (const DatabaseNeeds::Table& table : judgedTables(needs))
        checkTable(table.name, table.columns);
    // The row-id table a file of an earlier version lacks is added at open; one of that name that
    // is no such table would fail the first wipe.
    if (!kindOf(kRowIdsTable).isEmpty()
        && checkTable(kRowIdsTable, {QStringLiteral("Table_Name"), QStringLiteral("Last_Id")})) {
        const QHash<QString, bool> columns = columnsOf(kRowIdsTable);
        if (columns.contains(QStringLiteral("table_name")) && !columns.value(QStringLiteral("table_name")))
            note(QStringLiteral("столбец %1.Table_Name не ключ таблицы").arg(kRowIdsTable));
    }
    // Compiling a statement reads only the schema: its tables and columns must exist. Only
    // SQLite's plain error says a part is absent; any other failure is the file's or the memory's.
    sqlite3* handle = sqliteHandle(db_);
    for (const QString& sql : needs.statements) {
        if (sql.trimmed().isEmpty() || !handle)
            continue;
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        if (rc == SQLITE_ERROR) {
            if (!namedWithItsTable(missing, message))
                note(missingPartOf(message));
        }
        else if (rc != SQLITE_OK && failure_.isEmpty())
            failure_ = sqliteFailureText(sqlite3_extended_errcode(handle), sqlite3_system_errno(handle), shownPath_, message);
        sqlite3_finalize(statement);
    }
    return missing;
}

QStringList NeedsJudgement::unsafeParts(const DatabaseNeeds& needs)
{
    QStringList unsafe;
    auto note = [&unsafe](const QString& part) {
        if (!unsafe.contains(part))
            unsafe << part;
    };
    QVector<DatabaseNeeds::Table> written = judgedTables(needs);
    written.append({kRowIdsTable, {}, false});
    for (const DatabaseNeeds::Table& table : std::as_const(written)) {
        const QList<QStringList> found =
            rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
                 table.name);
        if (found.isEmpty())
            continue;  // missingParts names what is absent
        const QString name = found.front().value(1);
        if (found.front().value(0) == QLatin1String("view"))
            continue;  // missingParts names it: no table
        // A trigger would change, on the window's writes, rows the window knows nothing of.
        if (table.written)
            for (const QStringList& trigger :
                 rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"), name))
                note(QStringLiteral("на таблице %1 есть триггер %2: при записи окна он изменил бы и другие данные").arg(name, trigger.value(0)));
        // The data sets find every row they read by its row id.
        const QList<QStringList> shape =
            rows(QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ? COLLATE NOCASE"), name);
        if (!shape.isEmpty() && shape.front().value(0) == QLatin1String("1")) {
            note(QStringLiteral("таблица %1 без номеров строк (WITHOUT ROWID), а окно находит свои строки по ним").arg(name));
            continue;
        }
        if (!table.result)
            continue;
        // The program's result tables are plain: any values taken.
        for (const QStringList& column :
             rows(QStringLiteral("SELECT name, \"notnull\", pk FROM pragma_table_info(?)"), name)) {
            if (column.value(1) == QLatin1String("1"))
                note(QStringLiteral("столбец %1.%2 не принимает пустых значений (NOT NULL)").arg(name, column.value(0)));
            if (column.value(2) != QLatin1String("0"))
                note(QStringLiteral("столбец %1.%2 — ключ таблицы (PRIMARY KEY) и не принимает повторов").arg(name, column.value(0)));
        }
        for (const QStringList& index :
             rows(QStringLiteral("SELECT name, origin FROM pragma_index_list(?) WHERE \"unique\" = 1"), name)) {
            if (index.value(1) == QLatin1String("pk"))
                continue;  // named with its columns above
            QStringList columns;
            for (const QStringList& c : rows(QStringLiteral("SELECT name FROM pragma_index_info(?)"), index.value(0)))
                columns << c.value(0);
            note(QStringLiteral("в таблице %1 значения %2 не могут повторяться (UNIQUE)")
                     .arg(name, columns.join(QStringLiteral(", "))));
        }
        if (declaresCheck(found.front().value(2)))
            note(QStringLiteral("таблица %1 проверяет значения строк (CHECK)").arg(name));
    }
    return unsafe;
}

}  // namespace

QString connection_parts::quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// "no such table: X", "no such column: X" and "table X has no column named Y" as the message
// names them; other texts as they are.
QString connection_parts::missingPartOf(const QString& sqliteMessage)
{
    static const QString table = QStringLiteral("no such table: ");
    static const QString column = QStringLiteral("no such column: ");
    static const QRegularExpression namedColumn(QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    if (sqliteMessage.startsWith(table))
        return QStringLiteral("нет таблицы ") + sqliteMessage.mid(table.size());
    if (sqliteMessage.startsWith(column))
        return QStringLiteral("нет столбца ") + sqliteMessage.mid(column.size());
    if (const auto m = namedColumn.match(sqliteMessage); m.hasMatch())
        return QStringLiteral("нет столбца %1.%2").arg(m.captured(1), m.captured(2));
    return sqliteMessage;
}

void DatabaseNeeds::add(const DatabaseNeeds& other)
{
    for (const QString& statement : other.statements)
        if (!statements.contains(statement))
            statements << statement;
    for (const Table& table : other.tables) {
        const auto same = std::find_if(tables.begin(), tables.end(), [&table](const Table& known) {
            return known.name.compare(table.name, Qt::CaseInsensitive) == 0;
        });
        if (same == tables.end()) {
            tables.append(table);
            continue;
        }
        for (const QString& column : table.columns)
            if (!same->columns.contains(column, Qt::CaseInsensitive))
                same->columns << column;
        same->result = same->result || table.result;
        same->written = same->written || table.written;
    }
}

void DbConnection::requireNeeds(const DatabaseNeeds& needs, const QString& shown)
{
    const QString refusal = databaseNeedsRefusal(*db_, needs, shown);
    if (!refusal.isEmpty()) {
        close();
        throw HandlerError(refusal);
    }
}

QString databaseNeedsRefusal(const QSqlDatabase& db, const DatabaseNeeds& needs, const QString& shownPath)
{
    NeedsJudgement judgement(db, shownPath);
    const QStringList missing = judgement.missingParts(needs);
    if (!judgement.failure().isEmpty())
        return judgement.failure();
    if (!missing.isEmpty())
        return kDatabaseLacksText.arg(QDir::toNativeSeparators(shownPath), missing.join(QStringLiteral("; ")));
    const QStringList unsafe = judgement.unsafeParts(needs);
    if (!judgement.failure().isEmpty())
        return judgement.failure();
    if (!unsafe.isEmpty())
        return kDatabaseUnsafeText.arg(QDir::toNativeSeparators(shownPath), unsafe.join(QStringLiteral("; ")));
    // What a data set would refuse as it reads its rows is refused before anything is written.
    for (const QString& sql : needs.statements)
        if (const QString refusal = storedNonFiniteRefusal(db, sql, shownPath); !refusal.isEmpty())
            return refusal;
    return {};
}

const QVector<ColumnInfo>& DbConnection::tableColumns(const QString& table)
{
    const QString key = table.toLower();
    auto it = columnsCache_.find(key);
    if (it != columnsCache_.end())
        return *it;
    QVector<ColumnInfo> columns;
    if (isOpen()) {
        QSqlQuery q(*db_);
        q.setForwardOnly(true);
        // PRAGMA takes no bound parameters; the name comes from our own constants and is quoted.
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
            while (q.next()) {
                ColumnInfo c;
                c.name = q.value(1).toString();
                const QString type = q.value(2).toString();
                c.kind = kindOf(type);
                c.rowidAlias = q.value(5).toInt() == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                if (c.kind == ColumnKind::Text)
                    c.maxLength = textWidthOf(type);
                columns.append(c);
            }
        }
    }
    // An absent table is not cached: it may be a typo now and exist after a new connect.
    if (columns.isEmpty()) {
        static const QVector<ColumnInfo> none;
        return none;
    }
    return *columnsCache_.insert(key, columns);
}

}  // namespace zvk
