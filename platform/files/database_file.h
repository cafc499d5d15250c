#pragma once
// Where a database file is and whether SQLite may be given it, and the words for why a file is
// refused: the connect and the backup copy judge a file's place with the same steps and refuse it
// with the same words. What SQLite then reads of it is judged in platform/data.
//
// A file may be given to SQLite when it is a regular file with one name and nothing but regular
// files stand beside it under the names SQLite gives its journal, log and index. It is judged by
// the descriptor of its opening, opened only as a place (O_PATH): the database and the files beside
// it are never opened and closed outside SQLite, since a close drops every lock of this process on
// the file.
//
// Every refusal names its cause in Russian; SQLite's or the system's own text may follow only as
// a quoted detail «…».
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include "platform/files/file_read.h"

namespace zvk {

// The causes a failure of SQLite or of the system on a database file comes down to.
enum class DatabaseFailure {
    None,
    Damaged,        // SQLITE_CORRUPT, SQLITE_NOTADB: damaged pages or no database at all
    Locked,         // SQLITE_BUSY, SQLITE_LOCKED: another program holds the file; try again
    DiskFull,       // SQLITE_FULL, ENOSPC, EDQUOT
    FileSizeLimit,  // EFBIG: the file may not grow (ulimit -f)
    ReadOnly,       // SQLITE_READONLY, EROFS: the file or its folder cannot be written
    NotFound,       // ENOENT, ENOTDIR
    NoAccess,       // SQLITE_PERM, SQLITE_AUTH, EACCES, EPERM
    PathTooLong,    // longer than SQLite takes (512 bytes) or than the system takes (ENAMETOOLONG)
    LinkLoop,       // ELOOP
    CannotOpen,     // SQLITE_CANTOPEN with no cause above
    InputOutput,    // SQLITE_IOERR with no cause above: the disk did not read or write
    OutOfMemory,    // SQLITE_NOMEM, ENOMEM, std::bad_alloc: the file is not at fault
    TooManyFiles,   // EMFILE, ENFILE: the process or the system has no file descriptor left
    Other,
};

// SQLite's longest path of a database file, in bytes (its unix file system's limit).
inline constexpr int kSqliteMaxPathBytes = 512;
// Whether the path of a database file and of its journal ("-journal" after it) is longer than
// SQLite takes.
bool tooLongForSqlite(const QByteArray& path);
// A message followed by SQLite's or the system's own words as a quoted detail «…», when there are any.
QString withQuotedDetail(const QString& text, const QString& detail);

// The cause of a system call's error (errno).
DatabaseFailure systemFailureCause(int error);
// A system call's error (errno) on any file in the program's words ("на диске нет места", "на
// этом месте папка, а не файл", …), for every message that names why a file could not be saved,
// read or copied; the system's own words follow, quoted, only for an error without words here.
QString systemErrorText(int error);

// The program's words for a cause on the file at `path` (shown with native separators); `detail`,
// SQLite's or the system's own text, follows only as a quoted detail when not empty.
QString databaseFailureText(DatabaseFailure cause, const QString& path, const QString& detail = {});
// The same for a system call's error (errno), the system's words as the detail.
QString systemFailureText(int error, const QString& path);

// What the program says about a database file it cannot use. "%1" the path (native separators).
inline const QString kDatabaseDamagedText = QStringLiteral("Файл базы данных пуст или повреждён: ");
inline const QString kDatabaseNotAFileText = QStringLiteral("Файл базы данных не является обычным файлом: ");
// A path that leads to no file, with the cause; "%1" the path.
inline const QString kDatabaseNotFoundText = QStringLiteral("Файл базы данных не найден: %1");
inline const QString kDatabaseNoAccessText =
    QStringLiteral("Нет доступа к файлу базы данных: %1 (нет прав на файл или на одну из папок пути)");
inline const QString kDatabaseLinkLoopText =
    QStringLiteral("Файл базы данных недоступен: %1 (ссылки на пути к нему замкнуты в петлю)");
inline const QString kDatabaseNameNotUtf8Text =
    QStringLiteral("Файл базы данных недоступен: %1 (имя файла или папки пути не в кодировке UTF-8)");
// "%1" the path, "%2" the system's words.
inline const QString kDatabaseUnreachableText = QStringLiteral("Файл базы данных недоступен: %1 (%2)");
// A file with more than one name on its file system (hard links): "%1" the path.
inline const QString kDatabaseHardLinkedText = QStringLiteral(
    "Файл базы данных нельзя открыть: %1 (у файла несколько имён — жёстких ссылок; две копии программы, открыв его "
    "под разными именами, вели бы каждая свой журнал, и записи терялись бы). Оставьте у файла одно имя, а другие "
    "места пусть ведут к нему символическими ссылками. Файл оставлен без изменений.");
// A file beside the database that SQLite would use as its journal, log or index but that is no
// regular file (a pipe, a link, a device, a folder): "%1" that file's path.
inline const QString kDatabaseCompanionNotAFileText = QStringLiteral(
    "Файл базы данных нельзя открыть: рядом с ним лежит %1, и это не обычный файл (канал, ссылка, устройство или папка), "
    "а программа ведёт в нём журнал базы данных. Уберите его. Файл базы данных оставлен без изменений.");
// A path that led to another file (or to none) when SQLite opened it than when the connect
// judged it, as when a link is switched meanwhile: "%1" the path.
inline const QString kDatabaseReplacedText = QStringLiteral(
    "Файл базы данных подменён, пока программа его открывала: %1 (путь привёл к другому файлу). Соединитесь ещё раз. "
    "Файл оставлен без изменений.");
// A write the disk could not take: "%1" the path. Nothing is lost: the failed write is undone.
inline const QString kDiskFullText = QStringLiteral(
    "На диске нет места для файла базы данных: %1. Ничего не потеряно: сохранённое раньше осталось в файле, "
    "незаконченная запись отменена.");
inline const QString kFileSizeLimitText = QStringLiteral(
    "Файлу базы данных не разрешено расти дальше (ограничение размера файла): %1. Ничего не потеряно: "
    "сохранённое раньше осталось в файле, незаконченная запись отменена.");
// A file that opens but cannot be written: "%1" the path, "%2" the reason.
inline const QString kDatabaseReadOnlyText =
    QStringLiteral("Файл базы данных доступен только для чтения: %1 (%2). Расчёты, которые записывают результаты, недоступны.");
// SQLite could not open the file, for no cause named above: "%1" the path.
inline const QString kDatabaseCannotOpenText = QStringLiteral("Файл базы данных не открывается: %1.");
// Where a damaged file is mended from; follows every message that names a file as damaged.
inline const QString kUseBackupCopyText =
    QStringLiteral("Восстановите файл из резервной копии (папка «Backup copies», команда «Сохранить копию БД»).");
// A file whose pages SQLite cannot read whole (a read error, a failed quick check): "%1" the path.
inline const QString kDatabasePagesDamagedText = QStringLiteral(
    "Файл базы данных повреждён: %1 (часть его страниц не читается). ");
// Follows it where a read failed part way.
inline const QString kNothingComputedText = QStringLiteral("Ничего не рассчитано и не выведено из прочитанного. ");
// A whole SQLite database of another program: "%1" the path, "%2" the table it lacks.
inline const QString kDatabaseNotOfProgramText = QStringLiteral(
    "Файл базы данных не является базой данных этой программы: %1 (это база SQLite другой программы: в ней нет "
    "таблицы %2).");
// Another program holds the file: "%1" the path.
inline const QString kDatabaseLockedText = QStringLiteral(
    "Файл базы данных занят другой программой: %1 (она держит блокировку файла). Повторите действие, когда "
    "она закончит работу с файлом.");
inline const QString kDatabasePathTooLongText = QStringLiteral(
    "Файл базы данных недоступен: %1 (путь к нему длиннее 512 байт, больше, чем принимает SQLite). Переместите "
    "файл в папку с более коротким путём.");
inline const QString kDatabaseInputOutputText =
    QStringLiteral("Файл базы данных не читается или не записывается: %1 (ошибка диска при обмене с файлом).");
// The program ran out of memory while it worked with the file: "%1" the path. Never a damage.
inline const QString kOutOfMemoryText = QStringLiteral(
    "Не хватает памяти для работы с файлом базы данных: %1. Файл этим не повреждён; закройте другие программы "
    "или окна и повторите действие.");
// No file descriptor was left to open the file or the files beside it: "%1" the path. Never a damage.
inline const QString kDatabaseTooManyFilesText = QStringLiteral(
    "Файл базы данных не открывается: %1 (открыто слишком много файлов). Файл этим не повреждён; закройте другие "
    "программы или окна и повторите действие.");
inline const QString kDatabaseOtherFailureText = QStringLiteral("Не удалось работать с файлом базы данных: %1.");
// A value read from the file that is no finite number: "%1" the path, "%2" the table, "%3" the
// record, "%4" the field, "%5" the value as stored.
inline const QString kDatabaseNonFiniteText = QStringLiteral(
    "В файле базы данных %1 хранится не число: таблица %2, запись %3, поле %4 (значение %5). Значение не "
    "использовано; исправьте его в записи или восстановите файл из резервной копии.");
// How kDatabaseNonFiniteText names an empty text stored where a number belongs.
inline const QString kStoredEmptyText = QStringLiteral("пустая строка");
// A whole number stored where the program reads an integer, too large for it: "%1" the path, "%2"
// the table, "%3" the record, "%4" the field, "%5" the value as stored.
inline const QString kDatabaseIntegerOutOfRangeText = QStringLiteral(
    "В файле базы данных %1 хранится число вне допустимого диапазона: таблица %2, запись %3, поле %4 (значение %5; "
    "поле принимает целые числа от -2147483648 до 2147483647). Значение не использовано; исправьте его в записи или "
    "восстановите файл из резервной копии.");

// A file that another program replaced while a window was connected to it (moved or copied another
// file to its path, or removed it): the write would go to the file the window still holds, which
// the path no longer names. "%1" the path.
inline const QString kDatabaseReplacedWhileConnectedText = QStringLiteral(
    "Запись в файл базы данных отменена: %1 (другая программа заменила или убрала файл, пока окно было с ним "
    "соединено, и запись ушла бы в прежний файл, которого по этому пути больше нет). Соединитесь заново.");
// A path that another program led to another file (a link on it switched) while a window was
// connected to the file it led to before, which still stands where it stood: the write would go to
// that file, not to the one the path now names. "%1" the path as given, "%2" the held file's path.
inline const QString kDatabaseRedirectedWhileConnectedText = QStringLiteral(
    "Запись в файл базы данных отменена: %1 (путь теперь ведёт к другому файлу: другая программа перенаправила "
    "ссылку на этом пути, пока окно было соединено с файлом; файл, с которым соединено окно, цел и лежит на прежнем "
    "месте: %2). Соединитесь заново.");
// The write-ahead log that another program removed while a window was connected: a commit into it
// would be lost with it. "%1" the path of the database, "%2" what became of what was entered before.
inline const QString kDatabaseLogRemovedWhileConnectedText = QStringLiteral(
    "Запись в файл базы данных отменена: %1 (другая программа удалила его журнал «-wal», пока окно было с ним "
    "соединено, и запись пропала бы вместе с журналом). %2 Закройте окно и соединитесь заново.");
inline const QString kLogRescuedText = QStringLiteral("Занесённое раньше перенесено из журнала в файл.");
inline const QString kLogRescuedAtCloseText = QStringLiteral(
    "Занесённое раньше окно перенесёт из журнала в файл при закрытии, когда других соединений с файлом не останется.");
// A whole file whose log another program removed while another window or copy of the program was
// connected to it: what is read through its index would be missing. "%1" the path.
inline const QString kDatabaseLogRemovedAtConnectText = QStringLiteral(
    "Файл базы данных сейчас нельзя открыть: %1 (другая программа удалила его журнал «-wal», пока с файлом было "
    "соединено другое окно или другая копия программы; сам файл цел). Закройте окна и копии программы, "
    "соединённые с этим файлом, и соединитесь заново. Файл оставлен без изменений.");

// The file at a path, judged as a place by the descriptor of its opening: where it really is
// (links resolved) and whether SQLite may be given it. Nothing is opened for reading or writing.
class DatabaseFilePlace {
public:
    explicit DatabaseFilePlace(const QString& path);
    DatabaseFilePlace(const DatabaseFilePlace&) = delete;
    DatabaseFilePlace& operator=(const DatabaseFilePlace&) = delete;

