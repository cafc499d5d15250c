// The document as reports build it: pages, fonts, paragraphs and tables appended at the end,
// held in memory until the document is written; pictures, the XML and the package have files
// of their own.
#include "platform/docx/docx_writer.h"
#include "platform/docx/docx_parts.h"

#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace zvk {

using detail::fail;
using detail::kA4LongTwips;
using detail::kA4ShortTwips;

namespace detail {

// Every check in the writer reports through here, so each failure reaches the caller as a
// HandlerError carrying the message.
[[noreturn]] void fail(const QString& message) { throw HandlerError(message); }

}  // namespace detail

namespace {

constexpr int kMaxColumns = 63;  // Word cannot open a table with more

// Breaks become '\n'; what XML 1.0 cannot carry is dropped, so no text can spoil the file.
QString cleanText(const QString& text)
{
    // The result is never longer than the input: each character is kept, turned into one LF or
    // dropped.
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        // A lone CR or a CR LF pair both become one LF, so "a\r\nb" and "a\rb" both give "a\nb";
        // "\r\r" gives two LFs.
        if (u == u'\r') {
            out += QChar(u'\n');
            if (i + 1 < n && s[i + 1].unicode() == u'\n')
                ++i;
        } else if (u == u'\n' || u == u'\t' || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE)) {
            out += s[i];
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            // A surrogate is kept only as a high-low pair; a lone one matches no branch, since the
            // ranges above leave out 0xD800 to 0xDFFF, and is dropped.
            out += s[i];
            out += s[++i];
        }
    }
    return out;
}

bool validLength(double v, double max) { return std::isfinite(v) && v >= 0 && v <= max; }

}  // namespace

// ---- Table ----

DocxDocument::Table::Table(int rows, int columns, int font, Alignment alignment)
    : rows_(rows), columns_(columns), font_(font), alignment_(alignment),
      cells_(size_t(rows) * size_t(columns)), widths_(size_t(columns), 0.0)
{
}

// Rows and columns count from 1 and cells are stored row by row: in a table of 3 columns, row 2,
// column 1 is at (2-1)*3+0 = 3.
int DocxDocument::Table::index(int row, int column) const
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        fail(QStringLiteral("В таблице %1×%2 нет ячейки (строка %3, столбец %4).")
                 .arg(rows_).arg(columns_).arg(row).arg(column));
    return (row - 1) * columns_ + (column - 1);
}

void DocxDocument::Table::setCell(int row, int column, const QString& text)
{
    // Text is cleaned as it is stored, so cell() returns it with breaks as LF.
    cells_[size_t(index(row, column))] = cleanText(text);
}

QString DocxDocument::Table::cell(int row, int column) const { return cells_[size_t(index(row, column))]; }

void DocxDocument::Table::setColumnWidth(int column, double points)
{
    if (column < 1 || column > columns_)
        fail(QStringLiteral("В таблице %1×%2 нет столбца %3.").arg(rows_).arg(columns_).arg(column));
    if (!std::isfinite(points) || points < 1 || points > 1584)
        fail(QStringLiteral("Недопустимая ширина столбца таблицы: %1 пт.").arg(points));
    widths_[size_t(column - 1)] = points;
}

// ---- Document ----

DocxDocument::DocxDocument()
{
    // Font 0 and one empty paragraph exist from the start, so font_ is always a valid index and
    // current() always has a block to return.
    fonts_.push_back(Font{});
    blocks_.push_back(Block{});
}

DocxDocument::~DocxDocument() = default;

double DocxDocument::textWidth() const
{
    // Twips over 20 give points: portrait with the default margins leaves 11906/20 - 90 - 90 =
    // 415.3 pt.
    const int width = page_.orientation == Orientation::Landscape ? kA4LongTwips : kA4ShortTwips;
    return width / 20.0 - page_.leftMargin - page_.rightMargin;
}

double DocxDocument::textHeight() const
{
    const int height = page_.orientation == Orientation::Landscape ? kA4ShortTwips : kA4LongTwips;
    return height / 20.0 - page_.topMargin - page_.bottomMargin;
}

void DocxDocument::setPageSetup(const PageSetup& setup)
{
    // The new setup is put in place first because textWidth() and textHeight() read page_; the old
    // one comes back before throwing.
    const PageSetup old = page_;
    page_ = setup;
    const bool ok = validLength(setup.topMargin, 1584) && validLength(setup.bottomMargin, 1584) &&
                    validLength(setup.leftMargin, 1584) && validLength(setup.rightMargin, 1584) &&
                    textWidth() >= 36 && textHeight() >= 36;
    if (!ok) {
        page_ = old;
        fail(QStringLiteral("Поля страницы не оставляют места для текста (сверху %1, снизу %2, слева %3, "
                            "справа %4 пт).")
                 .arg(setup.topMargin).arg(setup.bottomMargin).arg(setup.leftMargin).arg(setup.rightMargin));
    }
}

