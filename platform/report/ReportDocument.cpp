#include "platform/report/ReportDocument.h"

namespace vrx {

QStringList ReportPage::texts(const QString& name) const {
    QStringList out;
    for (const ReportItem& item : items)
        if (item.name == name && item.kind == ReportItem::Kind::Text) out << item.text();
    return out;
}

const ReportItem* ReportPage::find(const QString& name) const {
    for (const ReportItem& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace vrx
