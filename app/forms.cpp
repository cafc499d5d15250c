/*
 * Holds the one global instance of each window and builds each window lazily. get() creates the
 * window on its first call and records it in g_created; for the main window it also calls
 * buildControls() on every call, which completes a window that frame() built without its controls.
 * Every other window is created with the main window as parent, so destroyAllWindows() deletes
 * them all by deleting that one window. The QPointer fields then read null, and the next use
 * builds a fresh window.
 */
#include "app/forms.h"

#include "platform/ui/shell_services.h"

#include <type_traits>

zvk::WindowInstance<TForm_Glavn> Form_Glavn;
zvk::WindowInstance<TForm_Zastavka> Form_Zastavka;
zvk::WindowInstance<TForm_Bus_GMP> Form_Bus_GMP;
zvk::WindowInstance<TForm_versii> Form_versii;
zvk::WindowInstance<TForm_ob_prilojenii> Form_ob_prilojenii;
zvk::WindowInstance<TForm_Bus_MEH> Form_Bus_MEH;
zvk::WindowInstance<TForm_Troll> Form_Troll;
zvk::WindowInstance<TForm_Truck_MEH> Form_Truck_MEH;
zvk::WindowInstance<TForm_BUS_GMP_proekt> Form_BUS_GMP_proekt;
zvk::WindowInstance<TForm_BUS_meh_proekt> Form_BUS_meh_proekt;
zvk::WindowInstance<TForm_Trolley_proekt> Form_Trolley_proekt;
zvk::WindowInstance<TForm_Hkvoren> Form_Hkvoren;
zvk::WindowInstance<TForm_Balka_Osi> Form_Balka_Osi;
zvk::WindowInstance<TForm_karter_most> Form_karter_most;
zvk::WindowInstance<TForm_Truck_GMP> Form_Truck_GMP;

namespace zvk {

namespace {
// Every built window in creation order. QPointer entries turn null when their window is deleted,
// so allWindows() skips windows deleted along with their owner.
QList<QPointer<QWidget>> g_created;
}  // namespace

template <class Form>
Form* WindowInstance<Form>::get() const
{
    // For the main window, buildControls() returns at once after its first run, so repeated get()
    // calls cost nothing. A frame made earlier by frame() is completed here.
    if constexpr (std::is_same_v<Form, TForm_Glavn>) {
        if (!form_) {
            form_ = new TForm_Glavn();
            g_created.append(form_.data());
        }
        form_->buildControls();
    } else if (!form_) {
        // Owned by the main window: one taskbar button, and they stay above it. The splash needs
        // only its frame; the others take its menu images.
        TForm_Glavn* owner = std::is_same_v<Form, TForm_Zastavka> ? Form_Glavn.frame() : Form_Glavn.get();
        form_ = new Form(owner);
        g_created.append(form_.data());
    }
    return form_;
}

template <class Form>
Form* WindowInstance<Form>::frame() const
{
    if constexpr (std::is_same_v<Form, TForm_Glavn>) {
        if (!form_) {
            form_ = new TForm_Glavn(TForm_Glavn::Controls::Later);
            g_created.append(form_.data());
        }
        return form_;
    } else {
        return get();
    }
}

// get() and frame() are defined only in this file, so every window class used through the header
// needs its instantiation listed here or linking fails.
template class WindowInstance<TForm_Glavn>;
template class WindowInstance<TForm_Zastavka>;
template class WindowInstance<TForm_Bus_GMP>;
template class WindowInstance<TForm_versii>;
template class WindowInstance<TForm_ob_prilojenii>;
template class WindowInstance<TForm_Bus_MEH>;
template class WindowInstance<TForm_Troll>;
template class WindowInstance<TForm_Truck_MEH>;
template class WindowInstance<TForm_BUS_GMP_proekt>;
template class WindowInstance<TForm_BUS_meh_proekt>;
template class WindowInstance<TForm_Trolley_proekt>;
template class WindowInstance<TForm_Hkvoren>;
template class WindowInstance<TForm_Balka_Osi>;
template class WindowInstance<TForm_karter_most>;
template class WindowInstance<TForm_Truck_GMP>;

void createAllWindows()
{
    // The main window comes first. Every other get() would build it anyway as the owner.
    Form_Glavn.get();
    Form_Zastavka.get();
    Form_Bus_GMP.get();
    Form_versii.get();
    Form_ob_prilojenii.get();
    Form_Bus_MEH.get();
    Form_Troll.get();
    Form_Truck_MEH.get();
    Form_BUS_GMP_proekt.get();
    Form_BUS_meh_proekt.get();
    Form_Trolley_proekt.get();
    Form_Hkvoren.get();
    Form_Balka_Osi.get();
    Form_karter_most.get();
    Form_Truck_GMP.get();
}

void destroyAllWindows()
{
    // The main window owns the others; deleting it takes them along without any close event,
    // and their instances see them gone.
    delete Form_Glavn.created();
    // The entries of deleted windows would already read null; clearing them drops the list itself.
    g_created.clear();
    // Passes null and no images in place of the main window just deleted.
    registerMainWindow(nullptr, {});
}

// Only windows still alive are returned, in the order they were created.
QList<QWidget*> allWindows()
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& w : g_created)
        if (w)
            windows.append(w);
    return windows;
}

}  // namespace zvk
