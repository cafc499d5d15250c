#include "formulas/suspension.h"

#include "formulas/checked_math.h"

#include <cmath>
#include <numbers>

namespace zvk {

namespace {

constexpr double g = 9.81;
// Lateral acceleration of a turn over g, as the hub-bearing reactions take it.
constexpr double kTurnLateral = 1.5 / 9.81;

double cube(double x) { return x * x * x; }

// Hands a value on and returns it, so a step reads back exactly what it wrote.
double put(const ResultSink& out, const char* name, double value)
{
    out(QString::fromLatin1(name), checked(value));
    return value;
}

}  // namespace

double WheelLoad(double axleLoadKg) { return axleLoadKg * g / 2; }

Verdict strengthVerdict(double allowed, double stress, VerdictForm form)
{
    if (form == VerdictForm::OneTest)
        return allowed > stress ? Verdict::Yes : Verdict::No;
    if (allowed > stress)
        return Verdict::Yes;
    if (stress > allowed)
        return Verdict::No;
    return Verdict::Keep;
}

void knuckleStresses(const KnuckleInputs& in, const ResultSink& out)
{
    put(out, "sigma_t", cdiv(cdiv(in.Rz * in.c * csqrt(1 + in.phi * in.phi), 0.1 * cube(in.d)), 1e6));
    // The inner wheel takes the outer wheel's load factor; only the sign of K·Rk differs.
    const double N = cdiv(cdiv(in.G1 * g * (1 + cdiv(2 * in.K * in.h, in.B)), 0.2 * cube(in.d)), 1e6);
    put(out, "sigma_naruj", std::fabs(N * (in.c - in.K * in.Rk)));
    put(out, "sigma_vnutr", std::fabs(N * (in.c + in.K * in.Rk)));
    put(out, "sigma_izgib", cdiv(cdiv(in.G1 * g * in.c * in.Kd, 0.2 * cube(in.d)), 1e6));
}

void kingpinForces(const KingpinInputs& in, const ResultSink& out)
{
    const double s = in.aa + in.bb;
    const double F1 = put(out, "F1", cdiv(in.Rz * in.l, s));
    const double Q = put(out, "Q", cdiv(in.Rz * in.phi * in.l, in.C1));
    put(out, "F4_1", cdiv(Q * in.n, s));
    const double F4_2 = put(out, "F4_2", cdiv(Q * in.m, s));
    put(out, "F3_1", cdiv(in.Rz * in.phi * in.bb, s));
    const double F3_2 = put(out, "F3_2", cdiv(in.Rz * in.phi * in.aa, s));
    const double F2 = put(out, "F2", cdiv(in.Rz * in.phi * in.Rk, s));
    put(out, "F", csqrt((F1 + F4_2) * (F1 + F4_2) + (F2 + F3_2) * (F2 + F3_2)));

    const double G = WheelLoad(in.G1);
    // Both wheels of the skid take the outer wheel's load.
    const double Gs = G * (1 + cdiv(2 * in.K * in.h, in.B));
    const double Fn1 = put(out, "Fn_1", cdiv(Gs * (in.K * (in.Rk - in.bb) - in.l), s));
    const double Fn2 = put(out, "Fn_2", cdiv(Gs * (in.K * (in.Rk + in.aa) - in.l), s));
    const double Fv1 = put(out, "Fv_1", cdiv(Gs * (in.K * (in.Rk - in.bb) + in.l), s));
    const double Fv2 = put(out, "Fv_2", cdiv(Gs * (in.K * (in.Rk + in.aa) + in.l), s));
    put(out, "Fn", std::fabs(Fn1 + Fn2));
    put(out, "Fv", std::fabs(Fv1 + Fv2));

    put(out, "Fpp", cdiv(G * in.Kd * in.l, s));
}

void kingpinStresses(double P, double h, double d, const ResultSink& out)
{
    put(out, "sigma_hkvor_iz", cdiv(cdiv(P * h, 0.2 * cube(d)), 1e6));
    put(out, "tau_hkvor_summ", cdiv(cdiv(4 * P, std::numbers::pi * d * d), 1e6));
    put(out, "sigma_hkvor_s", cdiv(cdiv(P, h * d), 1e6));
}

void bearingForces(const BearingGeometry& in, const ResultSink& out)
{
    // The whole unsprung mass of the axle comes off one wheel's load.
    const double Rzpr = put(out, "Rzpr", WheelLoad(in.G1) - in.mk * g);
    const double Rypr = put(out, "Rypr", Rzpr * in.Kypr);
    // Moment balance of a rigid axle in a turn: the outer wheel gains what the inner one loses.
    const double Rzn = put(out, "Rzp_naruj", Rzpr * (1 + cdiv(2 * kTurnLateral * in.h, in.B)));
    const double Rzv = put(out, "Rzp_vnutr", Rzpr * (1 - cdiv(2 * kTurnLateral * in.h, in.B)));
    const double Ryn = put(out, "Ryp_naruj", Rzn * 1.5 / 9.81);
    put(out, "Ryp_vnutr", -Rzv * 1.5 / 9.81);

    const double l = in.l, a1 = in.a1, r = in.r;
    const double Fr1pr = put(out, "Fr1pr", cdiv(Rzpr * a1 - Rypr * r, l));
    const double Fa1pr = put(out, "Fa1pr", 0);
    put(out, "Fr2pr", cdiv(Rzpr * (l - a1) + Rypr * r, l));
    put(out, "Fa2pr", Rypr);

    put(out, "Fr1pr_2R", cdiv(Rzpr * a1 + Rypr * r, l));
    put(out, "Fa1pr_2R", -Rypr);
    put(out, "Fr2pr_2R", cdiv(Rzpr * (l - a1) - Rypr * r, l));
    put(out, "Fa2pr_2R", 0);

    // Both turns load the outer wheel; they differ in the bearing that takes the axial force.
    const double Fr1n = put(out, "Fr1n", cdiv(Rzn * a1 - Ryn * r, l));
    put(out, "Fa1n", 0);
    const double Fr2n = put(out, "Fr2n", cdiv(Rzn * (l - a1) + Ryn * r, l));
    put(out, "Fa2n", Ryn);

    put(out, "Fr1n_L", Fr1n);
    put(out, "Fr2n_L", Fr2n);
    put(out, "Fa1n_L", Ryn);
    put(out, "Fa2n_L", 0);

    put(out, "Fr", Fr1pr);
    put(out, "Fa", Fa1pr);
}

void bearingLoadRatios(double Fa, double Fr, double Cor, const ResultSink& out)
{
    put(out, "Fa_Fr", cdiv(Fa, Fr));
    put(out, "Fa_Cor", cdiv(Fa, Cor));
}

void bearingLife(const BearingLifeInputs& in, const ResultSink& out)
{
    const double Pr = put(out, "Pr", in.X * in.V * in.Fr + in.Y * in.Fa);
    const double Ppr = put(out, "Ppr", Pr * in.Kd1 * in.Kd2 * in.Kt * in.Km);
    const double Li = put(out, "Li", std::exp(in.p * cln(cdiv(in.C, Ppr))));
    // 500/(π·r) wheel revolutions per km, Upodh bearing revolutions per wheel revolution.
    const double bearingRevsPerKm = cdiv(in.Upodh * 500, std::numbers::pi * in.r);
    put(out, "Ls", cdiv(cdiv(Li * 1e6, bearingRevsPerKm), 1000));
}

double hollowSectionModulus(double B, double H, double b, double h)
{
    return cdiv(B * cube(H) - b * cube(h), 6 * H);
}

double solidRectangleModulus(double B, double H) { return H * B * B / 6; }

double hollowSquareModulus(double B, double b)
{
    return cdiv(B * B * B * B - b * b * b * b, 6 * B);
}

void axleSectionSteps(const AxleLoads& in, const AxleSection& s, const ResultSink& out)
{
    const double G = WheelLoad(in.G1);
    const double Rzt = put(out, "Rzt", in.mp * G);
    put(out, "sigma_izg_t", cdiv(cdiv(Rzt * s.L, s.Wt()), 1e6));
    const double Rxt = put(out, "Rxt", Rzt * in.phi);
    put(out, "tau_kr_t", cdiv(cdiv(Rxt * in.Rk, 0.208 * cube(s.H)), 1e6));
    const double Ryn = put(out, "Ry_n", in.K * G * (1 + cdiv(2 * in.K * in.h, in.B)));
    put(out, "sigma_izg_zanos_n", cdiv(cdiv(Ryn * s.L, s.W()), 1e6));
    const double Ryv = put(out, "Ry_v", std::fabs(in.K * G * (1 - cdiv(2 * in.K * in.h, in.B))));
    put(out, "sigma_izg_zanos_v", cdiv(cdiv(Ryv * s.L, s.W()), 1e6));
    const double Rzd = put(out, "Rzd", in.Kd * G);
    put(out, "sigma_d", cdiv(cdiv(Rzd * s.L, s.W()), 1e6));
}

}  // namespace zvk
