#include "app/forms.h"

#include "platform/shell_services.h"

TForm_Glavn* Form_Glavn = nullptr;
TForm_Zastavka* Form_Zastavka = nullptr;
TForm_Bus_GMP* Form_Bus_GMP = nullptr;
TForm_versii* Form_versii = nullptr;
TForm_ob_prilojenii* Form_ob_prilojenii = nullptr;
TForm_Bus_MEH* Form_Bus_MEH = nullptr;
TForm_Troll* Form_Troll = nullptr;
TForm_Truck_MEH* Form_Truck_MEH = nullptr;
TForm_BUS_GMP_proekt* Form_BUS_GMP_proekt = nullptr;
TForm_BUS_meh_proekt* Form_BUS_meh_proekt = nullptr;
TForm_Trolley_proekt* Form_Trolley_proekt = nullptr;
TForm_Hkvoren* Form_Hkvoren = nullptr;
TForm_Balka_Osi* Form_Balka_Osi = nullptr;
TForm_karter_most* Form_karter_most = nullptr;
TForm_Truck_GMP* Form_Truck_GMP = nullptr;

namespace zvk {

namespace {
QList<QWidget*> g_created;

template <typename Form>
void create(Form*& global)
{
    // Owned by the main window: one taskbar button, and they stay above it.
    global = new Form(Form_Glavn);
    g_created.append(global);
}
}  // namespace

void createAllWindows()
{
    if (Form_Glavn)
        return;
    Form_Glavn = new TForm_Glavn();
    g_created = {Form_Glavn};
    create(Form_Zastavka);
    create(Form_Bus_GMP);
    create(Form_versii);
    create(Form_ob_prilojenii);
    create(Form_Bus_MEH);
    create(Form_Troll);
    create(Form_Truck_MEH);
    create(Form_BUS_GMP_proekt);
    create(Form_BUS_meh_proekt);
    create(Form_Trolley_proekt);
    create(Form_Hkvoren);
    create(Form_Balka_Osi);
    create(Form_karter_most);
    create(Form_Truck_GMP);
}

void destroyAllWindows()
{
    // The main window owns the others; deleting it takes them along without any close event.
    delete Form_Glavn;
    g_created.clear();
    registerMainWindow(nullptr, {});
    Form_Glavn = nullptr;
    Form_Zastavka = nullptr;
    Form_Bus_GMP = nullptr;
    Form_versii = nullptr;
    Form_ob_prilojenii = nullptr;
    Form_Bus_MEH = nullptr;
    Form_Troll = nullptr;
    Form_Truck_MEH = nullptr;
    Form_BUS_GMP_proekt = nullptr;
    Form_BUS_meh_proekt = nullptr;
    Form_Trolley_proekt = nullptr;
    Form_Hkvoren = nullptr;
    Form_Balka_Osi = nullptr;
    Form_karter_most = nullptr;
    Form_Truck_GMP = nullptr;
}

QList<QWidget*> allWindows() { return g_created; }

}  // namespace zvk
