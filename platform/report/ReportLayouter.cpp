/*
 * Turns a report definition and its data into pages of placed items. Walker goes through a
 * section's rows, finds group runs and linked sub-detail rows, and hands each band with its
 * BandContext to a BandSink. PagePlacer is the sink that fills pages; HeightMeter only adds up
 * heights, so a run can be measured by the same walk before it is placed. Evaluator arranges the
 * bands for both. Data sources are shared cursors that any read may leave on another row, so the
 * code here calls moveTo before it reads from one.
 */
#include "platform/report/ReportLayouter.h"

#include <QHash>
#include <stdexcept>
#include <unordered_map>

#include "platform/Decimal.h"
#include "platform/report/ArrangedBand.h"
#include "platform/report/ReportFonts.h"

namespace vrx {

namespace {

using Rows = std::vector<int>;

// A stretch of a list of rows: positions [begin, end) of *rows.
struct RowSpan {
    const Rows* rows = nullptr;
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

// Where a band prints: its row (a position in the span's list, -1 for
// none) and the rows its sums run over.
struct BandContext {
    ReportDataSource* source = nullptr;
    RowSpan scope;
    int position = -1;

    // With rows {3, 8, 9} and position 1 this is source row 8, and the position becomes the
    // ordinal. An empty span has position -1, which makes an invalid row with ordinal 0.
    int row() const { return position < 0 ? -1 : (*scope.rows)[position]; }
    ReportRow reportRow() const { return ReportRow(source, row(), std::max(position, 0)); }
};

BandContext firstOf(ReportDataSource* source, RowSpan span) { return {source, span, span.empty() ? -1 : span.begin}; }
BandContext lastOf(ReportDataSource* source, RowSpan span) { return {source, span, span.empty() ? -1 : span.end - 1}; }

// Values that sameReportValue takes as equal share a bucket; a bucket may
// hold a few more, which the exact comparison then leaves out.
QString bucketOf(const QVariantList& key) {
    // Brings each value to one common text form: the text "1e3" parses to 1000 and is formatted
    // like a number, and "AB " loses its trailing blank to meet "AB". Too wide a bucket costs
    // comparisons; too narrow a one would lose detail rows.
    QStringList parts;
    for (const QVariant& v : key) {
        if (v.isNull() || isReportNumber(v)) {
            parts << DisplayFormat{}.format(v);
            continue;
        }
        QString text = v.toString();
        while (text.endsWith(' ')) text.chop(1);
        bool number = false;
        const double asNumber = text.toDouble(&number);  // a text may equal a number
        parts << (number ? DisplayFormat{}.format(asNumber) : text);
    }
    return parts.join(QChar(0x1F));
}

// Exact while the values are exact; a float among them makes the sum one.
class Accumulator {
public:
    void add(const QVariant& v, const QString& field) {
        if (v.isNull()) return;
        if (!isReportNumber(v))
            throw std::runtime_error(
                QString("Relatório: o campo %1 não é numérico e não pode ser somado.").arg(field).toStdString());
        // Floats have a total of their own: Decimal 0.50, integer 3 and double 0.25 leave 3.50
        // exact and 0.25 approximate, and result() returns the double 3.75.
        if (v.metaType() == QMetaType::fromType<Decimal>()) {
            exact_ += v.value<Decimal>();
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            approx_ += v.toDouble();
            inexact_ = true;
        } else {
            exact_ += Decimal::fromInt(v.toLongLong());
        }
    }
    QVariant result() const { return inexact_ ? QVariant(approx_ + exact_.toDouble()) : QVariant::fromValue(exact_); }

private:
    Decimal exact_;
    double approx_ = 0;
    bool inexact_ = false;
};

// What an element shows and how much room a band takes, for one row.
class Evaluator {
public:
    explicit Evaluator(const QVariantMap& parameters) : parameters_(parameters) {}

    bool visible(const RowPredicate& predicate, const BandContext& ctx) const {
        return !predicate || predicate(ctx.reportRow());
    }

    QString text(const ReportElement& e, const BandContext& ctx) const {
        switch (e.kind) {
        case ReportElement::Kind::Field:
            return e.format.format(ctx.reportRow().value(e.fieldName));
        case ReportElement::Kind::Parameter:
            return e.format.format(parameters_.value(e.fieldName));
        case ReportElement::Kind::Sum:
            return e.format.format(sum(e.fieldName, ctx));
        default:
            return e.text;
        }
    }

