// Builds the starter database from the schema and content scripts:
//     make_starter_db schema.sql content.sql output.mdb
// The file is written beside the output and renamed over it only when every statement ran.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// Splits a script at the semicolons that end statements (not inside quotes or comments).
QStringList statements(const QString& script)
{
    QStringList out;
    QString current;
    QChar quote;
    // Scans one character at a time, with quote holding the open quote character and null outside
    // quotes. Only a semicolon seen while quote is null ends a statement, so VALUES ('a;b') stays
    // within one statement.
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        // A -- comment outside quotes is skipped up to its newline, which the loop's ++i then
        // steps over. The newline put in its place keeps the text on either side from running
        // together, and a semicolon inside the comment splits nothing.
        if (quote.isNull() && c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (!quote.isNull()) {
            // A doubled quote as in 'it''s' closes the quote and at once reopens it, so the escape
            // needs no case of its own.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            // Statements that are empty after trimming, as between ";;", are dropped rather than
            // handed to exec.
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement is kept even without a closing semicolon, and whitespace or comments
    // after the final semicolon add nothing.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool run(QSqlDatabase& db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QString script = QString::fromUtf8(f.readAll());
    QSqlQuery q(db);
    // Stops at the first statement that fails; main then skips the commit and deletes the
    // temporary file, so nothing of either script reaches the output.
    for (const QString& s : statements(script)) {
        if (!q.exec(s)) {
            std::fprintf(stderr, "%s: %s\n  in: %s\n", qPrintable(path), qPrintable(q.lastError().text()),
                         qPrintable(s.left(200)));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 marks wrong usage; every other failure returns 1.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: make_starter_db schema.sql content.sql output.mdb\n");
        return 2;
    }
    const QString output = args[3];
    const QString temp = output + QStringLiteral(".tmp");
    // A temporary file left by an earlier failed run would otherwise be opened as an existing
    // database, and the scripts would run on top of its tables.
    QFile::remove(temp);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("starter"));
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(temp), qPrintable(db.lastError().text()));
            return 1;
        }
        // The && chain runs the schema before the content and commits only when both succeeded;
        // one transaction also spares SQLite a sync after every statement.
        ok = db.transaction() && run(db, args[1]) && run(db, args[2]) && db.commit();
        if (ok) {
            QSqlQuery q(db);
            // VACUUM runs after the commit because SQLite refuses it inside a transaction; it
            // rewrites the file compactly.
            ok = q.exec(QStringLiteral("VACUUM"));
        }
        db.close();
    }
    // removeDatabase comes after the block so that db, the last handle on the connection, has
    // already been destroyed.
    QSqlDatabase::removeDatabase(QStringLiteral("starter"));
    if (!ok) {
        QFile::remove(temp);
        return 1;
    }
    // QFile::rename does not replace an existing file, so the old output is removed first.
    QFile::remove(output);
    if (!QFile::rename(temp, output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
