#pragma once

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportDataSource.h"

namespace vrx {

// What a report looks like, before any row is read. Lengths are in
// millimetres, font sizes in points. A report is a list of sections, each
// starting on a new page with its own rows: a plain report has one.

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    // The page as oriented.
    QSizeF size() const;
    QPageLayout pageLayout() const;
};

struct ReportFont {
    qreal size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The row a band or an element is printed for; without a row (an empty
// report's header) every value is null.
class ReportRow {
public:
    ReportRow() = default;
    ReportRow(ReportDataSource* source, int row, int ordinal) : source_(source), row_(row), ordinal_(ordinal) {}
    bool isValid() const { return source_ && row_ >= 0; }
    QVariant value(const QString& field) const;
    // Position among the rows of its list as printed: 0, 1, 2...
    int ordinal() const { return ordinal_; }

private:
    ReportDataSource* source_ = nullptr;
    int row_ = -1;
    int ordinal_ = 0;
};

using RowPredicate = std::function<bool(const ReportRow&)>;

struct ReportElement {
    enum class Kind { Label, Field, Parameter, Sum, PageNumber, Line, Box };

    Kind kind = Kind::Label;
    // Names the element's items on the laid-out pages.
    QString name;
    // From the band's top-left corner, which lies on the left margin.
    QRectF rect;
    QLineF line;
    // A label's text; a page number's template, where {n} stands for the
    // page and {m} for the page count.
    QString text;
    // The field of a Field or a Sum; the name of a Parameter.
    QString fieldName;
    DisplayFormat format;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Wrapped text grows downwards, moving what lies below it down, and
    // the band grows with it.
    bool wordWrap = false;
    qreal penWidth = 0.2;
    QColor fill;
    RowPredicate visibleWhen;

    static ReportElement label(QString name, QRectF rect, QString text);
    static ReportElement field(QString name, QRectF rect, QString field, QString mask = {});
    static ReportElement parameter(QString name, QRectF rect, QString parameter, QString mask = {});
    // Sums the field over the rows of the band it stands in: a group's
    // rows in its header or footer, a section's or sub-detail's rows in
    // their summary, header or footer.
    static ReportElement sum(QString name, QRectF rect, QString field, QString mask = {});
    static ReportElement pageNumber(QString name, QRectF rect, QString text = "{n}");
    static ReportElement lineElement(QString name, QLineF line);
    static ReportElement box(QString name, QRectF rect);

    ReportElement& align(Qt::Alignment a);
    ReportElement& withFont(ReportFont f);
    ReportElement& wrap();
    ReportElement& blankWhenZero();
    ReportElement& nullAsZero();
    ReportElement& filled(QColor color);
    ReportElement& showWhen(RowPredicate predicate);
};

struct ReportBand {
    qreal height = 0;
    std::vector<ReportElement> elements;
    // A band hidden for a row takes no room.
    RowPredicate visibleWhen;

    ReportBand& add(ReportElement element);
    bool isEmpty() const { return height <= 0 && elements.empty(); }
};

// Rows sorted by the field break into runs of equal value; the header
// prints with the run's first row, the footer with its last.
struct ReportGroup {
    QString fieldName;
    bool newPage = false;       // each run after the first starts a page
    bool keepTogether = false;  // a run that fits on a page is not split
    ReportBand header;
    ReportBand footer;
};

struct ReportSubDetail;

// The rows of a section or sub-detail: groups, outermost first, around a
// detail band; after each detail row its sub-details print.
struct ReportBody {
    ReportDataSource* source = nullptr;  // not owned; must outlive the report
    std::vector<ReportGroup> groups;
    ReportBand detail;
    std::vector<ReportSubDetail> subDetails;
};

// Rows of another source that belong to the master row: those whose
// detailFields equal the master's masterFields. Nothing prints for a
// master row without them.
struct ReportSubDetail {
    QStringList masterFields;
    QStringList detailFields;
    ReportBand header;
    ReportBody body;
    ReportBand footer;
};

struct ReportSection {
    ReportBand pageHeader;  // on every page of the section
    ReportBand title;       // once, on the section's first page
    ReportBody body;
    ReportBand summary;  // once, after the last row
};

struct ReportDefinition {
    ReportPageSetup page;
    std::vector<ReportSection> sections;
};

// Value equality as groups and links need it: 1, 1.0 and Decimal 1.00
// are the same value; null equals only null.
bool sameReportValue(const QVariant& a, const QVariant& b);

}  // namespace vrx
