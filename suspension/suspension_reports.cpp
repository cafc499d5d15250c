/*
 * Builds three Word report definitions for the shared report writer: the knuckle, kingpin and hub
 * bearing report, the non-steered axle beam report and the axle housing report. Each report
 * function creates a Lines object bound to the window description. Lines turns a field name into a
 * report piece: an input as a button's calculation read it, or a member of a result that button
 * kept, formatted as the window's field shows it. Shared helpers append blocks in a fixed order:
 * tyre and load, vehicle coefficients, allowed stresses, axle inputs and axle results.
 * portraitReport then wraps the items with the title and the count of closing lines.
 */
#include "suspension/suspension_reports.h"

#include "reports/printed_values.h"
#include "suspension/strength_results.h"
#include "suspension/suspension_description.h"

namespace zvk {

namespace {

// Second line of every report title: forces and reactions in N, stresses in MPa, sizes in m.
const QString kUnitsLine = QStringLiteral("Размерности сил и реакций в Н, напряжений в МПа, размеров в м.");
// The buttons whose results the input lines sit beside.
const QString kAxleButton = QStringLiteral("SpeedButton8");
const QString kKnuckleButton = QStringLiteral("SpeedButton8");
const QString kKingpinButton = QStringLiteral("SpeedButton1");
const QString kForcesButton = QStringLiteral("SpeedButton2");
const QString kRatiosButton = QStringLiteral("Button1");
const QString kLifeButton = QStringLiteral("SpeedButton3");
// Third and last title line of every report.
const QString kApplicationLine = QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\"");

// closingLines: the results that stand together with the signature.
ReportDefinition portraitReport(const QString& firstTitleLine, std::vector<ReportItem> items, int closingLines)
{
    ReportDefinition report;
    // Counts the last items that stay with the signature. For example, the kingpin report passes
    // 7: its bearing heading plus six bearing lines.
    report.closingLines = closingLines;
    report.layout = {DocxDocument::Orientation::Portrait, 10};
    // Three title lines: the caller's wording followed by the model name, then the units line,
    // then the application line.
    report.title = {{lit(firstTitleLine), modelName()}, {lit(kUnitsLine)}, {lit(kApplicationLine)}};
    report.contents = contentsOf(std::move(items));
    return report;
}

// The lines of one window's report, each value printed as that window's field shows it.
class Lines {
public:
    // Keeps a reference, so the description must outlive the Lines object. Each report function
    // creates one on its stack and uses it only while building that report's items.
    explicit Lines(const SuspensionDescription& window) : window_(window) {}

