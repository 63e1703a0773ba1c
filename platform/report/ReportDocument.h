#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/ReportLayout.h"

namespace vrx {

// One thing printed at its place on a page, in millimetres from the
// paper's top-left corner. Text comes already broken into lines, so that
// every output device prints the same lines.
struct ReportItem {
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    QString name;  // the element it comes from
    QRectF rect;
    QLineF line;
    QStringList lines;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal lineHeight = 0;
    qreal penWidth = 0;
    QColor fill;

    QString text() const { return lines.join('\n'); }
};

struct ReportPage {
    std::vector<ReportItem> items;

    // The texts of the items of one element, top to bottom.
    QStringList texts(const QString& name) const;
};

// The first pass's result: every page, every item in place.
struct ReportDocument {
    ReportPageSetup page;
    std::vector<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace vrx
