#pragma once
// Names of controls and data sets that more than one file of the checking windows uses (the
// window's description, the frame and the tabs), declared once.
#include <QString>

namespace zvk {

inline const QString kGearboxQuery = QStringLiteral("ADOQuery_Transmiss");
inline const QString kGearboxList = QStringLiteral("ComboBox_name_transmiss");
inline const QString kConverterQuery = QStringLiteral("ADOQuery_Converter");
inline const QString kConverterList = QStringLiteral("ComboBox_name_converter");
inline const QString kEngineQuery = QStringLiteral("ADOQuery_name_dvig");
inline const QString kEngineList = QStringLiteral("ComboBox_name_dvigatel");
inline const QString kTyreQuery = QStringLiteral("ADOQuery_Shiny");
inline const QString kTyreList = QStringLiteral("ComboBox_Shiny");
inline const QString kAxleList = QStringLiteral("ComboBox_Most");
inline const QString kNetTorqueQuery = QStringLiteral("ADOQuery_Temp_M_Otbor");
inline const QString kAxleQuery = QStringLiteral("ADOQuery_Most");
inline const QString kTyreRadiusColumn = QStringLiteral("R_din_shiny");
inline const QString kAxleRatioColumn = QStringLiteral("I_most");

// Inputs of the result tabs kept in edits of the input pages, and the adhesion limits the
// traction tab leaves for the later tabs.
inline const QString kGrossMassEdit = QStringLiteral("spSkinNumericEdit_masa_polnaya");
inline const QString kFrontalAreaEdit = QStringLiteral("spSkinNumericEdit_Area_BUS");
inline const QString kAirResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit");
inline const QString kRollingResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");
inline const QString kAdhesionCoefficientEdit = QStringLiteral("spSkinNumericEdit_k_scepl");
inline const QString kAdhesionForceEdit = QStringLiteral("spSkinNumericEdit_F_scepl");
inline const QString kAdhesionFactorEdit = QStringLiteral("spSkinNumericEdit_D_scepl");

// Charts that every family of result tabs has.
inline const QString kForceChart = QStringLiteral("DBChart_tyagovaya_h_ka");
inline const QString kDynamicChart = QStringLiteral("DBChart_dinamik_haracteristik");
inline const QString kTimeChart = QStringLiteral("DBChart_vremya_razgona");
inline const QString kDistanceChart = QStringLiteral("DBChart_put_razgona");
inline const QString kAdhesionForceLine = QStringLiteral("LineSeries_F_scepl");
inline const QString kAdhesionFactorLine = QStringLiteral("LineSeries_D_scepl");
inline const QString kCriticalSpeedQuery = QStringLiteral("Query_V_krit");

}  // namespace zvk
