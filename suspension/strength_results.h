#pragma once
// What each calculate button of the suspension windows computes, as typed values, and which field
// shows which of them: declared once, for the show, the record's outputs and the report's lines.
#include "platform/record/result_field.h"

#include <QString>

#include <vector>

namespace zvk {

// A member of a result and the field that shows it (fieldNames and fieldNamed, result_field.h, find
// them by field).
template <class Result>
struct ShownMember {
    QString field;
    double Result::*member;
};
template <class Result>
using ShownMembers = std::vector<ShownMember<Result>>;


// The knuckle's stresses, MPa.
struct KnuckleStresses {
    double braking = 0, outerSkid = 0, innerSkid = 0, obstacle = 0;
};
const ShownMembers<KnuckleStresses>& knuckleStressFields();

// The kingpin's forces, N, and the stresses of the load case ticked, MPa (as read where none was
// ticked: the verdicts judge them).
struct KingpinResult {
    double F1 = 0, Q = 0, F4_1 = 0, F4_2 = 0, F3_1 = 0, F3_2 = 0, F2 = 0, F = 0;
    double Fn_1 = 0, Fn_2 = 0, Fv_1 = 0, Fv_2 = 0, Fn = 0, Fv = 0, Fpp = 0;
    double bending = 0, shear = 0, crushing = 0;
};
const ShownMembers<KingpinResult>& kingpinFields();

// The wheel's reactions and the hub bearings' radial and axial forces, N, in the four modes; Fr
// and Fa those the next tab starts from.
struct BearingForces {
    double Rzpr = 0, Rypr = 0, Rzp_naruj = 0, Rzp_vnutr = 0, Ryp_naruj = 0, Ryp_vnutr = 0;
    double Fr1pr = 0, Fa1pr = 0, Fr2pr = 0, Fa2pr = 0;
    double Fr1pr_2R = 0, Fa1pr_2R = 0, Fr2pr_2R = 0, Fa2pr_2R = 0;
    double Fr1n = 0, Fa1n = 0, Fr2n = 0, Fa2n = 0;
    double Fr1n_L = 0, Fr2n_L = 0, Fa1n_L = 0, Fa2n_L = 0;
    double Fr = 0, Fa = 0;
};
const ShownMembers<BearingForces>& bearingForceFields();

// Fa/Fr and Fa/Cor, which choose X and Y.
struct BearingRatios {
    double axialToRadial = 0, axialToStatic = 0;
};
const ShownMembers<BearingRatios>& bearingRatioFields();

// The equivalent and the reduced loads, N; the life in million revolutions and in thousand km.
struct BearingLifeResult {
    double equivalent = 0, reduced = 0, revolutions = 0, distance = 0;
};
const ShownMembers<BearingLifeResult>& bearingLifeFields();

// The reactions, N, and stresses, MPa, of the axle beam's or housing's section in each load mode.
struct AxleStresses {
    double Rzt = 0, bendingT = 0, Rxt = 0, torsionT = 0;
    double Ry_n = 0, outerSkid = 0, Ry_v = 0, innerSkid = 0;
    double Rzd = 0, obstacle = 0;
};
const ShownMembers<AxleStresses>& axleStressFields();

}  // namespace zvk