    QStringList lines(const ReportElement& e, const BandContext& ctx) const {
        return ReportFonts::lines(e.font, text(e, ctx), e.wordWrap, e.rect.width());
    }

    // Of height 0 when the band is hidden for the row.
    ArrangedBand arrange(const ReportBand& band, const BandContext& ctx) const {
        if (band.isEmpty() || !visible(band.visibleWhen, ctx)) return {};
        return ArrangedBand::arrange(
            band, [&](const ReportElement& e) { return visible(e.visibleWhen, ctx); },
            [&](const ReportElement& e) { return lines(e, ctx); });
    }

private:
    QVariant sum(const QString& field, const BandContext& ctx) const {
        Accumulator total;
        for (int i = ctx.scope.begin; i < ctx.scope.end; ++i) {
            ctx.source->moveTo((*ctx.scope.rows)[i]);
            total.add(ctx.source->value(field), field);
        }
        return total.result();
    }

    const QVariantMap& parameters_;
};

// What a walk over the rows does with each band: measure it or place it.
class BandSink {
public:
    virtual ~BandSink() = default;
    virtual void band(const ReportBand& band, const BandContext& ctx) = 0;
    // Before each run of a group; runHeight measures the whole run.
    virtual void groupRun(const ReportGroup&, bool /*firstRun*/, const std::function<qreal()>& /*runHeight*/,
                          const BandContext&) {}
};

// Keeps the empty groupRun, so a measuring walk never asks for the height of inner runs. The total
// leaves out page headers and breaks.
class HeightMeter : public BandSink {
public:
    explicit HeightMeter(const Evaluator& eval) : eval_(eval) {}
    void band(const ReportBand& band, const BandContext& ctx) override { total += eval_.arrange(band, ctx).height; }
    qreal total = 0;

private:
    const Evaluator& eval_;
};

// Visits the bands of a body's rows in print order.
class Walker {
public:
    explicit Walker(const Evaluator& eval) : eval_(eval) {}

    void body(const ReportBody& body, const Rows& rows, BandSink& sink) const {
        // One counter for each group level, made anew on each call, so the groups of a sub-detail
        // begin with a first run under every master row.
        std::vector<int> runsSeen(body.groups.size(), 0);
        groups(body, 0, RowSpan{&rows, 0, static_cast<int>(rows.size())}, sink, runsSeen);
    }

private:
    // Splits the span into runs at one level and recurses into the next; past the last level the
    // rows go out as details. Only neighbouring rows join: the values A, A, B, A give the runs [0,
    // 2), [2, 3) and [3, 4), so the source must deliver its rows sorted by the group fields.
    void groups(const ReportBody& body, size_t level, RowSpan span, BandSink& sink, std::vector<int>& runsSeen) const {
        if (level == body.groups.size()) {
            details(body, span, sink);
            return;
        }
        const QString& field = body.groups[level].fieldName;
        for (int begin = span.begin; begin < span.end;) {
            const QVariant key = valueAt(body.source, span, begin, field);
            int end = begin + 1;
            while (end < span.end && sameReportValue(valueAt(body.source, span, end, field), key)) ++end;
            run(body, level, RowSpan{span.rows, begin, end}, sink, runsSeen);
            begin = end;
        }
    }

    void run(const ReportBody& body, size_t level, RowSpan run, BandSink& sink, std::vector<int>& runsSeen) const {
        const ReportGroup& group = body.groups[level];
        // The count carries on across outer runs: the first inner run inside the second outer run
        // is not a first run.
        const bool firstRun = runsSeen[level]++ == 0;
        // Walks the run into a meter, from header to footer with its inner groups and sub-details,
        // and only if the sink asks. The counters are copied so that measuring does not use up
        // first runs the real walk has yet to reach.
        auto height = [&, run] {
            HeightMeter meter(eval_);
            std::vector<int> scratch = runsSeen;
            this->run(body, level, run, meter, scratch);
            return meter.total;
        };
        sink.groupRun(group, firstRun, height, firstOf(body.source, run));
        sink.band(group.header, firstOf(body.source, run));
        groups(body, level + 1, run, sink, runsSeen);
        sink.band(group.footer, lastOf(body.source, run));
    }