    // The input as the button's calculation read it, else as the first of the window's results that
    // read it; as the edit shows it while none holds a reading.
    ReportPiece read(const QString& button, const QString& edit) const
    {
        // Reading keys in priority order: the button's own calculation first, then each of the
        // window's result keys.
        std::vector<InputReading> readings;
        for (const QString& key : QStringList{button} + resultKeys(window_))
            readings.push_back({key, [edit](const ResultInputs& in) {
                                    // The kept inputs are the FieldValues snapshot that the
                                    // window's readFields stores for each calculation.
                                    const FieldValues& read = in.as<FieldValues>();
                                    // A reading that lacks this edit gives an empty QVariant, so
                                    // the piece falls through to the next key. When no key holds
                                    // the edit, nowShown(edit) is used instead.
                                    return read.has(edit) ? read.value(edit) : QVariant();
                                }});
        return asRead(std::move(readings), fieldFormat(window_, edit), nowShown(edit), edit);
    }
    // Fixed text followed by the input's value as the button's results read it.
    ReportItem input(const QString& text, const QString& button, const QString& edit) const
    {
        // One report line: the fixed caption, then the value as the button read it, in the field's
        // format.
        return line({lit(text), read(button, edit)});
    }
    // The member of the button's kept result that `field` shows.
    template <class Result>
    ReportPiece result(const QString& button, const ShownMembers<Result>& members, const QString& field) const
    {
        // Looks the field up among the result's shown members to get the pointer to member that
        // this field displays.
        const auto member = fieldNamed(members, field).member;
        // Only the member pointer is captured, not this Lines object. The member's type must
        // convert to QVariant.
        return kept(button, ResultField<Result>{field, fieldFormat(window_, field),
                                                [member](const Result& r) { return QVariant(r.*member); }});
    }
    // The computed stress beside its allowed value, both of the button's calculation; no verdict word.
    template <class Result>
    ReportItem stress(const QString& text, const QString& button, const ShownMembers<Result>& members,
                      const QString& stressField, const QString& allowed) const
    {
        // For example, with a stress of 150 and an allowed value of 200 read by the same button,
        // the line reads "<text>150 МПа против допускаемого [200 ]".
        return line({lit(text), result(button, members, stressField), lit(QStringLiteral(" МПа против допускаемого [")),
                     read(button, allowed), lit(QStringLiteral(" ]"))});
    }

private:
    const SuspensionDescription& window_;
};
// A heading: kept with the sketch it introduces.
ReportItem reportHeading(const QString& text) { return heading({lit(text)}); }
// A sketch in a paragraph of its own.
ReportItem sketchLine(const QString& image) { return picture(image, ReportEnd::Paragraph); }

// The kingpin's three stresses under the wording of the ticked load case.
void appendLoadCase(const Lines& lines, std::vector<ReportItem>& items, const QString& box, const QString& wording)
{
    // One condition is built and shared by the three lines of this load case, so all three appear
    // or vanish together.
    const ReportCondition ticked = checked(box);
    // Each tuple holds the stress kind word, the stress result field and the allowed-stress input
    // field. For Check_tormoz, the first line reads "Напряжение изгиба при тормозном режиме = ",
    // followed by sigma_hkvor_iz against sigma_hkvor_izgib.
    for (const auto& [kind, stress, allowed] : {std::tuple{"изгиба", "sigma_hkvor_iz", "sigma_hkvor_izgib"},
                                                std::tuple{"среза", "tau_hkvor_summ", "tau_hkvor"},
                                                std::tuple{"смятия", "sigma_hkvor_s", "smyatie_hkvor"}})
        items.push_back(when(ticked, lines.stress(QStringLiteral("Напряжение %1 при %2 = ").arg(QString::fromUtf8(kind), wording),
                                                  kKingpinButton, kingpinFields(), QString::fromLatin1(stress),
                                                  QString::fromLatin1(allowed))));
}

// The vehicle's coefficients, in the order every suspension report prints them.
std::vector<ReportItem> coefficientLines(const Lines& lines, const QString& button)
{
    // Six lines, all read by the same button. Their order is shared by the knuckle and axle
    // reports.
    return {lines.input(QStringLiteral("К-т перераспределения= "), button, QStringLiteral("mp_1")),
            lines.input(QStringLiteral("К-т сцепления с дорогой= "), button, QStringLiteral("k_scepl")),
            lines.input(QStringLiteral("К-т бокового сцепления= "), button, QStringLiteral("K_t_bok_scepl")),
            lines.input(QStringLiteral("Высота центра масс= "), button, QStringLiteral("h_g")),
            lines.input(QStringLiteral("Колея= "), button, QStringLiteral("Koleya")),
            lines.input(QStringLiteral("К-т динамичности= "), button, QStringLiteral("K_t_dynamic"))};
}

// The allowed bending and shear stresses, both read by the given button. The knuckle report uses
// the kingpin button here, the axle reports use the axle button.
std::vector<ReportItem> allowedBendingAndShearLines(const Lines& lines, const QString& button)
{
    return {lines.input(QStringLiteral("Допускаемое напряжение на изгиб [sigma_i]= "), button, QStringLiteral("sigma_hkvor_izgib")),
            lines.input(QStringLiteral("Допускаемое напряжение на срез [tau]= "), button, QStringLiteral("tau_hkvor"))};
}

// The tyre as the list shows it: no calculation reads the choice, only the radius it filled in.
std::vector<ReportItem> tyreAndLoadLines(const Lines& lines, const QString& button)
{
    // The tyre line takes no button: it prints the list's current text. The axle load G_1 follows,
    // read by the button.
    return {line({lit(QStringLiteral("Шина: ")), nowShown(kTyreList)}),
            lines.input(QStringLiteral("Нагрузка на ось= "), button, QStringLiteral("G_1"))};
}

// The input lines the beam and housing reports share, from the tyre to the arm of section I.
std::vector<ReportItem> axleInputLines(const Lines& lines)
{
    // Heading first, then the two axle sketches, then the shared input lines in the order appended
    // below.
    std::vector<ReportItem> items{reportHeading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), sketchLine(QStringLiteral("Image_tormoz")),
                                  sketchLine(QStringLiteral("Image_shema"))};
    append(items, tyreAndLoadLines(lines, kAxleButton));
    append(items, coefficientLines(lines, kAxleButton));
    append(items, allowedBendingAndShearLines(lines, kAxleButton));
    // Section I's distance closes the shared block. The beam report then appends sections II and
    // III after it.
    items.push_back(lines.input(QStringLiteral("Расстояние до сечения I= "), kAxleButton, QStringLiteral("l1")));
    return items;
}

