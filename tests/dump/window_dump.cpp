// Records what the calculation windows show and store, so that a change that should alter nothing
// can be checked against a recording made before it:
//
//     window_dump before.txt      (before the change)
//     window_dump after.txt       (after it)
//     diff before.txt after.txt   (no output: nothing changed)
//
// Every bus and truck window (automatic and manual) and the trolleybus window, in the Russian and
// the C locale, over a fresh starter database with its components chosen: every page is shown in
// turn, and after each showing the messages, every row of every result table, every chart line
// (its data set, points and marks) and the text of every edit, label and memo are written out.
// Not a test of its own: a tool for a refactoring, built with the tests, not run by CTest.
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "hydromech/bus_gmp_window.h"
#include "hydromech/truck_gmp_window.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "support/test_database.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_config.h"
#include "trolleybus/troll_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace zvk;

namespace {

// One window to record: its name heads its section of the output, its kind selects the checking
// scheme, its factory builds a fresh window for each run, and a non-empty gearbox is chosen in the
// gearbox list.
struct WindowRun {
    const char* name;
    CheckingKind kind;
    std::function<std::unique_ptr<CheckingWindow>()> make;
    QString gearbox;  // empty: the window has no gearbox list
};

// Item texts to choose, keyed by combo object name. runWindow copies this map and adds the engine
// and gearbox for each run. A text that a combo lacks gives findText -1, and that index is written
// out.
const std::map<QString, QString> kChoices = {
    {QStringLiteral("ComboBox_name_converter"), QStringLiteral("ГТ-340 (комплексный)")},
    {QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5")},
    {QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11")},
    {QStringLiteral("ComboBox_Trolley"), QStringLiteral("Троллейбус Т-12")},
    {QStringLiteral("ComboBox_otbor_trolley"), QStringLiteral("Компрессор тормозной системы")},
};

// The trolleybus kind gets the electric engine; every other kind gets the diesel.
QString engineFor(CheckingKind kind)
{
    return kind == CheckingKind::Troll ? QStringLiteral("ТЭД-180 (асинхронный 180 кВт)")
                                       : QStringLiteral("Д6-240 (дизель 240 кВт)");
}

// findChildren returns children in tree and creation order, so sorting by objectName keeps the
// output comparable. stable_sort keeps the found order among equal names, such as several unnamed
// widgets.
template <class T>
QList<T*> sortedChildren(const QObject* root)
{
    QList<T*> all = root->findChildren<T*>();
    std::stable_sort(all.begin(), all.end(), [](const T* a, const T* b) { return a->objectName() < b->objectName(); });
    return all;
}

// Writes NULL so that an SQL NULL differs in the dump from an empty string.
QString cell(const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); }

class Recorder {
public:
    explicit Recorder(QTextStream& out) : out_(out) {}

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. The
    // signal is therefore emitted by hand so the window reacts as if the item were clicked.
    void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        out_ << "choose " << combo->objectName() << " = " << text << " (" << index << ")\n";
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Messages are written and then cleared, so each snapshot lists only those raised since the
    // one before. After them come the result tables, chart lines, edits, labels and memos, always
    // in that order.
    void snapshot(const CheckingWindow& window, const QString& databasePath, RecordingUiService& ui)
    {
        for (const auto& m : ui.shown)
            out_ << "message " << int(m.kind) << ": " << m.text << '\n';
        ui.clear();
        tables(databasePath);
        for (const Chart* chart : sortedChildren<Chart>(&window)) {
            for (const ChartSeries* s : chart->seriesList()) {
                out_ << "line " << chart->objectName() << '/' << s->objectName() << " title=" << s->title()
                     << " source=" << (s->dataSource() ? s->dataSource()->objectName() : QStringLiteral("-")) << ':';
                const QList<QPointF> points = s->points();
                // The 'g' format with 17 significant digits writes each double so that it reads
                // back exactly, so even a last-bit change in a point shows in the diff.
                for (int i = 0; i < points.size(); ++i)
                    out_ << ' ' << QString::number(points[i].x(), 'g', 17) << ',' << QString::number(points[i].y(), 'g', 17)
                         << '[' << s->markText(i) << ']';
                out_ << '\n';
            }
        }
        // Edits and labels with no name, or with a name starting "qt_" as Qt gives its internal
        // children, are skipped.
        for (const QLineEdit* e : sortedChildren<QLineEdit>(&window))
            if (!e->objectName().isEmpty() && !e->objectName().startsWith(QLatin1String("qt_")))
                out_ << "edit " << e->objectName() << " = " << e->text() << '\n';
        for (const QLabel* l : sortedChildren<QLabel>(&window))
            if (!l->objectName().isEmpty() && !l->objectName().startsWith(QLatin1String("qt_")))
                out_ << "label " << l->objectName() << " = " << l->text() << (l->isVisibleTo(&window) ? "" : " (hidden)")
                     << '\n';
        for (const QPlainTextEdit* m : sortedChildren<QPlainTextEdit>(&window))
            out_ << "memo " << m->objectName() << ":\n" << m->toPlainText() << "\n--\n";
        for (const QTextEdit* m : sortedChildren<QTextEdit>(&window))
            out_ << "memo " << m->objectName() << ":\n" << m->toPlainText() << "\n--\n";
    }

private:
    // Opens a second SQLite connection named "dump" on the window's database file. It lists the
    // tables whose names match Tab_Temp_ by name, writes each row in rowid order as field=value
    // pairs, then drops the connection.
    void tables(const QString& databasePath)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
        db.setDatabaseName(databasePath);
        db.open();
        {
            QSqlQuery names(db);
            names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tab_Temp_%' ORDER BY name"));
            QStringList tables;
            while (names.next())
                tables << names.value(0).toString();
            for (const QString& table : tables) {
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
                int count = 0;
                QString text;
                while (rows.next()) {
                    ++count;
                    QStringList cells;
                    for (int c = 0; c < rows.record().count(); ++c)
                        cells << rows.record().fieldName(c) + QLatin1Char('=') + cell(rows.value(c));
                    text += QStringLiteral("  ") + cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
                }
                // Tables with no rows are left out, so their header line appears only when they
                // hold data.
                if (count > 0)
                    out_ << "table " << table << ' ' << count << " rows\n" << text;
            }
        }
        db.close();
        // Clearing the handle leaves no QSqlDatabase referring to "dump" when removeDatabase runs,
        // which Qt requires.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dump"));
    }

    QTextStream& out_;
};

// The default locale is set before the database and window are created, so the window formats its
// numbers in it. Each run gets its own fresh database and recording UI service.
void runWindow(QTextStream& out, const WindowRun& run, const QLocale& locale)
{
    QLocale::setDefault(locale);
    test::TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<CheckingWindow> window = run.make();
    Recorder rec(out);
    out << "==== " << run.name << ' ' << locale.name() << '\n';
    // The scheme's data sets, wipe steps and untested sets are written before connecting, so a
    // change to the configuration shows too.
    const CheckingWindowConfig& scheme = checkingWindowConfig(run.kind);
    for (const DataSetEntry& d : scheme.resultDataSets)
        out << "opens " << d.name << ": " << d.sql << '\n';
    for (const WipeStep& step : scheme.wipeOnConnect)
        out << "wipes at connect " << step.dataSet << ' ' << step.requiredGearColumn << '\n';
    for (const WipeStep& step : scheme.wipeOnClose)
        out << "wipes at close " << step.dataSet << ' ' << step.requiredGearColumn << '\n';
    for (const QString& name : scheme.untestedDataSets)
        out << "untested " << name << '\n';
    runHandler([&] { window->DatabaseConnect(); });
    const CheckingWindowConfig& config = checkingWindowConfig(run.kind);
    std::map<QString, QString> choices = kChoices;
    choices[QStringLiteral("ComboBox_name_dvigatel")] = engineFor(run.kind);
    if (!run.gearbox.isEmpty())
        choices[QStringLiteral("ComboBox_name_transmiss")] = run.gearbox;
    // Lists are walked in scheme order, and combos the window does not have are skipped. A combo
    // named in choices gets that text. The vehicle combo, if not named there, gets its first item.
    // Any other combo keeps its current item.
    for (const ComponentList& list : config.lists) {
        QComboBox* combo = window->componentCombo(list.combo);
        if (!combo)
            continue;
        const auto chosen = choices.find(list.combo);
        if (chosen != choices.end())
            rec.choose(combo, chosen->second);
        else if (list.combo == config.vehicleCombo && combo->count() > 0)
            rec.choose(combo, combo->itemText(0));
    }
    rec.snapshot(*window, db.databasePath(), ui.service);
    QTabWidget* pages = window->Zakladki();
    for (int i = 0; i < pages->count(); ++i) {
        out << "---- page " << i << ' ' << pages->widget(i)->objectName() << '\n';
        // QTabWidget reports a page change only when the index really changes. If page i is
        // already current, another page is selected first, so the showing still runs. For example,
        // with page 0 current at the start, the code goes 0 → 1 → 0.
        if (pages->currentIndex() == i)
            pages->setCurrentIndex(i == 0 ? 1 : 0);
        pages->setCurrentIndex(i);
        rec.snapshot(*window, db.databasePath(), ui.service);
    }
    // The window is destroyed here, before the locale is put back to C and before the database
    // goes out of scope.
    window.reset();
    QLocale::setDefault(QLocale(QLocale::C));
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the tool run without a display, unless the caller has already
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);  // the support library reports through gtest
    // The tool exits with 2 on a missing argument and with 1 when the output file cannot be
    // opened.
    if (argc < 2) {
        fprintf(stderr, "usage: window_dump OUTPUT_FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    const WindowRun runs[] = {
        {"BusGmp", CheckingKind::BusGmp, [] { return std::make_unique<TForm_Bus_GMP>(); }, QStringLiteral("ГМП-6 (автомат., 6 ступ.)")},
        {"TruckGmp", CheckingKind::TruckGmp, [] { return std::make_unique<TForm_Truck_GMP>(); }, QStringLiteral("ГМП-4 (автомат., 4 ступ.)")},
        {"BusMeh", CheckingKind::BusMeh, [] { return std::make_unique<TForm_Bus_MEH>(); }, QStringLiteral("МКП-5 (механ., 5 ступ.)")},
        {"TruckMeh", CheckingKind::TruckMeh, [] { return std::make_unique<TForm_Truck_MEH>(); }, QStringLiteral("МКП-10 (механ., 10 ступ.)")},
        {"Troll", CheckingKind::Troll, [] { return std::make_unique<TForm_Troll>(); }, QString()},
    };
    // Both locales run over all five windows, Russian first, giving ten sections. Each section is
    // headed "==== name locale".
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::C)})
        for (const WindowRun& run : runs)
            runWindow(out, run, locale);
    return 0;
}
