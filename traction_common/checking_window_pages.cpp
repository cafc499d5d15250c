// The pages of the four checking windows with automatic and manual gearboxes, and their start
// texts: which tab is which, what each calculation tab writes and whose results it reads.
#include "traction_common/checking_window_pages.h"

#include "traction_common/result_scheme.h"

namespace zvk {

namespace {

using P = CheckingPage;
using F = ResultFamily;

}  // namespace

// Lists the tabs of the gmpPages window in tab order, from Start to Report. Each entry holds the
// page kind, the tab's object name and its caption. An entry wrapped in calculation also names the
// result families its tab writes and, as a second list, the pages whose results it reads. For
// example, Traction writes TractionForce and reads JointOperation and TurbineOutput, the results
// of tabs 7 and 8. The bus flag changes some object names and captions.
std::vector<PageEntry> gmpPages(bool bus)
{
    // Picks the bus or the truck object name for a tab. Within each variant all object names
    // differ: the bus Gearbox tab has its own name, so the bus variant can give TabSheet1 to
    // Grade, while the truck variant keeps TabSheet1 for Gearbox and TabSheet18 for Grade.
    auto name = [bus](const char* busName, const char* truckName) {
        // The names are plain byte strings so that the choice can be made at run time. fromUtf8
        // reads them as UTF-8, which the Cyrillic names need.
        return QString::fromUtf8(bus ? busName : truckName);
    };
    // Every page a calculation reads comes earlier in this list, and JointOperation is the only
    // calculation that reads none. TurbineOutput names no result family of its own, yet six later
    // calculations list it among the pages they read.
    return {
        {P::Start, QStringLiteral("Nachalo"), QStringLiteral("Начало->")},
        {P::Gearbox, name("ДанныеГМП", "TabSheet1"), QStringLiteral("1.Данные по ГМП->")},
        {P::Converter, name("ДанныеГТ", "TabSheet13"), QStringLiteral("1a. Гидротрансформатор (ГТ)->")},
        {P::Engine, name("ДанныеДвиг", "TabSheet2"), QStringLiteral("2.Данные по двигателю->")},
        {P::Tyre, name("ДанныеШины", "TabSheet3"), QStringLiteral("3.Данные по шинам->")},
        {P::Vehicle, name("ДанныеАвтоб", "TabSheet4"),
         bus ? QStringLiteral("4.Данные автобуса->") : QStringLiteral("4.Данные грузовика->")},
        {P::Axle, name("ДанныеМоста", "TabSheet5"), QStringLiteral("5.Данные моста")},
        {P::TakeOff, name("ДанныеОтбор", "TabSheet6"), QStringLiteral("6.Отборы мощностей->")},
        calculation({P::JointOperation, name("ХаракСовмРаб", "TabSheet7"),
                    QStringLiteral("7.Характеристика совместной работы ДВС+ГТ->"), {F::NetTorque}},
                    {}),
        calculation({P::TurbineOutput, QStringLiteral("TabSheet8"), QStringLiteral("8.Характеристика выхода системы двигатель+ГТ->")},
                    {P::JointOperation}),
        calculation({P::Traction, QStringLiteral("TabSheet9"),
                    bus ? QStringLiteral("9а.Тяговая характеристика по V->") : QStringLiteral("9а.Тяговая характеристика->"),
                    {F::TractionForce}},
                    {P::JointOperation, P::TurbineOutput}),
        calculation({P::SpeedVsRpm, QStringLiteral("TabSheet22"),
                    bus ? QStringLiteral("9б.Тяговая характеристика по n->") : QStringLiteral("9б.Зависимость V от  n->"),
                    {F::ForceVsEngineSpeed, F::SpeedVsEngineSpeed}},
                    {P::JointOperation, P::TurbineOutput}),
        calculation({P::Grade, name("TabSheet1", "TabSheet18"), QStringLiteral("9в.Тяговая характеристика по уклону"),
                    {F::Grade, F::GradePerSeries}},
                    {P::JointOperation, P::TurbineOutput, P::Traction}),
        calculation({P::Dynamic, QStringLiteral("TabSheet10"), QStringLiteral("10.Динамическая характеристика->"), {F::DynamicFactor}},
                    {P::JointOperation, P::TurbineOutput, P::Traction}),
        // Its chart draws tab 9а's forces under the resistances.
        calculation({P::Balance, QStringLiteral("TabSheet11"), QStringLiteral("11.Тяговый балланс->"), {F::Resistance}},
                    {P::JointOperation, P::TurbineOutput, P::Traction}),
        calculation({P::Acceleration, QStringLiteral("TabSheet12"), QStringLiteral("12. Ускорения->"), {F::Acceleration}},
                    {P::Dynamic}),
        calculation({P::Time, QStringLiteral("TabSheet14"), QStringLiteral("13.Время разгона->"), {F::AccelerationTime}},
                    {P::Dynamic}),
        calculation({P::Distance, QStringLiteral("TabSheet15"), QStringLiteral("14.Путь разгона->"), {F::AccelerationDistance}},
                    {P::Dynamic, P::Time}),
        calculation({P::Fuel, QStringLiteral("TabSheet16"), QStringLiteral("15.Путевой расход топлива->"), {F::Fuel}},
                    {P::TurbineOutput, P::Balance}),
        {P::Report, QStringLiteral("TabSheet17"), QStringLiteral("16.Отчёт.")},
    };
}

// Lists the tabs of the mehPages window in tab order. It has no Converter, JointOperation or
// TurbineOutput page, so Traction is the first calculation and writes NetTorque as well as
// TractionForce. SpeedVsRpm writes only SpeedVsEngineSpeed and sits on TabSheet19. The bus flag
// changes only the Vehicle and Traction captions, never an object name.
std::vector<PageEntry> mehPages(bool bus)
{
    // Here too every page read comes earlier. Every calculation except Traction reads Traction
    // directly or through Dynamic or Balance, and Fuel reads only Balance.
    return {
        {P::Start, QStringLiteral("Nachalo"), QStringLiteral("Начало->")},
        {P::Gearbox, QStringLiteral("TabSheet1"), QStringLiteral("1.Данные по КПП->")},
        {P::Engine, QStringLiteral("TabSheet2"), QStringLiteral("2.Данные по двигателю->")},
        {P::Tyre, QStringLiteral("TabSheet3"), QStringLiteral("3.Данные по шинам->")},
        {P::Vehicle, QStringLiteral("TabSheet4"),
         bus ? QStringLiteral("4.Данные автобуса->") : QStringLiteral("4.Данные грузовика->")},
        {P::Axle, QStringLiteral("TabSheet5"), QStringLiteral("5.Данные моста")},
        {P::TakeOff, QStringLiteral("TabSheet6"), QStringLiteral("6.Отборы мощностей->")},
        calculation({P::Traction, QStringLiteral("TabSheet9"),
                    bus ? QStringLiteral("7а.Тяговая характеристика по V->") : QStringLiteral("7а.Тяговая характеристика->"),
                    {F::NetTorque, F::TractionForce}},
                    {}),
        calculation({P::SpeedVsRpm, QStringLiteral("TabSheet19"), QStringLiteral("7б.Зависимость V от  n->"), {F::SpeedVsEngineSpeed}},
                    {P::Traction}),
        calculation({P::Grade, QStringLiteral("TabSheet18"), QStringLiteral("7в.Тяговая характеристика по уклону"),
                    {F::Grade, F::GradePerSeries}},
                    {P::Traction}),
        calculation({P::Dynamic, QStringLiteral("TabSheet10"), QStringLiteral("8.Динамическая характеристика->"), {F::DynamicFactor}},
                    {P::Traction}),
        // Its chart draws tab 7а's forces under the resistances.
        calculation({P::Balance, QStringLiteral("TabSheet11"), QStringLiteral("9.Тяговый балланс->"), {F::Resistance}},
                    {P::Traction}),
        calculation({P::Acceleration, QStringLiteral("TabSheet12"), QStringLiteral("10. Ускорения->"), {F::Acceleration}},
                    {P::Dynamic}),
        calculation({P::Time, QStringLiteral("TabSheet14"), QStringLiteral("11.Время разгона->"), {F::AccelerationTime}},
                    {P::Dynamic}),
        calculation({P::Distance, QStringLiteral("TabSheet15"), QStringLiteral("12.Путь разгона->"), {F::AccelerationDistance}},
                    {P::Dynamic, P::Time}),
        calculation({P::Fuel, QStringLiteral("TabSheet16"), QStringLiteral("13.Путевой расход топлива->"), {F::Fuel}},
                    {P::Balance}),
        {P::Report, QStringLiteral("TabSheet17"), QStringLiteral("14.Отчёт.")},
    };
}

// Builds the start page text. Each Russian line is followed by its Chinese counterpart. lastTab
// fills the %1 of the first pair, so 16 gives "до 16-й" in the first line.
QStringList startLines(int lastTab, bool truckMeh)
{
    // Sixteen lines in eight pairs. The arg call applies only to the first two.
    QStringList lines{
        QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до %1-й . ").arg(lastTab),
        QStringLiteral("只需瀏覽每個選項卡，選擇所需內容，直到第%1個。").arg(lastTab),
        QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
        QStringLiteral("您可以返回，編輯所選內容，然後再次瀏覽選項卡。"),
        QStringLiteral("Приятной Вам работы. "),
        QStringLiteral("祝您工作愉快。"),
        QStringLiteral("ВНИМАНИЕ!"),
        QStringLiteral("注意！"),
        QStringLiteral("Ввод характеристик двигателя необходимо начинать с"),
        QStringLiteral("發動機特性的輸入必須從"),
        QStringLiteral("частоты вращения обеспечивающей устойчивую скорость."),
        QStringLiteral("確保穩定運轉的轉速開始。"),
        QStringLiteral("Например для дизельных двигателей это 1000 об/мин."),
        QStringLiteral("例如，柴油發動機為1000轉/分。"),
        QStringLiteral("Отрицательные значения для заднего хода."),
        QStringLiteral("倒車為負值。"),
    };
    // Only when truckMeh is true does one more pair follow, giving eighteen lines.
    if (truckMeh)
        lines << QStringLiteral("Пока расчёт до 10 передачи КПП.") << QStringLiteral("目前計算到變速箱第10檔。");
    return lines;
}

}  // namespace zvk
