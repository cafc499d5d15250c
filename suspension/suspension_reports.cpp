#include "suspension/suspension_reports.h"

namespace zvk {

namespace {

const QString kUnitsLine = QStringLiteral("Размерности сил и реакций в Н, напряжений в МПа, размеров в м.");
const QString kApplicationLine = QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\"");

// closingLines: the results that stand together with the signature.
ReportDefinition portraitReport(const QString& firstTitleLine, std::vector<ReportItem> items, int closingLines)
{
    ReportDefinition report;
    report.closingLines = closingLines;
    report.layout = {DocxDocument::Orientation::Portrait, 10};
    report.title = {{lit(firstTitleLine), shown(kModelEdit)}, {lit(kUnitsLine)}, {lit(kApplicationLine)}};
    report.contents = contentsOf(std::move(items));
    return report;
}

// Fixed text followed by what the control shows.
ReportItem valueLine(const QString& text, const QString& control) { return line({lit(text), shown(control)}); }
ReportItem heading(const QString& text) { return line({lit(text)}); }
// A sketch in a paragraph of its own.
ReportItem sketchLine(const QString& image) { return picture(image, ReportEnd::Paragraph); }

// The computed stress beside its allowed value; no verdict word.
ReportItem stressLine(const QString& text, const QString& stress, const QString& allowed)
{
    return line({lit(text), shown(stress), lit(QStringLiteral(" МПа против допускаемого [")), shown(allowed),
                 lit(QStringLiteral(" ]"))});
}

// The kingpin's three stresses under the wording of the ticked load case.
void appendLoadCase(std::vector<ReportItem>& items, const QString& box, const QString& wording)
{
    const ReportCondition ticked = checked(box);
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение изгиба при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("sigma_hkvor_iz"), QStringLiteral("sigma_hkvor_izgib"))));
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение среза при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("tau_hkvor_summ"), QStringLiteral("tau_hkvor"))));
    items.push_back(when(ticked, stressLine(QStringLiteral("Напряжение смятия при ") + wording + QStringLiteral(" = "),
                                            QStringLiteral("sigma_hkvor_s"), QStringLiteral("smyatie_hkvor"))));
}

// The vehicle's coefficients, in the order every suspension report prints them.
std::vector<ReportItem> coefficientLines()
{
    return {valueLine(QStringLiteral("К-т перераспределения= "), QStringLiteral("mp_1")),
            valueLine(QStringLiteral("К-т сцепления с дорогой= "), QStringLiteral("k_scepl")),
            valueLine(QStringLiteral("К-т бокового сцепления= "), QStringLiteral("K_t_bok_scepl")),
            valueLine(QStringLiteral("Высота центра масс= "), QStringLiteral("h_g")),
            valueLine(QStringLiteral("Колея= "), QStringLiteral("Koleya")),
            valueLine(QStringLiteral("К-т динамичности= "), QStringLiteral("K_t_dynamic"))};
}

std::vector<ReportItem> allowedBendingAndShearLines()
{
    return {valueLine(QStringLiteral("Допускаемое напряжение на изгиб [sigma_i]= "), QStringLiteral("sigma_hkvor_izgib")),
            valueLine(QStringLiteral("Допускаемое напряжение на срез [tau]= "), QStringLiteral("tau_hkvor"))};
}

std::vector<ReportItem> tyreAndLoadLines()
{
    return {valueLine(QStringLiteral("Шина: "), QStringLiteral("ComboBox_Shiny")),
            valueLine(QStringLiteral("Нагрузка на ось= "), QStringLiteral("G_1"))};
}

// The input lines the beam and housing reports share, from the tyre to the arm of section I.
std::vector<ReportItem> axleInputLines()
{
    std::vector<ReportItem> items{heading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), sketchLine(QStringLiteral("Image_tormoz")),
                                  sketchLine(QStringLiteral("Image_shema"))};
    append(items, tyreAndLoadLines());
    append(items, coefficientLines());
    append(items, allowedBendingAndShearLines());
    items.push_back(valueLine(QStringLiteral("Расстояние до сечения I= "), QStringLiteral("l1")));
    return items;
}