    // Why SQLite may not be given the file, in the program's words; empty when it may.
    const QString& refusal() const { return refusal_; }
    bool accepted() const { return refusal_.isEmpty(); }
    // No file stands at the path (or a link leads to none).
    bool missing() const { return cause_ == DatabaseFailure::NotFound; }
    DatabaseFailure cause() const { return cause_; }

    QString shownPath() const { return shown_; }
    QString realPath() const { return realPath_; }
    QByteArray realName() const { return realName_; }
    // What the opening found (valid once the path led to a file).
    const struct stat& found() const { return found_; }
    // The descriptor of the opening, only a place (O_PATH); -1 when none.
    int placeDescriptor() const { return fd_.fd; }

private:
    void judge(const QString& path);
    void refuse(DatabaseFailure cause, const QString& text);

    QString shown_;
    QString realPath_;
    QByteArray realName_;
    struct stat found_ {};
    FileDescriptor fd_;
    DatabaseFailure cause_ = DatabaseFailure::None;
    QString refusal_;
};

// A file by its device and inode, as the descriptor of its opening found it.
// Two times of a file's status, to the nanosecond.
inline bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct DatabaseFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// What another program did to a file a connection holds open, as its path and the log beside the
// real file now show: `file` is the identity of the held file, `log` that of the write-ahead log
// SQLite holds (null where it holds none). Both paths (the one the user gave and the real one) must
// name the held file, and the log's name must still lead to the held log. Replaced: the real path
// names another file or none; Redirected: it still names the held file, the given path another.
enum class HeldFileChange { None, Replaced, Redirected, LogRemoved };
HeldFileChange heldFileChange(const QByteArray& givenPath, const QByteArray& realPath, const DatabaseFileIdentity& file,
                              const DatabaseFileIdentity* log);
// The identity of the file at a path (links not followed); {} when there is none.
DatabaseFileIdentity fileIdentityAt(const QByteArray& path);

}  // namespace zvk
