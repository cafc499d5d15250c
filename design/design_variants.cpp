/*
 * Builds each of the three window variants once, on the first call of its accessor, as a
 * function-local static returned by reference. Every variant starts from busBase, which sets what
 * the bus windows share, and then overwrites or appends its own names, captions, defaults and
 * report texts. The two bus windows split the found ratio into parts and multiply the axle ratio
 * with those parts in the torque step. The trolleybus window has no split, treats the found ratio
 * as the axle ratio, and adds a wheel-force copy and a wheel-torque edit.
 */
#include "design/design_variant.h"

namespace zvk {

namespace {

// Zero message shared by the axle ratio at the head of both bus windows' torque ratios.
const QString kAxleZeroMessage = QStringLiteral("Вы не выбрали U моста.");

// Starts every variant, the trolleybus included. Fields it leaves unset, such as objectName,
// caption and the split ratios, stay empty until a make function sets them.
DesignVariant busBase()
{
    DesignVariant v;
    v.modelDefault = QStringLiteral("Модель автобуса");
    // Each click list starts with the mass edit itself. The window treats a click on any other
    // listed edit as one that keeps typed-over masses.
    v.kerbMassClicks = {QStringLiteral("spSkinNumericEdit_m_snaryaj")};
    v.grossMassClicks = {QStringLiteral("spSkinNumericEdit_m_polnaYa")};
    v.gradeCaption = QStringLiteral("Введите уклон=");
    v.designSpeedEdit = QStringLiteral("spSkinNumericEdit_Vmax");
    v.designSpeedDefault = 5.0;
    v.zeroSpeedMessage = QStringLiteral("Введите максиимальную скорость для расчёта(км/ч)");
    // The gearbox and trolleybus windows keep these two force edit names; the hydromechanical
    // window uses the opposite min and max suffixes.
    v.airForceEdit = QStringLiteral("spSkinNumericEdit_F_vozd_max");
    v.gradeForceEdit = QStringLiteral("spSkinNumericEdit_F_podem_min");
    v.gradeForceCaption = QStringLiteral("Сила сопротивления подъёму при V (kN) =");
    v.rpmDefault = 650.0;
    v.ratioButtonCaption = QStringLiteral("  Найти Uтр");
    v.ratioEdit = QStringLiteral("spSkinNumericEdit_Utr_min_n");
    v.axleRatioEdit = QStringLiteral("spSkinNumericEdit_Um_min");
    // Efficiency default for both bus windows; the trolleybus sets its own.
    v.efficiencyDefault = 0.960;
    v.torqueEdit = QStringLiteral("spSkinNumericEdit_Mdvig_min");

    // A reference, so the report texts below are written into v itself.
    DesignReportTexts& r = v.report;
    r.standingPlaces = QStringLiteral("Число мест стоя стоя на 1м2 = ");
    r.designSpeed = QStringLiteral("Максимальная скорость для расчёта = ");
    r.designRpm = QStringLiteral("Мин частота вращ. двиг для расчёта = ");
    // The hydromechanical variant overrides this with "V макс".
    r.forceSpeed = QStringLiteral("V мин");
    r.torque = QStringLiteral("Момент на двигателе max = ");
    r.torqueUnit = QStringLiteral(" Nm");
    r.power = QStringLiteral("Мощность на двигателе max = ");
    r.powerUnit = QStringLiteral(" КВт");
    return v;
}

DesignVariant makeHydromechanical()
{
    // Copy of the base: each assignment below replaces a base value and each << extends a base
    // list.
    DesignVariant v = busBase();
    v.objectName = QStringLiteral("Form_BUS_GMP_proekt");
    v.caption = QStringLiteral("Окно проектного расчёта Автобуса с ГМП");
    v.checkingWindowButton = QStringLiteral("SpeedButton1");
    v.report.vehicleName = QStringLiteral("Автобус с гидромеханической трансмиссией");
    v.report.inputRule = 37;
    v.report.resultRule = 36;
    v.report.forceSpeed = QStringLiteral("V макс");
    // In this window a click on the luggage edit also runs the kerb-mass step, keeping a kerb mass
    // the user typed over.
    v.kerbMassClicks << QStringLiteral("spSkinNumericEdit_m_bagaja");
    v.airForceEdit = QStringLiteral("spSkinNumericEdit_F_vozd_min");
    v.gradeForceEdit = QStringLiteral("spSkinNumericEdit_F_podem_max");
    // Differs from the base caption by one space. The result field takes its name from it through
    // named(), which strips only the trailing '=' and spaces.
    v.gradeForceCaption = QStringLiteral("Сила сопротивления подъёму при V(kN) =");
    // A click on any force result recomputes the masses (not the forces).
    v.grossMassClicks << QStringLiteral("spSkinNumericEdit_F_summa") << v.airForceEdit
                      << QStringLiteral("spSkinNumericEdit_F_kachenie") << QStringLiteral("spSkinNumericEdit_F_razgon")
                      << v.gradeForceEdit;
    v.ratioGroupCaption = QStringLiteral("Нахождение предаточного числа ГМП+мост (Uтр)");
    v.rpmCaption = QStringLiteral("Введите  расчётную частоту врашения двигателя (об/мин)=");
    v.ratioCaption = QStringLiteral("Uтр min n =");
    v.splitGroupCaption = QStringLiteral("Распределение предаточного числа ГМП+мост (Uтр)");
    // Each ratio part is one value used twice: in splitRatios for its caption and default on the
    // split group, and in torqueRatios for its zero message before the torque step.
    const DesignRatioEdit converter{QStringLiteral("spSkinNumericEdit_Ugt"), QStringLiteral("Вы выбрали Uгт ="), 1.8,
                                    QStringLiteral("Вы не выбрали U ГТ.")};
    const DesignRatioEdit gear{QStringLiteral("spSkinNumericEdit_Ugmp_min"), QStringLiteral("Вы выбрали Uгмп ="), 3.4,
                               QStringLiteral("Вы не выбрали Uгмп min.")};
    // Order matters: the axle-ratio field reads the parts in this order, and the split group lays
    // out their edits from top to bottom.
    v.splitRatios = {converter, gear};
    v.axleRatioCaption = QStringLiteral("Uм min =");
    v.axleRatioHints = {QStringLiteral("(если Uм < 5,0 откорректируйте вручную)"),
                        QStringLiteral("(Принято для городских автобусов Uм=5,0....7,0)")};
    // Shown as Memo4 in the split group only because it is non-empty; the window sizes it from
    // what is placed above it.
    v.ratioMemo = {
        QStringLiteral(" Uгт:"),
        QStringLiteral("В данном случае расчёте U участвует не передаточное число гидротрансформатора (ГТ) i"),
        QStringLiteral("меняющиееся от 0 до 1 а его коеффициент трансформации. Ведущие производители ГМП "),
        QStringLiteral("(ZF,Allison и Voith)"),
        QStringLiteral(" в мире устанавливают его при i=0,2 для  коммунального транспорта в ределах от:"),
        QStringLiteral("1. ZF- 1,665 до 1,879;"),
        QStringLiteral("2. Voith- 0,952 до 1,087;"),
        QStringLiteral("3. Allison- 1,26 до 1,44."),
        QString(76, QLatin1Char('_')),
        QStringLiteral(" Uгмп:"),
        QStringLiteral("Передаточные числа механической части ГМП у:"),
        QStringLiteral("1. ZF от 3,36 до 0,62;"),
        QStringLiteral("2. Voith от 1,36 до 0,7;"),
        QStringLiteral("3. Allison от 3,48 до 0,65."),
    };
    // The axle ratio heads the torque ratios with an empty caption and a zero default, since only
    // split parts use those. The three ratios multiply in this order.
    v.torqueRatios = {{v.axleRatioEdit, {}, 0.0, kAxleZeroMessage}, converter, gear};
    v.efficiencyCaption = QStringLiteral("Введите КПД ГМП+мост=");
    // Each pair gives the text printed before an edit's shown value on one report line, in print
    // order.
    v.report.ratios = {{QStringLiteral("U ГМП+мост при n min = "), v.ratioEdit},
                       {QStringLiteral("Uгт = "), converter.edit},
                       {QStringLiteral("Uгмп min = "), gear.edit},
                       {QStringLiteral("U мост при n max = "), v.axleRatioEdit}};
    return v;
}

DesignVariant makeGearbox()
{
    DesignVariant v = busBase();
    v.objectName = QStringLiteral("Form_BUS_meh_proekt");
    v.caption = QStringLiteral("Окно проектного расчёта Автобуса с КПП");
    v.checkingWindowButton = QStringLiteral("SpeedButton2");
    v.report.vehicleName = QStringLiteral("Автобус с механической трансмиссией");
    v.report.inputRule = 34;
    v.report.resultRule = 35;
    // Only this variant recomputes the frontal area on every change of its text, in addition to
    // the click every window has.
    v.areaOnTextChange = true;
    v.gradeCaption = QStringLiteral("Введите уклон для скорости=");
    v.ratioGroupCaption = QStringLiteral("Нахождение предаточного числа КПП+мост (Uтр)");
    v.rpmCaption = QStringLiteral("Введите расчётную частоту врашения двигателя (об/мин)=");
    v.ratioCaption = QStringLiteral("Uтр =");
    v.splitGroupCaption = QStringLiteral("Распределение предаточного числа КПП+мост (Uтр)");
    const DesignRatioEdit gear{QStringLiteral("spSkinNumericEdit_U1"), QStringLiteral("Вы выбрали Uкп ="), 6.5,
                               QStringLiteral("Вы не выбрали Uкп.")};
    // A single split part, so the axle ratio is the found ratio divided by the gear ratio alone.
    v.splitRatios = {gear};
    v.axleRatioCaption = QStringLiteral("Uм =");
    v.axleRatioHints = {QStringLiteral("(если Uм < 3,0 откорректируйте вручную)"),
                        QStringLiteral("(Принято для пригородных или междугородных автобусов c КПП Uм=3,0....5,0)")};
    v.ratioMemo = {
        QStringLiteral(" Uкпп:"),
        QStringLiteral("Ведущие производители мира механических коробок передач для автобусов"),
        QStringLiteral("применяют следующие передат. числа 6-тиступенчатых КПП на:"),
        QStringLiteral("1-й передаче от 7,3 до 6,0;"),
        QStringLiteral("6-й передаче от 1,0 до 0, 72."),
    };
    // Axle ratio, then gear ratio, giving five torque checks in all.
    v.torqueRatios = {{v.axleRatioEdit, {}, 0.0, kAxleZeroMessage}, gear};
    v.efficiencyCaption = QStringLiteral("Введите КПД КПП+мост=");
    // The torque reads the gear ratio beside the axle ratio, not the ratio found: both are printed.
    v.report.ratios = {{QStringLiteral("U КПП+мост при n min = "), v.ratioEdit},
                       {QStringLiteral("Uкп = "), gear.edit},
                       {QStringLiteral("U мост при n max = "), v.axleRatioEdit}};
    return v;
}

DesignVariant makeTrolleybus()
{
    // Also built on the bus base: speed, ratio, torque and report texts are replaced below, while
    // the grade caption and force edit names keep the base values.
    DesignVariant v = busBase();
    v.objectName = QStringLiteral("Form_Trolley_proekt");
    v.caption = QStringLiteral("Окно проектного расчёта Троллейбуса или Электробуса");
    v.checkingWindowButton = QStringLiteral("SpeedButton3");
    v.modelDefault = QStringLiteral("Модель троллейбуса");
    v.report.vehicleName = QStringLiteral("Троллейбуса или Электробуса");
    v.report.standingPlaces = QStringLiteral("Число мест стоя на 1м2 = ");
    v.report.designSpeed = QStringLiteral("Минимальная скорость для расчёта = ");
    v.report.designRpm = QStringLiteral("Частота вращ. двиг для расчёта = ");
    v.report.inputRule = 36;
    v.report.resultRule = 36;
    // The design speed edit and its zero message name the minimum speed here, and every formula
    // that reads the design speed reads this edit.
    v.designSpeedEdit = QStringLiteral("spSkinNumericEdit_Vmin");
    v.designSpeedDefault = 60.0;
    v.zeroSpeedMessage = QStringLiteral("Введите минимальную скорость для расчёта(км/ч)");
    // Only this variant sets a wheel-force copy, which adds a result field, an entry in the forces
    // step and an edit on the ratio page.
    v.wheelForceCopyEdit = QStringLiteral("spSkinNumericEdit_F_summa_copy");
    v.ratioGroupCaption = QStringLiteral("Нахождение предаточного числа моста (Uм)");
    v.rpmCaption = QStringLiteral("Введите минимальную расчётную частоту врашения двигателя (об/мин)=");
    v.rpmDefault = 3300.0;
    v.ratioButtonCaption = QStringLiteral("  Найти Uм");
    v.ratioEdit = QStringLiteral("spSkinNumericEdit_Um");
    v.ratioCaption = QStringLiteral("Uм =");
    // No split: the ratio found is the axle ratio, and the torque step checks no ratio.
    v.axleRatioEdit = v.ratioEdit;
    v.axleRatioHints = {QStringLiteral("(если Uм < 7,0 откорректируйте вручную)"),
                        QStringLiteral("(Принято для троллейбусов c КПП Uм=7,0....10,0)")};
    // One torque ratio with an empty message, so the torque step adds no ratio check to its three
    // fixed ones.
    v.torqueRatios = {{v.axleRatioEdit, {}, 0.0, {}}};
    v.efficiencyCaption = QStringLiteral("Введите КПД моста=");
    v.efficiencyDefault = 0.970;
    v.torqueEdit = QStringLiteral("spSkinNumericEdit_Mdvig");
    // Only this variant sets a wheel-torque edit, which makes the tyre list a step of its own that
    // computes it.
    v.wheelTorqueEdit = QStringLiteral("spSkinNumericEdit_Moment_na_kolesah");
    // A single report ratio line, since there is no split to print.
    v.report.ratios = {{QStringLiteral("Uмоста = "), v.axleRatioEdit}};
    v.report.torque = QStringLiteral("Момент на двигателе = ");
    v.report.torqueUnit = QStringLiteral(" Nm.");
    v.report.power = QStringLiteral("Мощность на двигателе = ");
    v.report.powerUnit = QStringLiteral(" КВт.");
    return v;
}

}  // namespace

// Initialised on the first call only, by the rules for function-local statics; later calls return
// the same object.
const DesignVariant& hydromechanicalBusDesign()
{
    static const DesignVariant v = makeHydromechanical();
    return v;
}

const DesignVariant& gearboxBusDesign()
{
    static const DesignVariant v = makeGearbox();
    return v;
}

const DesignVariant& trolleybusDesign()
{
    static const DesignVariant v = makeTrolleybus();
    return v;
}

}  // namespace zvk
