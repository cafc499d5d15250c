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

}  // namespace zvk