    void details(const ReportBody& body, RowSpan span, BandSink& sink) const {
        for (int i = span.begin; i < span.end; ++i) {
            // The scope is the row itself, so a sum in the detail band covers that row alone. The
            // position still counts from the start of the body's list, so ordinals do not restart
            // with each group.
            const BandContext ctx{body.source, RowSpan{span.rows, i, i + 1}, i};
            sink.band(body.detail, ctx);
            for (const ReportSubDetail& sub : body.subDetails) subDetail(sub, ctx.reportRow(), sink);
        }
    }

    // Prints the detail rows of one master row, in source order. With no link fields on either
    // side, every detail row belongs to every master.
    void subDetail(const ReportSubDetail& sub, const ReportRow& master, BandSink& sink) const {
        ReportDataSource* source = sub.body.source;
        if (!source) return;
        QVariantList key;
        for (const QString& f : sub.masterFields) key << master.value(f);
        const QHash<QString, Rows>& index = detailIndex(sub);
        const auto candidates = index.constFind(bucketOf(key));
        if (candidates == index.cend()) return;
        // Must live until the footer has been sent, since the contexts given to the sink point at
        // it. Its address also tells PagePlacer::follow that these are not the section's own rows.
        Rows rows;
        for (const int r : *candidates) {
            source->moveTo(r);
            bool match = true;
            for (int k = 0; k < sub.detailFields.size() && match; ++k)
                match = sameReportValue(source->value(sub.detailFields[k]), key.value(k));
            if (match) rows.push_back(r);
        }
        if (rows.empty()) return;
        const RowSpan all{&rows, 0, static_cast<int>(rows.size())};
        sink.band(sub.header, firstOf(source, all));
        body(sub.body, rows, sink);
        sink.band(sub.footer, lastOf(source, all));
    }

    static QVariant valueAt(ReportDataSource* source, RowSpan span, int position, const QString& field) {
        source->moveTo((*span.rows)[position]);
        return source->value(field);
    }

    // The detail rows by key, read once per layout: every master then
    // finds its own without reading the whole list again.
    const QHash<QString, Rows>& detailIndex(const ReportSubDetail& sub) const {
        // Keyed by the sub-detail's address, so the definition must not move during the layout.
        // References into an unordered_map survive insertions, so the index a caller holds stays
        // valid while nested sub-details add theirs.
        auto [it, added] = detailIndexes_.try_emplace(&sub);
        if (!added) return it->second;
        ReportDataSource* source = sub.body.source;
        for (int r = 0; r < source->rowCount(); ++r) {
            source->moveTo(r);
            QVariantList key;
            for (const QString& f : sub.detailFields) key << source->value(f);
            it->second[bucketOf(key)].push_back(r);
        }
        return it->second;
    }

    const Evaluator& eval_;
    mutable std::unordered_map<const ReportSubDetail*, QHash<QString, Rows>> detailIndexes_;
};

// Places bands on pages, breaking pages as the bands, groups and sections
// ask; page numbers wait for the page count.
class PagePlacer : public BandSink {
public:
    PagePlacer(const ReportPageSetup& page, const Evaluator& eval) : eval_(eval) { doc_.page = page; }

    // newPage prints the page header, so the section and its context must be set first. The
    // context points at the section's list of rows, which must live until the section's last band
    // is placed.
    void startSection(const ReportSection& section, const BandContext& headerCtx) {
        section_ = &section;
        headerCtx_ = headerCtx;
        newPage();
    }

    // A band that does not fit starts a page; one taller than a page
    // begins where it is and continues on the next pages.
    void band(const ReportBand& band, const BandContext& ctx) override {
        ArrangedBand arranged = eval_.arrange(band, ctx);
        if (arranged.height <= 0) return;
        follow(ctx);
        // On portrait A4 with 10 mm margins and a 20 mm page header, the body runs from 30 to 287.
        // A 40 mm band at 260 would end at 300 but fits the 257 mm of an empty page, so it moves
        // there whole.
        if (y_ + arranged.height > bottom() && !fresh_ && arranged.height <= bottom() - bodyTop_) newPage();
        while (y_ + arranged.height > bottom()) {
            ArrangedBand rest = arranged.splitAt(arranged.breakWithin(bottom() - y_));
            place(arranged);
            if (rest.items.empty()) {  // only blank room was left over
                // Leaves no room on this page, so the next band goes to a new one and the blank
                // remainder is not carried over.
                y_ = bottom();
                fresh_ = false;
                return;
            }
            if (arranged.items.empty() && fresh_) {  // taller than a page with nothing to break at
                // The rest is placed whole, past the bottom edge. Asking for yet another page
                // would meet the same band on the same empty page and never end.
                arranged = std::move(rest);
                break;
            }
            arranged = std::move(rest);
            newPage();
        }
        place(arranged);
        y_ += arranged.height;
        fresh_ = false;
    }

