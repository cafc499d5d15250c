#pragma once
// A window with an automatic transmission on the starter database with every component chosen
// that the result tabs read, and readers of what those tabs stored.
#include "gmp_window_fixture.h"

#include "traction_common/input_tabs.h"

#include <QPlainTextEdit>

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
    w.choose(vehicleNames(w.kind).list, starterVehicle(w.kind));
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

}  // namespace zvk::test
