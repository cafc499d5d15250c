#pragma once
// The result fields of the design windows, declared once for the window and its report: which
// edit shows each value, the caption that names it, what its formula reads (numeric edits by name,
// kTyreRadius for the chosen tyre's radius), the checks made before it reads them, and the formula.
// A field's value is the one number its formula returns; the record keeps it as computed.
#include "design/design_variant.h"
#include "platform/record/result_record.h"
#include "traction_common/component_tab.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zvk {

struct DesignResultField {
    QString edit;
    QString caption;
    QStringList reads;
    std::vector<InputCheck> checks;
    std::function<double(const FieldValues&)> formula;
};

// The result fields in the window's order.
std::vector<DesignResultField> designResultFields(const DesignVariant& v);

}  // namespace zvk
