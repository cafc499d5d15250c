#include "support/extremes_sweep.h"

#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "support/docx_reader.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace zvk::test {

bool showsNonFinite(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|infinity|nan)(?![A-Za-z])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

QStringList nonFiniteTexts(const QWidget* root)
{
    QStringList found;
    auto note = [&found](const QObject* control, const QString& text) {
        if (showsNonFinite(text))
            found << control->objectName() + QStringLiteral(": ") + text.left(200);
    };
    for (const QLineEdit* e : root->findChildren<QLineEdit*>())
        note(e, e->text());
    for (const QLabel* l : root->findChildren<QLabel*>())
        note(l, l->text());
    for (const QPlainTextEdit* m : root->findChildren<QPlainTextEdit*>())
        note(m, m->toPlainText());
    for (const QTextEdit* m : root->findChildren<QTextEdit*>())
        note(m, m->toPlainText());
    for (const QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                note(view, model->index(r, c).data().toString());
    }
    return found;
}

SweepCalculation reportRun(RecordingUiService& ui, const QString& path, const std::function<void()>& save)
{
    return {QStringLiteral("report"), [&ui, path, save] {
                ui.saveAnswers << path;
                save();
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return;  // refused before the dialog, or the error box said why
                const docxtest::Document doc = docxtest::parse(docxtest::unzip(file.readAll()));
                file.close();
                QFile::remove(path);
                QStringList texts = doc.paragraphTexts();
                for (const docxtest::Table& table : doc.tables())
                    for (const QStringList& row : table.cellTexts())
                        texts += row;
                for (const QString& text : texts)
                    EXPECT_FALSE(showsNonFinite(text)) << "report: " << text.toStdString();
            }};
}

void sweepNumericEdits(QWidget* root, RecordingUiService& ui, double extreme,
                       const std::vector<SweepCalculation>& calculations, const QStringList& skipped)
{
    struct Start {
        TspSkinNumericEdit* edit;
        double value;
        QString text;
    };
    std::vector<Start> start;
    for (TspSkinNumericEdit* e : root->findChildren<TspSkinNumericEdit*>())
        if (!skipped.contains(e->objectName()))
            start.push_back({e, e->Value(), e->text()});
    ASSERT_FALSE(start.empty());

    const Start* previous = nullptr;
    for (const Start& s : start) {
        // Only the edit swept before is put back; results the calculations wrote stay, as they
        // would for a user. Its text too: zero checks read the text.
        if (previous) {
            previous->edit->setValue(previous->value);
            if (previous->edit->text() != previous->text)
                previous->edit->setText(previous->text);
        }
        previous = &s;
        TspSkinNumericEdit* edit = s.edit;
        // An integer edit reads no text beyond the 32-bit range: its extremes are the range's ends.
        const double value = edit->valueType() == TspSkinNumericEdit::ValueType::Integer
                                 ? std::clamp(extreme, -2147483647.0, 2147483647.0)
                                 : extreme;
        const std::string where = edit->objectName().toStdString() + " = " + QString::number(value).toStdString();
        // The value set counts as a run of its own: a change of some edits runs a handler.
        std::vector<SweepCalculation> runs{{QStringLiteral("the value set"), [edit, value] { edit->setValue(value); }}};
        runs.insert(runs.end(), calculations.begin(), calculations.end());
        for (const SweepCalculation& calc : runs) {
            ui.clear();
            calc.run();
            const std::string what = where + ", " + calc.name.toStdString();
            // Notes the calculation gives by design (one per curve without an intersection) may
            // come several to a run; a fault ends the handler, so it shows one error box.
            const auto errors = std::count_if(ui.shown.begin(), ui.shown.end(),
                                              [](const RecordingUiService::Shown& s) { return s.kind == MessageKind::Error; });
            EXPECT_LE(errors, 1) << what << ": " << ui.texts().join(QStringLiteral(" | ")).toStdString();
            for (const QString& text : ui.texts())
                EXPECT_FALSE(showsNonFinite(text)) << what << ": box " << text.toStdString();
            const QStringList shown = nonFiniteTexts(root);
            EXPECT_TRUE(shown.isEmpty()) << what << ": " << shown.join(QStringLiteral(" | ")).toStdString();
        }
    }
    if (previous) {
        previous->edit->setValue(previous->value);
        if (previous->edit->text() != previous->text)
            previous->edit->setText(previous->text);
    }
    ui.clear();
}

}  // namespace zvk::test
