#pragma once
// The result tables of the checking windows as data: every table with its two columns, the data
// sets each window binds to them, the text formats in which values are written, the chart
// columns of each family, and the lists the connect command wipes. Windows take all of this
// from here instead of repeating it.
#include <QHash>
#include <QObject>
#include <QString>
#include <vector>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/data/dataset.h"
#include "traction_common/window_id.h"

namespace zvk {

enum class ResultFamily {
    NetTorque,             // Tab_Temp_M_Otbor
    TractionForce,         // Tab_Temp_F_ot_V<series>
    ForceVsEngineSpeed,    // Tab_Temp_F_ot_nt<series>
    SpeedVsEngineSpeed,    // Tab_Temp_V<g>_ot_nt<g>
    Grade,                 // Tab_Temp_Uk_ot_V<series>
    GradePerSeries,        // Tab_Temp_Uk_ot_V, Tab_Temp_Uk_ot_V_R: one row per series
    DynamicFactor,         // Tab_Temp_D_ot_V<series>
    Resistance,            // Tab_Temp_F_soprotiv_<series>
    Acceleration,          // Tab_Temp_a_ot_V<series>
    AccelerationTime,      // Tab_Temp_t_ot_V<series>
    AccelerationDistance,  // Tab_Temp_s_ot_V<series>
    Fuel,                  // Tab_Temp_G_ot_V<series>
};

struct ResultFamilyColumns {
    QString argument;  // first column: V, nt or n_otbor
    QString value;     // second column
    bool integerArgument = false;  // n_otbor; every other column is a double
    QString chartX;
    QString chartY;
};
const ResultFamilyColumns& resultFamilyColumns(ResultFamily family);

struct ResultTable {
    QString name;
    ResultFamily family;
    // "1" ... "10" (gears), "1_100" / "1_100_R" (converter forward / reverse), "0" / "0_R"
    // (resistance and fuel converter series), "R" (a reverse table of its own), "" (none).
    QString series;
};
// Every result table of the database, in the order the schema creates them.
const QVector<ResultTable>& resultTables();
std::optional<ResultTable> findResultTable(const QString& name);
// Reverse series store their speeds negative: tables whose name ends in "_R".
bool isReverseTable(const QString& table);

QString windowClassName(CheckingKind window);  // "TForm_Bus_GMP", ...

struct ResultBinding {
    QString dataSet;  // "Query_Temp_F_ot_V1", "ADOQuery_Temp_M_Otbor", ...
    QString table;
};
// The table of a family's series (the series as ResultTable names them).
QString resultTableName(ResultFamily family, const QString& series);
// The gear series first … last as tables and schemes name them ("1", "2", …).
QStringList gearSeries(int first, int last);
// The statement of a result data set: "SELECT * FROM " + table.
QString resultSelectSql(const QString& table);

// How a writer stores a value of a result column.
enum class StoreAs {
    Number,     // the double itself
    Integer,    // a whole number (n_otbor)
    Picture,    // text through the picture ("0.0", "0.00", "0.000") with the locale's separator
    General,    // text in the general 15-digit format
    Unchanged,  // text read from another row and written back as it was
};
struct ValueStorage {
    StoreAs kind = StoreAs::Number;
    QString picture;  // for Picture
    bool operator==(const ValueStorage&) const = default;
};
// point: 0-based index of the point within its series (a few converter series format single
// points differently). Throws HandlerError for a table or column that is not in the scheme.
ValueStorage resultValueStorage(CheckingKind window, const QString& table, const QString& column, int point);

// Assigns a computed value to a column of the row being inserted (or edited) in a result data
// set, stored as the scheme says for the set's table: through the picture as text read back by
// the data layer with the same locale (so the stored number has the picture's decimals), in the
// general format, or as the full double.
void setResultValue(DataSet& dataSet, CheckingKind window, const QString& column, double value, int point);

// setResultValue for a window that writes many rows: each data set's column is resolved (field,
// kind, format) the first time it is written and kept while the set's fields stay the same.
class ResultValueWriter {
public:
    explicit ResultValueWriter(CheckingKind window) : window_(window) {}
    void store(DataSet& dataSet, const QString& column, double value, int point);

private:
    struct Format {
        StoreAs kind = StoreAs::Number;
        int decimals = 0;
    };
    struct Column {
        const DataSet* dataSet = nullptr;
        quint64 layout = 0;
        QString name;
        int field = -1;
        bool real = false;
        Format at[3];  // for the first point, the third, and any other: the only ones the scheme tells apart
    };
    const Column& resolve(const DataSet& dataSet, const QString& column);

    CheckingKind window_;
    std::vector<Column> columns_;
    std::size_t last_ = 0;
};

// Deletes, through the data set, every row it holds (and nothing else): the rows another
// connection added after the set was opened stay in the table.
void WorkTableWipe(DataSet& dataSet);


}  // namespace zvk
