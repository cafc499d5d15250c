#include "reports/report_writer.h"

#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>

#include <algorithm>

namespace zvk {

namespace {

QDate fixedDate;

// 96 dpi: a pixel of the screen is 0.75 pt on the page.
constexpr int kDotsPerMetre96 = 3780;

QString memoText(const QPlainTextEdit* memo) { return zvk::memoText(QStringList{memo->toPlainText()}); }

}  // namespace

QString memoText(const QStringList& lines)
{
    // As a memo shows them: one text, its lines split where it breaks.
    const QString text = lines.join(QLatin1Char('\n'));
    QString out;
    if (!text.isEmpty())
        for (const QString& lineText : text.split(QLatin1Char('\n')))
            out += lineText + QStringLiteral("\r\n");
    return out;
}

QWidget* reportControl(const QObject& window, const QString& name)
{
    auto* control = window.findChild<QWidget*>(name);
    if (!control)
        throw HandlerError(QStringLiteral("В окне нет элемента \"%1\".").arg(name));
    return control;
}

DataSet& reportDataSet(const QObject& window, const QString& name)
{
    auto* dataSet = window.findChild<DataSet*>(name);
    if (!dataSet)
        throw HandlerError(QStringLiteral("В окне нет набора данных \"%1\".").arg(name));
    return *dataSet;
}

QString shownText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memoText(memo);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    throw HandlerError(QStringLiteral("Элемент \"%1\" не показывает текста.").arg(control->objectName()));
}

QString shownText(const QObject& window, const QString& name) { return shownText(reportControl(window, name)); }

int itemIndex(const QObject& window, const QString& comboName)
{
    auto* combo = qobject_cast<QComboBox*>(reportControl(window, comboName));
    if (!combo)
        throw HandlerError(QStringLiteral("Элемент \"%1\" не является списком.").arg(comboName));
    return combo->currentIndex();
}

double numericValue(const QObject& window, const QString& editName)
{
    auto* edit = qobject_cast<TspSkinNumericEdit*>(reportControl(window, editName));
    if (!edit)
        throw HandlerError(QStringLiteral("Элемент \"%1\" не является числовым полем.").arg(editName));
    return edit->Value();
}

QDate reportDate() { return fixedDate.isValid() ? fixedDate : QDate::currentDate(); }

void setReportDate(const QDate& date) { fixedDate = date; }

QString chooseReportFile(const QString& modelText)
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (directory.isEmpty() || !QDir(directory).exists())
        directory = QDir::homePath();
    QString proposed = modelText;
    proposed.replace(QLatin1Char('/'), QLatin1Char('_'));
    FileDialogRequest request;
    request.title = QStringLiteral("Сохранение файла отчёта.");
    request.directory = directory;
    request.proposedName = proposed + QStringLiteral(".docx");
    request.filter = QStringLiteral("Документ Word (*.docx)");
    request.defaultSuffix = QStringLiteral("docx");
    return ui().saveFileName(request);
}

std::vector<double> equalWidths(int columns, double points) { return std::vector<double>(size_t(columns), points); }

ReportWriter::ReportWriter(const QObject& window, QString path) : window_(window), path_(std::move(path)) {}

void ReportWriter::BeginReport(const ReportLayout& layout, const QStringList& titleParagraphs)
{
    doc_.setPageSetup({layout.orientation, 45, 20, 20, 10});
    DocxDocument::Font font;
    font.name = QStringLiteral("Arial");
    font.size = layout.fontSize;
    font.bold = true;
    doc_.setFont(font, DocxDocument::FontScope::WholeDocument);
    doc_.setAlignment(DocxDocument::Alignment::Centre);
    for (const QString& title : titleParagraphs)
        AddParagraph(title);
    doc_.setAlignment(DocxDocument::Alignment::Left);
}

void ReportWriter::AddParagraph(const QString& text, bool mark)
{
    doc_.appendText(text);
    if (mark)
        doc_.appendText(QStringLiteral("\r"));
}

void ReportWriter::AddPicture(QWidget* control)
{
    QImage image;
    if (auto* chart = qobject_cast<Chart*>(control)) {
        image = chart->toImage();
    } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) {
        image = label->pixmap().toImage();
    } else {
        image = control->grab().toImage();
    }
    if (image.isNull())
        throw HandlerError(QStringLiteral("Рисунок \"%1\" пуст: у него нет размера.").arg(control->objectName()));
    AddPicture(std::move(image));
}

void ReportWriter::AddPicture(const QString& controlName) { AddPicture(reportControl(window_, controlName)); }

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
    if (columns != int(spec.pairs.size()) * 2 || columns != int(spec.widths.size()))
        throw HandlerError(QStringLiteral("Таблица \"%1\": %2 заголовков, %3 пар, %4 ширин.")
                               .arg(spec.caption)
                               .arg(columns)
                               .arg(spec.pairs.size())
                               .arg(spec.widths.size()));
    std::vector<DataSet*> sets;
    int dataRows = reportDataSet(window_, spec.rowsDataSet).RecordCount();
    for (const SeriesPair& pair : spec.pairs) {
        sets.push_back(&reportDataSet(window_, pair.dataSet));
        dataRows = std::max(dataRows, sets.back()->RecordCount());
    }

    AddParagraph(spec.caption);
    DocxDocument::Table& table = doc_.appendTable(1 + dataRows, columns);
    for (int c = 0; c < columns; ++c)
        table.setCell(1, c + 1, spec.headers[c]);
    for (size_t j = 0; j < spec.pairs.size(); ++j) {
        DataSet& data = *sets[j];
        const SeriesPair& pair = spec.pairs[j];
        const int valueColumn = int(2 * j + 1);
        const int n = data.RecordCount();
        for (int i = 1; i <= n; ++i) {
            data.setRecNo(i);
            table.setCell(i + 1, valueColumn, FormatFloat(QStringLiteral("0.00"), data.asFloat(pair.valueField)));
            table.setCell(i + 1, valueColumn + 1, data.asString(pair.argumentField));
        }
    }
    for (int c = 0; c < columns; ++c)
        table.setColumnWidth(c + 1, spec.widths[size_t(c)]);
}

void ReportWriter::FinishReport(const QString& author, int closingLines)
{
    AddParagraph(QStringLiteral("Расчёт произвёл: ") + author + QStringLiteral(";   Дата: ") +
                     QLocale().toString(reportDate(), QLocale::ShortFormat),
                 false);
    // The signature never stands alone on a page.
    doc_.keepWithCurrent(closingLines);
    doc_.save(path_);
    if (!ui().openDocument(path_))
        ShowMessage(QStringLiteral("Отчёт сохранён: ") + QDir::toNativeSeparators(path_));
}

}  // namespace zvk
