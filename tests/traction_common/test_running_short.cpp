// The connect and the backup copy when the machine runs short of memory or of file descriptors:
// every refusal names its cause in Russian, the system's words only as a quoted «…» detail,
// nothing confirmed is lost, and the same command works once the machine has room again.
#include "checking_window_fixture.h"

#include "platform/files/start_dir.h"
#include "support/child_process.h"
#include "traction_common/backup_command.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

using namespace zvk;
using namespace zvk::test;

namespace {

// What runs short in a child, and how much is left: megabytes of address space ("memory") or
// file descriptors ("files").
struct Shortage {
    const char* what;
    int left;
};

// Holds the child to the shortage given as two arguments while it lives.
class ShortMachine {
public:
    explicit ShortMachine(const QStringList& args)
    {
        if (args.at(0) == QLatin1String("memory"))
            memory_.emplace(qint64(args.at(1).toInt()) << 20);
        else
            files_.emplace(args.at(1).toInt());
    }
    bool isSet() const { return memory_ ? memory_->isSet() : files_->isSet(); }

private:
    std::optional<AddressSpaceLimit> memory_;
    std::optional<DescriptorLimit> files_;
};

// Child: the bus window, shown, connects to the database below the start folder (args 0) while
// the machine runs short (args 1 and 2); prints what it said, "---", and, with room again,
// whether it is connected (connecting once more where it is not), its tyre list and the verdict
// of the catalogue's integrity check.
const bool connectJob = registerChildJob("connect-running-short", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi ui;
    CheckingWindow w(checkingWindowConfig(CheckingKind::BusMeh));
    installInputTabs(w);
    w.show();
    QCoreApplication::processEvents();
    QTextStream out(stdout);
    {
        const ShortMachine machine(args.mid(1));
        if (!machine.isSet())
            return 3;
        w.connectAction()->trigger();
        QCoreApplication::processEvents();
    }
    out << shownMessages(ui.service) << "---\n";
    ui->clear();
    if (!w.connection().isOpen())
        w.connectAction()->trigger();
    out << shownMessages(ui.service) << (w.connection().isOpen() ? "connected" : "not connected") << '\n'
        << (w.componentCombo(QStringLiteral("ComboBox_Shiny"))->count() > 0 ? "tyres listed" : "no tyres") << '\n';
    w.connection().close();
    const auto verdict = readStored(databasePath(), QStringLiteral("PRAGMA integrity_check"));
    out << (verdict.empty() ? QString() : verdict.front().value(0).toString()) << '\n';
    return 0;
});

// Child: the backup command below the start folder (args 0) while the machine runs short (args 1
// and 2), as the menu gives it.
const bool backupJob = registerChildJob("backup-running-short", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi ui;
    {
        const ShortMachine machine(args.mid(1));
        if (!machine.isSet())
            return 3;
        runHandler([] { DatabaseBackupCopy(); });
    }
    QTextStream(stdout) << shownMessages(ui.service);
    return 0;
});

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The words a shown message (shownMessages) says in Latin letters outside its quoted details «…»
// and the names given (paths, file names): English left in a Russian message.
QString latinOutsideQuotes(QString text, const QStringList& names)
{
    for (const QString& name : names + QStringList{QStringLiteral("error: "), QStringLiteral("message: ")})
        text.remove(name);
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    QStringList words;
    for (const auto& match : QRegularExpression(QStringLiteral("[A-Za-z]+")).globalMatch(text))
        words << match.captured();
    return words.join(QLatin1Char(' '));
}

// What a refusal must name for a shortage.
QString causeOf(const Shortage& s)
{
    return QString::fromLatin1(s.what) == QLatin1String("memory") ? QStringLiteral("Не хватает памяти")
                                                                  : QStringLiteral("открыто слишком много файлов");
}

const Shortage kShortages[] = {{"files", 0}, {"files", 1}, {"files", 2}, {"files", 3},  {"files", 4},  {"files", 5},
                               {"files", 6}, {"files", 7}, {"files", 8}, {"memory", 0}, {"memory", 8}, {"memory", 40}};

}  // namespace

TEST(RunningShort, AConnectNamesTheShortageAndConnectsOnceThereIsRoom)
{
    TestDatabase db;
    const QStringList names{db.databasePath(), QStringLiteral("DB_ZVK.mdb")};
    for (const Shortage& s : kShortages) {
        SCOPED_TRACE(std::string(s.what) + " left: " + std::to_string(s.left));
        const ChildOutcome out = runChildJob(QStringLiteral("connect-running-short"),
                                             {db.startDir(), QString::fromLatin1(s.what), QString::number(s.left)});
        ASSERT_TRUE(endedWell(out));
        const QStringList parts = out.output.split(QStringLiteral("---\n"));
        ASSERT_EQ(parts.size(), 2) << out.output.toStdString();
        // Connected, or one refusal naming the cause, never the file as damaged.
        if (!parts[0].isEmpty()) {
            EXPECT_EQ(parts[0].count(QStringLiteral("error: ")) + parts[0].count(QStringLiteral("message: ")), 1)
                << parts[0].toStdString();
            EXPECT_TRUE(parts[0].contains(causeOf(s))) << parts[0].toStdString();
            EXPECT_FALSE(parts[0].contains(kUseBackupCopyText)) << "named as damaged: " << parts[0].toStdString();
            EXPECT_EQ(latinOutsideQuotes(parts[0], names), QString()) << parts[0].toStdString();
        }
        EXPECT_EQ(parts[1], QStringLiteral("connected\ntyres listed\nok\n"));
    }
}

TEST(RunningShort, ABackupNamesTheShortageAndKeepsTheEarlierCopy)
{
    TestDatabase db;
    const QString copy = pathUnderStartDir(kBackupFolder + QStringLiteral("/DB_ZVK.mdb"));
    {
        ScopedRecordingUi ui;
        DatabaseBackupCopy();
        ASSERT_EQ(ui->texts(), QStringList{kBackupDoneText});
    }
    QByteArray earlier = contentsOf(copy);
    const QStringList names{db.databasePath(), copy, QStringLiteral("DB_ZVK.mdb")};
    for (const Shortage& s : kShortages) {
        SCOPED_TRACE(std::string(s.what) + " left: " + std::to_string(s.left));
        const ChildOutcome out = runChildJob(QStringLiteral("backup-running-short"),
                                             {db.startDir(), QString::fromLatin1(s.what), QString::number(s.left)});
        ASSERT_TRUE(endedWell(out));
        if (out.output == QStringLiteral("message: %1\n").arg(kBackupDoneText)) {
            earlier = contentsOf(copy);
            continue;
        }
        EXPECT_TRUE(out.output.startsWith(QStringLiteral("error: "))) << out.output.toStdString();
        EXPECT_EQ(out.output.count(QLatin1Char('\n')), 1) << out.output.toStdString();
        EXPECT_TRUE(out.output.contains(causeOf(s))) << out.output.toStdString();
        EXPECT_EQ(latinOutsideQuotes(out.output, names), QString()) << out.output.toStdString();
        EXPECT_EQ(contentsOf(copy), earlier);
    }
}