    void groupRun(const ReportGroup& group, bool firstRun, const std::function<qreal()>& runHeight,
                  const BandContext& ctx) override {
        // On a page with no body band yet, a break would only leave an empty page behind.
        if (fresh_ || (!group.newPage && !group.keepTogether)) return;
        follow(ctx);
        if (group.newPage && !firstRun) {
            newPage();
            return;
        }
        if (group.keepTogether) {
            const qreal h = runHeight();
            // With a body from 30 to 287, a 60 mm run at 250 would end at 310 and fits in 257, so
            // it starts a page. A 300 mm run fits nowhere whole and begins where it is.
            if (y_ + h > bottom() && h <= bottom() - bodyTop_) newPage();
        }
    }

    // Call once, after the last band: it moves the document out of the placer. Page number items
    // are found by page and item index, because pointers would not survive the growth of the
    // vectors during placing.
    ReportDocument finish() {
        const QString count = QString::number(doc_.pageCount());
        for (auto [page, item] : pageNumbers_) {
            for (QString& text : doc_.pages[page].items[item].lines)
                text.replace("{n}", QString::number(page + 1)).replace("{m}", count);
        }
        return std::move(doc_);
    }

private:
    // A page header shows the section's row being printed: for a band of
    // a sub-detail, its master's.
    void follow(const BandContext& ctx) {
        // Runs before any break for the band, so the header of a new page already shows the row
        // whose band opens it.
        if (ctx.scope.rows == headerCtx_.scope.rows && ctx.position >= 0) headerCtx_.position = ctx.position;
    }

    qreal bottom() const { return doc_.page.size().height() - doc_.page.margins.bottom(); }

    void newPage() {
        doc_.pages.emplace_back();
        y_ = doc_.page.margins.top();
        const ArrangedBand header = eval_.arrange(section_->pageHeader, headerCtx_);
        place(header);
        y_ += header.height;
        // Room for bands and runs is counted from below the page header, and a page that holds
        // nothing but its header still counts as fresh.
        bodyTop_ = y_;
        fresh_ = true;
    }

    void place(const ArrangedBand& band) {
        std::vector<ReportItem>& items = doc_.pages.back().items;
        const QPointF origin(doc_.page.margins.left(), y_);
        for (const BandItem& b : band.items) {
            if (b.pageNumber) pageNumbers_.push_back({doc_.pageCount() - 1, static_cast<int>(items.size())});
            ReportItem it = b.item;
            it.rect.translate(origin);
            it.line.translate(origin);
            items.push_back(std::move(it));
        }
    }

    const Evaluator& eval_;
    ReportDocument doc_;
    const ReportSection* section_ = nullptr;
    BandContext headerCtx_;
    std::vector<std::pair<int, int>> pageNumbers_;
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    bool fresh_ = true;
};

// Without a source the list is empty; the section still gets its page, title and summary, printed
// for an invalid row.
Rows allRows(const ReportDataSource* source) {
    Rows rows(source ? source->rowCount() : 0);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    return rows;
}

}  // namespace

ReportDocument layoutReport(const ReportDefinition& definition, const QVariantMap& parameters) {
    const Evaluator eval(parameters);
    const Walker walker(eval);
    PagePlacer placer(definition.page, eval);
    for (const ReportSection& section : definition.sections) {
        const Rows rows = allRows(section.body.source);
        const RowSpan all{&rows, 0, static_cast<int>(rows.size())};
        placer.startSection(section, firstOf(section.body.source, all));
        placer.band(section.title, firstOf(section.body.source, all));
        walker.body(section.body, rows, placer);
        placer.band(section.summary, lastOf(section.body.source, all));
    }
    return placer.finish();
}

}  // namespace vrx