const DocxDocument::Font& DocxDocument::font() const { return fonts_[size_t(font_)]; }

void DocxDocument::setFont(const Font& font, FontScope scope)
{
    // cleanText keeps LF, so a name is refused both when cleaning would change it and when it
    // holds a break.
    if (font.name.trimmed().isEmpty() || cleanText(font.name) != font.name || font.name.contains(u'\n'))
        fail(QStringLiteral("Недопустимое имя шрифта: \"%1\".").arg(font.name));
    if (!std::isfinite(font.size) || font.size < 1 || font.size > 1638)
        fail(QStringLiteral("Недопустимый размер шрифта: %1.").arg(font.size));
    if (scope == FontScope::WholeDocument) {
        // Every run refers to one of these, so this reformats everything written so far.
        std::fill(fonts_.begin(), fonts_.end(), font);
        return;
    }
    // An equal font already in the list is reused, so runs in the same font share one index.
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) {
        font_ = int(found - fonts_.begin());
    } else {
        fonts_.push_back(font);
        font_ = int(fonts_.size()) - 1;
    }
}

void DocxDocument::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    // The alignment applies to the open paragraph as well as to the ones appended after it.
    current().alignment = alignment;
}

bool DocxDocument::hasPicture(const Paragraph& p)
{
    return std::any_of(p.runs.begin(), p.runs.end(), [](const Run& r) { return r.picture >= 0; });
}

void DocxDocument::keepWithCurrent(int paragraphs)
{
    // Empty paragraphs between the lines keep too but are not counted; a picture ends the walk.
    for (auto block = blocks_.rbegin() + 1; paragraphs > 0 && block != blocks_.rend(); ++block) {
        if (block->table >= 0) {
            Table& t = *tables_[size_t(block->table)];
            t.keptRows_ = std::min(t.rows_, paragraphs);
            paragraphs -= t.keptRows_;
            continue;
        }
        Paragraph& p = block->paragraph;
        if (hasPicture(p))
            return;
        p.keepNext = true;
        // Empty paragraphs are marked to keep too, but only paragraphs with runs use up the count.
        if (!p.runs.empty())
            --paragraphs;
    }
}

void DocxDocument::breakParagraph()
{
    // The closed paragraph records the font of its mark; the new last paragraph keeps -1 and
    // follows the current font.
    current().markFont = font_;
    Block next;
    next.paragraph.alignment = alignment_;
    blocks_.push_back(std::move(next));
}

void DocxDocument::appendCleanText(const QString& clean)
{
    if (clean.isEmpty())
        return;
    std::vector<Run>& runs = current().runs;
    // Text in the same font as the last text run is joined to it rather than starting a new run.
    if (!runs.empty() && runs.back().picture == kTextRun && runs.back().font == font_)
        runs.back().text += clean;
    else
        runs.push_back(Run{font_, kTextRun, clean});
}

void DocxDocument::appendLineBreak() { current().runs.push_back(Run{font_, kLineBreak, {}}); }

void DocxDocument::appendText(const QString& text)
{
    const QString clean = cleanText(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = clean.indexOf(u'\n', start);
        if (end < 0) {
            // With no break in the text, the cleaned string is passed whole without a copy. A
            // trailing LF leaves an empty current paragraph.
            appendCleanText(start == 0 ? clean : clean.mid(start));
            return;
        }
        appendCleanText(clean.mid(start, end - start));
        breakParagraph();
        start = end + 1;
    }
}

DocxDocument::Table& DocxDocument::appendTable(int rows, int columns)
{
    if (rows < 1 || columns < 1 || columns > kMaxColumns || rows > 32767)
        fail(QStringLiteral("Таблицу %1×%2 нельзя создать: нужно от 1 до 32767 строк и от 1 до %3 столбцов.")
                 .arg(rows).arg(columns).arg(kMaxColumns));
    tables_.push_back(std::unique_ptr<Table>(new Table(rows, columns, font_, alignment_)));
    Block table;
    table.table = int(tables_.size()) - 1;
    // When the open paragraph is empty, its block is replaced by the table instead of leaving an
    // empty paragraph above it.
    if (current().runs.empty()) {
        // The empty last paragraph becomes the table and reappears below it.
        blocks_.back() = std::move(table);
    } else {
        // The paragraph above the table records its mark font, as breakParagraph() does.
        current().markFont = font_;
        blocks_.push_back(std::move(table));
    }
    Block after;
    after.paragraph.alignment = alignment_;
    blocks_.push_back(std::move(after));
    // Tables are held by unique_ptr, so the returned reference survives later growth of tables_.
    return *tables_.back();
}

}  // namespace zvk
