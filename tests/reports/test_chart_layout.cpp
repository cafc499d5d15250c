// Every chart of every calculation window after a whole calculation on the starter database, at
// the size the window gives it, which is also the picture its report pastes: every text in full,
// every point and value mark inside its plot with room to the frame, no mark over another.
// ZVK_SCREENSHOTS=DIR saves each chart as a picture for a person to look at.
#include "hydromech/hydromech_report_fixture.h"
#include "manual_gearbox/manual_report_fixture.h"
#include "support/chart_check.h"
#include "trolleybus/troll_fixture.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// Every page in turn, as a user who looks at each; what the window said on the way goes with the
// faults, since a calculation that stopped leaves its charts empty.
QStringList showEveryPage(CheckingTestWindow& w)
{
    w.ui->clear();
    QTabWidget* pages = w.window->Zakladki();
    for (int page = 0; page < pages->count(); ++page)
        pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
    QStringList said;
    for (const QString& text : w.ui->texts())
        said << QStringLiteral("the window said \"%1\"").arg(text);
    return said;
}

struct Calculation {
    const char* name;
    std::function<QStringList()> chartFaults;
};

QStringList automatic(CheckingKind kind, const QString& gearbox)
{
    HydroReportWindow w(kind);
    w.chooseInputs();
    w.choose(QStringLiteral("ComboBox_name_transmiss"), gearbox);
    w.chooseConverter(kConverter);  // a new gearbox asks for its converter again
    const QStringList said = showEveryPage(w);
    return said + chartFaultsIn(w.window.get());
}

QStringList manual(CheckingKind kind, const QString& gearbox)
{
    ManualReportWindow w(kind);
    w.chooseInputs(gearbox);
    const QStringList said = showEveryPage(w);
    return said + chartFaultsIn(w.window.get());
}

QStringList trolleybus()
{
    TrollWindow w(QLocale(QLocale::Russian, QLocale::Russia));
    w.connectAndChooseStarterVehicle();
    const QStringList said = showEveryPage(w);
    const QStringList faults = said + chartFaultsIn(w.window.get());
    QLocale::setDefault(QLocale(QLocale::C));
    return faults;
}

const Calculation kCalculations[] = {
    {"BusAutomatic", [] { return automatic(CheckingKind::BusGmp, QStringLiteral("ГМП-6 (автомат., 6 ступ.)")); }},
    {"TruckAutomatic", [] { return automatic(CheckingKind::TruckGmp, QStringLiteral("ГМП-6 (автомат., 6 ступ.)")); }},
    {"BusManual", [] { return manual(CheckingKind::BusMeh, QStringLiteral("МКП-6 (механ., 6 ступ.)")); }},
    {"TruckManual", [] { return manual(CheckingKind::TruckMeh, QStringLiteral("МКП-10 (механ., 10 ступ.)")); }},
    {"Trolleybus", trolleybus},
};

void PrintTo(const Calculation& c, std::ostream* os) { *os << c.name; }

class ChartLayout : public ::testing::TestWithParam<Calculation> {};

}  // namespace

TEST_P(ChartLayout, EveryChartReadsInFullAfterAWholeCalculation)
{
    const QStringList faults = GetParam().chartFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ChartLayout, ::testing::ValuesIn(kCalculations),
                         [](const ::testing::TestParamInfo<Calculation>& info) { return std::string(info.param.name); });