// "РЕЗУЛЬТАТЫ РАСЧЁТА:" and the five stresses; `mode` names the first load mode.
constexpr int kAxleResultLines = 6;
// "По подшипникам ступиц:" and the six bearing lines that end the kingpin report.
constexpr int kBearingResultLines = 7;
// Appends the heading plus five stress lines, which is 6 items and matches kAxleResultLines.
// Adding or removing a line here must change that constant too.
void appendAxleResults(const Lines& lines, std::vector<ReportItem>& items, const QString& mode)
{
    // Four of the five stresses are checked against the bending allowance. Only the torsion line
    // uses tau_hkvor.
    const QString bending = QStringLiteral("sigma_hkvor_izgib");
    // Captures items and lines by reference; it is used only inside this call.
    auto stress = [&](const QString& text, const char* field, const QString& allowed) {
        items.push_back(lines.stress(text, kAxleButton, axleStressFields(), QString::fromLatin1(field), allowed));
    };
    items.push_back(reportHeading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")));
    stress(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (изгиб)= "), "sigma_izg_t", bending);
    stress(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (кручение)= "), "tau_kr_t",
           QStringLiteral("tau_hkvor"));
    stress(QStringLiteral("Напряжение при боковом заносе (наружное колесо) = "), "sigma_izg_zanos_n", bending);
    stress(QStringLiteral("Напряжение при боковом заносе (внутреннее колесо) = "), "sigma_izg_zanos_v", bending);
    stress(QStringLiteral("Напряжение при преодолении препятствий = "), "sigma_d", bending);
}

}  // namespace

// Input order is knuckle, kingpin, then hub bearings, followed by results in the same order.
ReportDefinition kingpinAssemblyReport(const SuspensionDescription& window)
{
    const Lines lines(window);
    // All four knuckle stresses come from the knuckle button's result and compare against the same
    // allowed value sigma_kulak.
    auto knuckleStress = [&](const QString& text, const char* field) {
        return lines.stress(text, kKnuckleButton, knuckleStressFields(), QString::fromLatin1(field), QStringLiteral("sigma_kulak"));
    };
    // Bearing life results come from the life button's kept result, printed without an allowed
    // value.
    auto life = [&](const char* field) { return lines.result(kLifeButton, bearingLifeFields(), QString::fromLatin1(field)); };
    std::vector<ReportItem> items{reportHeading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), reportHeading(QStringLiteral("ПО КУЛАКУ:")),
                                  sketchLine(QStringLiteral("Image1_F_kulak"))};
    // Tyre and load come first, then the knuckle's allowance, then the coefficients. The allowance
    // sits between the two shared blocks.
    append(items, tyreAndLoadLines(lines, kKnuckleButton));
    items.push_back(lines.input(QStringLiteral("Допускаемое напряжение на изгиб [sigma]= "), kKnuckleButton, QStringLiteral("sigma_kulak")));
    append(items, coefficientLines(lines, kKnuckleButton));
    append(items, {
        lines.input(QStringLiteral("Диаметр опасного сечения d= "), kKnuckleButton, QStringLiteral("d")),
        lines.input(QStringLiteral("Расстояние с= "), kKnuckleButton, QStringLiteral("c")),  // Cyrillic с, as the sketch writes it
        lines.input(QStringLiteral("Радиус колеса динамический= "), kKnuckleButton, QStringLiteral("Rk")),
        reportHeading(QStringLiteral("ПО ШКВОРНЮ:")),
        sketchLine(QStringLiteral("Image_hkvoren_1")),
        sketchLine(QStringLiteral("Image_F_hkvoren")),
    });
    // The kingpin's allowances are read by the kingpin button, not the knuckle button, even though
    // the captions match those of the axle reports.
    append(items, allowedBendingAndShearLines(lines, kKingpinButton));
    // The hub bearing inputs are read by three buttons: kForcesButton for distances, mass and side
    // load, kRatiosButton for Cor, and kLifeButton for the rest.
    append(items, {
        lines.input(QStringLiteral("Допускаемое напряжение на смятие [sigma_s]= "), kKingpinButton, QStringLiteral("smyatie_hkvor")),
        lines.input(QStringLiteral("Диаметр шкворня= "), kKingpinButton, QStringLiteral("Dh")),
        lines.input(QStringLiteral("Расстояние l= "), kKingpinButton, QStringLiteral("l")),
        lines.input(QStringLiteral("Расстояние m= "), kKingpinButton, QStringLiteral("m")),
        lines.input(QStringLiteral("Расстояние n= "), kKingpinButton, QStringLiteral("n")),
        lines.input(QStringLiteral("Расстояние a= "), kKingpinButton, QStringLiteral("aa")),
        lines.input(QStringLiteral("Расстояние b= "), kKingpinButton, QStringLiteral("bb")),
        lines.input(QStringLiteral("Расстояние C1= "), kKingpinButton, QStringLiteral("C_1")),
        reportHeading(QStringLiteral("ПО ПОДШИПНИКАМ СТУПИЦ:")),
        lines.input(QStringLiteral("Расстояние l= "), kForcesButton, QStringLiteral("l_podhip")),
        lines.input(QStringLiteral("Расстояние a1= "), kForcesButton, QStringLiteral("a1_podhip")),
        lines.input(QStringLiteral("Неподрессоренная масса на ось/мост mk= "), kForcesButton, QStringLiteral("mk")),
        lines.input(QStringLiteral("К-т боковой нагрузки = "), kForcesButton, QStringLiteral("Kypr")),
        lines.input(QStringLiteral("К-т вращения = "), kLifeButton, QStringLiteral("V")),
        lines.input(QStringLiteral("Из каталога подшипников значение Сor= "), kRatiosButton, QStringLiteral("Cor")),
        lines.input(QStringLiteral("К-т  радиальной нагрузки X= "), kLifeButton, QStringLiteral("X")),
        lines.input(QStringLiteral("К-т  осевой нагрузки Y= "), kLifeButton, QStringLiteral("Y")),
        lines.input(QStringLiteral("К-т внутренних динамич-х нагрузок = "), kLifeButton, QStringLiteral("Kd1")),
        lines.input(QStringLiteral("К-т внешних динамич-х нагрузок = "), kLifeButton, QStringLiteral("Kd2")),
        lines.input(QStringLiteral("Температурный к-т = "), kLifeButton, QStringLiteral("Kt")),
        lines.input(QStringLiteral("К-т материала = "), kLifeButton, QStringLiteral("Km")),
        reportHeading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТОВ:")),
        reportHeading(QStringLiteral("По кулаку и шкворню:")),
        knuckleStress(QStringLiteral("Напряжение при торможении = "), "sigma_t"),
        knuckleStress(QStringLiteral("Напряжение при заносе наружного колеса = "), "sigma_naruj"),
        knuckleStress(QStringLiteral("Напряжение при заносе внутреннего колеса = "), "sigma_vnutr"),
        knuckleStress(QStringLiteral("Напряжение при преодол. препятствий = "), "sigma_izgib"),
        reportHeading(QStringLiteral("Максимальные напряжения:")),
    });
    // Four load cases with three conditional lines each, so up to 12 stress lines under
    // "Максимальные напряжения:".
    appendLoadCase(lines, items, QStringLiteral("Check_tormoz"), QStringLiteral("тормозном режиме"));
    appendLoadCase(lines, items, QStringLiteral("Check_zanos_n"), QStringLiteral("заносе наруж. колесо"));
    appendLoadCase(lines, items, QStringLiteral("Check_zanos_v"), QStringLiteral("заносе внутр. колесо"));
    appendLoadCase(lines, items, QStringLiteral("Check_prepyatstvie"), QStringLiteral("преодол. препятствия"));
    // Heading plus six lines, 7 items, which matches kBearingResultLines passed below.
    append(items, {
        reportHeading(QStringLiteral("По подшипникам ступиц:")),
        lines.input(QStringLiteral("Максимальная величина Fr="), kLifeButton, QStringLiteral("Fr")),
        lines.input(QStringLiteral("Максимальная величина Fa="), kLifeButton, QStringLiteral("Fa")),
        line({lit(QStringLiteral("Приведённая нагрузка Ppr=")), life("Ppr")}),
        line({lit(QStringLiteral("Эквивалентная динамическая нагрузка Pr=")), life("Pr")}),
        line({lit(QStringLiteral("Ресурс подшипника Li=")), life("Li"), lit(QStringLiteral(" мл. оборотов."))}),
        line({lit(QStringLiteral("или ")), life("Ls"), lit(QStringLiteral(" тысяч км."))}),
    });
    return portraitReport(
        QStringLiteral("РАСЧЁТ на прочность кулака и шкворня а также подшипников ступиц на долговечность модели: "),
        std::move(items), kBearingResultLines);
}

