/*
 * Lists, for one design window, every result field in the order the window computes them. Each
 * field carries the edit that shows it, the caption that names it, the names its formula reads,
 * the input checks made before reading, and the formula. The masses come first, then the frontal
 * area, the grade in degrees, the four forces and their total, the ratio found from the design
 * rpm, its optional split, the engine torque and power, and the optional wheel torque. Edit names,
 * captions and ratio lists that differ between windows come from the DesignVariant, and a field
 * whose edit the variant leaves empty is not appended.
 */
#include "design/design_results.h"

#include "design/design_edit_names.h"
#include "formulas/design.h"
#include "traction_common/control_names.h"

namespace zvk {

using namespace design;

namespace {

using Check = InputCheck::Kind;

// Checks of the kerb-mass field: one zero check per field its formula reads, in the same order as
// its reads.
const std::vector<InputCheck> kKerbMassChecks = {
    {kMassPerPerson, Check::Zero, QStringLiteral("Вы не заполнили поле выбранного из графика.")},
    {kCapacity, Check::Zero, QStringLiteral("Вы не заполнили поле номинальной вместимости.")},
};

// Kept apart from the gross-mass checks so that only the driven-axle field carries it.
const InputCheck kAxleShareCheck = {kAxleShare, Check::Zero,
                                    QStringLiteral("Коэф-т массы на ведущ. мосту не может быть =0.")};

// The axle share's check follows them with the driven-axle mass, which the same click computes next.
const std::vector<InputCheck> kGrossMassChecks = {
    {kKerbMass, Check::Zero, QStringLiteral("Полная масса неможет быть =0.")},
    {kPersonMass, Check::Zero, QStringLiteral("Масса пассажиров не может быть =0.")},
    {kStanding, Check::Zero, QStringLiteral("Число мест стоя не может быть =0.")},
};

}  // namespace

// The result fields in the window's order, each named as its caption reads, with what its formula
// reads and the checks made before it reads. Within a step the checks come in the step's order,
// so a field the step computes first carries the checks that come first.
std::vector<DesignResultField> designResultFields(const DesignVariant& v)
{
    // Drops trailing '=' and spaces from a page caption to name its field. "Uтр min n =" loses the
    // '=', then the ' ', and becomes "Uтр min n".
    auto named = [](QString caption) {
        while (caption.endsWith(u'=') || caption.endsWith(u' '))
            caption.chop(1);
        return caption;
    };
    using In = const FieldValues&;
    // The formulas capture by value the names that vary by window, so each formula holds its own
    // copy of the name rather than a reference into the variant.
    std::vector<DesignResultField> fields = {
        {kKerbMass, QStringLiteral("Снаряжённая масса mс (кг)"), {kMassPerPerson, kCapacity}, kKerbMassChecks,
         [](In in) { return KerbMass(in.number(kMassPerPerson), in.number(kCapacity)); }},
        {kGrossMass, QStringLiteral("Итого - полная масса общая(кг)"),
         {kKerbMass, kPersonMass, kSeats, kStanding, kLuggage}, kGrossMassChecks,
         [](In in) {
             return GrossMass(in.number(kKerbMass), in.number(kPersonMass), in.number(kSeats), in.number(kStanding),
                              in.number(kLuggage));
         }},
        {kAxleMass, QStringLiteral("полная масса на ведущих колёсах(кг)"), {kGrossMass, kAxleShare}, {kAxleShareCheck},
         [](In in) { return DrivenAxleMass(in.number(kGrossMass), in.number(kAxleShare)); }},
        {kArea, QStringLiteral("Лобовая площадь (m2)"), {kHeight, kWidth}, {},
         [](In in) { return FrontalArea(in.number(kHeight), in.number(kWidth)); }},
        {kGradeDegrees, QStringLiteral("Уклон (град.)"), {kGrade}, {}, [](In in) { return GradeDegrees(in.number(kGrade)); }},
        {v.airForceEdit, QStringLiteral("Сила сопротивления воздуха при V (kN)"),
         {kAirCoefficient, kArea, v.designSpeedEdit},
         {{v.designSpeedEdit, Check::Zero, v.zeroSpeedMessage},
          {kAcceleration, Check::Zero, QStringLiteral("Введите желаемое ускорение(м/с2)")}},
         [speed = v.designSpeedEdit](In in) {
             // The acceleration check stands on this field even though only the acceleration force
             // reads that value. The air force is the first field of the forces step, so it
             // carries the step's checks before any force reads.
             return AirResistanceForce(in.number(kAirCoefficient), in.number(kArea), in.number(speed));
         }},
        {v.gradeForceEdit, named(v.gradeForceCaption), {kGrossMass, kGradeDegrees},
         {{kGrossMass, Check::Zero, QStringLiteral("Вы не посчитали полную массу на закладке 1.")}},
         [](In in) { return GradeResistanceForce(in.number(kGrossMass), in.number(kGradeDegrees)); }},
        {kRollingForce, QStringLiteral("Сила сопротивления качению (kN)"),
         {kRollingCoefficient, kGrossMass, kGradeDegrees},
         {{kBusList, Check::NoSelection, QStringLiteral("Вы не выбрали примерную модель автобуса.")}},
         [](In in) {
             // The sample-bus check sits here; the rolling coefficient this formula reads is one
             // the bus choice copies into its edit.
             return RollingResistanceForce(in.number(kRollingCoefficient), in.number(kGrossMass),
                                           in.number(kGradeDegrees));
         }},
        {kAccelerationForce, QStringLiteral("Сила сопротивления разгону (kN)"), {kGrossMass, kAcceleration}, {},
         [](In in) { return AccelerationResistanceForce(in.number(kGrossMass), in.number(kAcceleration)); }},
        {kWheelForce, QStringLiteral("Итого необходимая сила на колёсах(kN)"),
         {v.airForceEdit, v.gradeForceEdit, kRollingForce, kAccelerationForce}, {},
         [air = v.airForceEdit, grade = v.gradeForceEdit](In in) {
             return RequiredWheelForce(in.number(air), in.number(grade), in.number(kRollingForce),
                                       in.number(kAccelerationForce));
         }},
    };
    // Appended only when the variant names a copy edit. Its formula returns the total wheel force
    // unchanged.
    if (!v.wheelForceCopyEdit.isEmpty())
        fields.push_back({v.wheelForceCopyEdit, QStringLiteral("Необходимая сила на колёсах(kN)"), {kWheelForce}, {},
                          [](In in) { return in.number(kWheelForce); }});
    // The tyre check comes first because the formula reads kTyreRadius, which the window takes
    // from the chosen tyre's row rather than from an edit.
    fields.push_back({v.ratioEdit, named(v.ratioCaption), {kDesignRpm, kTyreRadius, v.designSpeedEdit},
                      {{kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали шину.")}},
                      [speed = v.designSpeedEdit](In in) {
                          return OverallRatio(in.number(kDesignRpm), in.number(kTyreRadius), in.number(speed));
                      }});
    // With a split, the axle ratio reads the found ratio followed by each split part in the
    // variant's order. Per the variant header, it is the ratio divided by the parts' product: a
    // ratio of 20 with parts 1.8 and 3.4 gives 20 / 6.12, about 3.27.
    if (!v.splitRatios.empty()) {
        QStringList parts;
        for (const DesignRatioEdit& part : v.splitRatios)
            parts << part.edit;
        fields.push_back({v.axleRatioEdit, named(v.axleRatioCaption), QStringList{v.ratioEdit} + parts, {},
                          [ratio = v.ratioEdit, parts](In in) {
                              // The values are pushed in the same order as the parts list, so each
                              // lines up with its name in the reads.
                              std::vector<double> chosen;
                              for (const QString& part : parts)
                                  chosen.push_back(in.number(part));
                              return SplitAxleRatio(in.number(ratio), chosen);
                          }});
    }
    QStringList ratios;
    // Three fixed checks, then a zero check for each torque ratio that has a message. The
    // hydromechanical window ends with six checks (axle, converter, gear) and the gearbox window
    // with five. The trolleybus window keeps three, because its single ratio has no message.
    std::vector<InputCheck> torqueChecks = {
        {kEfficiency, Check::Zero, QStringLiteral("Введите КПД трансмиссии.")},
        {kWheelForce, Check::Zero, QStringLiteral("Вы не посчитали силу на колёсах.")},
        {kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали шины.")},
    };
    for (const DesignRatioEdit& r : v.torqueRatios) {
        ratios << r.edit;
        if (!r.zeroMessage.isEmpty())
            torqueChecks.push_back({r.edit, Check::Zero, r.zeroMessage});
    }
    // The reads list the driveline ratios first, then the wheel force, tyre radius and efficiency;
    // the formula passes the ratio values in torqueRatios order.
    fields.push_back({v.torqueEdit, QStringLiteral("Итого - требуемый момент на двигателе (Nm)"),
                      ratios + QStringList{kWheelForce, kTyreRadius, kEfficiency}, torqueChecks, [ratios](In in) {
                          std::vector<double> values;
                          for (const QString& r : ratios)
                              values.push_back(in.number(r));
                          return RequiredEngineTorque(in.number(kWheelForce), in.number(kTyreRadius), values,
                                                      in.number(kEfficiency));
                      }});
    // The power reads the torque computed just before it in the same step, together with the
    // design rpm.
    fields.push_back({kPower, QStringLiteral("это мощность (KWt)"), {v.torqueEdit, kDesignRpm}, {},
                      [torque = v.torqueEdit](In in) { return RequiredEnginePower(in.number(torque), in.number(kDesignRpm)); }});
    // Only a variant that names a wheel-torque edit gets this field; among the variants shown,
    // that is the trolleybus.
    if (!v.wheelTorqueEdit.isEmpty())
        fields.push_back({v.wheelTorqueEdit, QStringLiteral("соответствует моменту на колёсах (N*m)"),
                          {kWheelForce, kTyreRadius}, {},
                          [](In in) { return WheelTorque(in.number(kWheelForce), in.number(kTyreRadius)); }});
    return fields;
}

}  // namespace zvk
