#pragma once
// The one instance of every window, created once at start-up in a fixed order: the main window
// first, because every other window takes its menu images from it.
#include "app/glavn_window.h"
#include "app/info_windows.h"
#include "app/zastavka_window.h"
#include "design/bus_gmp_proekt_window.h"
#include "design/bus_meh_proekt_window.h"
#include "design/trolley_proekt_window.h"
#include "hydromech/bus_gmp_window.h"
#include "hydromech/truck_gmp_window.h"
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "suspension/balka_osi_window.h"
#include "suspension/hkvoren_window.h"
#include "suspension/karter_most_window.h"
#include "trolleybus/troll_window.h"

#include <QList>

extern TForm_Glavn* Form_Glavn;
extern TForm_Zastavka* Form_Zastavka;
extern TForm_Bus_GMP* Form_Bus_GMP;
extern TForm_versii* Form_versii;
extern TForm_ob_prilojenii* Form_ob_prilojenii;
extern TForm_Bus_MEH* Form_Bus_MEH;
extern TForm_Troll* Form_Troll;
extern TForm_Truck_MEH* Form_Truck_MEH;
extern TForm_BUS_GMP_proekt* Form_BUS_GMP_proekt;
extern TForm_BUS_meh_proekt* Form_BUS_meh_proekt;
extern TForm_Trolley_proekt* Form_Trolley_proekt;
extern TForm_Hkvoren* Form_Hkvoren;
extern TForm_Balka_Osi* Form_Balka_Osi;
extern TForm_karter_most* Form_karter_most;
extern TForm_Truck_GMP* Form_Truck_GMP;

namespace zvk {

// Creates every window, hidden, each into its global. Does nothing if they exist.
void createAllWindows();
// Destroys them without running their closing handlers, and clears the globals.
void destroyAllWindows();
// The windows in the order they were created.
QList<QWidget*> allWindows();

}  // namespace zvk
