#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <stdexcept>

namespace vrx {

namespace {

// Where the font may be: beside the program, or where the system's
// package puts it.
QStringList fontFolders() {
    return {QCoreApplication::applicationDirPath() + "/fonts", "/usr/share/fonts/truetype/dejavu"};
}

const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                  "DejaVuSans-BoldOblique.ttf"};

QString loadFamily() {
    QString family;
    for (const QString& folder : fontFolders()) {
        for (const char* file : kFontFiles) {
            const QString path = folder + "/" + file;
            if (!QFile::exists(path)) continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0 && family.isEmpty()) family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        if (!family.isEmpty()) return family;
    }
    throw std::runtime_error(QString("A fonte dos relatórios (DejaVuSans.ttf) não foi encontrada em %1.")
                                 .arg(fontFolders().join(" ou "))
                                 .toStdString());
}

// Texts are laid out and painted in dots of one fixed resolution, never a
// device's: at a device's own resolution a size becomes a whole number of
// pixels and a line at 96 dpi measures 3% longer than in the PDF. At 100
// dots a point every size of a report is a whole number of dots.
constexpr qreal kDotsPerPoint = 100;
constexpr qreal kPointsPerMm = 72 / 25.4;

qreal mmPerDot() { return 1 / ReportFonts::dotsPerMm(); }

QFontMetricsF metrics(const ReportFont& font) { return QFontMetricsF(ReportFonts::font(font)); }

// Greedy filling; a word longer than a line is cut where it must be.
QStringList wrapParagraph(const QFontMetricsF& fm, const QString& paragraph, qreal widthDots) {
    QStringList out;
    QString line;
    auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= widthDots; };
    for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) out << line;
        line = word;
        while (line.size() > 1 && !fits(line)) {
            int n = line.size() - 1;
            while (n > 1 && !fits(line.left(n))) --n;
            out << line.left(n);
            line = line.mid(n);
        }
    }
    out << line;
    return out;
}

}  // namespace

QString ReportFonts::family() {
    static const QString family = loadFamily();
    return family;
}

qreal ReportFonts::dotsPerMm() { return kDotsPerPoint * kPointsPerMm; }

QFont ReportFonts::font(const ReportFont& font) {
    QFont f(family());
    f.setPixelSize(qRound(font.size * kDotsPerPoint));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping there are no ligatures: "fi" stays two letters that
    // a search in the PDF finds.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

qreal ReportFonts::lineHeight(const ReportFont& font) { return metrics(font).lineSpacing() * mmPerDot(); }

qreal ReportFonts::width(const ReportFont& font, const QString& text) {
    return metrics(font).horizontalAdvance(text) * mmPerDot();
}

QStringList ReportFonts::lines(const ReportFont& font, const QString& text, bool wordWrap, qreal width) {
    QString plain = text;
    plain.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList paragraphs = plain.split('\n');
    if (!wordWrap) return paragraphs;
    const QFontMetricsF fm = metrics(font);
    QStringList out;
    for (const QString& paragraph : paragraphs) out << wrapParagraph(fm, paragraph, width / mmPerDot());
    return out;
}

}  // namespace vrx
