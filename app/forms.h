#pragma once
// The one instance of every window. Each is built the first time anything asks for it, so that
// start-up paints the splash without waiting for windows the user may never open; the main window
// is always built first, because every other window is owned by it and takes its menu images
// from it (at start-up its frame first, and its controls while the splash is on the screen).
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
#include <QPointer>

namespace zvk {

// The global instance of one window class: reads like a pointer to the window and builds the
// window on first use; later uses get the same window with its state.
template <class Form>
class WindowInstance {
public:
    Form* get() const;
    Form* operator->() const { return get(); }
    operator Form*() const { return get(); }
    // The window if it has been built, else null; builds nothing.
    Form* created() const { return form_; }
    // The main window as far as start-up needs it before the splash: its frame, the controls
    // left for later (TForm_Glavn::Controls::Later); get() completes it. Other windows: get().
    Form* frame() const;

private:
    mutable QPointer<Form> form_;
};

}  // namespace zvk

extern zvk::WindowInstance<TForm_Glavn> Form_Glavn;
extern zvk::WindowInstance<TForm_Zastavka> Form_Zastavka;
extern zvk::WindowInstance<TForm_Bus_GMP> Form_Bus_GMP;
extern zvk::WindowInstance<TForm_versii> Form_versii;
extern zvk::WindowInstance<TForm_ob_prilojenii> Form_ob_prilojenii;
extern zvk::WindowInstance<TForm_Bus_MEH> Form_Bus_MEH;
extern zvk::WindowInstance<TForm_Troll> Form_Troll;
extern zvk::WindowInstance<TForm_Truck_MEH> Form_Truck_MEH;
extern zvk::WindowInstance<TForm_BUS_GMP_proekt> Form_BUS_GMP_proekt;
extern zvk::WindowInstance<TForm_BUS_meh_proekt> Form_BUS_meh_proekt;
extern zvk::WindowInstance<TForm_Trolley_proekt> Form_Trolley_proekt;
extern zvk::WindowInstance<TForm_Hkvoren> Form_Hkvoren;
extern zvk::WindowInstance<TForm_Balka_Osi> Form_Balka_Osi;
extern zvk::WindowInstance<TForm_karter_most> Form_karter_most;
extern zvk::WindowInstance<TForm_Truck_GMP> Form_Truck_GMP;

namespace zvk {

// Creates every window not yet built, hidden, in the start-up order of the whole set.
void createAllWindows();
// Destroys the built windows without running their closing handlers; the globals build anew
// on their next use.
void destroyAllWindows();
// The built windows in the order they were created.
QList<QWidget*> allWindows();

}  // namespace zvk
