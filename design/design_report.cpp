#include "design/design_report.h"

#include "design/design_edit_names.h"
#include "design/design_window.h"
#include "traction_common/control_names.h"

namespace zvk {

using namespace design;

namespace {

// Fixed text, a field as printed, fixed text: one paragraph.
ReportItem valueLine(const QString& before, const QString& edit, const QString& after = {})
{
    std::vector<ReportPiece> pieces = {lit(before), shown(edit)};
    if (!after.isEmpty())
        pieces.push_back(lit(after));
    return line(std::move(pieces));
}

// The grade as the report states it beside the angle: never a conversion that does not hold.
ReportPiece printedGrade()
{
    return {[](const ReportSource& source) { return dynamic_cast<const DesignWindow&>(source).printedGradeText(); }};
}

ReportItem textLine(const QString& text) { return line({lit(text)}); }

ReportItem rule(int underscores) { return textLine(QString(underscores, QLatin1Char('_'))); }

std::vector<ReportItem> body(const DesignVariant& v)
{
    const DesignReportTexts& r = v.report;
    std::vector<ReportItem> items = {
        textLine(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")),
        valueLine(QStringLiteral("Снаряжённая масса на 1 человека = "), kMassPerPerson, QStringLiteral(" кг")),
        valueLine(QStringLiteral("Номинальная вместимость = "), kCapacity, QStringLiteral(" чел.")),
        valueLine(QStringLiteral("Масса водителя и пассажира = "), kPersonMass, QStringLiteral(" кг.")),
        valueLine(QStringLiteral("Число мест для сидения = "), kSeats),
        valueLine(QStringLiteral("Масса багажа 1 пассажира = "), kLuggage, QStringLiteral(" кг.")),
        valueLine(r.standingPlaces, kStanding),
        valueLine(r.designSpeed, v.designSpeedEdit, QStringLiteral(" км/ч.")),
        line({lit(QStringLiteral("Уклон для макс скорости = ")), printedGrade(), lit(QStringLiteral(" %.")),
              lit(QStringLiteral(" это ")), shown(kGradeDegrees), lit(QStringLiteral(" град."))}),
        valueLine(QStringLiteral("Желаемое ускорение = "), kAcceleration, QStringLiteral(" м/с2.")),
        valueLine(QStringLiteral("К-т сцепления с дорогой = "), kAdhesion),
        valueLine(QStringLiteral("К-т сопротивл. воздуха = "), kAirCoefficient),
        valueLine(QStringLiteral("К-т сопротивл. качению = "), kRollingCoefficient),
        valueLine(QStringLiteral("Лобовая площадь = "), kArea, QStringLiteral(" м2.")),
        // The radius the results read of the tyre record the choice located, as stored.
        valueLine(QStringLiteral("Радиус динамический = "), kTyreRadius, QStringLiteral(" m.")),
        valueLine(r.designRpm, kDesignRpm, QStringLiteral(" об/мин.")),
        rule(r.inputRule),
        textLine(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")),
        rule(r.resultRule),
        textLine(QStringLiteral("Массы:")),
        valueLine(QStringLiteral("Снаряжённая масса = "), kKerbMass, QStringLiteral(" кг.")),
        valueLine(QStringLiteral("Полная масса общая = "), kGrossMass, QStringLiteral(" кг.")),
        valueLine(QStringLiteral("Полная масса на ведущих колёсах = "), kAxleMass, QStringLiteral(" кг.")),
        textLine(QStringLiteral("Силы:")),
        valueLine(QStringLiteral("Сила сопротивления воздуха при %1 = ").arg(r.forceSpeed), v.airForceEdit,
                  QStringLiteral(" кN.")),
        valueLine(QStringLiteral("Сила сопротивления подъёму при %1 = ").arg(r.forceSpeed), v.gradeForceEdit,
                  QStringLiteral(" кN.")),
        valueLine(QStringLiteral("Сила сопротивления качению = "), kRollingForce, QStringLiteral(" кN.")),
        valueLine(QStringLiteral("Сила сопротивления разгону = "), kAccelerationForce, QStringLiteral(" кN.")),
        valueLine(QStringLiteral("Сила общая сопротивления = "), kWheelForce, QStringLiteral(" кN.")),
        textLine(QStringLiteral("Передаточные числа:")),
    };
    for (const DesignReportValue& ratio : r.ratios)
        items.push_back(valueLine(ratio.before, ratio.edit));
    items.push_back(valueLine(r.torque, v.torqueEdit, r.torqueUnit));
    items.push_back(valueLine(r.power, kPower, r.powerUnit));
    return items;
}

}  // namespace

ReportDefinition designReport(const DesignVariant& variant)
{
    ReportDefinition report;
    report.layout = {DocxDocument::Orientation::Portrait, 10};
    report.title = {
        {lit(QStringLiteral("ПРОЕКТНЫЙ РАСЧЁТ тяги: \"%1\" модели: ").arg(variant.report.vehicleName)), modelName()},
        {lit(QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\""))},
    };
    report.contents = contentsOf(body(variant));
    return report;
}

}  // namespace zvk
