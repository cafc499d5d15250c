#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "trolleybus/troll_catalogue.h"
#include "trolleybus/troll_result_tabs.h"

#include <QLabel>

namespace zvk::trolley {

namespace {

const QColor kYellow(224, 192, 0);  // pure yellow vanishes on the white plot
const QColor kBurgundy(128, 0, 32);
const QColor kResistanceGreen = colorFromTColor(0x408000);

struct SeriesView {
    const char* name;
    QString dataSet;  // empty: filled by the tab's code
    const char* x;
    const char* y;
    QColor colour;  // invalid: the chart's palette
    bool smooth = false;
};

struct ChartView {
    const char* page;
    const char* name;
    QString title;
    QString bottomAxis;
    QString leftAxis;
    QRect geometry;
    std::vector<SeriesView> series;
    int leftDecimals = 0;
    bool speedAxisAtPoints = true;  // the bottom axis labels the points' own speeds
    bool marked = true;             // point markers and value marks
};

std::vector<ChartView> chartViews()
{
    const QString speed = QStringLiteral("V, (км/ч)");
    const QString force = QStringLiteral("F, (kN);");
    return {
        {"TabSheet9", "DBChart_tyagovaya_h_ka", QStringLiteral("Тяговая характеристика."), speed, force,
         QRect(4, 4, 540, 560),
         {{"LineSeries_F_ot_V_1", QStringLiteral("Query_Temp_F_ot_V1"), "V", "F", {}},
          {"LineSeries_F_scepl", {}, nullptr, nullptr, kYellow}}},
        {"TabSheet9", "График_Уклона_от_Скор", QStringLiteral("График зависимости уклона от скорости."), speed,
         QStringLiteral("Уклон, (%);"), QRect(548, 4, 540, 560),
         {{"LineSeries_Uk_ot_V_1", QStringLiteral("Query_Temp_Uk_ot_V1"), "V", "Uk", {}}}},
        {"TabSheet6", "ГрафикМ_от_n_отбор",
         QStringLiteral("График момента двигателя от частоты его вращения (исходная кривая и кривая после отбора "
                        "мощности)\n                    (жёлтая после отбора)"),
         QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m);"), QRect(4, 4, 1084, 600),
         {{"LineSeries_M_engin", kMotorTorqueQuery, "n", "M", {}, true},
          {"LineSeries_M_engin_otbor", kNetTorqueQuery, "n_otbor", "M_otbor", kYellow, true}},
         0, false, false},
        {"TabSheet10", "DBChart_dinamik_haracteristik", QStringLiteral("Динамическая характеристика."), speed,
         QStringLiteral("D;"), QRect(4, 4, 1084, 560),
         {{"LineSeries_D_ot_V_1", QStringLiteral("Query_Temp_D_ot_V1"), "V", "D", {}},
          {"LineSeries_D_scepl", {}, nullptr, nullptr, kBurgundy}},
         2},
        {"TabSheet11", "DBChart_tyagovyi_ballans", QStringLiteral("Тяговый баланс"), speed, force, QRect(4, 4, 1084, 520),
         {{"LineSeries_F_V_6", QStringLiteral("Query_Temp_F_ot_V1"), "V", "F", {}},
          {"LineSeries_F_soprotiv", QStringLiteral("Query_Temp_F_soprotiv_1"), "V", "F", kResistanceGreen}}},
        {"TabSheet12", "DBChart_uskorenie", QStringLiteral("Ускорение"), QStringLiteral("V (km/h)"),
         QStringLiteral("а (m/c2);"), QRect(4, 4, 1084, 480),
         {{"LineSeries_a_ot_V_1", QStringLiteral("Query_Temp_a_ot_V1"), "V", "a", {}}}, 2, false},
        {"TabSheet14", "DBChart_vremya_razgona", QStringLiteral("График времени разгона."), QStringLiteral("t (c)"),
         QStringLiteral("V (km/h);"), QRect(4, 4, 1084, 600),
         {{"LineSeries_t_ot_V_1", QStringLiteral("Query_Temp_t_ot_V1"), "t", "V", {}}}, -1, false},
        {"TabSheet15", "DBChart_put_razgona", QStringLiteral("График пути разгона."), QStringLiteral("s (m);"),
         QStringLiteral("V (km/h);"), QRect(4, 4, 1084, 600),
         {{"LineSeries_s_ot_V_1", QStringLiteral("Query_Temp_s_ot_V1"), "s", "V", {}}}, -1, false},
    };
}

QWidget* pageOf(CheckingWindow& window, const char* name)
{
    QWidget* page = window.page(QString::fromLatin1(name));
    if (!page)
        throw std::logic_error(std::string("missing page ") + name);
    return page;
}

void buildChart(CheckingWindow& window, const ChartView& view)
{
    Chart* chart = addChart(pageOf(window, view.page), QString::fromUtf8(view.name), view.title, view.bottomAxis,
                            view.leftAxis, view.geometry);
    chart->setAxisLabelDecimals(Chart::Axis::Left, view.leftDecimals);
    if (view.speedAxisAtPoints) {
        chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
        chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    }
    for (const SeriesView& s : view.series) {
        ChartSeries* series = chart->addLineSeries(QString::fromLatin1(s.name));
        if (s.colour.isValid())
            series->setColor(s.colour);
        series->setSmooth(s.smooth);
        series->setPointerVisible(view.marked);
        series->setMarksVisible(view.marked);
        if (!s.dataSet.isEmpty())
            series->setDataSource(&window.query(s.dataSet), QString::fromLatin1(s.x), QString::fromLatin1(s.y));
    }
}

// A result field between its captions: lead labels, the edit, the trailing label.
void resultField(QWidget* page, const QStringList& leads, const QStringList& leadNames, const QString& edit,
                 int decimals, const QString& tail, const QString& tailName, int y)
{
    int x = 8;
    for (int i = 0; i < leads.size(); ++i) {
        QLabel* label = addLabel(page, leads[i], QRect(x, y + 2, 10, 17), leadNames[i]);
        label->adjustSize();
        x += label->width() + 6;
    }
    addNumericEdit(page, edit, TspSkinNumericEdit::ValueType::Float, decimals, QRect(x, y, 90, 21));
    addLabel(page, tail, QRect(x + 96, y + 2, 10, 17), tailName)->adjustSize();
}

}  // namespace

