/*
 * Adds the reverse note label to a result page at the given geometry and applies its shared style,
 * returning the label so the caller can place or hide it.
 */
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
    note->setStyleSheet(kReverseNoteStyle);
    return note;
}

}  // namespace zvk
