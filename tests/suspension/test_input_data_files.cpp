// Saving and loading the suspension windows' input-data files through their menu commands.
#include "suspension_fixture.h"

#include "support/child_process.h"
#include "support/held_lock.h"

#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"
#include "platform/ui/ui_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeView>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace zvk;
using namespace zvk::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray lineOf(const QByteArray& file, int line) { return file.mid((line - 1) * 25, 23); }

// Child: the kingpin window saves its knuckle data over the given file while no file may grow past
// 100 bytes, so the 525 bytes meet the limit only at the last flush, as on a full disk.
const bool kingpinSaveJob = registerChildJob("kingpin-save-under-limit", [](const QStringList& args) {
    SuspensionTestWindow<TForm_Hkvoren> hk(false);
    hk.ui->saveAnswers = {args.at(0)};
    limitFileSize(100);
    hk.trigger(QStringLiteral("N3"));
    QTextStream(stdout) << shownMessages(hk.ui.service);
    return 0;
});

// Child: the kingpin window loads its knuckle data from the given file; prints what it said and
// what its first edit then shows. A load that reads without end would take all memory: the child
// may take no more than 4 GB.
const bool kingpinLoadJob = registerChildJob("kingpin-load", [](const QStringList& args) {
    const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &memory);
    SuspensionTestWindow<TForm_Hkvoren> hk(false);
    hk.ui->openAnswers = {args.at(0)};
    hk.trigger(QStringLiteral("N7"));
    QTextStream(stdout) << shownMessages(hk.ui.service) << hk.text(QStringLiteral("mp_1"));
    return 0;
});

// Child: another copy of the program that enters a tyre and quits (args: database, tyre), or
// with no tyre only lists the tyres it finds.
const bool otherCopyJob = registerChildJob("other-copy-tyres", [](const QStringList& args) {
    DbConnection c;
    c.open(QStringLiteral("other copy"), args.at(0));
    if (args.size() > 1) {
        WriteBatch batch(c);
        c.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, 0.5)"), {args.at(1)});
    }
    QSqlQuery q(zvk::sqlDatabase(c));
    q.exec(QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny ORDER BY rowid"));
    while (q.next())
        QTextStream(stdout) << q.value(0).toString() << '\n';
    c.close();
    return 0;
});

}  // namespace

TEST(InputDataFiles, DefaultFilesByteForByte)
{
    SuspensionTestWindow<TForm_Hkvoren> hk(false);
    const QString knuckle = hk.db.startDir() + "/knuckle";  // saved without an extension
    hk.ui->saveAnswers = {knuckle};
    hk.trigger(QStringLiteral("N3"));
    EXPECT_EQ(hk.ui->lastText(), QStringLiteral("Сохранено."));
    ASSERT_EQ(hk.ui->saveRequests.size(), 1);
    EXPECT_EQ(hk.ui->saveRequests[0].directory, hk.db.startDir() + "/Data/Kulaki");
    EXPECT_EQ(hk.ui->saveRequests[0].filter, QStringLiteral("Dat файл (*.dat)"));
    const QByteArray k = readAll(knuckle + ".dat");
    EXPECT_EQ(k.size(), 525);
    EXPECT_EQ(lineOf(k, 3), " 1.40000000000000E+0000");
    EXPECT_EQ(lineOf(k, 4), " 7.00000000000000E-0001");
    EXPECT_EQ(lineOf(k, 5), " 7.00000000000000E-0001");
    EXPECT_EQ(lineOf(k, 8), " 2.50000000000000E+0000");
    EXPECT_EQ(lineOf(k, 1), " 0.00000000000000E+0000");
    EXPECT_TRUE(k.endsWith("\r\n"));

    hk.ui->saveAnswers = {hk.db.startDir() + "/bearings.dat"};
    hk.trigger(QStringLiteral("N8"));
    EXPECT_EQ(hk.ui->saveRequests[1].directory, hk.db.startDir() + "/Data/Podhipniki");
    const QByteArray b = readAll(hk.db.startDir() + "/bearings.dat");
    EXPECT_EQ(b.size(), 16 * 25);
    EXPECT_EQ(lineOf(b, 13), " 1.88700000000000E+0005");
    EXPECT_EQ(lineOf(b, 14), " 3.33000000000000E+0000");
    EXPECT_EQ(lineOf(b, 16), " 2.35700000000000E+0005");

    SuspensionTestWindow<TForm_karter_most> ka(false);
    ka.ui->saveAnswers = {ka.db.startDir() + "/housing.dat"};
    ka.trigger(QStringLiteral("N4"));
    EXPECT_EQ(ka.ui->saveRequests[0].directory, ka.db.startDir() + "/Data/Mosty");
    const QByteArray h = readAll(ka.db.startDir() + "/housing.dat");
    EXPECT_EQ(h.size(), 15 * 25);
    EXPECT_EQ(lineOf(h, 11), " 4.49000000000000E-0001");
}

