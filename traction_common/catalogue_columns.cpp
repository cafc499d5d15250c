/*
 * Maps a catalogue table name, in any case, to the columns the windows read and write by name. The
 * lookup table is built on the first call and kept. A name it does not hold gives an empty list,
 * which the connect checks treat as a table with no named columns.
 */
#include "traction_common/catalogue_columns.h"

#include <QHash>

namespace zvk {

QStringList catalogueColumns(const QString& table)
{
    // The five converter curve tables share this one column list.
    static const QStringList converterCurve{"ID", "n", "M", "K", "i", "IDD"};
    // By lower-case name: SQLite takes a table's name in any case.
    static const QHash<QString, QStringList> kTables{
        {"tab_transmiss",
         {"ID", "Obozn_Transmiss", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "R1", "R2", "КоличПередач"}},
        {"tab_converter", {"ID", "Obosn_Converter"}},
        {"tab_converter_m_100", converterCurve},
        {"tab_converter_m_80", converterCurve},
        {"tab_converter_m_60", converterCurve},
        {"tab_converter_m_40", converterCurve},
        {"tab_converter_m_20", converterCurve},
        {"tab_dvig", {"ID", "Obozn_Dvig", "J"}},
        {"tab_dvig_p", {"ID", "n", "P", "IDD"}},
        {"tab_dvig_m", {"ID", "n", "M", "IDD"}},
        {"tab_dvig_fuel", {"ID", "n", "Fuel", "IDD"}},
        {"tab_shiny", {"ID", "Obozn_hiny", "Model_ATTS", "R_din_shiny", "J_shiny"}},
        {"tab_bus",
         {"ID", "Model_BUS", "Visota_BUS", "Hirina_BUS", "Massa_bus", "K_kacheniya", "K_vozduha", "Massa_bus_most",
          "Massa_bus_os", "Koleya"}},
        {"tab_truck",
         {"ID", "Model_Truck", "Visota_Truck", "Hirina_Truck", "Massa_Truck", "K_kacheniya", "K_vozduha", "Massa_Truck_most"}},
        {"tab_trolley",
         {"ID", "Model_Trolley", "Visota_Trolley", "Hirina_Trolley", "Massa_Trolley", "K_kacheniya", "K_vozduha",
          "Massa_Trolley_most", "Massa_Trolley_most_2"}},
        {"tab_most", {"ID", "Name_Most", "I_most", "Opisanie_most"}},
        {"tab_otbor_kondicioner", {"ID", "Model_compr_condicioner", "P_compr_condicioner"}},
        {"tab_otbor_p_ventilyator", {"ID", "Model_kompr_ventil", "P_kompr_ventil"}},
        {"tab_otbor_trolley", {"Model_otbor_trolley", "P_otbor_trolley", "ID"}},
    };
    // Lower-casing the argument makes Tab_Dvig_M and TAB_DVIG_M both find tab_dvig_m. A missing
    // key gives a default-constructed, empty QStringList.
    return kTables.value(table.toLower());
}

}  // namespace zvk
