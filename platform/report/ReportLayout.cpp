/*
 * Builds the elements and bands of a report layout, and answers for page size, row values and
 * whether two values are the same. The static makers start from make(), directly or through
 * another maker, and fill in what their kind needs. The setters change the element in place and
 * return it, so that a whole element can be declared in one chained expression.
 */
#include "platform/report/ReportLayout.h"

namespace vrx {

QSizeF ReportPageSetup::size() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    // A4 is 210 x 297 mm, and any orientation but portrait swaps the two.
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QPageLayout ReportPageSetup::pageLayout() const {
    // Items are placed from the paper's corner, margins included.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QVariant ReportRow::value(const QString& field) const {
    if (!isValid()) return {};
    // The source has one current row, so it is moved before each read; where it stood before does
    // not matter.
    source_->moveTo(row_);
    return source_->value(field);
}

namespace {

ReportElement make(ReportElement::Kind kind, QString name, QRectF rect) {
    ReportElement e;
    e.kind = kind;
    e.name = std::move(name);
    e.rect = rect;
    return e;
}

}  // namespace

ReportElement ReportElement::label(QString name, QRectF rect, QString text) {
    ReportElement e = make(Kind::Label, std::move(name), rect);
    e.text = std::move(text);
    return e;
}

ReportElement ReportElement::field(QString name, QRectF rect, QString field, QString mask) {
    ReportElement e = make(Kind::Field, std::move(name), rect);
    e.fieldName = std::move(field);
    e.format.mask = std::move(mask);
    return e;
}

ReportElement ReportElement::parameter(QString name, QRectF rect, QString parameter, QString mask) {
    ReportElement e = field(std::move(name), rect, std::move(parameter), std::move(mask));
    // fieldName holds the parameter's name here; only the kind tells it from a field.
    e.kind = Kind::Parameter;
    return e;
}

ReportElement ReportElement::sum(QString name, QRectF rect, QString field, QString mask) {
    // The qualifier is needed because the parameter named field hides the function.
    ReportElement e = ReportElement::field(std::move(name), rect, std::move(field), std::move(mask));
    e.kind = Kind::Sum;
    return e;
}

ReportElement ReportElement::pageNumber(QString name, QRectF rect, QString text) {
    ReportElement e = label(std::move(name), rect, std::move(text));
    e.kind = Kind::PageNumber;
    return e;
}

ReportElement ReportElement::lineElement(QString name, QLineF line) {
    // Normalized so that a line drawn leftwards or upwards has no negative width or height; line
    // itself keeps its direction.
    ReportElement e = make(Kind::Line, std::move(name), QRectF(line.p1(), line.p2()).normalized());
    e.line = line;
    return e;
}

ReportElement ReportElement::box(QString name, QRectF rect) { return make(Kind::Box, std::move(name), rect); }

ReportElement& ReportElement::align(Qt::Alignment a) {
    alignment = a;
    return *this;
}

ReportElement& ReportElement::withFont(ReportFont f) {
    font = f;
    return *this;
}

ReportElement& ReportElement::wrap() {
    wordWrap = true;
    return *this;
}

ReportElement& ReportElement::blankWhenZero() {
    format.blankWhenZero = true;
    return *this;
}

ReportElement& ReportElement::nullAsZero() {
    format.nullAsZero = true;
    return *this;
}

ReportElement& ReportElement::filled(QColor color) {
    fill = color;
    return *this;
}

ReportElement& ReportElement::showWhen(RowPredicate predicate) {
    visibleWhen = std::move(predicate);
    return *this;
}

ReportBand& ReportBand::add(ReportElement element) {
    elements.push_back(std::move(element));
    return *this;
}

bool sameReportValue(const QVariant& a, const QVariant& b) {
    // Nulls are equal to each other and to nothing else.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // Compares the forms printed without a mask, so an integer 1, a double 1.0 and a decimal 1.00
    // are equal whatever their types.
    if (isReportNumber(a) && isReportNumber(b)) return DisplayFormat{}.format(a) == DisplayFormat{}.format(b);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // CHAR columns come padded; the database compares without the blanks.
        auto unpadded = [](QString s) {
            while (s.endsWith(' ')) s.chop(1);
            return s;
        };
        return unpadded(a.toString()) == unpadded(b.toString());
    }
    return a == b;
}

}  // namespace vrx
