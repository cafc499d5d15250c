#pragma once
// The gearbox tab of the four checking windows. Its job is to leave the chosen gearbox as the
// current row of ADOQuery_Transmiss, whose ratio columns every later tab reads; it also stores
// new gearbox rows typed into its grid, and holds the window-wide coefficients of the rotating
// masses (and, with a manual gearbox, the driver's gear-shift time).
#include "traction_common/control_names.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zvk {

class CheckingWindow;
class DataSet;

inline const QString kGearboxDesignationColumn = QStringLiteral("Obozn_Transmiss");
inline const QString kGearCountColumn = QStringLiteral("КоличПередач");
inline const QString kGearCountEdit = QStringLiteral("NE_КоличПередач");
inline const QString kSigma1Edit = QStringLiteral("spSkinNumericEdit_sigma1");
inline const QString kSigma2Edit = QStringLiteral("spSkinNumericEdit_sigma2");
inline const QString kShiftTimeEdit = QStringLiteral("spSkinNumericEdit_t_perecluchenia");
inline constexpr int kShiftTimeDecimals = 1;

inline const QString kFillFourRatiosText = QStringLiteral("Заполните хотябы 4 передаточных числа.");
inline const QString kZeroGearCountText = QStringLiteral("Количество передач не может быть = 0.");

// The ratio columns a gearbox row must fill before it is stored.
const QStringList& requiredRatioColumns();

// Whether one of the required ratios of the record (current row, or the row being inserted or
// edited) is empty. A ratio of 0 is a value.
bool lacksRequiredRatio(const DataSet& gearbox);

// A ratio column of the gearbox record as another program may have left it: its text without the
// blanks around it, and its value, a blank (NULL, or a text of blanks) reading as 0. Either empty
// or 0 makes the gear absent (GearRatioPresent).
struct StoredRatio {
    QString text;
    double value = 0;
};
StoredRatio storedRatio(const DataSet& gearbox, const QString& column);
bool storedRatioPresent(const DataSet& gearbox, const QString& column);
// The same of a column's value as stored (a text that is no number throws HandlerError).
StoredRatio storedRatio(const QVariant& stored);
// The ratio columns of a gearbox record: gears 1 to 10, R1 and R2, which the report states as the
// traction tab read them.
QStringList gearboxRatioColumns();

// A gearbox whose every ratio the window reads (the reverse's too) is empty or 0 gives no tab a
// series to compute: the calculations and the report refuse it with these words, naming it.
QString noGearText(const QString& gearbox);

// Selection, entry panel and refresh of the tab, as a component tab.
ComponentTab gearboxTab(const CheckingWindowConfig& config);

// "Новая запись": an empty row for typing into the grid.
void NewGearboxRecord(DataSet& gearbox);

// "Ввести": checks the row under the cursor (or the new one), writes the gear count in the
// manual-gearbox windows, posts it, fills the list again showing its first designation (no
// choice runs, so the posted row stays current) and says so.
void StoreGearboxRecord(ComponentTabHost& host, bool manual);

// "Удалить запись" (bus window with a manual gearbox): the row under the cursor goes at once;
// a pending new row is dropped instead. The list is left as it is.
void DeleteGearboxRecord(DataSet& gearbox);

// Puts the tab's controls on the gearbox page and connects them.
void installGearboxTab(CheckingWindow& window);

}  // namespace zvk