// Each input-data dialog whose folder is missing opens in the nearest folder there is, proposing
// no name: the missing folder's name never becomes the file's ("Data/Osy.dat" on a Return).
template <class Window>
void dialogsWithoutTheirFolder(const char* save, const char* load, const QString& folder)
{
    SCOPED_TRACE(folder.toStdString());
    SuspensionTestWindow<Window> w(false);
    const QString start = w.db.startDir();
    ASSERT_TRUE(QDir(start + "/" + folder).removeRecursively());
    w.trigger(QString::fromLatin1(save));
    w.trigger(QString::fromLatin1(load));
    ASSERT_TRUE(QDir(start + "/Data").removeRecursively());  // and without Data either
    w.trigger(QString::fromLatin1(save));
    const QList<FileDialogRequest> asked = w.ui->saveRequests + w.ui->openRequests;
    ASSERT_EQ(asked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i].directory, i == 1 ? start : start + "/Data") << i;
        EXPECT_TRUE(asked[i].proposedName.isEmpty()) << i;
    }
    EXPECT_TRUE(w.ui->shown.isEmpty());  // every dialog cancelled: nothing saved, nothing loaded
}

TEST(InputDataFiles, DialogsWithoutTheirFolderOpenInTheNearestOneWithNoName)
{
    dialogsWithoutTheirFolder<TForm_Balka_Osi>("N4", "N6", QStringLiteral("Data/Osy"));
    dialogsWithoutTheirFolder<TForm_karter_most>("N4", "N6", QStringLiteral("Data/Mosty"));
    dialogsWithoutTheirFolder<TForm_Hkvoren>("N3", "N7", QStringLiteral("Data/Kulaki"));
    dialogsWithoutTheirFolder<TForm_Hkvoren>("N8", "N9", QStringLiteral("Data/Podhipniki"));

    // The dialog the user sees, asked as every dialog is: in the nearest folder, its name field empty.
    TestDatabase db(false);
    ASSERT_TRUE(QDir(db.startDir() + "/Data/Osy").removeRecursively());
    for (const bool save : {true, false}) {
        const std::unique_ptr<QFileDialog> dialog =
            makeFileDialog(inExistingFolder({{}, db.startDir() + "/Data/Osy", {}, QStringLiteral("Dat файл (*.dat)"),
                                             QStringLiteral("dat")}),
                           save);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(db.startDir() + "/Data").absolutePath()) << save;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString()) << save;
    }
}

