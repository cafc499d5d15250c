/*
 * Each call opens its own connection to the database file under a fresh name, runs one statement
 * with positional bind values and closes the connection, so tests see or change the file apart
 * from the window's connection. readStored copies every result row column by column. chooseItem
 * picks a list item by its exact text and then emits activated.
 */
#include "support/stored_data.h"

#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zvk::test {

namespace {

// Connections of their own must not share a name while another is open.
QString nextConnectionName(const char* prefix)
{
    // The counter only grows, so names never repeat in one run, e.g. "reader_1", then "reader_2".
    static int counter = 0;
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(++counter);
}

}  // namespace

std::vector<QVariantList> readStored(const QString& databasePath, const QString& sql, const QVariantList& values)
{
    std::vector<QVariantList> rows;
    DbConnection other;
    other.open(nextConnectionName("reader"), databasePath);
    {
        QSqlQuery q(zvk::sqlDatabase(other));
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        // A failed statement records a failure but goes on; next() then yields nothing and the
        // result is empty.
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            rows.push_back(row);
        }
    }
    other.close();
    return rows;
}

void storeElsewhere(const QString& databasePath, const QString& sql, const QVariantList& values)
{
    DbConnection other;
    other.open(nextConnectionName("elsewhere"), databasePath);
    other.exec(sql, values);
    other.close();
}

void chooseItem(QComboBox* combo, const QString& item)
{
    ASSERT_NE(combo, nullptr) << item.toStdString();
    const int index = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here to run what a user's choice
    // runs.
    emit combo->activated(index);
}

}  // namespace zvk::test
