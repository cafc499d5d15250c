#pragma once
// Strength of the steering knuckle, the kingpin, the axle beam and the axle housing, and the
// loads and life of the hub bearings. Units: forces in N, lengths in m, masses in kg, stresses
// in MPa, g = 9.81 m/s².
//
// Each calculation hands its results to a sink one by one, in the order its steps run, under
// the name of the field that shows them; a later step uses the full double of an earlier one.
// A zero divisor, an invalid operation or an overflow in any step throws ArithmeticError at its
// step, so the results handed on before it stand.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace zvk {

using ResultSink = std::function<void(const QString& name, double value)>;

// The static vertical load on one wheel, N, from the axle load in kg.
double WheelLoad(double axleLoadKg);

// Whether a stress passes its allowed value. The one-test form answers every case ("НЕТ" when
// they are equal); the two-test form leaves an equal stress unjudged (the label keeps its state).
enum class Verdict { Keep, Yes, No };
enum class VerdictForm { OneTest, TwoTest };
Verdict strengthVerdict(double allowed, double stress, VerdictForm form);

// ---- steering knuckle: sigma_t, sigma_naruj, sigma_vnutr, sigma_izgib ----------------------
struct KnuckleInputs {
    double G1 = 0;   // axle load, kg
    double Rz = 0;   // wheel reaction under braking, N
    double c = 0;    // arm to section I-I
    double phi = 0;  // adhesion coefficient
    double d = 0;    // trunnion diameter
    double Rk = 0;   // wheel radius
    double B = 0;    // track
    double h = 0;    // height of the centre of mass
    double K = 0;    // lateral adhesion coefficient
    double Kd = 0;   // dynamic coefficient
};
void knuckleStresses(const KnuckleInputs& in, const ResultSink& out);

// ---- kingpin --------------------------------------------------------------------------------
struct KingpinInputs {
    double G1 = 0, Rz = 0, phi = 0, K = 0, h = 0, B = 0, Kd = 0, Rk = 0;
    double l = 0, m = 0, n = 0, aa = 0, bb = 0, C1 = 0;
};
// F1, Q, F4_1, F4_2, F3_1, F3_2, F2, F; Fn_1, Fn_2, Fv_1, Fv_2, Fn, Fv; Fpp.
void kingpinForces(const KingpinInputs& in, const ResultSink& out);
// sigma_hkvor_iz, tau_hkvor_summ, sigma_hkvor_s of the load P, with the knuckle's diameter d and
// the height h of the centre of mass.
void kingpinStresses(double P, double h, double d, const ResultSink& out);

// ---- hub bearings -----------------------------------------------------------------------------
struct BearingGeometry {
    double G1 = 0;    // axle load, kg
    double mk = 0;    // unsprung mass per axle, kg
    double Kypr = 0;  // lateral load coefficient
    double h = 0;     // height of the centre of mass
    double B = 0;     // track
    double l = 0;     // bearing span
    double a1 = 0;    // bearing II to the wheel's reaction
    double r = 0;     // wheel radius
};
// Rzpr, Rypr, Rzp_naruj, Rzp_vnutr, Ryp_naruj, Ryp_vnutr; the four force blocks (Fr1pr … Fa2n_L);
// then Fr := Fr1pr and Fa := Fa1pr.
void bearingForces(const BearingGeometry& in, const ResultSink& out);

// Fa_Fr, Fa_Cor.
void bearingLoadRatios(double Fa, double Fr, double Cor, const ResultSink& out);

struct BearingLifeInputs {
    double V = 0, Fr = 0, Fa = 0, X = 0, Y = 0;
    double Kd1 = 0, Kd2 = 0, Kt = 0, Km = 0;
    double C = 0;      // dynamic load rating, N
    double p = 0;      // life exponent
    double Upodh = 0;  // ratio from bearing to wheel
    double r = 0;      // wheel radius
};
// Pr, Ppr, Li (million revolutions), Ls (thousand km: bearing revolutions over bearing
// revolutions per kilometre).
void bearingLife(const BearingLifeInputs& in, const ResultSink& out);

// ---- axle beam and axle housing ---------------------------------------------------------------
// Bending modulus of a double-T or hollow rectangle B×H with the cut-out b×h.
double hollowSectionModulus(double B, double H, double b, double h);
// A hollow section B×H (outer) with the cut-out b×h exists only while 0 ≤ b < B and 0 ≤ h < H (a
// cut-out of 0 × 0 is a solid section); otherwise the refusal naming the section and its sizes
// (general number format).
std::optional<QString> impossibleSectionText(const QString& section, double B, double H, double b, double h);
// Bending modulus of a solid rectangle, B squared.
double solidRectangleModulus(double B, double H);
// Bending modulus of a hollow square of outer side B and inner side b.
double hollowSquareModulus(double B, double b);

struct AxleLoads {
    double G1 = 0;   // axle load, kg
    double mp = 0;   // load redistribution coefficient
    double phi = 0;  // adhesion coefficient
    double K = 0;    // lateral adhesion coefficient
    double h = 0;    // height of the centre of mass
    double B = 0;    // track
    double Kd = 0;   // dynamic coefficient
    double Rk = 0;   // wheel radius
};
// A section modulus, computed when the step that divides by it runs: a fault of one modulus ends
// the steps there, the results before it written.
class SectionModulus {
public:
    SectionModulus(double value) : compute_([value] { return value; }) {}
    SectionModulus(std::function<double()> compute) : compute_(std::move(compute)) {}
    double operator()() const { return compute_(); }

private:
    std::function<double()> compute_;
};
struct AxleSection {
    double L = 0;             // arm of the section
    SectionModulus Wt = 0.0;  // bending modulus of the braking or traction mode
    SectionModulus W = 0.0;   // bending modulus of the skid and obstacle modes
    double H = 0;             // height, for the torsion modulus 0.208·H³
};
// Rzt, sigma_izg_t, Rxt, tau_kr_t, Ry_n, sigma_izg_zanos_n, Ry_v, sigma_izg_zanos_v, Rzd, sigma_d.
void axleSectionSteps(const AxleLoads& loads, const AxleSection& section, const ResultSink& out);

}  // namespace zvk
