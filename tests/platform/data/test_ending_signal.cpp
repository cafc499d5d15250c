// A logout (SIGHUP) or a request to end (SIGTERM) closes the database before the program ends,
// whether it comes in the middle of a save or while the program waits for the user.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/data/db_connection.h"
#include "platform/files/ending_signal.h"
#include "platform/files/file_save.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"
#include "support/qstring_printer.h"
#include "support/stored_data.h"
#include "support/test_database.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// Child: a window connected to the database (args 0) enters a tyre; then the signal (args 2)
// comes in the middle of a 64 MB save of the report (args 3) ("saving"), or to the event loop
// ("waiting"). Prints "went on" if the program is still running after that.
const bool signalJob = registerChildJob("signal-while-connected", [](const QStringList& args) {
    RecordingUiService ui;
    setUiService(&ui);
    DbConnection window;
    window.open(QStringLiteral("window"), args.at(0));
    if (!runHandler([&] {
            window.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, 0.5)"), {QStringLiteral("до")});
        }))
        return 4;
    const int signal = args.at(2).toInt();
    if (args.at(1) == QLatin1String("saving")) {
        signalOnceWritingIn(QFileInfo(args.at(3)).path(), 1 << 20, signal);
        saveFileAtomically(args.at(3), QByteArray(64 << 20, 'n'));
    } else {
        watchEndingSignals();
        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        QCoreApplication::exec();
    }
    QTextStream(stdout) << "went on";
    setUiService(nullptr);
    return 0;
});

TEST(EndingSignal, ALogoutClosesTheDatabaseAndLeavesNoSaveBehind)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        for (const char* when : {"saving", "waiting"}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + when);
            TestDatabase db;
            ASSERT_TRUE(db.isValid());
            const QString path = db.databasePath();
            const QDir reports(db.startDir() + QStringLiteral("/Reports"));
            ASSERT_TRUE(reports.mkpath(QStringLiteral(".")));
            const QString report = reports.filePath(QStringLiteral("report.docx"));
            {
                QFile earlier(report);
                ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                earlier.write("earlier");
            }
            const ChildOutcome child = runChildJob(QStringLiteral("signal-while-connected"),
                                                   {path, QString::fromLatin1(when), QString::number(signal), report});
            EXPECT_FALSE(child.finished) << child.output.toStdString();
            EXPECT_EQ(child.signal, signal) << child.errors.toStdString();
            EXPECT_EQ(child.output, QString());
            // Closed by the program: the last connection took its log into the file and removed it
            // and the index, as a process killed outright does not.
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
            EXPECT_EQ(readStored(path, QStringLiteral("SELECT count(*) FROM Tab_Shiny WHERE Obozn_hiny = 'до'")).at(0).at(0).toInt(), 1);
            EXPECT_EQ(reports.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.docx")});
            QFile kept(report);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
        }
    }
}

}  // namespace