// Shares the axle input block with the housing report and adds the distances to sections II and
// III.
ReportDefinition axleBeamReport(const SuspensionDescription& window)
{
    const Lines lines(window);
    std::vector<ReportItem> items = axleInputLines(lines);
    items.push_back(lines.input(QStringLiteral("Расстояние до сечения II= "), kAxleButton, QStringLiteral("l2")));
    items.push_back(lines.input(QStringLiteral("Расстояние до сечения III= "), kAxleButton, QStringLiteral("l3")));
    items.push_back(reportHeading(QStringLiteral("Опасные сечения:")));
    // One block per ticked section box, tested each on its own.
    for (const auto& [box, title, image] : {std::tuple{"Check_I", "Сечение I:", "ImageI"},
                                            std::tuple{"Check_II", "Сечение II:", "ImageII"},
                                            std::tuple{"Check_III", "Сечение III:", "ImageIII"}}) {
        // Each section's heading and sketch get their own condition on the same box, so both show
        // or hide together.
        items.push_back(when(checked(QString::fromLatin1(box)), reportHeading(QString::fromUtf8(title))));
        items.push_back(when(checked(QString::fromLatin1(box)), sketchLine(QString::fromLatin1(image))));
    }
    // The beam report names its first load mode by braking force; the housing report uses traction
    // force.
    appendAxleResults(lines, items, QStringLiteral("тормозной силы"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки оси не управляемой модели: "), std::move(items),
                          kAxleResultLines);
}

ReportDefinition axleHousingReport(const SuspensionDescription& window)
{
    const Lines lines(window);
    std::vector<ReportItem> items = axleInputLines(lines);
    items.push_back(reportHeading(QStringLiteral("Опасное сечение:")));
    items.push_back(reportHeading(QStringLiteral("Сечение I:")));
    items.push_back(sketchLine(QStringLiteral("ImageI")));
    // Same six result items as the beam report, with the traction force as the first load mode.
    appendAxleResults(lines, items, QStringLiteral("силы тяги"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки картера моста модели: "), std::move(items),
                          kAxleResultLines);
}

}  // namespace zvk
