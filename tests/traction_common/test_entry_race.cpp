// Two copies of the program sharing one database file enter the same tyre name at the same
// moment, round after round: the name is stored once and the second copy is told it exists.
#include "checking_window_fixture.h"

#include "platform/files/start_dir.h"
#include "support/child_process.h"

#include <QLineEdit>
#include <QTextStream>

#include <iostream>
#include <string>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kEntered = QStringLiteral("Занесено.");
const QString kDuplicate = QStringLiteral("Такая модель уже есть !");

// A bus window connected to the database below the given start folder, as another copy of the
// program on the same file.
class SharedDatabaseWindow : public CheckingTestWindow {
public:
    explicit SharedDatabaseWindow(const QString& startDir)
    {
        StartDir = startDir;
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(CheckingKind::BusMeh));
        installInputTabs(*window);
        connectWindow();
    }
};

// Child: says "ready" once connected, then enters each name read from stdin and answers with the
// message it got.
const bool enterTyresJob = registerChildJob("enter-tyres", [](const QStringList& args) {
    SharedDatabaseWindow w(args.at(0));
    w.control<QLineEdit>(QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Автобус Н-1"));
    w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.45"));
    std::cout << "ready" << std::endl;
    std::string name;
    while (std::getline(std::cin, name) && !name.empty()) {
        w.control<QLineEdit>(QStringLiteral("Edit_Name_hiny"))->setText(QString::fromStdString(name));
        w.ui->clear();
        w.click(QStringLiteral("Button_vvod_name_hiny"));
        std::cout << w.ui->texts().join(QLatin1Char('|')).toStdString() << std::endl;
    }
    return 0;
});

QString readLine(QProcess& child)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(30000))
            return QStringLiteral("(no answer: %1)").arg(QString::fromUtf8(child.readAllStandardError()));
    return QString::fromUtf8(child.readLine()).trimmed();
}

}  // namespace

TEST(EntryRace, TwoCopiesEnteringOneNameAtOnceStoreItOnce)
{
    TestDatabase db;
    const std::unique_ptr<QProcess> copies[] = {startChildJob(QStringLiteral("enter-tyres"), {db.startDir()}),
                                                startChildJob(QStringLiteral("enter-tyres"), {db.startDir()})};
    for (const auto& copy : copies)
        ASSERT_EQ(readLine(*copy), QStringLiteral("ready"));

    constexpr int kRounds = 40;
    for (int round = 1; round <= kRounds; ++round) {
        const QByteArray name = QByteArrayLiteral("RACE ") + QByteArray::number(round);
        for (const auto& copy : copies)
            copy->write(name + '\n');
        for (const auto& copy : copies)
            copy->waitForBytesWritten();
        QStringList answers{readLine(*copies[0]), readLine(*copies[1])};
        answers.sort();
        EXPECT_EQ(answers.join(QLatin1Char('|')), kEntered + QLatin1Char('|') + kDuplicate) << "round " << round;
    }
    for (const auto& copy : copies) {
        copy->write("\n");
        copy->closeWriteChannel();
        const ChildOutcome end = waitForChildJob(*copy);
        EXPECT_EQ(end.exitCode, 0) << end.errors.toStdString();
    }

    const auto doubled = readStored(db.databasePath(),
                                    QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny WHERE Obozn_hiny LIKE 'RACE %' "
                                                   "GROUP BY Obozn_hiny HAVING COUNT(*) > 1"));
    EXPECT_TRUE(doubled.empty()) << doubled.size() << " names stored twice";
    EXPECT_EQ(readStored(db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM Tab_Shiny WHERE Obozn_hiny LIKE 'RACE %'"))
                  .front()
                  .value(0)
                  .toInt(),
              kRounds);
}
