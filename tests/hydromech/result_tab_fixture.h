#pragma once
// A window with an automatic transmission on the starter database with every component chosen
// that the result tabs read, and readers of what those tabs stored.
#include "gmp_window_fixture.h"

#include "hydromech/automatic_inputs.h"
#include "hydromech/result_tabs.h"
#include "traction_common/input_tabs.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tables.h"

#include <QPlainTextEdit>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zvk::test {

inline const QString kStarterGearbox = QStringLiteral("ГМП-6 (автомат., 6 ступ.)");
inline const QString kStarterConverter = QStringLiteral("ГТ-340 (комплексный)");
inline const QString kStarterEngine = QStringLiteral("Д6-240 (дизель 240 кВт)");

inline QString starterVehicle(CheckingKind kind)
{
    return kind == CheckingKind::TruckGmp ? QStringLiteral("Грузовик Г-4x2 бортовой") : QStringLiteral("Автобус А-12 городской");
}

// The user's choices of every input tab, as the starter database offers them.
inline void chooseStarterComponents(GmpTestWindow& w)
{
    w.choose(QStringLiteral("ComboBox_name_transmiss"), kStarterGearbox);
    w.chooseConverter(kStarterConverter);
    w.choose(QStringLiteral("ComboBox_name_dvigatel"), kStarterEngine);
    w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
    w.choose(w.window->config().inputs.vehicle.list, starterVehicle(w.kind));
    w.choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11"));
    w.ui->clear();
}

// Rows of a result table in stored order, each as its two columns.
inline std::vector<std::pair<QVariant, QVariant>> tableRows(const GmpTestWindow& w, const QString& table,
                                                            const QString& first, const QString& second)
{
    std::vector<std::pair<QVariant, QVariant>> rows;
    for (const QVariantList& r : w.stored(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid").arg(first, second, table)))
        rows.emplace_back(r[0], r[1]);
    return rows;
}

inline int tableRowCount(const GmpTestWindow& w, const QString& table)
{
    return w.stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).at(0).at(0).toInt();
}

inline QStringList memoLines(const GmpTestWindow& w, const QString& memo)
{
    const QString text = w.control<QPlainTextEdit>(memo)->toPlainText();
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

// The drive a result-tab test computes with: gear ratios 1 to 6 (a null QVariant leaves one
// empty), reverse ratio, tyre radius and axle ratio, entered as components of their own.
struct Drive {
    std::vector<QVariant> gears{3.0, 2.0, 1.5, 1.2, 1.0, 0.8};
    QVariant reverse = 4.0;
    double radius = 0.5;
    double axleRatio = 5.0;
};

inline void seedDrive(DbConnection& c, const Drive& d)
{
    QVariantList values{QStringLiteral("Тест-КП")};
    for (const QVariant& g : d.gears)
        values << g;
    values << d.reverse;
    c.exec(QStringLiteral("INSERT INTO Tab_Transmiss (Obozn_Transmiss, \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", R1, "
                          "\"КоличПередач\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 6)"),
           values);
    c.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES ('Тест-шина', ?)"), {d.radius});
    c.exec(QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most) VALUES ('Тест-мост', ?)"), {d.axleRatio});
}

// A window whose result tabs compute from a known drive, turbine points and net-torque rows, set
// as the earlier tabs would leave them.
class ResultTabWindow : public GmpTestWindow {
public:
    explicit ResultTabWindow(CheckingKind kind, const Drive& drive = {},
                             const std::function<void(DbConnection&)>& seed = {})
        : GmpTestWindow(kind, [&](DbConnection& c) {
              seedDrive(c, drive);
              if (seed)
                  seed(c);
          })
    {
        choose(QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("Тест-КП"));
        choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("Тест-шина"));
        choose(window->config().inputs.vehicle.list, starterVehicle(kind));
        choose(QStringLiteral("ComboBox_Most"), QStringLiteral("Тест-мост"));
        for (int g = 1; g <= 6; ++g)
            numeric(QStringLiteral("max_n_%1").arg(g))->setValue(5000);
        ui->clear();
    }

    // Turbine points by place 0 … 4 (0.2 … 0.9).
    void setTurbine(int place, double n_t, double M_t) const
    {
        numeric(turbinePointSpeedEdit(place))->setValue(n_t);
        numeric(turbinePointTorqueEdit(place))->setValue(M_t);
    }
    void setAllTurbine(double n_t, double M_t) const
    {
        for (int p = 0; p < 5; ++p)
            setTurbine(p, n_t + 100 * p, M_t - 10 * p);
    }

    // Net-torque rows as tab 7 would have written them.
    void setNetTorque(const std::vector<std::pair<int, double>>& rows) const
    {
        DataSet& net = query(QStringLiteral("ADOQuery_Temp_M_Otbor"));
        WriteBatch batch(window->connection());
        WorkTableWipe(net);
        for (const auto& [n, M] : rows) {
            net.Insert();
            net.setField(QStringLiteral("n_otbor"), n);
            net.setField(QStringLiteral("M_otbor"), M);
            net.Post();
        }
    }

    // Rows of another tab's result table, as that tab would have left them.
    void putRows(const QString& dataSet, const QString& first, const QString& second,
                 const std::vector<std::pair<double, double>>& rows) const
    {
        DataSet& set = query(dataSet);
        WriteBatch batch(window->connection());
        WorkTableWipe(set);
        for (const auto& [a, b] : rows) {
            set.Insert();
            set.setField(first, a);
            set.setField(second, b);
            set.Post();
        }
    }

    double value(const QString& edit) const { return numeric(edit)->Value(); }
};

}  // namespace zvk::test
