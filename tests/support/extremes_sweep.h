#pragma once
// Feeds extreme values into every numeric edit of a window, one edit at a time, runs every
// calculation of the window after each, and checks that no text shows an infinite or undefined
// value and that a fault shows one error box, not a cascade of them.
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

namespace zvk {
class RecordingUiService;
}

namespace zvk::test {

struct ExtremeValue {
    const char* name;
    double value;
};
inline const ExtremeValue kExtremeValues[] = {{"Huge", 1e308}, {"NegativeHuge", -1e308}, {"Tiny", 1e-300}, {"Zero", 0}};
// Names the cases of a sweep instantiated over kExtremeValues.
inline std::string extremeValueName(const ExtremeValue& v) { return v.name; }

// One case a window kind and extreme value, for a sweep over several windows of a family.
template <typename Kind>
struct SweepCase {
    Kind kind;
    ExtremeValue value;
};
template <typename Kind>
std::vector<SweepCase<Kind>> sweepCases(std::initializer_list<Kind> kinds)
{
    std::vector<SweepCase<Kind>> cases;
    for (Kind kind : kinds)
        for (const ExtremeValue& v : kExtremeValues)
            cases.push_back({kind, v});
    return cases;
}

struct SweepCalculation {
    QString name;
    std::function<void()> run;
};

// A run of the window's report: `save` clicks its button with the save dialog answered by path;
// every paragraph and table cell of the saved file is checked, and the file removed.
SweepCalculation reportRun(RecordingUiService& ui, const QString& path, const std::function<void()>& save);

// The texts below root (line edits, labels, memos, cells of item views) that show "inf" or
// "nan" in any spelling, each prefixed with the control's name.
QStringList nonFiniteTexts(const QWidget* root);

// Whether a text shows "inf" or "nan" as a word of its own (any case).
bool showsNonFinite(const QString& text);

// For each numeric edit below root whose name is not in `skipped`: restores every edit to the
// value it held at the start, sets that edit to `value`, then runs the calculations in turn;
// after each run, at most one error box was shown, no box and no text below root shows a non-finite
// value. Failures are reported through gtest, naming the edit and the calculation.
void sweepNumericEdits(QWidget* root, RecordingUiService& ui, double value,
                       const std::vector<SweepCalculation>& calculations, const QStringList& skipped = {});

}  // namespace zvk::test
