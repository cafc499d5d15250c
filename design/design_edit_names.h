/*
 * Object names as constants, so the report, the result table and the lookups all name each control
 * or record field with one string. Most are numeric edits; kPower has no spSkinNumericEdit_
 * prefix, and kTyreRadius names a column of the tyre record rather than an edit.
 */
#pragma once
// Numeric edits that every design window has under the same name (the variant names the others).
#include <QString>

namespace zvk::design {

// The report's first input line; it is the same quantity that kerbMassGraph plots on its vertical
// axis.
inline const QString kMassPerPerson = QStringLiteral("spSkinNumericEdit_m_grafik");
inline const QString kCapacity = QStringLiteral("spSkinNumericEdit_kolich_chelovek");
// The report prints a result such as this one as its calculation computed it, not as the edit now
// shows it.
inline const QString kKerbMass = QStringLiteral("spSkinNumericEdit_m_snaryaj");
inline const QString kPersonMass = QStringLiteral("spSkinNumericEdit_m_1_chelov");
inline const QString kSeats = QStringLiteral("spSkinNumericEdit_chislo_mest_sideniya");
inline const QString kLuggage = QStringLiteral("spSkinNumericEdit_m_bagaja");
inline const QString kStanding = QStringLiteral("spSkinNumericEdit_chislo_mest_stoya");
inline const QString kAxleShare = QStringLiteral("spSkinNumericEdit_koef_m_most");
inline const QString kGrossMass = QStringLiteral("spSkinNumericEdit_m_polnaYa");
inline const QString kAxleMass = QStringLiteral("spSkinNumericEdit_m_most");
inline const QString kAdhesion = QStringLiteral("spSkinNumericEdit_k_scepl");
inline const QString kAirCoefficient = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit");
inline const QString kRollingCoefficient = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");
inline const QString kHeight = QStringLiteral("spSkinNumericEdit_h_BUS");
inline const QString kWidth = QStringLiteral("spSkinNumericEdit_hirina_BUS");
inline const QString kArea = QStringLiteral("spSkinNumericEdit_Area_BUS");
// The report prints this grade beside kGradeDegrees only while that angle stands as computed from
// it and not typed over; otherwise it prints the whole grade the angle converts back to.
inline const QString kGrade = QStringLiteral("spSkinNumericEdit_uklon_Vmax");
inline const QString kGradeDegrees = QStringLiteral("spSkinNumericEdit_uklon_grad_max");
inline const QString kAcceleration = QStringLiteral("spSkinNumericEdit_a");
inline const QString kRollingForce = QStringLiteral("spSkinNumericEdit_F_kachenie");
inline const QString kAccelerationForce = QStringLiteral("spSkinNumericEdit_F_razgon");
inline const QString kWheelForce = QStringLiteral("spSkinNumericEdit_F_summa");
inline const QString kDesignRpm = QStringLiteral("spSkinNumericEdit_min_n");
inline const QString kEfficiency = QStringLiteral("spSkinNumericEdit_KPD");
// The report's last line, printed with the variant's own power text and unit after the torque.
inline const QString kPower = QStringLiteral("Pdvig_max");
// The tyre record's dynamic radius, read by the ratio, the torque and the wheel torque.
inline const QString kTyreRadius = QStringLiteral("R_din_shiny");

}  // namespace zvk::design
