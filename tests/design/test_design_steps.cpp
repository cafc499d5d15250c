// The calculation steps of the design windows: masses, area, grade, forces, ratio, split,
// torque and power, with their checks and the clicks that run them.
#include "design_window_fixture.h"

#include "platform/fields/filled_fields.h"

#include "design/design_edit_names.h"

#include <QSignalSpy>

#include <cmath>
#include <functional>

using namespace zvk;
using namespace zvk::test;
using namespace zvk::design;

namespace {

// One check of a step: the message it shows, and how the user then satisfies it.
struct CheckStep {
    QString message;
    std::function<void(DesignTestWindow&)> satisfy;
};

// With every check failing, each click shows the next check's message and writes nothing, until
// the last one is satisfied.
void expectCheckOrder(DesignTestWindow& w, const std::function<void()>& run, const QString& result,
                      const std::vector<CheckStep>& steps)
{
    const double before = w.value(result);
    for (const CheckStep& step : steps) {
        w.ui->clear();
        run();
        EXPECT_EQ(w.ui->texts(), QStringList{step.message});
        EXPECT_EQ(w.value(result), before) << step.message.toStdString();
        step.satisfy(w);
    }
    w.ui->clear();
    run();
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

class DesignSteps : public ::testing::TestWithParam<DesignKind> {};

TEST_P(DesignSteps, MassesFromTheDefaults)
{
    DesignTestWindow w(GetParam());
    EXPECT_EQ(w.text(kKerbMass), QStringLiteral("0,0"));
    w.clickEdit(kGrossMass);  // the untouched kerb mass is 0.04, not 0
    EXPECT_DOUBLE_EQ(w.value(kGrossMass), 2555.04);
    EXPECT_EQ(w.text(kGrossMass), QStringLiteral("2555,0"));

    w.clickEdit(kKerbMass);
    EXPECT_DOUBLE_EQ(w.value(kKerbMass), 15400.0);
    w.clickEdit(kGrossMass);
    EXPECT_DOUBLE_EQ(w.value(kGrossMass), 17955.0);
    EXPECT_DOUBLE_EQ(w.value(kAxleMass), 12568.5);
    EXPECT_EQ(w.text(kAxleMass), QStringLiteral("12568,5"));

    // Without seats nobody carries luggage but the standing passengers; no seat check exists.
    w.set(QStringLiteral("spSkinNumericEdit_chislo_mest_sideniya"), 0);
    w.clickEdit(kGrossMass);
    EXPECT_DOUBLE_EQ(w.value(kGrossMass), 15400.0 + 75.0 * 7 + 5.0 * 6);
    EXPECT_TRUE(w.ui->shown.isEmpty());
}

TEST_P(DesignSteps, MassChecksInOrder)
{
    DesignTestWindow w(GetParam());
    auto typeZero = [&w](const char* edit) { w.edit(QString::fromUtf8(edit))->setText(QStringLiteral("0")); };
    typeZero("spSkinNumericEdit_m_grafik");
    typeZero("spSkinNumericEdit_kolich_chelovek");
    expectCheckOrder(w, [&w] { w.clickEdit(kKerbMass); }, kKerbMass,
                     {
                         {QStringLiteral("Вы не заполнили поле выбранного из графика."),
                          [](DesignTestWindow& t) { t.set(QStringLiteral("spSkinNumericEdit_m_grafik"), 140.0); }},
                         {QStringLiteral("Вы не заполнили поле номинальной вместимости."),
                          [](DesignTestWindow& t) { t.set(QStringLiteral("spSkinNumericEdit_kolich_chelovek"), 110); }},
                     });

    // The kerb mass typed as 0 stops the gross mass first; the gross mass keeps its value.
    w.set(kGrossMass, 1234.0);
    for (const char* edit : {"spSkinNumericEdit_m_snaryaj", "spSkinNumericEdit_m_1_chelov",
                             "spSkinNumericEdit_chislo_mest_stoya", "spSkinNumericEdit_koef_m_most"})
        typeZero(edit);
    auto setTo = [](const char* edit, double value) {
        return [edit, value](DesignTestWindow& t) { t.set(QString::fromUtf8(edit), value); };
    };
    expectCheckOrder(w, [&w] { w.clickEdit(kGrossMass); }, kGrossMass,
                     {
                         {QStringLiteral("Полная масса неможет быть =0."), setTo("spSkinNumericEdit_m_snaryaj", 15400.0)},
                         {QStringLiteral("Масса пассажиров не может быть =0."), setTo("spSkinNumericEdit_m_1_chelov", 75.0)},
                         {QStringLiteral("Число мест стоя не может быть =0."), setTo("spSkinNumericEdit_chislo_mest_stoya", 6)},
                         {QStringLiteral("Коэф-т массы на ведущ. мосту не может быть =0."),
                          setTo("spSkinNumericEdit_koef_m_most", 0.7)},
                     });
    EXPECT_DOUBLE_EQ(w.value(kGrossMass), 17955.0);
}

// Only the hydromechanical window recomputes the kerb mass on a click on the luggage, and the
// masses (not the forces) on a click on a force result.
TEST_P(DesignSteps, ClicksBoundToTheMassSteps)
{
    DesignTestWindow w(GetParam());
    const bool hydromechanical = GetParam() == DesignKind::Hydromechanical;
    w.clickEdit(kLuggage);
    EXPECT_EQ(w.value(kKerbMass), hydromechanical ? 15400.0 : 0.04);

    w.set(kKerbMass, 15400.0);
    w.clickEdit(w.variant().airForceEdit);
    EXPECT_EQ(w.value(kGrossMass), hydromechanical ? 17955.0 : 0.0);
    EXPECT_EQ(w.value(w.variant().airForceEdit), 0.0);

    if (hydromechanical) {
        w.edit(QStringLiteral("spSkinNumericEdit_m_grafik"))->setText(QStringLiteral("0"));
        w.clickEdit(kLuggage);
        EXPECT_EQ(w.ui->lastText(), QStringLiteral("Вы не заполнили поле выбранного из графика."));
    }
}

// A click on a force result or on the luggage computes only the masses the user did not type: a
// mass typed as the mass page invites stays, in a fresh window and after the masses were computed,
// and the forces then read it without a message. A click on the mass itself computes it.
TEST(DesignHydromechanical, AClickElsewhereKeepsATypedMass)
{
    for (const bool computedFirst : {false, true}) {
        SCOPED_TRACE(computedFirst ? "after the masses were computed" : "typed in a fresh window");
        DesignTestWindow w(DesignKind::Hydromechanical);
        if (computedFirst)
            w.computeMassesAndForces();
        else
            w.clickEdit(kKerbMass);
        w.set(kGrossMass, 18500.0);
        w.ui->clear();
        w.clickEdit(kRollingForce);
        EXPECT_EQ(w.value(kGrossMass), 18500.0);
        EXPECT_EQ(w.text(kAxleMass), QStringLiteral("12950,0"));  // 0,70 of the typed mass
        w.set(kAxleMass, 12000.0);
        w.clickEdit(w.variant().gradeForceEdit);
        EXPECT_EQ(w.value(kAxleMass), 12000.0);
        EXPECT_EQ(w.value(kGrossMass), 18500.0);

        w.chooseBus(kSampleBus);
        w.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(w.ui->texts(), QStringList{});
        EXPECT_EQ(w.text(kAccelerationForce), QStringLiteral("27,8"));  // 18500 kg at 1,5 m/s2

        w.clickEdit(kGrossMass);
        EXPECT_EQ(w.value(kGrossMass), 17955.0);

        w.set(kKerbMass, 15000.0);
        w.clickEdit(kLuggage);
        EXPECT_EQ(w.value(kKerbMass), 15000.0);
        w.clickEdit(kKerbMass);
        EXPECT_EQ(w.value(kKerbMass), 15400.0);
    }
}

TEST_P(DesignSteps, FrontalAreaByClickOrByEveryChangeOfItsText)
{
    DesignTestWindow w(GetParam());
    w.set(kHeight, 3.0);
    w.set(kWidth, 2.5);
    EXPECT_EQ(w.value(kArea), 0.0);  // a changed dimension does not update the area
    // The click the hint under the area asks for computes it in every window.
    w.clickEdit(kArea);
    EXPECT_DOUBLE_EQ(w.value(kArea), 7.5);
    if (!w.variant().areaOnTextChange)
        return;

    // Typing is overwritten at once by the product; the handler's own write runs it no further.
    w.set(kWidth, 2.0);
    QSignalSpy changes(w.edit(kArea), &TspSkinNumericEdit::valueChanged);
    QTest::keyClick(w.edit(kArea), Qt::Key_9);
    EXPECT_DOUBLE_EQ(w.value(kArea), 6.0);
    EXPECT_EQ(w.text(kArea), QStringLiteral("6,00"));
    EXPECT_EQ(changes.size(), 2);  // the typed text, then the product
}

// Reached from the keyboard, a field whose click computes does the same on Return, Enter or Space.
TEST_P(DesignSteps, KeysOnAFocusedClickFieldDoWhatTheClickDoes)
{
    const struct {
        const char* name;
        QString field;
        QString result;
        double value;
    } cases[] = {
        {"kerb mass", kKerbMass, kKerbMass, 15400.0},
        {"gross mass", kGrossMass, kAxleMass, 2555.04 * 0.7},
        {"frontal area", kArea, kArea, 7.5},
        {"driven-axle mass", kAxleMass, kAxleMass, 0.7 * 1000.0},
    };
    for (const auto& c : cases) {
        for (const auto& [key, modifier] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                            std::pair{Qt::Key_Enter, Qt::KeypadModifier},
                                            std::pair{Qt::Key_Space, Qt::NoModifier}}) {
            SCOPED_TRACE(std::string(c.name) + " " + QKeySequence(key).toString().toStdString());
            DesignTestWindow w(GetParam());
            w.set(kHeight, 3.0);
            w.set(kWidth, 2.5);
            w.set(kGrossMass, 1000.0);
            const QString before = w.text(c.field);
            w.edit(c.field)->setFocus();
            QTest::keyClick(w.edit(c.field), key, modifier);
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            EXPECT_NEAR(w.value(c.result), c.value, 1e-9);
            if (c.field != c.result) {
                EXPECT_NE(w.text(c.field), before);
            }
        }
    }
}

TEST_P(DesignSteps, GradeInDegrees)
{
    DesignTestWindow w(GetParam());
    w.edit(kGrade)->setText(QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(w.value(kGradeDegrees), 10 * 0.56);
    EXPECT_EQ(w.text(kGradeDegrees), QStringLiteral("5,6"));
    w.edit(kGrade)->setText(QStringLiteral("0"));
    EXPECT_EQ(w.value(kGradeDegrees), 0.0);
}

// A field emptied key by key asks nothing while the user types, and the next keys go to the field;
// the forces that read the grade's angle then refuse, naming the emptied field. The area the
// gearbox window computes on every change of its text alike, with its height emptied.
TEST_P(DesignSteps, AFieldEmptiedWhileTypingIsRefusedWhenACalculationReadsIt)
{
    const struct {
        const char* name;
        QString emptied;  // the field the user empties
        QString typed;    // the field whose typing runs a step
        bool onTextChange;
    } cases[] = {
        {"grade", kGrade, kGrade, true},
        {"height under a typed area", kHeight, kArea, designVariant(GetParam()).areaOnTextChange},
    };
    for (const auto& c : cases) {
        if (!c.onTextChange)
            continue;
        SCOPED_TRACE(c.name);
        DesignTestWindow w(GetParam());
        w.computeMassesAndForces();
        w.ui->clear();
        TspSkinNumericEdit* emptied = w.edit(c.emptied);
        emptied->setFocus();
        emptied->selectAll();
        QTest::keyClicks(emptied, QStringLiteral("12"));
        QTest::keyClick(emptied, Qt::Key_Backspace);
        QTest::keyClick(emptied, Qt::Key_Backspace);
        ASSERT_EQ(emptied->text(), QString());
        QTest::keyClicks(w.edit(c.typed), QStringLiteral("5"));
        EXPECT_EQ(w.ui->texts(), QStringList{});
        if (c.emptied == kGrade) {
            EXPECT_EQ(w.text(kGrade), QStringLiteral("5"));  // the key went to the field
            EXPECT_DOUBLE_EQ(w.value(kGradeDegrees), 5 * 0.56);
            QTest::keyClick(emptied, Qt::Key_Backspace);
            ASSERT_EQ(emptied->text(), QString());
            EXPECT_EQ(w.ui->texts(), QStringList{});
        }
        const double force = w.value(w.variant().gradeForceEdit);
        w.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(w.ui->texts(), QStringList{emptyFieldText(fieldCaption(emptied))});
        EXPECT_EQ(w.value(w.variant().gradeForceEdit), force);
    }
}

TEST_P(DesignSteps, ForcesAtTheDesignSpeed)
{
    DesignTestWindow w(GetParam());
    w.computeMassesAndForces();
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const DesignVariant& v = w.variant();
    const double speed = v.designSpeedDefault;
    const double air = 0.6 * 7.5 * speed * speed / 1000.0;  // the speed squared in km/h
    const double rolling = 0.015 * 17955.0 * 9.81 / 1000.0;
    const double acceleration = 17955.0 * 1.5 / 1000.0;
    EXPECT_NEAR(w.value(v.airForceEdit), air, 1e-12);
    EXPECT_EQ(w.value(v.gradeForceEdit), 0.0);
    EXPECT_NEAR(w.value(kRollingForce), rolling, 1e-12);
    EXPECT_NEAR(w.value(kAccelerationForce), acceleration, 1e-12);
    EXPECT_NEAR(w.value(kWheelForce), air + rolling + acceleration, 1e-12);
    if (speed == 5.0) {
        EXPECT_NEAR(air, 0.1125, 1e-15);
        EXPECT_EQ(w.text(kWheelForce), QStringLiteral("29,7"));
    }
    if (!v.wheelForceCopyEdit.isEmpty()) {
        EXPECT_EQ(w.value(v.wheelForceCopyEdit), w.value(kWheelForce));
    }

    // 10 % is 5.6 degrees.
    w.edit(kGrade)->setText(QStringLiteral("10"));
    w.click(QStringLiteral("SpeedButton6"));
    EXPECT_NEAR(w.value(v.gradeForceEdit), 17955.0 * 9.81 * 0.097585 / 1000.0, 1e-3);
    EXPECT_NEAR(w.value(kRollingForce), rolling * 0.995227, 1e-5);
}

TEST_P(DesignSteps, ForceChecksInOrder)
{
    DesignTestWindow w(GetParam());
    const DesignVariant& v = w.variant();
    w.set(v.designSpeedEdit, 0.0);
    w.set(kAcceleration, 0.0);
    // Coefficients typed in do not replace the choice of a sample bus.
    w.set(QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit"), 0.6);
    expectCheckOrder(w, [&w] { w.click(QStringLiteral("SpeedButton6")); }, kWheelForce,
                     {
                         {v.zeroSpeedMessage, [&v](DesignTestWindow& t) { t.set(v.designSpeedEdit, 5.0); }},
                         {QStringLiteral("Введите желаемое ускорение(м/с2)"), [](DesignTestWindow& t) { t.set(kAcceleration, 1.5); }},
                         {QStringLiteral("Вы не посчитали полную массу на закладке 1."),
                          [](DesignTestWindow& t) { t.set(kGrossMass, 17955.0); }},
                         {QStringLiteral("Вы не выбрали примерную модель автобуса."),
                          [](DesignTestWindow& t) { t.chooseBus(kSampleBus); }},
                     });
}

TEST_P(DesignSteps, RatioFromTheDesignRpmAndSpeed)
{
    DesignTestWindow w(GetParam());
    const DesignVariant& v = w.variant();
    w.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(w.ui->lastText(), QStringLiteral("Вы не выбрали шину."));
    w.chooseTyre(kSampleTyre);
    w.click(QStringLiteral("SpeedButton1"));
    const double ratio = v.rpmDefault * 0.5 * 0.377 / v.designSpeedDefault;
    EXPECT_DOUBLE_EQ(w.value(v.ratioEdit), ratio);
    if (v.ratioEdit == QLatin1String("spSkinNumericEdit_Um")) {
        EXPECT_DOUBLE_EQ(ratio, 10.3675);
        EXPECT_EQ(w.text(v.ratioEdit), QStringLiteral("10,367"));
    }

    // The speed is not checked here: zero ends in the error box and the ratio stays.
    w.ui->clear();
    w.set(v.designSpeedEdit, 0.0);
    w.click(QStringLiteral("SpeedButton1"));
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Error);
    EXPECT_DOUBLE_EQ(w.value(v.ratioEdit), ratio);
}

TEST_P(DesignSteps, SplitLeavesTheAxleRatio)
{
    DesignTestWindow w(GetParam());
    const DesignVariant& v = w.variant();
    if (v.splitRatios.empty()) {
        EXPECT_EQ(w.window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2")), nullptr);
        return;
    }
    w.set(v.ratioEdit, 24.5);
    w.click(QStringLiteral("SpeedButton2"));
    double parts = 1.0;
    for (const DesignRatioEdit& part : v.splitRatios)
        parts *= part.defaultValue;
    EXPECT_DOUBLE_EQ(w.value(v.axleRatioEdit), 24.5 / parts);
    if (v.splitRatios.size() == 1) {  // 24.5 / 6.5
        EXPECT_EQ(w.text(v.axleRatioEdit), QStringLiteral("3,769"));
    }

    // The chosen ratios are not checked: zero ends in the error box and the axle ratio stays.
    w.set(v.splitRatios.back().edit, 0.0);
    w.click(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(w.ui->shown.size(), 1);
    EXPECT_DOUBLE_EQ(w.value(v.axleRatioEdit), 24.5 / parts);
}

TEST_P(DesignSteps, TorqueAndPower)
{
    DesignTestWindow w(GetParam());
    const DesignVariant& v = w.variant();
    w.chooseTyre(kSampleTyre);
    w.set(kWheelForce, 30.0);
    w.set(v.axleRatioEdit, 4.0);
    w.click(QStringLiteral("SpeedButton3"));
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    double ratios = 1.0;
    for (const DesignRatioEdit& r : v.torqueRatios)
        ratios *= w.value(r.edit);
    const double torque = 30000.0 * 0.5 / (ratios * v.efficiencyDefault);
    EXPECT_NEAR(w.value(v.torqueEdit), torque, 1e-9);
    EXPECT_NEAR(w.value(kPower), torque * v.rpmDefault / 9550.0, 1e-9);
    if (GetParam() == DesignKind::Hydromechanical) {
        EXPECT_EQ(w.text(v.torqueEdit), QStringLiteral("638,3"));
        EXPECT_EQ(w.text(kPower), QStringLiteral("43,4"));
    }

    // A downhill wheel force is accepted and gives negative figures.
    w.set(kWheelForce, -30.0);
    w.click(QStringLiteral("SpeedButton3"));
    EXPECT_NEAR(w.value(v.torqueEdit), -torque, 1e-9);
    EXPECT_LT(w.value(kPower), 0.0);
}

TEST_P(DesignSteps, TorqueChecksInOrder)
{
    DesignTestWindow w(GetParam());
    const DesignVariant& v = w.variant();
    w.set(kEfficiency, 0.0);
    std::vector<CheckStep> steps = {
        {QStringLiteral("Введите КПД трансмиссии."), [](DesignTestWindow& t) { t.set(kEfficiency, 0.96); }},
        {QStringLiteral("Вы не посчитали силу на колёсах."), [](DesignTestWindow& t) { t.set(kWheelForce, 30.0); }},
        {QStringLiteral("Вы не выбрали шины."), [](DesignTestWindow& t) { t.chooseTyre(kSampleTyre); }},
    };
    for (const DesignRatioEdit& r : v.torqueRatios) {
        if (r.zeroMessage.isEmpty())
            continue;
        w.set(r.edit, 0.0);
        const QString edit = r.edit;
        steps.push_back({r.zeroMessage, [edit](DesignTestWindow& t) { t.set(edit, 2.0); }});
    }
    if (steps.size() == 3)  // no ratio check: the axle ratio needs a value of its own
        w.set(v.axleRatioEdit, 4.0);
    expectCheckOrder(w, [&w] { w.click(QStringLiteral("SpeedButton3")); }, v.torqueEdit, steps);
}

// In the trolleybus window the axle ratio is not checked before the torque step: zero ends in
// the error box, the torque stays and no power is computed.
TEST(DesignTrolleybus, ZeroAxleRatioEndsTheTorqueStepInTheErrorBox)
{
    DesignTestWindow w(DesignKind::Trolleybus);
    w.chooseTyre(kSampleTyre);
    w.set(kWheelForce, 30.0);
    w.set(QStringLiteral("spSkinNumericEdit_Mdvig"), 111.0);
    w.set(kPower, 22.0);
    w.click(QStringLiteral("SpeedButton3"));
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Error);
    EXPECT_EQ(w.value(QStringLiteral("spSkinNumericEdit_Mdvig")), 111.0);
    EXPECT_EQ(w.value(kPower), 22.0);
}

// A field the user emptied, or left with no number, is named in Russian before the step computes:
// never the conversion's "'' is not a valid floating point value".
TEST(DesignTrolleybus, EmptiedOrUnreadableFieldIsNamed)
{
    for (const char* text : {"", "-"}) {
        SCOPED_TRACE(text);
        DesignTestWindow w(DesignKind::Trolleybus);
        w.set(kGrossMass, 1234.0);
        w.edit(kLuggage)->setText(QString::fromLatin1(text));
        w.clickEdit(kGrossMass);
        ASSERT_EQ(w.ui->shown.size(), 1);
        const QString shown = w.ui->shown.front().text;
        EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Information);
        const QString caption = fieldCaption(w.edit(kLuggage));
        EXPECT_FALSE(caption.startsWith(QLatin1String("spSkin"))) << caption.toStdString();
        EXPECT_EQ(shown, *text ? notNumberFieldText(caption, QString::fromLatin1(text)) : emptyFieldText(caption));
        EXPECT_EQ(w.value(kGrossMass), 1234.0);
    }
}

INSTANTIATE_FOR_EVERY_DESIGN_WINDOW(DesignSteps);

}  // namespace
