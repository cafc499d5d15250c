#include "troll_fixture.h"

#include "support/older_results_check.h"

using namespace zvk;
using namespace zvk::test;

namespace {

const QStringList kCalculationTabs{"TabSheet9", "TabSheet6", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"};

std::unique_ptr<TrollWindow> chosenTrolleybus()
{
    auto w = std::make_unique<TrollWindow>(QLocale(QLocale::Russian, QLocale::Russia));
    std::vector<std::pair<int, double>> points;
    for (int k = 0; k < 10; ++k)
        points.push_back({600 + 200 * k, 1800.0 - 100 * k});
    w->connectAndChooseTestVehicle(points);
    w->setValue(QStringLiteral("NE_отбор"), 4.5);
    w->ui->clear();
    return w;
}

void walk(TrollWindow& w)
{
    for (const QString& page : kCalculationTabs)
        w.show(page);
}

void changeTyre(TrollWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5")); }

}  // namespace

TEST(TrollOlderResults, RefusedUntilWalkedAgainInOrder)
{
    expectOlderResultsRefused(OlderResultsCase<TrollWindow>{chosenTrolleybus, walk, changeTyre});
}

// Tab 10 clicked directly after a tyre change would otherwise take the former tyre's dynamic
// factors; it names tab 6а and keeps its rows.
TEST(TrollOlderResults, TimeTabAfterATyreChangeNamesTheFirstTab)
{
    std::unique_ptr<TrollWindow> w = chosenTrolleybus();
    walk(*w);
    const QVariantList times = w->stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V"));
    ASSERT_FALSE(times.isEmpty());
    changeTyre(*w);
    w->ui->clear();
    w->show(QStringLiteral("TabSheet14"));
    EXPECT_EQ(w->ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки "
                                                         "«6а.Тяговая характеристика->». Пройдите закладки заново, "
                                                         "начиная с неё.")});
    EXPECT_EQ(w->stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V")), times);
}
