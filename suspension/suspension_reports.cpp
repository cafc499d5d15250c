#include "suspension/suspension_reports.h"

namespace zvk {

namespace {

const QString kUnitsLine = QStringLiteral("Размерности сил и реакций в Н, напряжений в МПа, размеров в м.");
// The buttons whose results the input lines sit beside.
const QString kAxleButton = QStringLiteral("SpeedButton8");
const QString kKnuckleButton = QStringLiteral("SpeedButton8");
const QString kKingpinButton = QStringLiteral("SpeedButton1");
const QString kForcesButton = QStringLiteral("SpeedButton2");
const QString kRatiosButton = QStringLiteral("Button1");
const QString kLifeButton = QStringLiteral("SpeedButton3");
const QString kApplicationLine = QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\"");

// closingLines: the results that stand together with the signature.
ReportDefinition portraitReport(const QString& firstTitleLine, std::vector<ReportItem> items, int closingLines)
{
    ReportDefinition report;
    report.closingLines = closingLines;
    report.layout = {DocxDocument::Orientation::Portrait, 10};
    report.title = {{lit(firstTitleLine), modelName()}, {lit(kUnitsLine)}, {lit(kApplicationLine)}};
    report.contents = contentsOf(std::move(items));
    return report;
}

// Fixed text followed by what the control shows.
ReportItem valueLine(const QString& text, const QString& control) { return line({lit(text), shown(control)}); }

// Fixed text followed by the input's value as the button's results read it.
ReportItem inputLine(const QString& text, const QString& button, const QString& edit)
{
    return line({lit(text), readBy(button, edit)});
}
// A heading: kept with the sketch it introduces.
ReportItem reportHeading(const QString& text) { return heading({lit(text)}); }
// A sketch in a paragraph of its own.
ReportItem sketchLine(const QString& image) { return picture(image, ReportEnd::Paragraph); }

// The computed stress beside its allowed value; no verdict word.
ReportItem stressLine(const QString& text, const QString& stress, const QString& allowed, const QString& button)
{
    return line({lit(text), shown(stress), lit(QStringLiteral(" МПа против допускаемого [")), readBy(button, allowed),
                 lit(QStringLiteral(" ]"))});
}

// The kingpin's three stresses under the wording of the ticked load case.
void appendLoadCase(std::vector<ReportItem>& items, const QString& box, const QString& wording)
{
    const ReportCondition ticked = checked(box);
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение изгиба при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("sigma_hkvor_iz"), QStringLiteral("sigma_hkvor_izgib"), kKingpinButton)));
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение среза при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("tau_hkvor_summ"), QStringLiteral("tau_hkvor"), kKingpinButton)));
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение смятия при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("sigma_hkvor_s"), QStringLiteral("smyatie_hkvor"), kKingpinButton)));
}

// The vehicle's coefficients, in the order every suspension report prints them.
std::vector<ReportItem> coefficientLines(const QString& button)
{
    return {inputLine(QStringLiteral("К-т перераспределения= "), button, QStringLiteral("mp_1")),
            inputLine(QStringLiteral("К-т сцепления с дорогой= "), button, QStringLiteral("k_scepl")),
            inputLine(QStringLiteral("К-т бокового сцепления= "), button, QStringLiteral("K_t_bok_scepl")),
            inputLine(QStringLiteral("Высота центра масс= "), button, QStringLiteral("h_g")),
            inputLine(QStringLiteral("Колея= "), button, QStringLiteral("Koleya")),
            inputLine(QStringLiteral("К-т динамичности= "), button, QStringLiteral("K_t_dynamic"))};
}

std::vector<ReportItem> allowedBendingAndShearLines(const QString& button)
{
    return {inputLine(QStringLiteral("Допускаемое напряжение на изгиб [sigma_i]= "), button, QStringLiteral("sigma_hkvor_izgib")),
            inputLine(QStringLiteral("Допускаемое напряжение на срез [tau]= "), button, QStringLiteral("tau_hkvor"))};
}

std::vector<ReportItem> tyreAndLoadLines(const QString& button)
{
    return {valueLine(QStringLiteral("Шина: "), QStringLiteral("ComboBox_Shiny")),
            inputLine(QStringLiteral("Нагрузка на ось= "), button, QStringLiteral("G_1"))};
}

// The input lines the beam and housing reports share, from the tyre to the arm of section I.
std::vector<ReportItem> axleInputLines()
{
    std::vector<ReportItem> items{reportHeading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), sketchLine(QStringLiteral("Image_tormoz")),
                                  sketchLine(QStringLiteral("Image_shema"))};
    append(items, tyreAndLoadLines(kAxleButton));
    append(items, coefficientLines(kAxleButton));
    append(items, allowedBendingAndShearLines(kAxleButton));
    items.push_back(inputLine(QStringLiteral("Расстояние до сечения I= "), kAxleButton, QStringLiteral("l1")));
    return items;
}

