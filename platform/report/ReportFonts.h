#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "platform/report/ReportLayout.h"

namespace vrx {

// The one font every report prints with, loaded from its file rather than
// taken from the machine, so that text measures the same everywhere and
// a page breaks at the same line on every machine. Lengths in mm.
class ReportFonts {
public:
    // The family of the report font, loaded on first use; throws
    // std::runtime_error when its file cannot be found.
    static QString family();
    // The report font, sized in layout dots: paint it where one unit is a dot.
    static QFont font(const ReportFont& font);
    // Its metrics, made once per font: reports measure every cell.
    static const QFontMetricsF& metrics(const ReportFont& font);
    static qreal dotsPerMm();
    static qreal lineHeight(const ReportFont& font);
    static qreal width(const ReportFont& font, const QString& text);
    // The text's lines: its own line breaks, and with wordWrap the breaks
    // that keep every line within width.
    static QStringList lines(const ReportFont& font, const QString& text, bool wordWrap, qreal width);
};

}  // namespace vrx
