-- Starter catalogue: plausible data for trying the program out, not measurements of real products.

-- Gearboxes: automatic with 4 and 6 gears, manual with 4, 5, 6 and 10 gears.
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('ГМП-4 (автомат., 4 ступ.)', 3.43, 2.01, 1.42, 1, NULL, NULL, NULL, NULL, NULL, NULL, 4.8, NULL, 4);
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('ГМП-6 (автомат., 6 ступ.)', 3.36, 1.91, 1.42, 1, 0.75, 0.64, NULL, NULL, NULL, NULL, 4.27, NULL, 6);
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('МКП-4 (механ., 4 ступ.)', 6.2, 3.4, 1.8, 1, NULL, NULL, NULL, NULL, NULL, NULL, 5.8, NULL, 4);
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('МКП-5 (механ., 5 ступ.)', 7.44, 4.1, 2.29, 1.47, 1, NULL, NULL, NULL, NULL, NULL, 6.7, NULL, 5);
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('МКП-6 (механ., 6 ступ.)', 6.75, 3.6, 2.13, 1.39, 1, 0.78, NULL, NULL, NULL, NULL, 6.3, NULL, 6);
INSERT INTO Tab_Transmiss (Obozn_Transmiss, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", R1, R2, "КоличПередач") VALUES ('МКП-10 (механ., 10 ступ.)', 14.8, 10.95, 8.09, 5.97, 4.46, 3.32, 2.45, 1.81, 1.35, 1, 13.8, 3.25, 10);

-- Torque converter and its pump load curves M = C * n^2 at the speed ratios 0.9 ... 0.2.
INSERT INTO Tab_Converter (ID, Obosn_Converter) VALUES (1, 'ГТ-340 (комплексный)');
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (1000, 177.7, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (1200, 255.9, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (1400, 348.3, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (1600, 454.9, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (1800, 575.7, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (2000, 710.8, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (2200, 860.1, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (2400, 1023.6, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_100 (n, M, K, i, IDD) VALUES (2600, 1201.3, 0.98, 0.9, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (1000, 229.0, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (1200, 329.8, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (1400, 448.8, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (1600, 586.2, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (1800, 742.0, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (2000, 916.0, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (2200, 1108.4, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (2400, 1319.0, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_80 (n, M, K, i, IDD) VALUES (2600, 1548.0, 1.08, 0.8, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (1000, 312.6, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (1200, 450.1, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (1400, 612.7, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (1600, 800.3, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (1800, 1012.8, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (2000, 1250.4, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (2200, 1513.0, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (2400, 1800.6, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (2600, 2113.2, 1.45, 0.6, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (1000, 429.7, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (1200, 618.8, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (1400, 842.2, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (1600, 1100.0, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (1800, 1392.2, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (2000, 1718.8, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (2200, 2079.7, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (2400, 2475.1, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_40 (n, M, K, i, IDD) VALUES (2600, 2904.8, 1.85, 0.4, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (1000, 561.2, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (1200, 808.1, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (1400, 1100.0, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (1600, 1436.7, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (1800, 1818.3, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (2000, 2244.8, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (2200, 2716.2, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (2400, 3232.5, 2.3, 0.2, 1);
INSERT INTO Tab_Converter_M_20 (n, M, K, i, IDD) VALUES (2600, 3793.7, 2.3, 0.2, 1);

-- Diesel engines: power, torque and specific fuel consumption against engine speed.
INSERT INTO Tab_Dvig (ID, Obozn_Dvig, J) VALUES (1, 'Д6-240 (дизель 240 кВт)', NULL);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1000, 94.2, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1200, 131.9, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1400, 161.3, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1600, 184.3, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1800, 203.6, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2000, 217.8, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2200, 225.8, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2400, 226.2, 1);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2600, 212.4, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1000, 900, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1200, 1050, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1400, 1100, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1600, 1100, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1800, 1080, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2000, 1040, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2200, 980, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2400, 900, 1);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2600, 780, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1000, 225, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1200, 212, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1400, 204, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1600, 199, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1800, 198, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2000, 201, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2200, 207, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2400, 215, 1);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2600, 228, 1);
INSERT INTO Tab_Dvig (ID, Obozn_Dvig, J) VALUES (2, 'Д6-190 (дизель 190 кВт)', NULL);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1000, 79.6, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1200, 110.6, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1400, 134.9, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1600, 154.1, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1800, 169.6, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2000, 182.2, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2200, 188.9, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2400, 188.5, 2);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2600, 177.0, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1000, 760, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1200, 880, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1400, 920, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1600, 920, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1800, 900, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2000, 870, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2200, 820, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2400, 750, 2);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2600, 650, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1000, 230, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1200, 216, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1400, 208, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1600, 203, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (1800, 202, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2000, 205, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2200, 211, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2400, 220, 2);
INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (2600, 234, 2);

-- Traction motor of the trolleybus: constant torque up to 1500 rpm, then constant power.
INSERT INTO Tab_Dvig (ID, Obozn_Dvig, J) VALUES (3, 'ТЭД-180 (асинхронный 180 кВт)', 3.6);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (250, 30.1, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (500, 60.2, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1000, 120.4, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1500, 180.6, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2000, 180.0, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (2500, 180.0, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (3000, 180.0, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (3500, 180.0, 3);
INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (4000, 180.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (250, 1150.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (500, 1150.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1000, 1150.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1500, 1150.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2000, 859.5, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (2500, 687.6, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (3000, 573.0, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (3500, 491.1, 3);
INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (4000, 429.8, 3);

-- Tyres: dynamic rolling radius (m) and inertia of one wheel (kg*m2).
INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES ('275/70 R22.5', 'Автобус А-12, Троллейбус Т-12', 0.465, 14.5);
INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES ('295/80 R22.5', 'Автобус А-18, Троллейбус Т-18', 0.497, 17.0);
INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES ('315/80 R22.5', 'Грузовик Г-4x2, Тягач С-6x4', 0.512, 19.0);
INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES ('245/70 R19.5', 'Автобус А-9', 0.405, 9.5);

-- Buses: height without ground clearance and width (m), gross mass (kg), rolling and air
-- resistance coefficients, mass on the driven axle and axle load (kg), track (m).
INSERT INTO Tab_BUS (Model_BUS, Visota_BUS, Hirina_BUS, Massa_bus, K_kacheniya, K_vozduha, Massa_bus_most, Massa_bus_os, Koleya) VALUES ('Автобус А-12 городской', 2.75, 2.55, 18000, 0.014, 0.55, 11500, 6500, 2.08);
INSERT INTO Tab_BUS (Model_BUS, Visota_BUS, Hirina_BUS, Massa_bus, K_kacheniya, K_vozduha, Massa_bus_most, Massa_bus_os, Koleya) VALUES ('Автобус А-18 сочленённый', 2.75, 2.55, 28000, 0.015, 0.6, 11500, 7100, 2.08);
INSERT INTO Tab_BUS (Model_BUS, Visota_BUS, Hirina_BUS, Massa_bus, K_kacheniya, K_vozduha, Massa_bus_most, Massa_bus_os, Koleya) VALUES ('Автобус А-9 пригородный', 2.55, 2.4, 11500, 0.013, 0.5, 7600, 4200, 1.95);

-- Trucks.
INSERT INTO Tab_TRUCK (Model_Truck, Visota_Truck, Hirina_Truck, Massa_Truck, K_kacheniya, K_vozduha, Massa_Truck_most) VALUES ('Грузовик Г-4x2 бортовой', 2.9, 2.5, 18000, 0.015, 0.65, 11500);
INSERT INTO Tab_TRUCK (Model_Truck, Visota_Truck, Hirina_Truck, Massa_Truck, K_kacheniya, K_vozduha, Massa_Truck_most) VALUES ('Тягач С-6x4 с полуприцепом', 3.6, 2.55, 40000, 0.016, 0.7, 19000);

-- Trolleybuses: masses on the first and second driven axles (kg).
INSERT INTO Tab_Trolley (Model_Trolley, Visota_Trolley, Hirina_Trolley, Massa_Trolley, K_kacheniya, K_vozduha, Massa_Trolley_most, Massa_Trolley_most_2) VALUES ('Троллейбус Т-12', 3.2, 2.55, 18000, 0.014, 0.55, 11500, 0);
INSERT INTO Tab_Trolley (Model_Trolley, Visota_Trolley, Hirina_Trolley, Massa_Trolley, K_kacheniya, K_vozduha, Massa_Trolley_most, Massa_Trolley_most_2) VALUES ('Троллейбус Т-18 сочленённый', 3.2, 2.55, 28000, 0.015, 0.6, 11500, 10000);

-- Drive axles.
INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('МВ-4.11', 4.11, 'Ведущий мост автобуса с одинарной главной передачей');
INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('МВ-5.38', 5.38, 'Ведущий мост грузового автомобиля с гипоидной передачей');
INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('МВ-6.17', 6.17, 'Ведущий мост с колёсными редукторами');
INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('МВТ-11.38', 11.38, 'Ведущий мост троллейбуса с двухступенчатой передачей');

-- Power take-offs (kW).
INSERT INTO Tab_otbor_kondicioner (Model_compr_condicioner, P_compr_condicioner) VALUES ('Компрессор кондиционера КК-25', 12.0);
INSERT INTO Tab_otbor_kondicioner (Model_compr_condicioner, P_compr_condicioner) VALUES ('Компрессор кондиционера КК-40', 18.0);
INSERT INTO Tab_Otbor_P_ventilyator (Model_kompr_ventil, P_kompr_ventil) VALUES ('Насос вентилятора НВ-16', 9.0);
INSERT INTO Tab_Otbor_P_ventilyator (Model_kompr_ventil, P_kompr_ventil) VALUES ('Насос вентилятора НВ-28', 15.0);
INSERT INTO Tab_otbor_trolley (Model_otbor_trolley, P_otbor_trolley) VALUES ('Компрессор тормозной системы', 4.5);
INSERT INTO Tab_otbor_trolley (Model_otbor_trolley, P_otbor_trolley) VALUES ('Насос гидроусилителя руля', 3.0);
INSERT INTO Tab_otbor_trolley (Model_otbor_trolley, P_otbor_trolley) VALUES ('Преобразователь собственных нужд', 6.0);