TEST(InputDataFiles, LoadSetsSinglePrecisionValuesAndNothingElse)
{
    SuspensionTestWindow<TForm_Hkvoren> t;
    t.set({{"Rz", 1234.5}, {"sigma_t", 99}});
    const QString path = t.db.startDir() + "/in.dat";
    writeFile(path, "1.4\r\n\r\n300\n0.7\n");  // blank line skipped, LF-only ends, a short file
    t.ui->openAnswers = {path};
    t.trigger(QStringLiteral("N7"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вставлено."));
    EXPECT_EQ(t.ui->openRequests[0].directory, t.db.startDir() + "/Data/Kulaki");
    EXPECT_EQ(t.value(QStringLiteral("G_1")), double(1.4f));
    EXPECT_EQ(t.value(QStringLiteral("sigma_kulak")), 300.0);
    EXPECT_EQ(t.value(QStringLiteral("mp_1")), 0.699999988079071);
    EXPECT_EQ(t.text(QStringLiteral("mp_1")), QStringLiteral("0,70"));
    EXPECT_EQ(t.value(QStringLiteral("k_scepl")), 0.0);  // missing values read as 0
    EXPECT_EQ(t.value(QStringLiteral("smyatie_hkvor")), 0.0);
    // Results and Rz keep their values.
    EXPECT_EQ(t.value(QStringLiteral("Rz")), 1234.5);
    EXPECT_EQ(t.value(QStringLiteral("sigma_t")), 99.0);
}

TEST(InputDataFiles, SaveThenLoadReturnsEveryValueRoundedToSingle)
{
    SuspensionTestWindow<TForm_Hkvoren> t(false);
    const QStringList bearing{"l_podhip", "Rk_podhip", "a1_podhip", "mk", "Kypr", "V", "X", "Y",
                              "Kd1", "Kd2", "Kt", "Km", "CC", "stepen", "Upodh", "Cor"};
    std::vector<double> given;
    for (int i = 0; i < bearing.size(); ++i) {
        given.push_back(0.1 * (i + 1) + 1e-9);
        t.set(bearing[i], given.back());
    }
    const QString path = t.db.startDir() + "/b.dat";
    t.ui->saveAnswers = {path};
    t.trigger(QStringLiteral("N8"));
    for (const QString& name : bearing)
        t.set(name, 0);
    t.ui->openAnswers = {path};
    t.trigger(QStringLiteral("N9"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вставлено."));
    for (int i = 0; i < bearing.size(); ++i)
        EXPECT_EQ(t.value(bearing[i]), double(float(given[size_t(i)]))) << bearing[i].toStdString();
}

TEST(InputDataFiles, BeamFileThroughTheHousingCommand)
{
    SuspensionTestWindow<TForm_Balka_Osi> ba(false);
    ba.set({{"G_1", 6500}, {"l1", 0.3}, {"l2", 0.2}, {"l3", 0.1}});
    const QString path = ba.db.startDir() + "/beam.dat";
    ba.ui->saveAnswers = {path};
    ba.trigger(QStringLiteral("N4"));
    EXPECT_EQ(ba.ui->saveRequests[0].directory, ba.db.startDir() + "/Data/Osy");

    SuspensionTestWindow<TForm_karter_most> ka(false);
    ka.set({{"H1", 5}, {"h_1", 5}});
    ka.ui->openAnswers = {path};
    ka.trigger(QStringLiteral("N6"));
    EXPECT_EQ(ka.ui->lastText(), QStringLiteral("Вставлено."));
    EXPECT_EQ(ka.value(QStringLiteral("G_1")), 6500.0);
    EXPECT_EQ(ka.value(QStringLiteral("b_1")), double(0.2f));  // line 12
    EXPECT_EQ(ka.value(QStringLiteral("B1")), double(0.1f));   // line 13
    EXPECT_EQ(ka.value(QStringLiteral("H1")), 0.0);
    EXPECT_EQ(ka.value(QStringLiteral("h_1")), 0.0);
}

TEST(InputDataFiles, RefusedFilesChangeNothing)
{
    SuspensionTestWindow<TForm_Hkvoren> t;
    const QString path = t.db.startDir() + "/bad.dat";
    struct Row {
        QByteArray bytes;
        const char* message;
    } rows[] = {
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n1,5\r\n", "Невозможно вставить: строка 7 — не число: «1,5». Ничего не изменено."},
        {"1\n3.5e38\n", "Невозможно вставить: строка 2 — число вне допустимого диапазона: «3.5e38». Ничего не изменено."},
        // A line holds one number and nothing else.
        {"1234.5 300 1.4\r\n", "Невозможно вставить: строка 1 — в строке должно быть только одно число: «1234.5 300 1.4». "
                                 "Ничего не изменено."},
        {"1234.5 кг\r\n300\r\n", "Невозможно вставить: строка 1 — в строке должно быть только одно число: «1234.5 кг». "
                                   "Ничего не изменено."},
        {"1234.5\r\n300\r\n1.2\t0.7\r\n", "Невозможно вставить: строка 3 — в строке должно быть только одно число: "
                                            "«1.2\\x090.7». Ничего не изменено."},
        {"1234.5\r300\r1.4\r", "Невозможно вставить: строка 1 — строки разделены одним знаком CR, а не CR LF или LF: "
                               "«1234.5\\x0D300\\x0D1.4». Ничего не изменено."},
        {QByteArray("1\0\r\0\n\0002\0\r\0\n\0", 12),
         "Невозможно вставить: строка 1 — в строке нулевые байты: файл в кодировке UTF-16 или не текстовый, а нужен "
         "простой текст: «1\\x00\\x0D\\x00». Ничего не изменено."},
    };
    for (const Row& row : rows) {
        writeFile(path, row.bytes);
        t.ui->openAnswers = {path};
        t.trigger(QStringLiteral("N7"));
        EXPECT_EQ(t.ui->lastText(), QString::fromUtf8(row.message));
        EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("0"));
        EXPECT_EQ(t.value(QStringLiteral("mp_1")), 1.4);
    }

    t.ui->openAnswers = {t.db.startDir() + "/missing.dat"};
    t.trigger(QStringLiteral("N7"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Невозможно вставить."));
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("0"));
    // A file that cannot be opened says why, in the program's words.
    t.ui->openAnswers = {t.db.startDir() + "/" + QString(300, QLatin1Char('x')) + ".dat"};
    t.trigger(QStringLiteral("N7"));
    EXPECT_EQ(t.ui->lastText(),
              QStringLiteral("Невозможно вставить.\rимя файла или путь к нему длиннее, чем принимает файловая система"));
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("0"));

    // Cancelled dialogs say nothing.
    t.ui->clear();
    t.trigger(QStringLiteral("N7"));
    t.trigger(QStringLiteral("N3"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
}

TEST(InputDataFiles, FailedSaveSaysSoAndKeepsTheEarlierFile)
{
    SuspensionTestWindow<TForm_Balka_Osi> t(false);
    // A folder that is a file: no user can write there.
    const QString notAFolder = t.db.startDir() + "/notes";
    writeFile(notAFolder, "earlier");
    t.ui->saveAnswers = {notAFolder + "/beam.dat"};
    t.trigger(QStringLiteral("N4"));
    EXPECT_TRUE(t.ui->lastText().startsWith(QStringLiteral("Невозможно сохраненить файл в указанном месте.\r")));
    EXPECT_EQ(readAll(notAFolder), QByteArray("earlier"));

    // A read-only folder keeps its earlier file whole (root writes anyway, so this part needs a user).
    const QString folder = t.db.startDir() + "/locked";
    QDir().mkpath(folder);
    const QString path = folder + "/beam.dat";
    writeFile(path, "earlier");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool stillWritable = QFile(folder + "/probe").open(QIODevice::WriteOnly);
    t.ui->clear();
    t.ui->saveAnswers = {path};
    t.trigger(QStringLiteral("N4"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!stillWritable) {
        EXPECT_TRUE(t.ui->lastText().startsWith(QStringLiteral("Невозможно сохраненить файл в указанном месте.\r")));
        EXPECT_EQ(readAll(path), QByteArray("earlier"));
    }
}

TEST(InputDataFiles, AWriteThatFailsSaysWhyAndKeepsTheEarlierFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.dat"));
    const QByteArray earlier(20000, 'o');
    writeFile(path, earlier);
    const ChildOutcome child = runChildJob(QStringLiteral("kingpin-save-under-limit"), {path});
    ASSERT_TRUE(child.finished) << child.errors.toStdString();
    EXPECT_EQ(child.output, QStringLiteral("error: Не удалось записать файл \"%1\": файлу не разрешено расти дальше "
                                           "(ограничение размера файла)\n")
                                .arg(path));
    EXPECT_EQ(readAll(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.dat"});
}

TEST(InputDataFiles, LoadWorksBeforeConnecting)
{
    SuspensionTestWindow<TForm_Balka_Osi> t(false);
    const QString path = t.db.startDir() + "/beam.dat";
    writeFile(path, "6500\n");
    t.ui->openAnswers = {path};
    t.trigger(QStringLiteral("N6"));
    EXPECT_EQ(t.value(QStringLiteral("G_1")), 6500.0);
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("6500,0"));
    EXPECT_TRUE(findControl<QTabWidget>(t.window.get(), QStringLiteral("PageControl1"))->isHidden());
}

// Only a regular file of an input-data file's size is read: a pipe would hold the load for ever,
// a device such as /dev/zero would fill the memory; behind a link they are refused alike.
TEST(InputDataFiles, APipeADeviceOrAHugeFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.filePath(QStringLiteral("to-pipe.dat"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.dat"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("zero.dat")), dir.filePath(QStringLiteral("to-zero.dat"))));
    // Far beyond any input-data file (a few hundred bytes), yet numbers to the last byte.
    QByteArray huge;
    while (huge.size() <= (1 << 20))
        huge += " 1.40000000000000E+0000\r\n";
    writeFile(dir.filePath(QStringLiteral("huge.dat")), huge);

    const QString notAFile = QStringLiteral("Невозможно вставить: это не обычный файл. Ничего не изменено.");
    const QString tooLarge =
        QStringLiteral("Невозможно вставить: файл больше 1 МБ, это не файл исходных данных. Ничего не изменено.");
    const struct {
        const char* file;
        QString message;
    } cases[] = {
        {"pipe.dat", notAFile},
        {"to-pipe.dat", notAFile},
        {"zero.dat", notAFile},
        {"to-zero.dat", notAFile},
        {"huge.dat", tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto child = startChildJob(QStringLiteral("kingpin-load"), {dir.filePath(QString::fromUtf8(c.file))});
        const ChildOutcome out = waitForChildJob(*child, 20000);
        ASSERT_TRUE(out.finished) << "the load hung or ended the program: " << out.errors.toStdString();
        EXPECT_EQ(out.output, QStringLiteral("message: %1\n1,40").arg(c.message));
    }
}

// SQLite's locks on the database belong to the process: were the program itself to open and close
// the database or the files beside it, every lock of its connections would go, another copy would
// take the file for unused and remove the log that still holds this copy's entries.
TEST(InputDataFiles, TheDatabaseAndTheFilesBesideItAreNeverOpenedByTheProgram)
{
    SuspensionTestWindow<TForm_Hkvoren> t;  // connected, as a traction window would be
    const QString database = t.db.databasePath();
    DbConnection mine;
    mine.open(QStringLiteral("this copy"), database);
    ASSERT_TRUE(QFile::exists(database + "-wal") && QFile::exists(database + "-shm"));
    writeFile(database + "-journal", "1\n");  // as a copy in the rollback journal would leave one
    const QStringList files{database, database + "-wal", database + "-shm", database + "-journal"};
    // Which files this process holds locks on; how many ranges SQLite's lock of a file takes at a
    // given moment is its own affair.
    auto locks = [&] {
        QList<bool> held;
        for (const QString& f : files)
            held << (locksHeldOn(f) > 0);
        return held;
    };
    const QList<bool> before = locks();
    ASSERT_EQ(before, (QList<bool>{true, false, true, false}));
    // Asked of the name, never opened: a read here would itself drop the locks.
    auto identity = [&] {
        struct stat file {};
        ::stat(QFile::encodeName(database).constData(), &file);
        return std::pair{file.st_ino, file.st_size};
    };
    const auto databaseIdentity = identity();

    const struct {
        QString path;
        const char* words;
    } rows[] = {
        {database, "файл базы данных"},
        {database + "-wal", "журнал базы данных (-wal)"},
        {database + "-shm", "индекс журнала базы данных (-shm)"},
        {database + "-journal", "журнал отката базы данных (-journal)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        t.ui->openAnswers = {row.path};
        t.trigger(QStringLiteral("N7"));
        EXPECT_EQ(t.ui->lastText(), QStringLiteral("Невозможно вставить: это %1, а не файл исходных данных. Ничего не "
                                                   "изменено.").arg(QString::fromUtf8(row.words)));
        EXPECT_EQ(locks(), before);
        t.ui->saveAnswers = {row.path};
        t.trigger(QStringLiteral("N3"));
        EXPECT_EQ(t.ui->lastText(), QStringLiteral("Невозможно сохраненить файл в указанном месте.\r"
                                                   "это %1, его нельзя заменить другим файлом; выберите другое имя")
                                        .arg(QString::fromUtf8(row.words)));
        EXPECT_EQ(locks(), before);
    }
    EXPECT_EQ(identity(), databaseIdentity);

    // The program's file dialog on the folder lists every file with its type and icon.
    {
        const std::unique_ptr<QFileDialog> dialog =
            makeFileDialog({{}, QFileInfo(database).path(), {}, QStringLiteral("Все файлы (*)"), {}}, false);
        dialog->show();
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        QElapsedTimer waited;
        waited.start();
        while (model->rowCount(model->index(QFileInfo(database).path())) < files.size() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (waited.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        dialog->findChild<QTreeView*>()->grab();
        const QModelIndex shm = model->index(database + "-shm");
        EXPECT_TRUE(shm.isValid());
        EXPECT_FALSE(model->type(shm).isEmpty());
        EXPECT_EQ(locks(), before);
    }

    // Another copy enters a tyre and quits; this copy's entry after that is one every copy sees.
    ASSERT_TRUE(QFile::remove(database + "-journal"));
    const ChildOutcome other = runChildJob(QStringLiteral("other-copy-tyres"), {database, QStringLiteral("Шина другой копии")});
    ASSERT_TRUE(other.finished && other.exitCode == 0) << other.errors.toStdString();
    {
        WriteBatch batch(mine);
        mine.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES ('Шина этой копии', 0.5)"));
    }
    const ChildOutcome listed = runChildJob(QStringLiteral("other-copy-tyres"), {database});
    EXPECT_TRUE(listed.output.contains(QStringLiteral("Шина другой копии\n"))) << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(QStringLiteral("Шина этой копии\n"))) << listed.output.toStdString();
}
