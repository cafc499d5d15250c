/*
 * Builds the design report for one variant: an input section, then the masses, forces, ratios,
 * torque and power. Each line is fixed text around the printed value of one field. DesignLines
 * decides how each field is printed. A field that is one of the variant's results prints as its
 * calculation computed it and is recorded. Any other field prints as the results that read it kept
 * it. designReport sets up one DesignLines, has body build every line through it, and then returns
 * the definition together with the recorded results. body must therefore run before printed() is
 * read.
 */
#include "design/design_report.h"

#include "design/design_edit_names.h"
#include "design/design_results.h"
#include "formulas/checked_math.h"
#include "formulas/design.h"
#include "reports/printed_values.h"
#include "traction_common/control_names.h"

#include <algorithm>

namespace zvk {

using namespace design;

namespace {

ReportItem textLine(const QString& text) { return line({lit(text)}); }

// The underscore counts come from the variant's texts (inputRule, resultRule), so each variant
// sets its own separator length.
ReportItem rule(int underscores) { return textLine(QString(underscores, QLatin1Char('_'))); }

// The value of a field as the report prints it: a result as its calculation computed it, an input
// as the first result in the window's order that read it, each in its edit's format.
class DesignLines {
public:
    DesignLines(const DesignVariant& variant, const std::function<NumberFormat(const QString&)>& formatOf)
        : fields_(designResultFields(variant)), formatOf_(formatOf)
    {
    }

    // Every request for a result edit appends it to printed_. A non-result edit goes to asRead
    // with the readings of each result that lists it among its reads, its format, and
    // nowShown(edit).
    ReportPiece value(const QString& edit)
    {
        if (isResult(edit)) {
            printed_ << edit;
            return kept(edit, shows(edit));
        }
        return asRead(readings(edit, [edit](const FieldValues& in) { return in.value(edit); }), formatOf_(edit),
                      nowShown(edit), edit);
    }

    // Fixed text, a field as printed, fixed text: one paragraph.
    ReportItem valueLine(const QString& before, const QString& edit, const QString& after = {})
    {
        std::vector<ReportPiece> pieces = {lit(before), value(edit)};
        // When after is omitted the paragraph ends on the value itself, as in the seats line.
        if (!after.isEmpty())
            pieces.push_back(lit(after));
        return line(std::move(pieces));
    }

    // The radius the results read of the tyre record the choice located, as stored.
    ReportPiece tyreRadius()
    {
        // The radius goes through FieldValues::number and FloatToStr in the general format,
        // because no edit's format applies to it; nowStored(kTyreQuery, kTyreRadius) takes the
        // place nowShown has for edits.
        return asRead(readings(kTyreRadius, [](const FieldValues& in) { return FloatToStr(in.number(kTyreRadius)); }),
                      NumberFormat::general(), nowStored(kTyreQuery, kTyreRadius));
    }

    // The grade in per cent as the report states it beside the angle: never a conversion that does
    // not hold. The grade the angle was computed from while that angle stands as computed; else
    // the whole grade the angle converts back to, as the grade field would show it.
    ReportPiece grade()
    {
        // Both candidate pieces are built now, and the choice between them is made only when the
        // report is printed, against the results it reports.
        const ReportPiece read = value(kGrade);
        const ReportPiece fromAngle = derived(
            kGradeDegrees, shows(kGradeDegrees),
            [](double angle) { return double(RoundHalfEven(cdiv(angle, kDegreesPerGradePercent))); }, formatOf_(kGrade));
        return {[read, fromAngle](const ReportSource& source) {
                    // With no reported record, or an angle that is stale or typed over, the grade
                    // converted back from the angle is printed.
                    const ResultRecord* record = source.reportedResults();
                    const bool angleFromGrade = record && record->isCurrent(kGradeDegrees)
                                                && !record->leftOutput(kGradeDegrees, kGradeDegrees).typedOver;
                    return angleFromGrade ? read.print(source) : fromAngle.print(source);
                },
                fromAngle.refuseTypedOver};
    }

    QStringList printed() const { return printed_; }

private:
    bool isResult(const QString& edit) const
    {
        // A linear scan of the variant's result fields; an edit is a result only if some field
        // carries exactly that name.
        return std::any_of(fields_.begin(), fields_.end(), [&](const DesignResultField& f) { return f.edit == edit; });
    }
    ResultField<double> shows(const QString& edit) const
    {
        return {edit, formatOf_(edit), [](double value) { return QVariant(value); }};
    }
    // The value as each result that reads it kept it, in the window's order.
    std::vector<InputReading> readings(const QString& edit, const std::function<QVariant(const FieldValues&)>& value) const
    {
        // The readings keep the order of fields_, the window's order, which the class comment
        // relies on for "first".
        std::vector<InputReading> out;
        for (const DesignResultField& f : fields_)
            if (f.reads.contains(edit))
                out.push_back(reading<FieldValues>(f.edit, value));
        return out;
    }

