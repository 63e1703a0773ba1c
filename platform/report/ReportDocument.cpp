/*
 * Collects one element's printed texts in item order, passing over lines and boxes of that name.
 */
#include "platform/report/ReportDocument.h"

namespace vrx {

QStringList ReportPage::texts(const QString& name) const {
    QStringList out;
    for (const ReportItem& item : items)
        if (item.name == name && item.kind == ReportItem::Kind::Text) out << item.text();
    return out;
}

}  // namespace vrx
