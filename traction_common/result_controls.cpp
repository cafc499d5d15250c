#include "traction_common/result_controls.h"

#include "formulas/driven_mass.h"
#include "formulas/handler_error.h"
#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/control_names.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_tables.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace zvk {

namespace {

// Lines a MemoWriter has put into a memo: an empty memo has no lines, though its document holds
// one empty block.
const char* const kLineCount = "zvkLineCount";

// Puts text in place of a memo's text or after it; the caret ends at the start with nothing
// selected and the view at the top. The edit's own ways of placing its caret lay out lines to
// keep it in view, which cost more than the text itself. Here the text goes into the document
// behind the old text and the old text is then cut off in front of it, all in one edit block, so
// a caret standing at the start never moves; only an empty memo, or a caret a user put elsewhere,
// takes the edit's way.
void writeMemoText(QPlainTextEdit* memo, const QString& text, bool replace)
{
    QTextDocument* document = memo->document();
    if (document->isUndoRedoEnabled())
        document->setUndoRedoEnabled(false);  // nobody undoes a memo; its edits would only pile up
    const int oldEnd = document->characterCount() - 1;
    if (replace && oldEnd == 0) {
        memo->setPlainText(text);
        return;
    }
    QTextCursor edit(document);
    edit.beginEditBlock();  // inside an edit block, placing a cursor lays nothing out
    edit.setPosition(oldEnd);
    edit.insertText(QLatin1Char('\n') + text);
    if (replace) {
        edit.setPosition(0);
        edit.setPosition(oldEnd + 1, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.endEditBlock();
    const QTextCursor caret = memo->textCursor();
    if (caret.position() != 0 || caret.hasSelection())
        memo->moveCursor(QTextCursor::Start);
    memo->verticalScrollBar()->setValue(0);
    memo->horizontalScrollBar()->setValue(0);
}

}  // namespace

TspSkinNumericEdit* numericEdit(const CheckingWindow& window, const QString& name)
{
    return requireControl<TspSkinNumericEdit>(&window, name);
}

double editValue(const CheckingWindow& window, const QString& name) { return fieldValue(numericEdit(window, name)); }

QPlainTextEdit* memo(const CheckingWindow& window, const QString& name)
{
    return requireControl<QPlainTextEdit>(&window, name);
}

QLabel* label(const CheckingWindow& window, const QString& name) { return requireControl<QLabel>(&window, name); }

QLabel* addNoAccelerationLabel(QWidget* page, const QString& name, const QRect& geometry)
{
    QLabel* line = addLabel(page, {}, geometry, name);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setStyleSheet(kReverseNoteStyle);
    return line;
}

namespace {

constexpr const char* kBuiltText = "builtLineText";
constexpr const char* kBuiltShown = "builtLineShown";

}  // namespace

void keepBuiltLine(QLabel* line)
{
    line->setProperty(kBuiltText, line->text());
    line->setProperty(kBuiltShown, !line->isHidden());
}

void showBuiltLine(QLabel* line)
{
    line->setText(line->property(kBuiltText).toString());
    line->setVisible(line->property(kBuiltShown).toBool());
}

void showField(const CheckingWindow& window, const QString& field, const QVariant& value)
{
    if (!value.isValid())
        return;  // the result has no such value: the field keeps what it shows
    QWidget* shown = requireControl<QWidget>(&window, field);
    if (auto* edit = qobject_cast<TspSkinNumericEdit*>(shown)) {
        edit->setValue(value.toDouble());
    } else if (auto* line = qobject_cast<QLabel*>(shown)) {
        line->setText(value.toString());
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(shown)) {
        MemoWriter memo(lines);
        memo.clear();
        for (const QString& text : value.toStringList())
            memo.add(text);
    } else {
        throw std::logic_error(("no way to show a result on " + field).toStdString());
    }
}

const LimitCaptions& adhesionFactorCaptions()
{
    static const LimitCaptions captions{QStringLiteral("Динамический фактор по сцеплению="), {},
                                        QStringLiteral("(бордовая горизонтальная линия)")};
    return captions;
}

ChartSeries* chartSeries(const CheckingWindow& window, const QString& chart, const QString& series)
{
    const Chart* c = findNamedChild<Chart>(&window, chart);
    ChartSeries* s = c ? c->series(series) : nullptr;
    if (!s)
        throw HandlerError(QStringLiteral("%1 has no series %2").arg(chart, series));
    return s;
}

double dynamicRadius(const CheckingWindow& window) { return window.query(kTyreQuery).asFloat(kTyreRadiusColumn); }

double axleRatio(const CheckingWindow& window) { return window.query(kAxleQuery).asFloat(kAxleRatioColumn); }

VehicleInputs readVehicleInputs(const CheckingWindow& window)
{
    VehicleInputs in;
    in.r = dynamicRadius(window);
    in.i0 = axleRatio(window);
    in.m = editValue(window, kGrossMassEdit);
    in.A = editValue(window, kFrontalAreaEdit);
    in.kw = editValue(window, kAirResistanceEdit);
    in.f = editValue(window, kRollingResistanceEdit);
    in.phi = editValue(window, kAdhesionCoefficientEdit);
    const VehicleNames& vehicle = window.config().inputs.vehicle;
    if (!vehicle.axleMassColumn.isEmpty()) {
        in.ma = window.query(vehicle.query).asFloat(vehicle.axleMassColumn);
        if (const std::optional<QString> refusal = DrivenMassRefusal(in.m, {in.ma}))
            RejectInput(*refusal);
    }
    return in;
}

AdhesionInputs readAdhesion(const CheckingWindow& window, const QString& angleEdit)
{
    const VehicleInputs vehicle = readVehicleInputs(window);
    return {vehicle.phi, vehicle.ma, editValue(window, angleEdit)};
}

QString columnPicture(const CheckingWindow& window, const QString& dataSet, const QString& column, int point)
{
    return resultValueStorage(window.kind(), window.query(dataSet).baseTable(), column, point).picture;
}

double criticalSpeed(const DataSet& factor)
{
    // The set's rows are the ones this showing wrote; the table may hold another window's too.
    // Read as "SELECT V … WHERE D = (SELECT MAX(D) …)" reads them: nulls take no part in the
    // largest D, and of equal ones the first row in stored order gives the speed.
    const int d = factor.requireField(QStringLiteral("D"));
    const int v = factor.requireField(QStringLiteral("V"));
    int best = -1;
    double largest = 0.0;
    for (int row = 0; row < factor.rowCount(); ++row) {
        const QVariant value = factor.value(row, d);
        if (value.isNull() || !value.isValid())
            continue;
        const double D = value.toDouble();
        if (best < 0 || D > largest) {
            best = row;
            largest = D;
        }
    }
    if (best < 0)
        return 0.0;
    const QVariant V = factor.value(best, v);
    return V.typeId() == QMetaType::QString ? StrToFloat(V.toString()) : V.toDouble();
}

std::vector<ChartSeriesName> seriesOf(const QString& chart, const QStringList& series)
{
    std::vector<ChartSeriesName> out;
    out.reserve(std::size_t(series.size()));
    for (const QString& s : series)
        out.push_back({chart, s});
    return out;
}

void MemoWriter::clear()
{
    pending_.clear();
    replace_ = true;
}

void MemoWriter::flush()
{
    const int lines = replace_ ? 0 : memo_->property(kLineCount).toInt();
    if (pending_.isEmpty()) {
        if (replace_)
            memo_->document()->clear();
    } else {
        writeMemoText(memo_, pending_.join(QLatin1Char('\n')), lines == 0);
    }
    memo_->setProperty(kLineCount, lines + int(pending_.size()));
    pending_.clear();
    replace_ = false;
}

QStringList MemoWriter::lines() const { return (replace_ ? QStringList() : memoLines(memo_)) + pending_; }

QStringList memoLines(const QPlainTextEdit* memo)
{
    if (memo->property(kLineCount).toInt() == 0)
        return {};
    return memo->toPlainText().split(QLatin1Char('\n'));
}

namespace {

const QString kCriticalSpeedRule = QString(48, QLatin1Char('-'));

const QStringList& criticalSpeedMemoHead()
{
    static const QStringList head{
        QStringLiteral("Величина D для грузовых автомобилей и автобусов на 1 передаче должна быть в интервале 0,3...0,5."),
        QStringLiteral("Величина D для легковых автомобилей на 1 передаче должна быть в интервале 0,25...0,4."),
        QStringLiteral("Величины критической скорости на передачах:"), kCriticalSpeedRule};
    return head;
}

const QStringList& criticalSpeedMemoTail()
{
    static const QStringList tail{kCriticalSpeedRule,
                                  QStringLiteral("Движение автомобиля со скоростью превышающей критеческую будет устойчивым !!!")};
    return tail;
}

}  // namespace

void beginCriticalSpeedMemo(MemoWriter& memo)
{
    memo.clear();
    for (const QString& line : criticalSpeedMemoHead())
        memo.add(line);
}

void endCriticalSpeedMemo(MemoWriter& memo)
{
    for (const QString& line : criticalSpeedMemoTail())
        memo.add(line);
}

QStringList criticalSpeedMemoLines(const QStringList& speedLines)
{
    return criticalSpeedMemoHead() + speedLines + criticalSpeedMemoTail();
}

}  // namespace zvk