void installResultTabs(CheckingWindow& window)
{
    for (const ChartView& view : chartViews())
        buildChart(window, view);

    resultField(pageOf(window, "TabSheet9"),
                {QStringLiteral("Окружная сила по сцеплению:"), QStringLiteral("на горизонтальной плоскости")},
                {QStringLiteral("Label64"), QStringLiteral("Label70")}, QStringLiteral("spSkinNumericEdit_F_scepl"), 1,
                QStringLiteral("kN (жёлтая горизонтальная линия)"), QStringLiteral("Label65"), 574);
    resultField(pageOf(window, "TabSheet10"), {QStringLiteral("Динамический фактор по сцеплению=")},
                {QStringLiteral("Label69")}, QStringLiteral("spSkinNumericEdit_D_scepl"), 3,
                QStringLiteral("(бордовая горизонтальная линия)"), QStringLiteral("Label71"), 574);

    QWidget* balance = pageOf(window, "TabSheet11");
    const char* const captions[][2] = {
        {"Label72", "Гипербола (зелёная)- это сила сопротивлений Fв+Ff."},
        {"Label73", "Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует "
                    "максимально возможной для данных условий скорости движения."},
        {"Label74", "Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер "
                    "возможной для движения передачи."},
    };
    int y = 532;
    for (const auto& c : captions) {
        addLabel(balance, QString::fromUtf8(c[1]), QRect(8, y, 1080, 17), QString::fromLatin1(c[0]));
        y += 22;
    }
    addMemo(pageOf(window, "TabSheet12"), QStringLiteral("Memo_uskorenie"), {}, QRect(4, 490, 1084, 110));

    CheckingWindow* w = &window;
    const struct {
        const char* page;
        void (*handler)(CheckingWindow&);
    } shows[] = {{"TabSheet9", TabSheet9Show},   {"TabSheet10", TabSheet10Show}, {"TabSheet11", TabSheet11Show},
                 {"TabSheet12", TabSheet12Show}, {"TabSheet14", TabSheet14Show}, {"TabSheet15", TabSheet15Show}};
    for (const auto& show : shows)
        window.onPageShow(QString::fromLatin1(show.page), [w, handler = show.handler] { handler(*w); });
}

}  // namespace zvk::trolley