    std::vector<DesignResultField> fields_;
    std::function<NumberFormat(const QString&)> formatOf_;
    QStringList printed_;
};

std::vector<ReportItem> body(const DesignVariant& v, DesignLines& d)
{
    const DesignReportTexts& r = v.report;
    // The items' order is the report's paragraph order: the inputs, a rule, the results heading,
    // another rule, the masses, the forces, then the ratio heading.
    std::vector<ReportItem> items = {
        textLine(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")),
        d.valueLine(QStringLiteral("Снаряжённая масса на 1 человека = "), kMassPerPerson, QStringLiteral(" кг")),
        d.valueLine(QStringLiteral("Номинальная вместимость = "), kCapacity, QStringLiteral(" чел.")),
        d.valueLine(QStringLiteral("Масса водителя и пассажира = "), kPersonMass, QStringLiteral(" кг.")),
        d.valueLine(QStringLiteral("Число мест для сидения = "), kSeats),
        d.valueLine(QStringLiteral("Масса багажа 1 пассажира = "), kLuggage, QStringLiteral(" кг.")),
        d.valueLine(r.standingPlaces, kStanding),
        d.valueLine(r.designSpeed, v.designSpeedEdit, QStringLiteral(" км/ч.")),
        line({lit(QStringLiteral("Уклон для макс скорости = ")), d.grade(), lit(QStringLiteral(" %.")),
              lit(QStringLiteral(" это ")), d.value(kGradeDegrees), lit(QStringLiteral(" град."))}),
        d.valueLine(QStringLiteral("Желаемое ускорение = "), kAcceleration, QStringLiteral(" м/с2.")),
        d.valueLine(QStringLiteral("К-т сцепления с дорогой = "), kAdhesion),
        d.valueLine(QStringLiteral("К-т сопротивл. воздуха = "), kAirCoefficient),
        d.valueLine(QStringLiteral("К-т сопротивл. качению = "), kRollingCoefficient),
        d.valueLine(QStringLiteral("Лобовая площадь = "), kArea, QStringLiteral(" м2.")),
        line({lit(QStringLiteral("Радиус динамический = ")), d.tyreRadius(), lit(QStringLiteral(" m."))}),
        d.valueLine(r.designRpm, kDesignRpm, QStringLiteral(" об/мин.")),
        rule(r.inputRule),
        textLine(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")),
        rule(r.resultRule),
        textLine(QStringLiteral("Массы:")),
        d.valueLine(QStringLiteral("Снаряжённая масса = "), kKerbMass, QStringLiteral(" кг.")),
        d.valueLine(QStringLiteral("Полная масса общая = "), kGrossMass, QStringLiteral(" кг.")),
        d.valueLine(QStringLiteral("Полная масса на ведущих колёсах = "), kAxleMass, QStringLiteral(" кг.")),
        textLine(QStringLiteral("Силы:")),
        d.valueLine(QStringLiteral("Сила сопротивления воздуха при %1 = ").arg(r.forceSpeed), v.airForceEdit,
                    QStringLiteral(" кN.")),
        d.valueLine(QStringLiteral("Сила сопротивления подъёму при %1 = ").arg(r.forceSpeed), v.gradeForceEdit,
                    QStringLiteral(" кN.")),
        d.valueLine(QStringLiteral("Сила сопротивления качению = "), kRollingForce, QStringLiteral(" кN.")),
        d.valueLine(QStringLiteral("Сила сопротивления разгону = "), kAccelerationForce, QStringLiteral(" кN.")),
        d.valueLine(QStringLiteral("Сила общая сопротивления = "), kWheelForce, QStringLiteral(" кN.")),
        textLine(QStringLiteral("Передаточные числа:")),
    };
    // The number of ratio lines is whatever the variant lists, one paragraph each, under the
    // heading above.
    for (const DesignReportValue& ratio : r.ratios)
        items.push_back(d.valueLine(ratio.before, ratio.edit));
    // Torque and power close the report, with text and units taken from the variant rather than
    // fixed here.
    items.push_back(d.valueLine(r.torque, v.torqueEdit, r.torqueUnit));
    items.push_back(d.valueLine(r.power, kPower, r.powerUnit));
    return items;
}

}  // namespace

DesignReportParts designReport(const DesignVariant& variant, const std::function<NumberFormat(const QString&)>& formatOf)
{
    DesignLines lines(variant, formatOf);
    DesignReportParts report;
    ReportDefinition& definition = report.definition;
    definition.layout = {DocxDocument::Orientation::Portrait, 10};
    definition.title = {
        {lit(QStringLiteral("ПРОЕКТНЫЙ РАСЧЁТ тяги: \"%1\" модели: ").arg(variant.report.vehicleName)), modelName()},
        {lit(QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\""))},
    };
    // body runs here and fills the list of printed results, so the next line has to come after it.
    definition.contents = contentsOf(body(variant, lines));
    report.printedResults = lines.printed();
    return report;
}

}  // namespace zvk
