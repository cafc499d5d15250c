/*
 * Builds a .docx report in memory through DocxDocument and writes it to disk once, at the end.
 * BeginReport sets the page, font and titles; AddParagraph, AddPicture and AddSeriesTable append
 * in call order; FinishReport adds the signature, saves to path_ and opens the file. Pictures and
 * table data come from the ReportSource, and inconsistent input throws HandlerError before
 * anything is appended.
 */
#include "reports/report_writer.h"

#include "formulas/number_format.h"
#include "platform/ui/ui_service.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>

namespace zvk {

namespace {

// A default QDate is invalid, so reportDate follows the system clock until setReportDate stores a
// valid date.
QDate fixedDate;

// 96 dpi: a pixel of the screen is 0.75 pt on the page.
constexpr int kDotsPerMetre96 = 3780;

}  // namespace

QDate reportDate() { return fixedDate.isValid() ? fixedDate : QDate::currentDate(); }

void setReportDate(const QDate& date) { fixedDate = date; }

QString chooseReportFile(const QString& modelText)
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt reports no Documents location or the folder does not
    // exist.
    if (directory.isEmpty() || !QDir(directory).exists())
        directory = QDir::homePath();
    QString proposed = modelText;
    // A model such as "A/B" would otherwise become a path into a subfolder; it is proposed as
    // "A_B.docx".
    proposed.replace(QLatin1Char('/'), QLatin1Char('_'));
    FileDialogRequest request;
    request.title = QStringLiteral("Сохранение файла отчёта.");
    request.directory = directory;
    request.proposedName = proposed + QStringLiteral(".docx");
    request.filter = QStringLiteral("Документ Word (*.docx)");
    request.defaultSuffix = QStringLiteral("docx");
    return ui().saveFileName(request);
}

// For example, equalWidths(4, 90) gives four columns of 90 pt.
std::vector<double> equalWidths(int columns, double points) { return std::vector<double>(size_t(columns), points); }

ReportWriter::ReportWriter(const ReportSource& source, QString path) : source_(source), path_(std::move(path)) {}

void ReportWriter::BeginReport(const ReportLayout& layout, const QStringList& titleParagraphs)
{
    doc_.setPageSetup({layout.orientation, 45, 20, 20, 10});
    DocxDocument::Font font;
    font.name = QStringLiteral("Arial");
    font.size = layout.fontSize;
    font.bold = true;
    // The font is set for the whole document before any title is written, so the titles take it;
    // centring applies only to the titles and left alignment is restored after them.
    doc_.setFont(font, DocxDocument::FontScope::WholeDocument);
    doc_.setAlignment(DocxDocument::Alignment::Centre);
    for (const QString& title : titleParagraphs)
        AddParagraph(title);
    doc_.setAlignment(DocxDocument::Alignment::Left);
}

void ReportWriter::AddParagraph(const QString& text, bool mark)
{
    doc_.appendText(text);
    // "\r" ends the paragraph; with mark false the next text continues it, which FinishReport
    // relies on.
    if (mark)
        doc_.appendText(QStringLiteral("\r"));
}

void ReportWriter::AddPicture(const QString& name)
{
    QImage image = source_.reportPicture(name);
    if (image.isNull())
        throw HandlerError(QStringLiteral("Рисунок \"%1\" пуст: у него нет размера.").arg(name));
    AddPicture(std::move(image));
}

void ReportWriter::AddPicture(QImage image)
{
    // Taken by value: an image handed over (moved) is not shared, so setting its resolution
    // changes it in place instead of copying every pixel.
    image.setDotsPerMeterX(kDotsPerMetre96);
    image.setDotsPerMeterY(kDotsPerMetre96);
    doc_.appendPicture(std::move(image));
}

void ReportWriter::AddSeriesTable(const SeriesTable& spec)
{
    const int columns = int(spec.headers.size());
    // Each series fills two columns, so 3 pairs need exactly 6 headers and 6 widths; 5 headers
    // throw.
    if (columns != int(spec.pairs.size()) * 2 || columns != int(spec.widths.size()))
        throw HandlerError(QStringLiteral("Таблица \"%1\": %2 заголовков, %3 пар, %4 ширин.")
                               .arg(spec.caption)
                               .arg(columns)
                               .arg(spec.pairs.size())
                               .arg(spec.widths.size()));
    std::vector<std::vector<StoredRow>> series;
    // The row count starts at the rowsDataSet's record count and grows to the longest series: 12
    // records and a 15-row series give 15 data rows, a 16-row table.
    int dataRows = source_.resultRowCount(spec.rowsDataSet);
    for (const SeriesPair& pair : spec.pairs) {
        series.push_back(source_.resultRows(pair.dataSet, pair.valueField, pair.argumentField));
        dataRows = std::max(dataRows, int(series.back().size()));
    }

    AddParagraph(spec.caption);
    // Table indices start at 1: row 1 holds the headers and data starts at row 2. Series j fills
    // columns 2j+1 and 2j+2, so j = 1 uses columns 3 and 4. Cells below a shorter series are left
    // unset.
    DocxDocument::Table& table = doc_.appendTable(1 + dataRows, columns);
    for (int c = 0; c < columns; ++c)
        table.setCell(1, c + 1, spec.headers[c]);
    for (size_t j = 0; j < series.size(); ++j) {
        const int valueColumn = int(2 * j + 1);
        for (size_t i = 0; i < series[j].size(); ++i) {
            const int row = int(i) + 2;
            table.setCell(row, valueColumn, FormatFloat(QStringLiteral("0.00"), series[j][i].value));
            table.setCell(row, valueColumn + 1, series[j][i].argument);
        }
    }
    for (int c = 0; c < columns; ++c)
        table.setColumnWidth(c + 1, spec.widths[size_t(c)]);
}

void ReportWriter::FinishReport(const QString& author, int closingLines)
{
    // mark is false, so the signature ends no paragraph and keepWithCurrent can bind it to the
    // closing lines above it.
    AddParagraph(QStringLiteral("Расчёт произвёл: ") + author + QStringLiteral(";   Дата: ") +
                     QLocale().toString(reportDate(), QLocale::ShortFormat),
                 false);
    // The signature never stands alone on a page.
    doc_.keepWithCurrent(closingLines);
    doc_.save(path_);
    // When no program opens the saved file, the message shows its path with the platform's
    // separators.
    if (!ui().openDocument(path_))
        ShowMessage(QStringLiteral("Отчёт сохранён: ") + QDir::toNativeSeparators(path_));
}

}  // namespace zvk
