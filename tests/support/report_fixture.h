#pragma once
// What the report tests share: a saved report read back as a package Word opens cleanly, the
// report date pinned, and a folder the reports are saved to.
#include "platform/chart/chart.h"
#include "platform/ui/ui_service.h"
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

inline const QString kFooterDate = QStringLiteral(";   Дата: 01.02.2024");

}  // namespace zvk::test