// "РЕЗУЛЬТАТЫ РАСЧЁТА:" and the five stresses; `mode` names the first load mode.
constexpr int kAxleResultLines = 6;
// "По подшипникам ступиц:" and the six bearing lines that end the kingpin report.
constexpr int kBearingResultLines = 7;
void appendAxleResults(std::vector<ReportItem>& items, const QString& mode)
{
    const QString bending = QStringLiteral("sigma_hkvor_izgib");
    items.push_back(reportHeading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")));
    items.push_back(stressLine(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (изгиб)= "),
                               QStringLiteral("sigma_izg_t"), bending, kAxleButton));
    items.push_back(stressLine(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (кручение)= "),
                               QStringLiteral("tau_kr_t"), QStringLiteral("tau_hkvor"), kAxleButton));
    items.push_back(stressLine(QStringLiteral("Напряжение при боковом заносе (наружное колесо) = "),
                               QStringLiteral("sigma_izg_zanos_n"), bending, kAxleButton));
    items.push_back(stressLine(QStringLiteral("Напряжение при боковом заносе (внутреннее колесо) = "),
                               QStringLiteral("sigma_izg_zanos_v"), bending, kAxleButton));
    items.push_back(stressLine(QStringLiteral("Напряжение при преодолении препятствий = "), QStringLiteral("sigma_d"), bending, kAxleButton));
}

}  // namespace

ReportDefinition kingpinAssemblyReport()
{
    std::vector<ReportItem> items{reportHeading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), reportHeading(QStringLiteral("ПО КУЛАКУ:")),
                                  sketchLine(QStringLiteral("Image1_F_kulak"))};
    append(items, tyreAndLoadLines(kKnuckleButton));
    items.push_back(inputLine(QStringLiteral("Допускаемое напряжение на изгиб [sigma]= "), kKnuckleButton, QStringLiteral("sigma_kulak")));
    append(items, coefficientLines(kKnuckleButton));
    append(items, {
        inputLine(QStringLiteral("Диаметр опасного сечения d= "), kKnuckleButton, QStringLiteral("d")),
        inputLine(QStringLiteral("Расстояние с= "), kKnuckleButton, QStringLiteral("c")),  // Cyrillic с, as the sketch writes it
        inputLine(QStringLiteral("Радиус колеса динамический= "), kKnuckleButton, QStringLiteral("Rk")),
        reportHeading(QStringLiteral("ПО ШКВОРНЮ:")),
        sketchLine(QStringLiteral("Image_hkvoren_1")),
        sketchLine(QStringLiteral("Image_F_hkvoren")),
    });
    append(items, allowedBendingAndShearLines(kKingpinButton));
    append(items, {
        inputLine(QStringLiteral("Допускаемое напряжение на смятие [sigma_s]= "), kKingpinButton, QStringLiteral("smyatie_hkvor")),
        inputLine(QStringLiteral("Диаметр шкворня= "), kKingpinButton, QStringLiteral("Dh")),
        inputLine(QStringLiteral("Расстояние l= "), kKingpinButton, QStringLiteral("l")),
        inputLine(QStringLiteral("Расстояние m= "), kKingpinButton, QStringLiteral("m")),
        inputLine(QStringLiteral("Расстояние n= "), kKingpinButton, QStringLiteral("n")),
        inputLine(QStringLiteral("Расстояние a= "), kKingpinButton, QStringLiteral("aa")),
        inputLine(QStringLiteral("Расстояние b= "), kKingpinButton, QStringLiteral("bb")),
        inputLine(QStringLiteral("Расстояние C1= "), kKingpinButton, QStringLiteral("C_1")),
        reportHeading(QStringLiteral("ПО ПОДШИПНИКАМ СТУПИЦ:")),
        inputLine(QStringLiteral("Расстояние l= "), kForcesButton, QStringLiteral("l_podhip")),
        inputLine(QStringLiteral("Расстояние a1= "), kForcesButton, QStringLiteral("a1_podhip")),
        inputLine(QStringLiteral("Неподрессоренная масса на ось/мост mk= "), kForcesButton, QStringLiteral("mk")),
        inputLine(QStringLiteral("К-т боковой нагрузки = "), kForcesButton, QStringLiteral("Kypr")),
        inputLine(QStringLiteral("К-т вращения = "), kLifeButton, QStringLiteral("V")),
        inputLine(QStringLiteral("Из каталога подшипников значение Сor= "), kRatiosButton, QStringLiteral("Cor")),
        inputLine(QStringLiteral("К-т  радиальной нагрузки X= "), kLifeButton, QStringLiteral("X")),
        inputLine(QStringLiteral("К-т  осевой нагрузки Y= "), kLifeButton, QStringLiteral("Y")),
        inputLine(QStringLiteral("К-т внутренних динамич-х нагрузок = "), kLifeButton, QStringLiteral("Kd1")),
        inputLine(QStringLiteral("К-т внешних динамич-х нагрузок = "), kLifeButton, QStringLiteral("Kd2")),
        inputLine(QStringLiteral("Температурный к-т = "), kLifeButton, QStringLiteral("Kt")),
        inputLine(QStringLiteral("К-т материала = "), kLifeButton, QStringLiteral("Km")),
        reportHeading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТОВ:")),
        reportHeading(QStringLiteral("По кулаку и шкворню:")),
        stressLine(QStringLiteral("Напряжение при торможении = "), QStringLiteral("sigma_t"), QStringLiteral("sigma_kulak"), kKnuckleButton),
        stressLine(QStringLiteral("Напряжение при заносе наружного колеса = "), QStringLiteral("sigma_naruj"),
                   QStringLiteral("sigma_kulak"), kKnuckleButton),
        stressLine(QStringLiteral("Напряжение при заносе внутреннего колеса = "), QStringLiteral("sigma_vnutr"),
                   QStringLiteral("sigma_kulak"), kKnuckleButton),
        stressLine(QStringLiteral("Напряжение при преодол. препятствий = "), QStringLiteral("sigma_izgib"),
                   QStringLiteral("sigma_kulak"), kKnuckleButton),
        reportHeading(QStringLiteral("Максимальные напряжения:")),
    });
    appendLoadCase(items, QStringLiteral("Check_tormoz"), QStringLiteral("тормозном режиме"));
    appendLoadCase(items, QStringLiteral("Check_zanos_n"), QStringLiteral("заносе наруж. колесо"));
    appendLoadCase(items, QStringLiteral("Check_zanos_v"), QStringLiteral("заносе внутр. колесо"));
    appendLoadCase(items, QStringLiteral("Check_prepyatstvie"), QStringLiteral("преодол. препятствия"));
    append(items, {
        reportHeading(QStringLiteral("По подшипникам ступиц:")),
        inputLine(QStringLiteral("Максимальная величина Fr="), kLifeButton, QStringLiteral("Fr")),
        inputLine(QStringLiteral("Максимальная величина Fa="), kLifeButton, QStringLiteral("Fa")),
        valueLine(QStringLiteral("Приведённая нагрузка Ppr="), QStringLiteral("Ppr")),
        valueLine(QStringLiteral("Эквивалентная динамическая нагрузка Pr="), QStringLiteral("Pr")),
        line({lit(QStringLiteral("Ресурс подшипника Li=")), shown(QStringLiteral("Li")), lit(QStringLiteral(" мл. оборотов."))}),
        line({lit(QStringLiteral("или ")), shown(QStringLiteral("Ls")), lit(QStringLiteral(" тысяч км."))}),
    });
    return portraitReport(
        QStringLiteral("РАСЧЁТ на прочность кулака и шкворня а также подшипников ступиц на долговечность модели: "),
        std::move(items), kBearingResultLines);
}

