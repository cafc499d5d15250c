/*
 * Computes the strength and force steps of the suspension parts and the hub-bearing loads and
 * life. Every step chains the checked operations (cadd, csub, cmul, cdiv, csqrt, cln) and hands
 * its named result to the caller's sink through put before the next step is computed. A fault
 * thrown partway therefore leaves all earlier results already delivered. Each value is also
 * returned, so later steps reuse the exact double. The section-modulus helpers return their value
 * without a sink. axleSectionSteps only calls the SectionModulus wrappers it is given, at the step
 * that divides by them.
 */
#include "formulas/suspension.h"

#include "formulas/number_format.h"

#include "formulas/checked_math.h"
#include "formulas/gravity.h"

#include <cmath>
#include <numbers>

namespace zvk {

namespace {

// Lateral acceleration of a turn over g, as the hub-bearing reactions take it.
constexpr double kTurnLateral = 1.5 / kGravity;

// Squares first and then multiplies by x, each product checked, so an overflow already in x²
// throws.
double cube(double x) { return cmul(cmul(x, x), x); }

// Hands a value on and returns it, so a step reads back exactly what it wrote.
double put(const ResultSink& out, const char* name, double value)
{
    // The check runs before the sink is called, so a value it rejects is never handed on.
    out(QString::fromLatin1(name), checked(value));
    return value;
}

}  // namespace

// Half the axle's weight; e.g. 1000 kg gives 1000·9.81/2 = 4905 N.
double WheelLoad(double axleLoadKg) { return cdiv(cmul(axleLoadKg, kGravity), 2); }

Verdict strengthVerdict(double allowed, double stress, VerdictForm form)
{
    // With allowed = stress = 100 the one-test form answers No, and the two-test form falls
    // through both tests to Keep.
    if (form == VerdictForm::OneTest)
        return allowed > stress ? Verdict::Yes : Verdict::No;
    if (allowed > stress)
        return Verdict::Yes;
    if (stress > allowed)
        return Verdict::No;
    // Reached when neither value is greater: equal values, or a NaN operand, which fails both
    // comparisons.
    return Verdict::Keep;
}

void knuckleStresses(const KnuckleInputs& in, const ResultSink& out)
{
    // Stresses are divided by 1e6 to give MPa from N and m.
    put(out, "sigma_t", cdiv(cdiv(cmul(cmul(in.Rz, in.c), csqrt(cadd(1, cmul(in.phi, in.phi)))), cmul(0.1, cube(in.d))), 1e6));
    // The inner wheel takes the outer wheel's load factor; only the sign of K·Rk differs.
    const double N = cdiv(cdiv(cmul(cmul(in.G1, kGravity), cadd(1, cdiv(cmul(cmul(2, in.K), in.h), in.B))), cmul(0.2, cube(in.d))), 1e6);
    // The absolute value drops the sign. With c = 0.1, K = 1 and Rk = 0.5 the outer stress is
    // |N·(−0.4)| = 0.4·N and the inner one is 0.6·N.
    put(out, "sigma_naruj", std::fabs(cmul(N, csub(in.c, cmul(in.K, in.Rk)))));
    put(out, "sigma_vnutr", std::fabs(cmul(N, cadd(in.c, cmul(in.K, in.Rk)))));
    // Takes the whole axle load G1·g, not the per-wheel WheelLoad.
    put(out, "sigma_izgib", cdiv(cdiv(cmul(cmul(cmul(in.G1, kGravity), in.c), in.Kd), cmul(0.2, cube(in.d))), 1e6));
}

void kingpinForces(const KingpinInputs& in, const ResultSink& out)
{
    // The common divisor of every force below. A zero sum throws at F1, before anything is handed
    // on.
    const double s = cadd(in.aa, in.bb);
    const double F1 = put(out, "F1", cdiv(cmul(in.Rz, in.l), s));
    const double Q = put(out, "Q", cdiv(cmul(cmul(in.Rz, in.phi), in.l), in.C1));
    put(out, "F4_1", cdiv(cmul(Q, in.n), s));
    const double F4_2 = put(out, "F4_2", cdiv(cmul(Q, in.m), s));
    put(out, "F3_1", cdiv(cmul(cmul(in.Rz, in.phi), in.bb), s));
    const double F3_2 = put(out, "F3_2", cdiv(cmul(cmul(in.Rz, in.phi), in.aa), s));
    const double F2 = put(out, "F2", cdiv(cmul(cmul(in.Rz, in.phi), in.Rk), s));
    // Only F1 + F4_2 and F2 + F3_2 enter the resultant; F4_1 and F3_1 are reported but not summed.
    put(out, "F", csqrt(cadd(cmul(cadd(F1, F4_2), cadd(F1, F4_2)), cmul(cadd(F2, F3_2), cadd(F2, F3_2)))));

    // Per-wheel load here, whereas the knuckle's N uses the full axle load.
    const double G = WheelLoad(in.G1);
    // Both wheels of the skid take the outer wheel's load.
    const double Gs = cmul(G, cadd(1, cdiv(cmul(cmul(2, in.K), in.h), in.B)));
    const double Fn1 = put(out, "Fn_1", cdiv(cmul(Gs, csub(cmul(in.K, csub(in.Rk, in.bb)), in.l)), s));
    const double Fn2 = put(out, "Fn_2", cdiv(cmul(Gs, csub(cmul(in.K, cadd(in.Rk, in.aa)), in.l)), s));
    const double Fv1 = put(out, "Fv_1", cdiv(cmul(Gs, cadd(cmul(in.K, csub(in.Rk, in.bb)), in.l)), s));
    const double Fv2 = put(out, "Fv_2", cdiv(cmul(Gs, cadd(cmul(in.K, cadd(in.Rk, in.aa)), in.l)), s));
    // The pair sums are taken before the absolute value, so opposite-signed pins can cancel.
    put(out, "Fn", std::fabs(cadd(Fn1, Fn2)));
    put(out, "Fv", std::fabs(cadd(Fv1, Fv2)));

    // The obstacle force takes the dynamic coefficient on the per-wheel load, without the skid
    // factor.
    put(out, "Fpp", cdiv(cmul(cmul(G, in.Kd), in.l), s));
}

void kingpinStresses(double P, double h, double d, const ResultSink& out)
{
    // All three divide by 1e6 for MPa; h enters the bending moment P·h and the area h·d.
    put(out, "sigma_hkvor_iz", cdiv(cdiv(cmul(P, h), cmul(0.2, cube(d))), 1e6));
    put(out, "tau_hkvor_summ", cdiv(cdiv(cmul(4, P), cmul(std::numbers::pi, cmul(d, d))), 1e6));
    put(out, "sigma_hkvor_s", cdiv(cdiv(P, cmul(h, d)), 1e6));
}

void bearingForces(const BearingGeometry& in, const ResultSink& out)
{
    // The whole unsprung mass of the axle comes off one wheel's load.
    const double Rzpr = put(out, "Rzpr", csub(WheelLoad(in.G1), cmul(in.mk, kGravity)));
    // The lateral reaction scales the reduced vertical one by Kypr.
    const double Rypr = put(out, "Rypr", cmul(Rzpr, in.Kypr));
    // Moment balance of a rigid axle in a turn: the outer wheel gains what the inner one loses.
    const double Rzn = put(out, "Rzp_naruj", cmul(Rzpr, cadd(1, cdiv(cmul(cmul(2, kTurnLateral), in.h), in.B))));
    // kTurnLateral is 1.5/9.81 ≈ 0.153. With h = 1 and B = 2 the shift is 0.153, so the outer
    // reaction is Rzpr·1.153 and the inner one Rzpr·0.847.
    const double Rzv = put(out, "Rzp_vnutr", cmul(Rzpr, csub(1, cdiv(cmul(cmul(2, kTurnLateral), in.h), in.B))));
    // Equals Rzn·kTurnLateral, computed in another order. The inner lateral reaction below carries
    // the opposite sign.
    const double Ryn = put(out, "Ryp_naruj", cdiv(cmul(Rzn, 1.5), kGravity));
    put(out, "Ryp_vnutr", cdiv(cmul(-Rzv, 1.5), kGravity));

    const double l = in.l, a1 = in.a1, r = in.r;
    const double Fr1pr = put(out, "Fr1pr", cdiv(csub(cmul(Rzpr, a1), cmul(Rypr, r)), l));
    const double Fa1pr = put(out, "Fa1pr", 0);
    put(out, "Fr2pr", cdiv(cadd(cmul(Rzpr, csub(l, a1)), cmul(Rypr, r)), l));
    put(out, "Fa2pr", Rypr);

    put(out, "Fr1pr_2R", cdiv(cadd(cmul(Rzpr, a1), cmul(Rypr, r)), l));
    put(out, "Fa1pr_2R", -Rypr);
    put(out, "Fr2pr_2R", cdiv(csub(cmul(Rzpr, csub(l, a1)), cmul(Rypr, r)), l));
    put(out, "Fa2pr_2R", 0);

    // Both turns load the outer wheel; they differ in the bearing that takes the axial force.
    const double Fr1n = put(out, "Fr1n", cdiv(csub(cmul(Rzn, a1), cmul(Ryn, r)), l));
    // The outer-wheel turn puts its axial force on bearing II. The _L block repeats the same
    // radial forces but moves the axial force Ryn to bearing I.
    put(out, "Fa1n", 0);
    const double Fr2n = put(out, "Fr2n", cdiv(cadd(cmul(Rzn, csub(l, a1)), cmul(Ryn, r)), l));
    put(out, "Fa2n", Ryn);

    put(out, "Fr1n_L", Fr1n);
    put(out, "Fr2n_L", Fr2n);
    put(out, "Fa1n_L", Ryn);
    put(out, "Fa2n_L", 0);

    // Fr and Fa are the straight-run forces on bearing I, so Fa is always 0 here.
    put(out, "Fr", Fr1pr);
    put(out, "Fa", Fa1pr);
}

void bearingLoadRatios(double Fa, double Fr, double Cor, const ResultSink& out)
{
    // A zero Fr throws before Fa_Cor is computed.
    put(out, "Fa_Fr", cdiv(Fa, Fr));
    put(out, "Fa_Cor", cdiv(Fa, Cor));
}

void bearingLife(const BearingLifeInputs& in, const ResultSink& out)
{
    const double Pr = put(out, "Pr", cadd(cmul(cmul(in.X, in.V), in.Fr), cmul(in.Y, in.Fa)));
    const double Ppr = put(out, "Ppr", cmul(cmul(cmul(cmul(Pr, in.Kd1), in.Kd2), in.Kt), in.Km));
    // (C/Ppr)^p is formed as exp(p·ln(C/Ppr)), with the logarithm checked and the exponential
    // checked by put. E.g. C/Ppr = 2 and p = 3 gives Li = 8.
    const double Li = put(out, "Li", std::exp(cmul(in.p, cln(cdiv(in.C, Ppr)))));
    // 500/(π·r) wheel revolutions per km, Upodh bearing revolutions per wheel revolution.
    const double bearingRevsPerKm = cdiv(cmul(in.Upodh, 500), cmul(std::numbers::pi, in.r));
    // With Li = 8, Upodh = 1 and r = 0.5, 500/(π·0.5) ≈ 318.3 revolutions per km. That gives
    // 8e6/318.3 ≈ 25133 km, or Ls ≈ 25.1.
    put(out, "Ls", cdiv(cdiv(cmul(Li, 1e6), bearingRevsPerKm), 1000));
}

double hollowSectionModulus(double B, double H, double b, double h)
{
    // (B·H³ − b·h³)/(6H); b = h = 0 gives the solid B·H²/6.
    return cdiv(csub(cmul(B, cube(H)), cmul(b, cube(h))), cmul(6, H));
}

std::optional<QString> impossibleSectionText(const QString& section, double B, double H, double b, double h)
{
    // A NaN size fails these comparisons and is refused with the "smaller than outer" text, since
    // it is not below zero either.
    if (b >= 0 && h >= 0 && b < B && h < H)
        return std::nullopt;
    // When both rules are broken, the negativity text is chosen.
    const QString rule = b < 0 || h < 0 ? QStringLiteral("внутренние размеры не могут быть отрицательными")
                                        : QStringLiteral("внутренние размеры должны быть меньше наружных");
    return QStringLiteral("Сечение %1 невозможно: %2 (b = %3, B = %4; h = %5, H = %6).")
        .arg(section, rule, FloatToStr(b), FloatToStr(B), FloatToStr(h), FloatToStr(H));
}

double solidRectangleModulus(double B, double H) { return cdiv(cmul(H, cmul(B, B)), 6); }

double hollowSquareModulus(double B, double b)
{
    // (B⁴ − b⁴)/(6B).
    return cdiv(csub(cmul(cmul(cmul(B, B), B), B), cmul(cmul(cmul(b, b), b), b)), cmul(6, B));
}

void axleSectionSteps(const AxleLoads& in, const AxleSection& s, const ResultSink& out)
{
    // Per-wheel static load.
    const double G = WheelLoad(in.G1);
    const double Rzt = put(out, "Rzt", cmul(in.mp, G));
    // Wt() runs its computation only here, so a fault in it comes after Rzt has been handed on.
    put(out, "sigma_izg_t", cdiv(cdiv(cmul(Rzt, s.L), s.Wt()), 1e6));
    const double Rxt = put(out, "Rxt", cmul(Rzt, in.phi));
    // The torsion modulus 0.208·H³ uses only the section height, not Wt or W.
    put(out, "tau_kr_t", cdiv(cdiv(cmul(Rxt, in.Rk), cmul(0.208, cube(s.H))), 1e6));
    // The outer skid reaction gains the transfer term 2·K·h/B and the inner one loses it. The
    // inner one is made positive by fabs, since the term can exceed 1.
    const double Ryn = put(out, "Ry_n", cmul(cmul(in.K, G), cadd(1, cdiv(cmul(cmul(2, in.K), in.h), in.B))));
    put(out, "sigma_izg_zanos_n", cdiv(cdiv(cmul(Ryn, s.L), s.W()), 1e6));
    const double Ryv = put(out, "Ry_v", std::fabs(cmul(cmul(in.K, G), csub(1, cdiv(cmul(cmul(2, in.K), in.h), in.B)))));
    put(out, "sigma_izg_zanos_v", cdiv(cdiv(cmul(Ryv, s.L), s.W()), 1e6));
    // The obstacle case reuses W, which is evaluated afresh for each step that calls it.
    const double Rzd = put(out, "Rzd", cmul(in.Kd, G));
    put(out, "sigma_d", cdiv(cdiv(cmul(Rzd, s.L), s.W()), 1e6));
}

}  // namespace zvk
