/*
 * Wires the suspension window's strength buttons to their calculations: knuckle stresses, kingpin
 * forces and stresses, bearing forces, load ratios and life, the axle beam and the axle housing.
 * Each calculation reads its inputs from the window's edits by name, hands them to a formula along
 * with a sink from showInto built on a ShownMembers table, and returns the filled result struct,
 * which returning() wraps as a ComputedResult. The same tables give each ButtonAction its list of
 * written fields, and the name lists give its reads and the values refused when negative. The
 * kingpin and beam calculations also depend on tick boxes, and the two ticked handlers zero the
 * stresses those boxes govern.
 */
#include "suspension/strength_handlers.h"

#include "formulas/suspension.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "suspension/strength_results.h"
#include "suspension/suspension_window.h"
#include "traction_common/component_tab.h"

#include <QLabel>

#include <algorithm>

namespace zvk {

// Each result's fields in the order its button declares them as its outputs.
const ShownMembers<KnuckleStresses>& knuckleStressFields()
{
    // Built once on the first call and returned by reference, so every caller shares one table;
    // the four names must match the result names in knuckleCalculation's verdict rules.
    static const ShownMembers<KnuckleStresses> fields{{QStringLiteral("sigma_t"), &KnuckleStresses::braking},
                                                      {QStringLiteral("sigma_naruj"), &KnuckleStresses::outerSkid},
                                                      {QStringLiteral("sigma_vnutr"), &KnuckleStresses::innerSkid},
                                                      {QStringLiteral("sigma_izgib"), &KnuckleStresses::obstacle}};
    return fields;
}

const ShownMembers<KingpinResult>& kingpinFields()
{
    using R = KingpinResult;
    // Eighteen entries: fifteen forces, then the three stresses that kKingpinStresses names and
    // kingpinCalculation looks up here with fieldNamed, so renaming one of them means renaming it
    // in both places.
    static const ShownMembers<R> fields{
        {QStringLiteral("F1"), &R::F1},     {QStringLiteral("Q"), &R::Q},       {QStringLiteral("F4_1"), &R::F4_1},
        {QStringLiteral("F4_2"), &R::F4_2}, {QStringLiteral("F3_1"), &R::F3_1}, {QStringLiteral("F3_2"), &R::F3_2},
        {QStringLiteral("F2"), &R::F2},     {QStringLiteral("F"), &R::F},       {QStringLiteral("Fn_1"), &R::Fn_1},
        {QStringLiteral("Fn_2"), &R::Fn_2}, {QStringLiteral("Fv_1"), &R::Fv_1}, {QStringLiteral("Fv_2"), &R::Fv_2},
        {QStringLiteral("Fn"), &R::Fn},     {QStringLiteral("Fv"), &R::Fv},     {QStringLiteral("Fpp"), &R::Fpp},
        {QStringLiteral("sigma_hkvor_iz"), &R::bending},
        {QStringLiteral("tau_hkvor_summ"), &R::shear},
        {QStringLiteral("sigma_hkvor_s"), &R::crushing}};
    return fields;
}

const ShownMembers<BearingForces>& bearingForceFields()
{
    using R = BearingForces;
    // Twenty-four entries written through bearingForceCalculation's sink; bearingForceAction gives
    // them no verdict labels.
    static const ShownMembers<R> fields{
        {QStringLiteral("Rzpr"), &R::Rzpr},         {QStringLiteral("Rypr"), &R::Rypr},
        {QStringLiteral("Rzp_naruj"), &R::Rzp_naruj}, {QStringLiteral("Rzp_vnutr"), &R::Rzp_vnutr},
        {QStringLiteral("Ryp_naruj"), &R::Ryp_naruj}, {QStringLiteral("Ryp_vnutr"), &R::Ryp_vnutr},
        {QStringLiteral("Fr1pr"), &R::Fr1pr},       {QStringLiteral("Fa1pr"), &R::Fa1pr},
        {QStringLiteral("Fr2pr"), &R::Fr2pr},       {QStringLiteral("Fa2pr"), &R::Fa2pr},
        {QStringLiteral("Fr1pr_2R"), &R::Fr1pr_2R}, {QStringLiteral("Fa1pr_2R"), &R::Fa1pr_2R},
        {QStringLiteral("Fr2pr_2R"), &R::Fr2pr_2R}, {QStringLiteral("Fa2pr_2R"), &R::Fa2pr_2R},
        {QStringLiteral("Fr1n"), &R::Fr1n},         {QStringLiteral("Fa1n"), &R::Fa1n},
        {QStringLiteral("Fr2n"), &R::Fr2n},         {QStringLiteral("Fa2n"), &R::Fa2n},
        {QStringLiteral("Fr1n_L"), &R::Fr1n_L},     {QStringLiteral("Fr2n_L"), &R::Fr2n_L},
        {QStringLiteral("Fa1n_L"), &R::Fa1n_L},     {QStringLiteral("Fa2n_L"), &R::Fa2n_L},
        {QStringLiteral("Fr"), &R::Fr},             {QStringLiteral("Fa"), &R::Fa}};
    return fields;
}

const ShownMembers<BearingRatios>& bearingRatioFields()
{
    // Two entries with no verdict; bearingRatioAction lists them as its only writes.
    static const ShownMembers<BearingRatios> fields{{QStringLiteral("Fa_Fr"), &BearingRatios::axialToRadial},
                                                    {QStringLiteral("Fa_Cor"), &BearingRatios::axialToStatic}};
    return fields;
}

const ShownMembers<BearingLifeResult>& bearingLifeFields()
{
    using R = BearingLifeResult;
    // The four fields the bearing life sink writes, in the order bearingLifeAction declares them.
    static const ShownMembers<R> fields{{QStringLiteral("Pr"), &R::equivalent},
                                        {QStringLiteral("Ppr"), &R::reduced},
                                        {QStringLiteral("Li"), &R::revolutions},
                                        {QStringLiteral("Ls"), &R::distance}};
    return fields;
}

const ShownMembers<AxleStresses>& axleStressFields()
{
    using R = AxleStresses;
    // Ten entries shared by the beam and the housing; five of them are also judged by
    // axleVerdictRules, while the reactions are only shown.
    static const ShownMembers<R> fields{
        {QStringLiteral("Rzt"), &R::Rzt},           {QStringLiteral("sigma_izg_t"), &R::bendingT},
        {QStringLiteral("tau_kr_t"), &R::torsionT}, {QStringLiteral("Ry_n"), &R::Ry_n},
        {QStringLiteral("sigma_izg_zanos_n"), &R::outerSkid}, {QStringLiteral("Ry_v"), &R::Ry_v},
        {QStringLiteral("sigma_izg_zanos_v"), &R::innerSkid}, {QStringLiteral("Rxt"), &R::Rxt},
        {QStringLiteral("Rzd"), &R::Rzd},           {QStringLiteral("sigma_d"), &R::obstacle}};
    return fields;
}

namespace {

// Both helpers build the same Kind::Zero check from a Latin-1 edit name and a message.
InputCheck zeroText(const char* edit, const QString& message) { return {QString::fromLatin1(edit), InputCheck::Kind::Zero, message}; }
InputCheck zeroValue(const char* edit, const QString& message) { return {QString::fromLatin1(edit), InputCheck::Kind::Zero, message}; }
// Where zero is a real value (a purely radial load, a solid section) only the untouched "0" is refused.
InputCheck notEntered(const char* edit, const QString& message)
{
    return {QString::fromLatin1(edit), InputCheck::Kind::NotEntered, message};
}

// Sizes, distances, radii, masses and loads, the track, the height of the centre of mass, allowed
// stresses and dimensionless factors: none of them can be negative, while forces and reactions
// keep their sign. Each list holds those its calculation reads.
QStringList names(std::initializer_list<const char*> edits)
{
    // Converts each literal in order; an empty initializer gives an empty list.
    QStringList list;
    for (const char* edit : edits)
        list << QString::fromLatin1(edit);
    return list;
}
// Refused when negative by knuckleChecks; knuckleAction adds Rz only to its reads, since as a
// force it keeps its sign.
const QStringList kKnuckleMagnitudes =
    names({"G_1", "sigma_kulak", "k_scepl", "K_t_bok_scepl", "h_g", "Koleya", "K_t_dynamic", "d", "c", "Rk"});
// Includes the three allowed stresses that the kingpin verdicts compare against.
const QStringList kKingpinMagnitudes =
    names({"G_1", "k_scepl", "K_t_bok_scepl", "h_g", "Koleya", "K_t_dynamic", "d", "Rk", "Dh", "l", "m", "n", "aa", "bb",
           "C_1", "sigma_hkvor_izgib", "tau_hkvor", "smyatie_hkvor"});
// Serves both as the bearing force button's reads and as the whole of its check.
const QStringList kBearingGeometry =
    names({"G_1", "mk", "Kypr", "h_g", "Koleya", "l_podhip", "a1_podhip", "Rk_podhip"});
// Rk_podhip appears here and in kBearingGeometry, so both bearing buttons read it.
const QStringList kBearingLifeFactors =
    names({"V", "X", "Y", "Kd1", "Kd2", "Kt", "Km", "CC", "stepen", "Upodh", "Rk_podhip"});
// Common to the beam and the housing; section sizes are added per case, with l2 and l3 only for
// ticked beam sections.
const QStringList kAxleMagnitudes = names({"G_1", "mp_1", "k_scepl", "K_t_bok_scepl", "h_g", "Koleya", "K_t_dynamic",
                                           "Rk", "sigma_hkvor_izgib", "tau_hkvor", "l1"});
QStringList sectionSizes(const QString& n)
{
    // For n = "2" this gives B2, H2, b_2, h_2, the same four edits that doubleTeeSection and
    // refuseImpossibleSection read.
    return {QLatin1String("B") + n, QLatin1String("H") + n, QLatin1String("b_") + n, QLatin1String("h_") + n};
}

// A kingpin size left at zero: three lines, the last one pointing at the load command.
InputCheck kingpinSize(const char* edit, const QString& symbol)
{
    // The symbol is the one the message shows, not the edit name: aa appears as a, bb as b and C_1
    // as C1.
    return zeroValue(edit, QStringLiteral("Размер %1 не может быть =0.\rВозможно Вы его сохраняли раньше.\r"
                                          " Кликните в падающем меню закладку \"Вставить\".")
                               .arg(symbol));
}

// The load-case boxes in the order they are examined, with the force each one takes.
const std::pair<const char*, double KingpinResult::*> kLoadCases[] = {{"Check_tormoz", &KingpinResult::F},
                                                                      {"Check_zanos_n", &KingpinResult::Fn},
                                                                      {"Check_zanos_v", &KingpinResult::Fv},
                                                                      {"Check_prepyatstvie", &KingpinResult::Fpp}};

// Read from the edits before the forces, then zeroed and recomputed when a load case is ticked;
// the same names end the kingpinFields table.
const QStringList kKingpinStresses{QStringLiteral("sigma_hkvor_iz"), QStringLiteral("tau_hkvor_summ"),
                                   QStringLiteral("sigma_hkvor_s")};


// The beam's section boxes in the order they are computed.
const QStringList kBeamSections{QStringLiteral("Check_I"), QStringLiteral("Check_II"), QStringLiteral("Check_III")};

// Kept in the order of the labels in axleVerdictRules; beamSectionTicked hides each of these when
// a section box changes.
const QStringList kAxleVerdicts{QStringLiteral("Label_Da_Net_tormoj"), QStringLiteral("Label22"), QStringLiteral("Label25"),
                                QStringLiteral("Label27"), QStringLiteral("Label39")};
// One label per knuckle stress, matching the rules given in knuckleCalculation.
const QStringList kKnuckleVerdicts{QStringLiteral("Label_Da_Net_tormoj"), QStringLiteral("Label_Da_Net_zanos_n"),
                                   QStringLiteral("Label_Da_Net_zanos_v"), QStringLiteral("Label_Da_Net_dynamic")};
const QStringList kKingpinVerdicts{QStringLiteral("Label_sigma_i"), QStringLiteral("Label_tau"), QStringLiteral("Label_sigma_s")};
// The box names of kLoadCases, added to the kingpin button's reads so that the ticks count among
// its inputs.
QStringList loadCaseBoxes()
{
    QStringList boxes;
    for (const auto& [box, force] : kLoadCases)
        boxes << QString::fromLatin1(box);
    return boxes;
}

std::vector<SuspensionWindow::VerdictRule> axleVerdictRules()
{
    const QString bending = QStringLiteral("sigma_hkvor_izgib");
    // Shear is judged against tau_hkvor; the four bending stresses are judged against
    // sigma_hkvor_izgib.
    return {{QStringLiteral("sigma_izg_t"), QStringLiteral("Label_Da_Net_tormoj"), bending},
            {QStringLiteral("tau_kr_t"), QStringLiteral("Label22"), QStringLiteral("tau_hkvor")},
            {QStringLiteral("sigma_izg_zanos_n"), QStringLiteral("Label25"), bending},
            {QStringLiteral("sigma_izg_zanos_v"), QStringLiteral("Label27"), bending},
            {QStringLiteral("sigma_d"), QStringLiteral("Label39"), bending}};
}

// The checks both axle windows begin with; `arm` is the first.
std::vector<InputCheck> axleChecks(const QString& armMessage)
{
    const QString section1 = QStringLiteral("Вы не ввели размеры по сечению 1.");
    const QString allowed = QStringLiteral("Вы не ввели допускаемые напряжения.");
    // Zero is refused for the arm, weight, track, centre-of-mass height, both allowed stresses and
    // section 1's outer sizes; h_1 and b_1 may be zero for a solid section but must be entered.
    return {zeroText("l1", armMessage),
            zeroText("G_1", QStringLiteral("Вес на ось не может быть равен нулю.")),
            zeroText("Koleya", QStringLiteral("Колея не может быть равна нулю.")),
            zeroText("h_g", QStringLiteral("Высота центра масс не может быть равна нулю.")),
            zeroText("sigma_hkvor_izgib", allowed),
            zeroText("tau_hkvor", allowed),
            zeroText("B1", section1),
            zeroText("H1", section1),
            notEntered("h_1", section1),
            notEntered("b_1", section1)};
}

AxleLoads axleLoads(const SuspensionWindow& w)
{
    // Aggregate initialisation binds these eight values to AxleLoads's members by position, so
    // this order must follow the struct's declaration.
    return {w.value(QStringLiteral("G_1")), w.value(QStringLiteral("mp_1")), w.value(QStringLiteral("k_scepl")),
            w.value(QStringLiteral("K_t_bok_scepl")), w.value(QStringLiteral("h_g")), w.value(QStringLiteral("Koleya")),
            w.value(QStringLiteral("K_t_dynamic")), w.value(QStringLiteral("Rk"))};
}

AxleSection doubleTeeSection(const SuspensionWindow& w, const char* arm, const QString& n)
{
    // Each section n has its own four size edits; arm names the edit holding that section's
    // distance.
    const double B = w.value(QLatin1String("B") + n), H = w.value(QLatin1String("H") + n);
    const double b = w.value(QLatin1String("b_") + n), h = w.value(QLatin1String("h_") + n);
    // The sizes are captured by value, so the modulus is worked out from the values read here
    // whenever the section's steps call it.
    const SectionModulus W = std::function<double()>([=] { return hollowSectionModulus(B, H, b, h); });
    // The same hollow modulus fills both modulus slots; only the housing gives the two slots
    // different shapes.
    return {w.value(QString::fromLatin1(arm)), W, W, H};
}

// A section whose cut-out reaches its outer size is refused before any stress is shown.
void refuseImpossibleSection(const SuspensionWindow& w, const QString& section, const QString& n)
{
    // impossibleSectionText yields a message for sizes that cannot form the section and nothing
    // otherwise; the caption names the section in that message, which goes to RejectInput.
    if (const std::optional<QString> text =
            impossibleSectionText(section, w.value(QLatin1String("B") + n), w.value(QLatin1String("H") + n),
                                  w.value(QLatin1String("b_") + n), w.value(QLatin1String("h_") + n)))
        RejectInput(*text);
}

AxleSection beamSection(const SuspensionWindow& w, const QString& box)
{
    // Check_I uses l1 and sizes 1, and Check_II uses l2 and sizes 2; any other box, which among
    // kBeamSections can only be Check_III, falls through to the solid rectangle.
    if (box == QLatin1String("Check_I"))
        return doubleTeeSection(w, "l1", QStringLiteral("1"));
    if (box == QLatin1String("Check_II"))
        return doubleTeeSection(w, "l2", QStringLiteral("2"));
    const double B = w.value(QStringLiteral("B3")), H = w.value(QStringLiteral("H3"));
    // Section III is solid: only B3 and H3 enter its modulus.
    const SectionModulus W = std::function<double()>([=] { return solidRectangleModulus(B, H); });
    return {w.value(QStringLiteral("l3")), W, W, H};
}

// The section's sizes the beam reads while its box is ticked.
const std::vector<std::pair<QString, QStringList>> kBeamSectionReads{
    {QStringLiteral("Check_I"), sectionSizes(QStringLiteral("1"))},
    {QStringLiteral("Check_II"), QStringList{QStringLiteral("l2")} + sectionSizes(QStringLiteral("2"))},
    {QStringLiteral("Check_III"), names({"l3", "B3", "H3"})}};

void knuckleChecks(SuspensionWindow& w)
{
    // Rz is refused at zero here but left out of the negative check, because a force keeps its
    // sign.
    runInputChecks(&w, {zeroValue("Rk", QStringLiteral("Радиус колеса не может быть равен нулю.")),
                        zeroText("G_1", QStringLiteral("Нагрузка на ось не может быть равно нулю.")),
                        zeroText("Koleya", QStringLiteral("Колея не может быть равно нулю.")),
                        zeroText("K_t_dynamic", QStringLiteral("К-т динамичности не может быть равно нулю.")),
                        zeroValue("d", QStringLiteral("Диаметр цапфы не может быть равен нулю.")),
                        zeroValue("c", QStringLiteral("Размер С не может быть равен нулю.")),
                        zeroValue("Rz", QStringLiteral("Сила Rz не может быть равна нулю."))});
    refuseNegative(&w, kKnuckleMagnitudes);
}

KnuckleStresses knuckleCalculation(SuspensionWindow& w)
{
    // Each input is read afresh from its edit; B takes the track and h the centre-of-mass height.
    KnuckleInputs in;
    in.G1 = w.value(QStringLiteral("G_1"));
    in.Rz = w.value(QStringLiteral("Rz"));
    in.c = w.value(QStringLiteral("c"));
    in.phi = w.value(QStringLiteral("k_scepl"));
    in.d = w.value(QStringLiteral("d"));
    in.Rk = w.value(QStringLiteral("Rk"));
    in.B = w.value(QStringLiteral("Koleya"));
    in.h = w.value(QStringLiteral("h_g"));
    in.K = w.value(QStringLiteral("K_t_bok_scepl"));
    in.Kd = w.value(QStringLiteral("K_t_dynamic"));
    const QString allowed = QStringLiteral("sigma_kulak");
    KnuckleStresses result;
    // All four stresses share the allowed stress sigma_kulak, and each is judged in the TwoTest
    // form.
    knuckleStresses(in, w.showInto(result, knuckleStressFields(), VerdictForm::TwoTest,
                                   {{QStringLiteral("sigma_t"), QStringLiteral("Label_Da_Net_tormoj"), allowed},
                                    {QStringLiteral("sigma_naruj"), QStringLiteral("Label_Da_Net_zanos_n"), allowed},
                                    {QStringLiteral("sigma_vnutr"), QStringLiteral("Label_Da_Net_zanos_v"), allowed},
                                    {QStringLiteral("sigma_izgib"), QStringLiteral("Label_Da_Net_dynamic"), allowed}}));
    return result;
}

void kingpinChecks(SuspensionWindow& w)
{
    runInputChecks(&w, {zeroValue("Rz", QStringLiteral("Вы на предыдущей закладке не посчитали Rz.")),
                        kingpinSize("Dh", QStringLiteral("Дш")), kingpinSize("l", QStringLiteral("l")),
                        kingpinSize("m", QStringLiteral("m")), kingpinSize("n", QStringLiteral("n")),
                        kingpinSize("aa", QStringLiteral("a")), kingpinSize("bb", QStringLiteral("b")),
                        kingpinSize("C_1", QStringLiteral("C1"))});
    // The allowed stresses too, though only the verdicts after the forces read them.
    refuseNegative(&w, kKingpinMagnitudes);
}

KingpinResult kingpinCalculation(SuspensionWindow& w)
{
    KingpinInputs in;
    in.G1 = w.value(QStringLiteral("G_1"));
    in.Rz = w.value(QStringLiteral("Rz"));
    in.phi = w.value(QStringLiteral("k_scepl"));
    in.K = w.value(QStringLiteral("K_t_bok_scepl"));
    in.h = w.value(QStringLiteral("h_g"));
    in.B = w.value(QStringLiteral("Koleya"));
    in.Kd = w.value(QStringLiteral("K_t_dynamic"));
    in.Rk = w.value(QStringLiteral("Rk"));
    in.l = w.value(QStringLiteral("l"));
    in.m = w.value(QStringLiteral("m"));
    in.n = w.value(QStringLiteral("n"));
    in.aa = w.value(QStringLiteral("aa"));
    in.bb = w.value(QStringLiteral("bb"));
    in.C1 = w.value(QStringLiteral("C_1"));
    KingpinResult result;
    // Where no load case is ticked the stresses stay as read, and the verdicts judge those.
    for (const QString& stress : kKingpinStresses)
        result.*fieldNamed(kingpinFields(), stress).member = w.value(stress);
    // Built once and used both for the forces and, below, for the stresses of the chosen load
    // case.
    const ResultSink show = w.showInto(result, kingpinFields(), VerdictForm::OneTest);
    kingpinForces(in, show);

    // The first ticked load case; the others are cleared.
    for (const auto& [box, force] : kLoadCases) {
        // Example: with Check_zanos_n and Check_prepyatstvie both ticked, the loop stops at
        // Check_zanos_n, unticks the other three and uses Fn; Fpp is still computed by
        // kingpinForces but drives no stress.
        if (!w.ticked(QString::fromLatin1(box)))
            continue;
        for (const auto& [other, unused] : kLoadCases)
            if (other != box)
                w.setTicked(QString::fromLatin1(other), false);
        // All three stresses are reset first, so none of them keeps the value read from its edit
        // before the new stresses are shown.
        for (const QString& stress : kKingpinStresses)
            show(stress, 0);
        // The knuckle's trunnion diameter and the height of the centre of mass, as the method has it.
        kingpinStresses(result.*force, in.h, w.value(QStringLiteral("d")), show);
        // Only one load case is computed per run.
        break;
    }

    // The verdicts come after the loop and read result, so they judge either the new stresses or,
    // with no case ticked, the values read at the start.
    w.showVerdict(QStringLiteral("Label_sigma_i"), w.value(QStringLiteral("sigma_hkvor_izgib")), result.bending,
                  VerdictForm::OneTest);
    w.showVerdict(QStringLiteral("Label_tau"), w.value(QStringLiteral("tau_hkvor")), result.shear, VerdictForm::OneTest);
    w.showVerdict(QStringLiteral("Label_sigma_s"), w.value(QStringLiteral("smyatie_hkvor")), result.crushing,
                  VerdictForm::OneTest);
    return result;
}

BearingForces bearingForceCalculation(SuspensionWindow& w)
{
    // The wheel radius is read from Rk_podhip, not from the Rk edit that the knuckle and kingpin
    // use.
    BearingGeometry in;
    in.G1 = w.value(QStringLiteral("G_1"));
    in.mk = w.value(QStringLiteral("mk"));
    in.Kypr = w.value(QStringLiteral("Kypr"));
    in.h = w.value(QStringLiteral("h_g"));
    in.B = w.value(QStringLiteral("Koleya"));
    in.l = w.value(QStringLiteral("l_podhip"));
    in.a1 = w.value(QStringLiteral("a1_podhip"));
    in.r = w.value(QStringLiteral("Rk_podhip"));
    BearingForces result;
    bearingForces(in, w.showInto(result, bearingForceFields()));
    return result;
}

void bearingRatioChecks(SuspensionWindow& w)
{
    // Fa may be zero, as for a purely radial load, but must be entered; Fr and Cor must be
    // non-zero. Only Cor is refused when negative, since Fa and Fr are forces and keep their sign.
    runInputChecks(&w, {notEntered("Fa", QStringLiteral("Вы не ввели величину Fa.")),
                        zeroText("Fr", QStringLiteral("Вы не ввели величину Fr.")),
                        zeroText("Cor", QStringLiteral("Вы не ввели величину Cor."))});
    refuseNegative(&w, {QStringLiteral("Cor")});
}

BearingRatios bearingRatioCalculation(SuspensionWindow& w)
{
    BearingRatios result;
    // The three values are passed straight from the edits, and the two ratios come back through
    // the sink.
    bearingLoadRatios(w.value(QStringLiteral("Fa")), w.value(QStringLiteral("Fr")), w.value(QStringLiteral("Cor")),
                      w.showInto(result, bearingRatioFields()));
    return result;
}

void bearingLifeChecks(SuspensionWindow& w)
{
    // The same Fa and Fr rules as the ratio check, plus a non-zero catalogue rating CC.
    runInputChecks(&w, {notEntered("Fa", QStringLiteral("Вы не ввели величину Fa.")),
                        zeroText("Fr", QStringLiteral("Вы не ввели величину Fr.")),
                        zeroText("CC", QStringLiteral("Вы не ввели величину C из каталога подшипников."))});
    refuseNegative(&w, kBearingLifeFactors);
}

BearingLifeResult bearingLifeCalculation(SuspensionWindow& w)
{
    BearingLifeInputs in;
    // Eleven inputs besides the two forces; C is read from the edit CC and p from the edit stepen.
    in.V = w.value(QStringLiteral("V"));
    in.Fr = w.value(QStringLiteral("Fr"));
    in.Fa = w.value(QStringLiteral("Fa"));
    in.X = w.value(QStringLiteral("X"));
    in.Y = w.value(QStringLiteral("Y"));
    in.Kd1 = w.value(QStringLiteral("Kd1"));
    in.Kd2 = w.value(QStringLiteral("Kd2"));
    in.Kt = w.value(QStringLiteral("Kt"));
    in.Km = w.value(QStringLiteral("Km"));
    in.C = w.value(QStringLiteral("CC"));
    in.p = w.value(QStringLiteral("stepen"));
    in.Upodh = w.value(QStringLiteral("Upodh"));
    in.r = w.value(QStringLiteral("Rk_podhip"));
    BearingLifeResult result;
    bearingLife(in, w.showInto(result, bearingLifeFields()));
    return result;
}

void beamChecks(SuspensionWindow& w)
{
    // Starts with the checks shared with the housing, then adds the zero checks of sections 2 and
    // 3 and the tyre radius; all of these run whatever boxes are ticked.
    std::vector<InputCheck> checks = axleChecks(QStringLiteral("Расстояние l1 не может быть равно нулю. Всладка 1.2."));
    const QString section2 = QStringLiteral("Вы не ввели размеры по сечению 2.");
    const QString section3 = QStringLiteral("Вы не ввели размеры по сечению 3.");
    for (const char* size : {"B2", "H2"})
        checks.push_back(zeroText(size, section2));
    for (const char* size : {"h_2", "b_2"})
        checks.push_back(notEntered(size, section2));
    checks.push_back(zeroText("B3", section3));
    checks.push_back(zeroText("H3", section3));
    checks.push_back(zeroText("Rk", QStringLiteral("Вы не выбрали шину.")));
    runInputChecks(&w, checks);
    // Only the sections being computed: a section not ticked is neither shown nor read.
    QStringList magnitudes = kAxleMagnitudes;
    // Example: with only Check_II ticked, l2, B2, H2, b_2 and h_2 join the list refused when
    // negative.
    for (const auto& [box, sizes] : kBeamSectionReads)
        if (w.ticked(box))
            magnitudes << sizes;
    refuseNegative(&w, magnitudes);
    // Section III is solid, so only the two hollow sections can have a cut-out that reaches their
    // outer size.
    if (w.ticked(QStringLiteral("Check_I")))
        refuseImpossibleSection(w, QStringLiteral("I-I"), QStringLiteral("1"));
    if (w.ticked(QStringLiteral("Check_II")))
        refuseImpossibleSection(w, QStringLiteral("II-II"), QStringLiteral("2"));
}

// The sections ticked in turn: the result is the last one's.
AxleStresses beamCalculation(SuspensionWindow& w)
{
    AxleStresses result;
    // Example: with Check_I and Check_III ticked, section I's stresses are shown and stored first,
    // then section III's are written through the same fields, so the returned result holds section
    // III's.
    for (const QString& box : kBeamSections)
        if (w.ticked(box))
            axleSectionSteps(axleLoads(w), beamSection(w, box),
                             w.showInto(result, axleStressFields(), VerdictForm::OneTest, axleVerdictRules()));
    return result;
}

bool anyBeamSectionTicked(const SuspensionWindow& w)
{
    // Used as beamAction's computes: false when none of the three section boxes is ticked.
    return std::any_of(kBeamSections.begin(), kBeamSections.end(), [&](const QString& box) { return w.ticked(box); });
}

void housingChecks(SuspensionWindow& w)
{
    // The housing has one hollow section, so only section 1's checks apply, plus the tyre radius
    // and a selection in ComboBox_Shiny.
    std::vector<InputCheck> checks = axleChecks(QStringLiteral("Расстояние l не может быть равно нулю."));
    const QString noTyre = QStringLiteral("Вы не выбрали шину.");
    checks.push_back(zeroText("Rk", noTyre));
    checks.push_back({QStringLiteral("ComboBox_Shiny"), InputCheck::Kind::NoSelection, noTyre});
    runInputChecks(&w, checks);
    // Section 1's sizes are always refused when negative here, since the housing has no section
    // boxes.
    refuseNegative(&w, kAxleMagnitudes + sectionSizes(QStringLiteral("1")));
    refuseImpossibleSection(w, QStringLiteral("картера моста"), QStringLiteral("1"));
}

AxleStresses housingCalculation(SuspensionWindow& w)
{
    // Only section 1's sizes and the arm l1 are read.
    const double B = w.value(QStringLiteral("B1")), H = w.value(QStringLiteral("H1"));
    const double b = w.value(QStringLiteral("b_1")), h = w.value(QStringLiteral("h_1"));
    // The traction mode bends the housing as a hollow square of side B.
    const AxleSection section{w.value(QStringLiteral("l1")),
                              std::function<double()>([=] { return hollowSquareModulus(B, b); }),
                              std::function<double()>([=] { return hollowSectionModulus(B, H, b, h); }), H};
    AxleStresses result;
    // Unlike the beam, a single section is computed, so result holds that section's stresses.
    axleSectionSteps(axleLoads(w), section, w.showInto(result, axleStressFields(), VerdictForm::OneTest, axleVerdictRules()));
    return result;
}

// A calculation as a button runs it: its typed result, for the record to keep.
template <class Result>
std::function<ComputedResult(SuspensionWindow&)> returning(Result (*compute)(SuspensionWindow&))
{
    // Captures the function pointer by value; ComputedResult is constructed from the typed result
    // each time the button runs.
    return [compute](SuspensionWindow& w) { return ComputedResult(compute(w)); };
}

}  // namespace

ButtonAction knuckleAction()
{
    // The button name is also used by beamAction and housingAction; each action pairs it with its
    // own checks and calculation.
    return {.button = QStringLiteral("SpeedButton8"),
            .reads = kKnuckleMagnitudes + QStringList{QStringLiteral("Rz")},
            .check = knuckleChecks,
            .run = returning(knuckleCalculation),
            .writes = fieldNames(knuckleStressFields()),
            .verdicts = kKnuckleVerdicts};
}

ButtonAction kingpinAction()
{
    return {.button = QStringLiteral("SpeedButton1"),
            // With no load case ticked the verdicts judge the stresses it computed before.
            .reads = kKingpinMagnitudes + QStringList{QStringLiteral("Rz")} + loadCaseBoxes() + kKingpinStresses,
            .check = kingpinChecks,
            .run = returning(kingpinCalculation),
            .writes = fieldNames(kingpinFields()),
            .verdicts = kKingpinVerdicts};
}

void kingpinLoadCaseTicked(SuspensionWindow& w, const QString&)
{
    // Ticking or unticking a load case zeroes the three stresses, so a later run with no case
    // ticked judges zeros rather than stresses left from another case; the box name is not used.
    for (const QString& stress : kKingpinStresses)
        w.write(stress, 0);
}

ButtonAction bearingForceAction()
{
    // Its only check is that no geometry value is negative; zero values pass.
    return {.button = QStringLiteral("SpeedButton2"),
            .reads = kBearingGeometry,
            .check = [](SuspensionWindow& w) { refuseNegative(&w, kBearingGeometry); },
            .run = returning(bearingForceCalculation),
            .writes = fieldNames(bearingForceFields())};
}

ButtonAction bearingRatioAction()
{
    // Reads exactly the three edits that bearingRatioChecks tests.
    return {.button = QStringLiteral("Button1"),
            .reads = names({"Fa", "Fr", "Cor"}),
            .check = bearingRatioChecks,
            .run = returning(bearingRatioCalculation),
            .writes = fieldNames(bearingRatioFields())};
}

ButtonAction bearingLifeAction()
{
    // Fr and Fa are read but, as forces, left out of the negative check.
    return {.button = QStringLiteral("SpeedButton3"),
            .reads = kBearingLifeFactors + names({"Fr", "Fa"}),
            .check = bearingLifeChecks,
            .run = returning(bearingLifeCalculation),
            .writes = fieldNames(bearingLifeFields())};
}

ButtonAction beamAction()
{
    // readsWhenTicked adds each section's edits only while its box is ticked, the same table
    // beamChecks uses; computes is anyBeamSectionTicked.
    return {.button = QStringLiteral("SpeedButton8"),
            .reads = kAxleMagnitudes + kBeamSections,
            .readsWhenTicked = kBeamSectionReads,
            .check = beamChecks,
            .run = returning(beamCalculation),
            .writes = fieldNames(axleStressFields()),
            .verdicts = kAxleVerdicts,
            .computes = anyBeamSectionTicked};
}

void beamSectionTicked(SuspensionWindow& w, const QString&)
{
    // Any change of a section box clears all ten stresses and hides the five verdicts, since the
    // values shown belong to the previous set of ticked sections.
    for (const QString& name : fieldNames(axleStressFields()))
        w.write(name, 0);
    for (const QString& name : kAxleVerdicts)
        w.hideVerdict(name);
}

ButtonAction housingAction()
{
    // Section 1's sizes are read unconditionally, since the housing has no section boxes.
    return {.button = QStringLiteral("SpeedButton8"),
            .reads = kAxleMagnitudes + sectionSizes(QStringLiteral("1")),
            .check = housingChecks,
            .run = returning(housingCalculation),
            .writes = fieldNames(axleStressFields()),
            .verdicts = kAxleVerdicts};
}

}  // namespace zvk