// "РЕЗУЛЬТАТЫ РАСЧЁТА:" and the five stresses; `mode` names the first load mode.
constexpr int kAxleResultLines = 6;
// "По подшипникам ступиц:" and the six bearing lines that end the kingpin report.
constexpr int kBearingResultLines = 7;
void appendAxleResults(std::vector<ReportItem>& items, const QString& mode)
{
    const QString bending = QStringLiteral("sigma_hkvor_izgib");
    items.push_back(heading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")));
    items.push_back(stressLine(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (изгиб)= "),
                               QStringLiteral("sigma_izg_t"), bending));
    items.push_back(stressLine(QStringLiteral("Напряжение при реализации макс ") + mode + QStringLiteral(" (кручение)= "),
                               QStringLiteral("tau_kr_t"), QStringLiteral("tau_hkvor")));
    items.push_back(stressLine(QStringLiteral("Напряжение при боковом заносе (наружное колесо) = "),
                               QStringLiteral("sigma_izg_zanos_n"), bending));
    items.push_back(stressLine(QStringLiteral("Напряжение при боковом заносе (внутреннее колесо) = "),
                               QStringLiteral("sigma_izg_zanos_v"), bending));
    items.push_back(stressLine(QStringLiteral("Напряжение при преодолении препятствий = "), QStringLiteral("sigma_d"), bending));
}

}  // namespace

