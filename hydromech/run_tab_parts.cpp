#include "hydromech/run_tab_parts.h"

#include "hydromech/automatic_names.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_tables.h"

#include <QLabel>

namespace zvk {

QLabel* addAutomaticReverseNote(QWidget* page, const QRect& geometry)
{
    QLabel* note = addLabel(page, kReverseNote, geometry);
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return note;
}

QString storedPicture(CheckingWindow& window, const QString& dataSet, const QString& column, int point)
{
    const ValueStorage storage = resultValueStorage(window.kind(), window.query(dataSet).baseTable(), column, point);
    return storage.kind == StoreAs::Picture ? storage.picture : QString();
}

}  // namespace zvk
