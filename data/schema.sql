-- Component database: catalogue tables and result tables.
-- Every catalogue table has the key ID; curve tables point to their parent by IDD (no foreign
-- keys: a parent's curve rows stay when the parent is deleted). Names that the windows spell in
-- two ways exist once; SQLite compares identifiers without regard to case.

-- Gearboxes: forward ratios in columns "1" ... "10" (empty where the box has no such gear).
CREATE TABLE Tab_Transmiss (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Obozn_Transmiss TEXT,
    "1" REAL, "2" REAL, "3" REAL, "4" REAL, "5" REAL,
    "6" REAL, "7" REAL, "8" REAL, "9" REAL, "10" REAL,
    R1 REAL,
    R2 REAL,
    "КоличПередач" REAL
);

CREATE TABLE Tab_Converter (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Obosn_Converter TEXT
);

-- Load curves at the speed ratios 0.9, 0.8, 0.6, 0.4 and 0.2.
CREATE TABLE Tab_Converter_M_100 (ID INTEGER PRIMARY KEY AUTOINCREMENT, n REAL, M REAL, K REAL, i REAL, IDD INTEGER);
CREATE TABLE Tab_Converter_M_80 (ID INTEGER PRIMARY KEY AUTOINCREMENT, n REAL, M REAL, K REAL, i REAL, IDD INTEGER);
CREATE TABLE Tab_Converter_M_60 (ID INTEGER PRIMARY KEY AUTOINCREMENT, n REAL, M REAL, K REAL, i REAL, IDD INTEGER);
CREATE TABLE Tab_Converter_M_40 (ID INTEGER PRIMARY KEY AUTOINCREMENT, n REAL, M REAL, K REAL, i REAL, IDD INTEGER);
CREATE TABLE Tab_Converter_M_20 (ID INTEGER PRIMARY KEY AUTOINCREMENT, n REAL, M REAL, K REAL, i REAL, IDD INTEGER);

-- Engines and traction motors (J: motor inertia, trolleybus only) and their curves.
CREATE TABLE Tab_Dvig (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Obozn_Dvig VARCHAR(255),
    J REAL
);
CREATE TABLE Tab_Dvig_P (ID INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, P REAL, IDD INTEGER);
CREATE TABLE Tab_Dvig_M (ID INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, M REAL, IDD INTEGER);
CREATE TABLE Tab_Dvig_Fuel (ID INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, Fuel REAL, IDD INTEGER);

CREATE TABLE Tab_Shiny (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Obozn_hiny TEXT,
    Model_ATTS TEXT,
    R_din_shiny REAL,
    J_shiny REAL
);

CREATE TABLE Tab_BUS (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Model_BUS TEXT,
    Visota_BUS REAL,
    Hirina_BUS REAL,
    Massa_bus REAL,
    K_kacheniya REAL,
    K_vozduha REAL,
    Massa_bus_most REAL,
    Massa_bus_os REAL,
    Koleya REAL
);

CREATE TABLE Tab_TRUCK (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Model_Truck TEXT,
    Visota_Truck REAL,
    Hirina_Truck REAL,
    Massa_Truck REAL,
    K_kacheniya REAL,
    K_vozduha REAL,
    Massa_Truck_most REAL
);

CREATE TABLE Tab_Trolley (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Model_Trolley TEXT,
    Visota_Trolley REAL,
    Hirina_Trolley REAL,
    Massa_Trolley REAL,
    K_kacheniya REAL,
    K_vozduha REAL,
    Massa_Trolley_most REAL,
    Massa_Trolley_most_2 REAL
);

CREATE TABLE Tab_Most (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_Most VARCHAR(100),
    I_most REAL,
    Opisanie_most VARCHAR(255)
);

CREATE TABLE Tab_otbor_kondicioner (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Model_compr_condicioner TEXT,
    P_compr_condicioner REAL
);

CREATE TABLE Tab_Otbor_P_ventilyator (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Model_kompr_ventil TEXT,
    P_kompr_ventil REAL
);

-- The take-off list is read from the first column of "SELECT *", so the key comes last.
CREATE TABLE Tab_otbor_trolley (
    Model_otbor_trolley TEXT,
    P_otbor_trolley REAL,
    ID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Result tables: argument column, value column; rows are read in insertion order.
CREATE TABLE Tab_Temp_M_Otbor (n_otbor INTEGER, M_otbor REAL);
CREATE TABLE Tab_Temp_F_ot_V1 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V2 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V3 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V4 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V5 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V6 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V7 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V8 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V9 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V10 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V1_100 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_V1_100_R (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt1 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt2 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt3 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt4 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt5 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt6 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt1_100 (nt REAL, F REAL);
CREATE TABLE Tab_Temp_F_ot_nt1_100_R (nt REAL, F REAL);
CREATE TABLE Tab_Temp_V1_ot_nt1 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V2_ot_nt2 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V3_ot_nt3 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V4_ot_nt4 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V5_ot_nt5 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V6_ot_nt6 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V7_ot_nt7 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V8_ot_nt8 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V9_ot_nt9 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V10_ot_nt10 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V1_ot_nt1_100 (nt REAL, V REAL);
CREATE TABLE Tab_Temp_V1_ot_nt1_100_R (nt REAL, V REAL);
CREATE TABLE Tab_Temp_Uk_ot_V1 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V2 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V3 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V4 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V5 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V6 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V7 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V8 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V9 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V10 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V1_100 (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V1_100_R (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_Uk_ot_V_R (V REAL, Uk REAL);
CREATE TABLE Tab_Temp_D_ot_V1 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V2 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V3 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V4 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V5 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V6 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V7 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V8 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V9 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V10 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V1_100 (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V1_100_R (V REAL, D REAL);
CREATE TABLE Tab_Temp_D_ot_V_R (V REAL, D REAL);
CREATE TABLE Tab_Temp_F_soprotiv_0 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_1 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_2 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_3 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_4 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_5 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_6 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_7 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_8 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_9 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_10 (V REAL, F REAL);
CREATE TABLE Tab_Temp_F_soprotiv_0_R (V REAL, F REAL);
CREATE TABLE Tab_Temp_a_ot_V1 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V2 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V3 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V4 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V5 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V6 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V7 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V8 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V9 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V10 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V1_100 (V REAL, a REAL);
CREATE TABLE Tab_Temp_a_ot_V1_100_R (V REAL, a REAL);
CREATE TABLE Tab_Temp_t_ot_V1 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V2 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V3 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V4 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V5 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V6 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V7 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V8 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V9 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V10 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V1_100 (V REAL, t REAL);
CREATE TABLE Tab_Temp_t_ot_V1_100_R (V REAL, t REAL);
CREATE TABLE Tab_Temp_s_ot_V1 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V2 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V3 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V4 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V5 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V6 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V7 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V8 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V9 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V10 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V1_100 (V REAL, s REAL);
CREATE TABLE Tab_Temp_s_ot_V1_100_R (V REAL, s REAL);
CREATE TABLE Tab_Temp_G_ot_V0 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V1 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V2 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V3 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V4 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V5 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V6 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V7 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V8 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V9 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V10 (V REAL, G REAL);
CREATE TABLE Tab_Temp_G_ot_V0_R (V REAL, G REAL);

-- Result tables have no key of their own: the highest row id ever deleted from each (its name in
-- lower case), so that new rows never take the id of a row another window still holds.
CREATE TABLE Result_Row_Ids (Table_Name TEXT PRIMARY KEY, Last_Id INTEGER NOT NULL);
