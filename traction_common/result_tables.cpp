/*
 * Keeps the checking windows' result tables as data and decides how a computed value is written
 * into them. buildTables makes the fixed list of tables from each family's series and
 * resultTableName, and resultFamilyColumns gives each family's argument, value and chart columns.
 * resultValueStorage looks a table up by name, exactly or ignoring case, and chooses its storage
 * from the window kind, the column and the point index. setResultValue works that choice out anew
 * on every call. ResultValueWriter keeps it for each data set, layout and column, so a showing
 * that writes many rows resolves each column once.
 */
#include "traction_common/result_tables.h"

#include "formulas/number_format.h"
#include "traction_common/control_names.h"
#include "platform/ui/ui_service.h"

#include <algorithm>

namespace zvk {

// Each number from first to last inclusive, as decimal text: (0, 3) gives "0", "1", "2", "3". When
// first is above last the list is empty.
QStringList gearSeries(int first, int last)
{
    QStringList out;
    for (int g = first; g <= last; ++g)
        out << QString::number(g);
    return out;
}

namespace {

// Appends family by family, each family's series in list order, and resultTables() keeps that
// order. Resistance and fuel take gear 0 and "0_R" in place of the converter pair, so "1_100"
// never names a table of theirs.
QVector<ResultTable> buildTables()
{
    QVector<ResultTable> out;
    auto add = [&](ResultFamily f, const QStringList& series) {
        for (const QString& s : series)
            out.append({resultTableName(f, s), f, s});
    };
    const QStringList converter{QStringLiteral("1_100"), QStringLiteral("1_100_R")};
    const QStringList converter0{QStringLiteral("0_R")};
    add(ResultFamily::NetTorque, {QString()});
    add(ResultFamily::TractionForce, gearSeries(1, 10) + converter);
    add(ResultFamily::ForceVsEngineSpeed, gearSeries(1, 6) + converter);
    add(ResultFamily::SpeedVsEngineSpeed, gearSeries(1, 10) + converter);
    add(ResultFamily::Grade, gearSeries(1, 10) + converter);
    // The empty series names Tab_Temp_Uk_ot_V, and "R" names Tab_Temp_Uk_ot_V_R. Neither collides
    // with a Grade table, because Grade always appends a series.
    add(ResultFamily::GradePerSeries, {QString(), QStringLiteral("R")});
    // "R" comes after the converter pair, so Tab_Temp_D_ot_V_R sits beside Tab_Temp_D_ot_V1_100_R
    // as a separate table.
    add(ResultFamily::DynamicFactor, gearSeries(1, 10) + converter + QStringList{QStringLiteral("R")});
    add(ResultFamily::Resistance, gearSeries(0, 10) + converter0);
    add(ResultFamily::Acceleration, gearSeries(1, 10) + converter);
    add(ResultFamily::AccelerationTime, gearSeries(1, 10) + converter);
    add(ResultFamily::AccelerationDistance, gearSeries(1, 10) + converter);
    add(ResultFamily::Fuel, gearSeries(0, 10) + converter0);
    return out;
}

// Only these two kinds treat the converter series and gear 0 differently in resultValueStorage.
bool isAutomatic(CheckingKind w) { return w == CheckingKind::BusGmp || w == CheckingKind::TruckGmp; }

ValueStorage number() { return {StoreAs::Number, {}}; }
ValueStorage picture(const char* p)
{
    // Shared texts: a value is stored per result cell, and its picture need not be built each time.
    static const QString known[] = {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000")};
    for (const QString& k : known)
        if (k == QLatin1String(p))
            return {StoreAs::Picture, k};
    // Any other picture is built from its Latin-1 text on each call.
    return {StoreAs::Picture, QString::fromLatin1(p)};
}

}  // namespace

// Table name of a family and series; the speed-against-engine-speed tables repeat the gear.
QString resultTableName(ResultFamily family, const QString& series)
{
    // Most families append the series as it is: Resistance with "0_R" gives
    // Tab_Temp_F_soprotiv_0_R. For GradePerSeries, any non-empty series gives the _R table.
    switch (family) {
    case ResultFamily::NetTorque:
        return QStringLiteral("Tab_Temp_M_Otbor");
    case ResultFamily::TractionForce:
        return QStringLiteral("Tab_Temp_F_ot_V") + series;
    case ResultFamily::ForceVsEngineSpeed:
        return QStringLiteral("Tab_Temp_F_ot_nt") + series;
    case ResultFamily::SpeedVsEngineSpeed: {
        // "1_100" -> Tab_Temp_V1_ot_nt1_100; "3" -> Tab_Temp_V3_ot_nt3
        const QString gear = series.section(QLatin1Char('_'), 0, 0);
        return QStringLiteral("Tab_Temp_V%1_ot_nt%2").arg(gear, series);
    }
    case ResultFamily::Grade:
        return QStringLiteral("Tab_Temp_Uk_ot_V") + series;
    case ResultFamily::GradePerSeries:
        return series.isEmpty() ? QStringLiteral("Tab_Temp_Uk_ot_V") : QStringLiteral("Tab_Temp_Uk_ot_V_R");
    case ResultFamily::DynamicFactor:
        return series == QLatin1String("R") ? QStringLiteral("Tab_Temp_D_ot_V_R")
                                            : QStringLiteral("Tab_Temp_D_ot_V") + series;
    case ResultFamily::Resistance:
        return QStringLiteral("Tab_Temp_F_soprotiv_") + series;
    case ResultFamily::Acceleration:
        return QStringLiteral("Tab_Temp_a_ot_V") + series;
    case ResultFamily::AccelerationTime:
        return QStringLiteral("Tab_Temp_t_ot_V") + series;
    case ResultFamily::AccelerationDistance:
        return QStringLiteral("Tab_Temp_s_ot_V") + series;
    case ResultFamily::Fuel:
        return QStringLiteral("Tab_Temp_G_ot_V") + series;
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

const ResultFamilyColumns& resultFamilyColumns(ResultFamily family)
{
    // Fields in order: argument, value, integerArgument, chartX, chartY. Each of the twelve
    // families has an entry, and the dereference of find below relies on that.
    static const QHash<int, ResultFamilyColumns> columns{
        {int(ResultFamily::NetTorque), {"n_otbor", "M_otbor", true, "n_otbor", "M_otbor"}},
        {int(ResultFamily::TractionForce), {"V", "F", false, "V", "F"}},
        {int(ResultFamily::ForceVsEngineSpeed), {"nt", "F", false, "nt", "F"}},
        {int(ResultFamily::SpeedVsEngineSpeed), {"nt", "V", false, "nt", "V"}},
        {int(ResultFamily::Grade), {"V", "Uk", false, "V", "Uk"}},
        {int(ResultFamily::GradePerSeries), {"V", "Uk", false, "V", "Uk"}},
        {int(ResultFamily::DynamicFactor), {"V", "D", false, "V", "D"}},
        {int(ResultFamily::Resistance), {"V", "F", false, "V", "F"}},
        {int(ResultFamily::Acceleration), {"V", "a", false, "V", "a"}},
        // time and distance are drawn with the speed upwards
        {int(ResultFamily::AccelerationTime), {"V", "t", false, "t", "V"}},
        {int(ResultFamily::AccelerationDistance), {"V", "s", false, "s", "V"}},
        {int(ResultFamily::Fuel), {"V", "G", false, "V", "G"}},
    };
    return *columns.find(int(family));
}

const QVector<ResultTable>& resultTables()
{
    // Built on the first call, and after that shared by reference for the life of the program.
    static const QVector<ResultTable> tables = buildTables();
    return tables;
}

namespace {

// Every written value asks for its table's formats: hashes built once instead of a walk over 99
// names, the names as the tables spell them first, so that the usual look-up copies no text.
const ResultTable* resultTableNamed(const QString& name)
{
    struct Index {
        QHash<QString, int> exact;
        QHash<QString, int> lower;
    };
    // Built once, on the first look-up. The lower-case hash makes the second try ignore case, so
    // "tab_temp_m_otbor" is still found.
    static const Index index = [] {
        Index out;
        for (int i = 0; i < resultTables().size(); ++i) {
            out.exact.insert(resultTables()[i].name, i);
            out.lower.insert(resultTables()[i].name.toLower(), i);
        }
        return out;
    }();
    auto found = index.exact.constFind(name);
    if (found == index.exact.constEnd()) {
        found = index.lower.constFind(name.toLower());
        if (found == index.lower.constEnd())
            return nullptr;
    }
    // Points into the static vector, so the pointer stays valid after the call.
    return &resultTables()[*found];
}

}  // namespace

std::optional<ResultTable> findResultTable(const QString& name)
{
    const ResultTable* table = resultTableNamed(name);
    if (!table)
        return std::nullopt;
    return *table;
}

// The suffix test is case-sensitive: "Tab_Temp_F_ot_V1_100_R" is reverse, and "Tab_Temp_D_ot_V" is
// not.
bool isReverseTable(const QString& table) { return table.endsWith(QLatin1String("_R")); }

QString windowClassName(CheckingKind window)
{
    switch (window) {
    case CheckingKind::BusGmp:
        return QStringLiteral("TForm_Bus_GMP");
    case CheckingKind::TruckGmp:
        return QStringLiteral("TForm_Truck_GMP");
    case CheckingKind::BusMeh:
        return QStringLiteral("TForm_Bus_MEH");
    case CheckingKind::TruckMeh:
        return QStringLiteral("TForm_Truck_MEH");
    case CheckingKind::Troll:
        return QStringLiteral("TForm_Troll");
    }
    return {};
}

QString resultSelectSql(const QString& table) { return QStringLiteral("SELECT * FROM ") + table; }

ValueStorage resultValueStorage(CheckingKind window, const QString& table, const QString& column, int point)
{
    // The table is checked first, then the column, then the format is chosen. Each failure throws
    // HandlerError with its own text.
    const ResultTable* t = resultTableNamed(table);
    if (!t)
        throw HandlerError(QStringLiteral("%1 is not a result table").arg(table));
    const ResultFamilyColumns& cols = resultFamilyColumns(t->family);
    // Only the family's two columns are accepted, compared without case, so "v" matches "V".
    const bool argument = column.compare(cols.argument, Qt::CaseInsensitive) == 0;
    if (!argument && column.compare(cols.value, Qt::CaseInsensitive) != 0)
        throw HandlerError(QStringLiteral("%1 has no column %2").arg(table, column));

    // The converter series of the automatic windows; the manual windows write their reverse gear
    // into the same tables with the gear formats.
    const QString& s = t->series;
    // Besides the converter pair, gear series "0" of resistance and fuel also counts here. In a
    // manual window this is always false, so the point index never changes a format there.
    const bool converter = isAutomatic(window)
                           && (s == QLatin1String("1_100") || s == QLatin1String("1_100_R")
                               || s == QLatin1String("0") || s == QLatin1String("0_R"));
    const bool troll = window == CheckingKind::Troll;

    // Only three cases look at the point: the traction value at point 2, the speed value at point
    // 0, and fuel on a converter series. For example, TruckGmp writing Tab_Temp_G_ot_V1_100: the
    // value gets "0.0" at point 2 and "0.00" otherwise; the argument gets "0.000" at point 0 and
    // "0.0" otherwise.
    switch (t->family) {
    case ResultFamily::NetTorque:
        return argument ? ValueStorage{StoreAs::Integer, {}} : number();
    case ResultFamily::TractionForce:
        if (argument)
            return picture("0.0");
        return converter && point == 2 ? picture("0.0") : number();
    case ResultFamily::ForceVsEngineSpeed:
        if (argument)
            return converter ? ValueStorage{StoreAs::General, {}} : picture("0.0");
        return number();
    case ResultFamily::SpeedVsEngineSpeed:
        if (argument)
            return converter ? ValueStorage{StoreAs::General, {}} : picture("0.0");
        return converter && point == 0 ? picture("0.00") : picture("0.0");
    case ResultFamily::Grade:
        if (argument)
            return converter ? picture("0.00") : picture("0.0");
        return troll ? number() : picture("0.0");
    case ResultFamily::GradePerSeries:
        return argument ? ValueStorage{StoreAs::Unchanged, {}} : picture("0.0");
    case ResultFamily::DynamicFactor:
        return argument ? picture("0.0") : number();
    case ResultFamily::Resistance:
        if (argument)
            return window == CheckingKind::BusGmp && s == QLatin1String("1") ? picture("0.000") : picture("0.0");
        return number();
    case ResultFamily::Acceleration:
        if (argument)
            return converter ? picture("0.000") : number();
        return troll ? picture("0.0") : picture("0.000");
    case ResultFamily::AccelerationTime:
        return argument ? number() : picture("0.00");
    case ResultFamily::AccelerationDistance:
        return number();
    case ResultFamily::Fuel:
        if (!converter)
            return picture("0.0");
        if (s == QLatin1String("0_R"))
            return argument ? picture("0.000") : picture("0.00");
        if (argument)
            return point == 0 ? picture("0.000") : picture("0.0");
        return point == 2 ? picture("0.0") : picture("0.00");
    }
    // Reached only for a family outside the enum.
    return number();
}

namespace {

// decimals matters only for Picture. The other kinds write either the double or FloatToStr text.
void storeAs(DataSet& dataSet, int field, bool realColumn, StoreAs kind, int decimals, double value)
{
    switch (kind) {
    case StoreAs::Number:
    case StoreAs::Integer:
        dataSet.setFieldAt(field, value);
        return;
    case StoreAs::Picture:
        // A number column keeps the number the picture's text reads back as: got without the
        // text, it is the same number.
        if (realColumn) {
            // When FixedValue gives no number, the code falls through to the text written below.
            if (const std::optional<double> stored = FixedValue(value, decimals)) {
                dataSet.setFieldAt(field, *stored);
                return;
            }
        }
        dataSet.setFieldAt(field, FormatFixed(value, decimals));
        return;
    case StoreAs::General:
    case StoreAs::Unchanged:
        // Both kinds write the FloatToStr text of the computed value.
        dataSet.setFieldAt(field, FloatToStr(value));
        return;
    }
}

int pictureDecimals(const ValueStorage& storage)
{
    // Non-picture kinds get 0, which storeAs ignores.
    return storage.kind == StoreAs::Picture ? PictureDecimals(storage.picture) : 0;
}

}  // namespace

void setResultValue(DataSet& dataSet, CheckingKind window, const QString& column, double value, int point)
{
    // Resolves the table, format and field on every call. An unknown table or column throws before
    // requireField is asked.
    const ValueStorage storage = resultValueStorage(window, dataSet.baseTable(), column, point);
    const int field = dataSet.requireField(column);
    storeAs(dataSet, field, dataSet.fieldKindAt(field) == ColumnKind::Real, storage.kind, pictureDecimals(storage), value);
}

const ResultValueWriter::Column& ResultValueWriter::resolve(const DataSet& dataSet, const QString& column)
{
    // The layout serial tells apart an entry made before the set's fields changed.
    const quint64 layout = dataSet.layoutSerial();
    // A showing writes a data set's rows one after another, their columns in turn: the column
    // wanted is nearly always the one before the last one written, that one, or the next.
    const std::size_t n = columns_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The search starts one entry before the last hit, then tries the last hit, then moves
        // forward and wraps. With n = 4 and last_ = 2 it tries 1, 2, 3, 0. When the cache is empty
        // the loop does not run.
        const std::size_t i = (last_ + n - 1 + k) % n;
        const Column& c = columns_[i];
        // The name is compared exactly, so the same column asked for in another case gets an entry
        // of its own.
        if (c.dataSet == &dataSet && c.layout == layout && c.name == column) {
            last_ = i;
            return c;
        }
    }
    Column c;
    c.dataSet = &dataSet;
    c.layout = layout;
    c.name = column;
    // Points 0, 1 and 2 are resolved once each. Index 1 then stands for every point other than 0
    // and 2.
    for (int p = 0; p < 3; ++p) {
        const ValueStorage storage = resultValueStorage(window_, dataSet.baseTable(), column, p);
        c.at[p] = {storage.kind, pictureDecimals(storage)};
    }
    c.field = dataSet.requireField(column);
    c.real = dataSet.fieldKindAt(c.field) == ColumnKind::Real;
    // What was resolved for an earlier layout of this set (or a set that had its address) is void.
    std::erase_if(columns_, [&](const Column& old) { return old.dataSet == &dataSet && old.layout != layout; });
    columns_.push_back(std::move(c));
    last_ = columns_.size() - 1;
    // The reference lasts only until the next resolve, because erase_if and push_back may move the
    // vector's elements.
    return columns_.back();
}

void ResultValueWriter::store(DataSet& dataSet, const QString& column, double value, int point)
{
    const Column& c = resolve(dataSet, column);
    // Point 0 and point 2 keep their own formats. Any other value, such as 1, 7 or -1, uses at[1].
    const Format& format = c.at[point == 0 ? 0 : point == 2 ? 2 : 1];
    storeAs(dataSet, c.field, c.real, format.kind, format.decimals, value);
}

void WorkTableWipe(DataSet& dataSet)
{
    // An empty set opens no batch at all.
    if (dataSet.RecordCount() == 0)
        return;
    // The deletions of this call go through this batch on the set's own connection, and it ends
    // with the function.
    WriteBatch batch(dataSet.connection());
    dataSet.deleteAllRows();
}

}  // namespace zvk
