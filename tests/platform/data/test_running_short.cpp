// A connection opened while the machine has run short: the refusal names the shortage, and the
// same connection opens once there is room again.
#include <QTextStream>
#include <gtest/gtest.h>

#include "platform/data/db_connection.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// Child: a connection object made while the machine has room opens the database (args 0) while
// the kilobytes of memory (args 1 "memory", args 2) or the file descriptors ("files") left beyond
// what the process holds run out; prints the refusal (or "opened"), then what a second open gives
// once there is room.
const bool openJob = registerChildJob("open-running-short", [](const QStringList& args) {
    DbConnection connection;
    QTextStream out(stdout);
    auto open = [&] {
        try {
            connection.open(QStringLiteral("short"), args.at(0));
            connection.close();
            return QStringLiteral("opened");
        } catch (const std::exception& e) {
            return errorText(e);
        }
    };
    {
        std::optional<AddressSpaceLimit> memory;
        std::optional<DescriptorLimit> files;
        if (args.at(1) == QLatin1String("memory"))
            memory.emplace(qint64(args.at(2).toInt()) << 10);
        else
            files.emplace(args.at(2).toInt());
        out << open() << '\n';
    }
    out << open() << '\n';
    return 0;
});

}  // namespace

TEST(RunningShort, AConnectionNamesTheShortageAndOpensOnceThereIsRoom)
{
    TestDatabase db;
    const QString memory = kOutOfMemoryText.arg(db.databasePath());
    const struct {
        const char* name;
        const char* what;
        int left;
        QString says;
        bool mayOpen;  // where what is left may suffice after all
    } cases[] = {
        {"no memory", "memory", 0, memory, false},
        // Enough to open the file, perhaps not to read every page of it as the open checks it.
        {"some memory", "memory", 384, memory, true},
        {"a little more memory", "memory", 640, memory, true},
        {"no file descriptor", "files", 0, kDatabaseTooManyFilesText.arg(db.databasePath()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome out = runChildJob(QStringLiteral("open-running-short"),
                                             {db.databasePath(), QString::fromLatin1(c.what), QString::number(c.left)});
        ASSERT_TRUE(endedWell(out));
        const QStringList lines = out.output.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << out.output.toStdString();
        // The shortage named in Russian, SQLite's or the system's words at most as a quoted detail;
        // never the file as damaged.
        if (!(c.mayOpen && lines[0] == QLatin1String("opened"))) {
            EXPECT_TRUE(lines[0].startsWith(c.says)) << lines[0].toStdString();
        }
        EXPECT_EQ(lines[1], QStringLiteral("opened"));
    }
}