ReportDefinition axleBeamReport()
{
    std::vector<ReportItem> items = axleInputLines();
    items.push_back(inputLine(QStringLiteral("Расстояние до сечения II= "), kAxleButton, QStringLiteral("l2")));
    items.push_back(inputLine(QStringLiteral("Расстояние до сечения III= "), kAxleButton, QStringLiteral("l3")));
    items.push_back(reportHeading(QStringLiteral("Опасные сечения:")));
    // One block per ticked section box, tested each on its own.
    for (const auto& [box, title, image] : {std::tuple{"Check_I", "Сечение I:", "ImageI"},
                                            std::tuple{"Check_II", "Сечение II:", "ImageII"},
                                            std::tuple{"Check_III", "Сечение III:", "ImageIII"}}) {
        items.push_back(when(checked(QString::fromLatin1(box)), reportHeading(QString::fromUtf8(title))));
        items.push_back(when(checked(QString::fromLatin1(box)), sketchLine(QString::fromLatin1(image))));
    }
    appendAxleResults(items, QStringLiteral("тормозной силы"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки оси не управляемой модели: "), std::move(items),
                          kAxleResultLines);
}

ReportDefinition axleHousingReport()
{
    std::vector<ReportItem> items = axleInputLines();
    items.push_back(reportHeading(QStringLiteral("Опасное сечение:")));
    items.push_back(reportHeading(QStringLiteral("Сечение I:")));
    items.push_back(sketchLine(QStringLiteral("ImageI")));
    appendAxleResults(items, QStringLiteral("силы тяги"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки картера моста модели: "), std::move(items),
                          kAxleResultLines);
}

}  // namespace zvk
