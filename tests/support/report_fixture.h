#pragma once
// What the report tests share: a saved report read back as a package Word opens cleanly, the
// report date pinned, and a folder the reports are saved to.
#include "platform/chart.h"
#include "platform/ui_service.h"
#include "reports/report_writer.h"
#include "support/docx_reader.h"
#include "support/qstring_printer.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace zvk::test {

inline docxtest::Document readReport(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const docxtest::Package package = docxtest::unzip(file.readAll());
    const QStringList problems = docxtest::packageProblems(package);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    docxtest::Document doc = docxtest::parse(package);
    EXPECT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    return doc;
}

// The texts of a table's cells, row by row.
inline QList<QStringList> cellTexts(const docxtest::Table& t)
{
    QList<QStringList> rows;
    for (const auto& row : t.rows) {
        QStringList texts;
        for (const auto& cell : row)
            texts << cell.text();
        rows << texts;
    }
    return rows;
}

// Russian number and date formats and a fixed date for the footer while the object lives.
class ReportSession {
public:
    ReportSession()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        setReportDate(QDate(2024, 2, 1));
    }
    ~ReportSession()
    {
        setReportDate({});
        QLocale::setDefault(QLocale(QLocale::C));
    }
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    QString target(const QString& name = QStringLiteral("report.docx")) const { return folder.filePath(name); }
    QStringList folderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir folder;
};

// A control of a calculation tab as its form leaves it, for windows whose tabs are not built yet.
struct StandIn {
    enum class Kind { Label, Edit, Memo, Chart };
    Kind kind;
    QString name;
    QString text;  // a label's caption
    int decimals = 1;
    QStringList lines;  // a memo's
};
inline StandIn standInLabel(const QString& name, const QString& caption) { return {StandIn::Kind::Label, name, caption}; }
inline StandIn standInEdit(const QString& name, int decimals = 1) { return {StandIn::Kind::Edit, name, {}, decimals}; }
inline StandIn standInMemo(const QString& name, const QStringList& lines = {})
{
    return {StandIn::Kind::Memo, name, {}, 0, lines};
}
inline StandIn standInChart(const QString& name) { return {StandIn::Kind::Chart, name}; }

// Adds to the page each stand-in whose control the window does not have.
inline void addStandIns(const QWidget& window, QWidget* page, const std::vector<StandIn>& standIns)
{
    const QRect small(0, 0, 10, 10);
    for (const StandIn& s : standIns) {
        if (window.findChild<QWidget*>(s.name))
            continue;
        QWidget* control = nullptr;
        switch (s.kind) {
        case StandIn::Kind::Label:
            control = addLabel(page, s.text, small, s.name);
            break;
        case StandIn::Kind::Edit:
            control = addNumericEdit(page, s.name, TspSkinNumericEdit::ValueType::Float, s.decimals, small);
            break;
        case StandIn::Kind::Memo:
            control = addMemo(page, s.name, s.lines, small);
            break;
        case StandIn::Kind::Chart:
            control = addChart(page, s.name, {}, {}, {}, {0, 0, 300, 200});
            break;
        }
        control->hide();
    }
}

inline const QString kFooterDate = QStringLiteral(";   Дата: 01.02.2024");

}  // namespace zvk::test