ReportDefinition kingpinAssemblyReport()
{
    std::vector<ReportItem> items{heading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), heading(QStringLiteral("ПО КУЛАКУ:")),
                                  sketchLine(QStringLiteral("Image1_F_kulak"))};
    append(items, tyreAndLoadLines());
    items.push_back(valueLine(QStringLiteral("Допускаемое напряжение на изгиб [sigma]= "), QStringLiteral("sigma_kulak")));
    append(items, coefficientLines());
    append(items, {
        valueLine(QStringLiteral("Диаметр опасного сечения d= "), QStringLiteral("d")),
        valueLine(QStringLiteral("Расстояние с= "), QStringLiteral("c")),  // Cyrillic с, as the sketch writes it
        valueLine(QStringLiteral("Радиус колеса динамический= "), QStringLiteral("Rk")),
        heading(QStringLiteral("ПО ШКВОРНЮ:")),
        sketchLine(QStringLiteral("Image_hkvoren_1")),
        sketchLine(QStringLiteral("Image_F_hkvoren")),
    });
    append(items, allowedBendingAndShearLines());
    append(items, {
        valueLine(QStringLiteral("Допускаемое напряжение на смятие [sigma_s]= "), QStringLiteral("smyatie_hkvor")),
        valueLine(QStringLiteral("Диаметр шкворня= "), QStringLiteral("Dh")),
        valueLine(QStringLiteral("Расстояние l= "), QStringLiteral("l")),
        valueLine(QStringLiteral("Расстояние m= "), QStringLiteral("m")),
        valueLine(QStringLiteral("Расстояние n= "), QStringLiteral("n")),
        valueLine(QStringLiteral("Расстояние a= "), QStringLiteral("aa")),
        valueLine(QStringLiteral("Расстояние b= "), QStringLiteral("bb")),
        valueLine(QStringLiteral("Расстояние C1= "), QStringLiteral("C_1")),
        heading(QStringLiteral("ПО ПОДШИПНИКАМ СТУПИЦ:")),
        valueLine(QStringLiteral("Расстояние l= "), QStringLiteral("l_podhip")),
        valueLine(QStringLiteral("Расстояние a1= "), QStringLiteral("a1_podhip")),
        valueLine(QStringLiteral("Неподрессоренная масса на ось/мост mk= "), QStringLiteral("mk")),
        valueLine(QStringLiteral("К-т боковой нагрузки = "), QStringLiteral("Kypr")),
        valueLine(QStringLiteral("К-т вращения = "), QStringLiteral("V")),
        valueLine(QStringLiteral("Из каталога подшипников значение Сor= "), QStringLiteral("Cor")),
        valueLine(QStringLiteral("К-т  радиальной нагрузки X= "), QStringLiteral("X")),
        valueLine(QStringLiteral("К-т  осевой нагрузки Y= "), QStringLiteral("Y")),
        valueLine(QStringLiteral("К-т внутренних динамич-х нагрузок = "), QStringLiteral("Kd1")),
        valueLine(QStringLiteral("К-т внешних динамич-х нагрузок = "), QStringLiteral("Kd2")),
        valueLine(QStringLiteral("Температурный к-т = "), QStringLiteral("Kt")),
        valueLine(QStringLiteral("К-т материала = "), QStringLiteral("Km")),
        heading(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТОВ:")),
        heading(QStringLiteral("По кулаку и шкворню:")),
        stressLine(QStringLiteral("Напряжение при торможении = "), QStringLiteral("sigma_t"), QStringLiteral("sigma_kulak")),
        stressLine(QStringLiteral("Напряжение при заносе наружного колеса = "), QStringLiteral("sigma_naruj"),
                   QStringLiteral("sigma_kulak")),
        stressLine(QStringLiteral("Напряжение при заносе внутреннего колеса = "), QStringLiteral("sigma_vnutr"),
                   QStringLiteral("sigma_kulak")),
        stressLine(QStringLiteral("Напряжение при преодол. препятствий = "), QStringLiteral("sigma_izgib"),
                   QStringLiteral("sigma_kulak")),
        heading(QStringLiteral("Максимальные напряжения:")),
    });
    appendLoadCase(items, QStringLiteral("Check_tormoz"), QStringLiteral("тормозном режиме"));
    appendLoadCase(items, QStringLiteral("Check_zanos_n"), QStringLiteral("заносе наруж. колесо"));
    appendLoadCase(items, QStringLiteral("Check_zanos_v"), QStringLiteral("заносе внутр. колесо"));
    appendLoadCase(items, QStringLiteral("Check_prepyatstvie"), QStringLiteral("преодол. препятствия"));
    append(items, {
        heading(QStringLiteral("По подшипникам ступиц:")),
        valueLine(QStringLiteral("Максимальная величина Fr="), QStringLiteral("Fr")),
        valueLine(QStringLiteral("Максимальная величина Fa="), QStringLiteral("Fa")),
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
    items.push_back(valueLine(QStringLiteral("Расстояние до сечения II= "), QStringLiteral("l2")));
    items.push_back(valueLine(QStringLiteral("Расстояние до сечения III= "), QStringLiteral("l3")));
    items.push_back(heading(QStringLiteral("Опасные сечения:")));
    // One block per ticked section box, tested each on its own.
    for (const auto& [box, title, image] : {std::tuple{"Check_I", "Сечение I:", "ImageI"},
                                            std::tuple{"Check_II", "Сечение II:", "ImageII"},
                                            std::tuple{"Check_III", "Сечение III:", "ImageIII"}}) {
        items.push_back(when(checked(QString::fromLatin1(box)), heading(QString::fromUtf8(title))));
        items.push_back(when(checked(QString::fromLatin1(box)), sketchLine(QString::fromLatin1(image))));
    }
    appendAxleResults(items, QStringLiteral("тормозной силы"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки оси не управляемой модели: "), std::move(items),
                          kAxleResultLines);
}

ReportDefinition axleHousingReport()
{
    std::vector<ReportItem> items = axleInputLines();
    items.push_back(heading(QStringLiteral("Опасное сечение:")));
    items.push_back(heading(QStringLiteral("Сечение I:")));
    items.push_back(sketchLine(QStringLiteral("ImageI")));
    appendAxleResults(items, QStringLiteral("силы тяги"));
    return portraitReport(QStringLiteral("РАСЧЁТ на прочность балки картера моста модели: "), std::move(items),
                          kAxleResultLines);
}

}  // namespace zvk
