#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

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

// Widths as the font engine measures them, without asking it again for
// every text: it loads every letter's outline each time. Without shaping a
// line is as wide as its letters' advances plus the kerning of each pair
// of neighbours, each asked of the engine once. Other texts than Latin-1
// letters are measured by the engine.
class Advances {
public:
    explicit Advances(const QFont& font) : fm_(font) { advance_.fill(kUnknown); }

    const QFontMetricsF& metrics() const { return fm_; }

    qreal width(const QString& text) {
        if (!std::all_of(text.begin(), text.end(), simple)) return fm_.horizontalAdvance(text);
        qreal width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            width += advance(c);
            if (i > 0) width += kerning(text[i - 1].unicode(), c);
        }
        return width;
    }

private:
    static constexpr qreal kUnknown = -1e9;

    static bool simple(QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || (u > 0xA0 && u <= 0xFF && u != 0xAD);
    }

    qreal advance(char16_t c) {
        qreal& a = advance_[c];
        if (a == kUnknown) a = fm_.horizontalAdvance(QString(QChar(c)));
        return a;
    }

    qreal kerning(char16_t a, char16_t b) {
        if (kerning_.empty()) kerning_.assign(std::size_t{256} * 256, kUnknown);
        qreal& k = kerning_[std::size_t{a} * 256 + b];
        if (k == kUnknown) k = fm_.horizontalAdvance(QString(QChar(a)) + QChar(b)) - advance(a) - advance(b);
        return k;
    }

    QFontMetricsF fm_;
    std::array<qreal, 256> advance_;
    std::vector<qreal> kerning_;  // of the pair a, b at a * 256 + b
};

Advances& advancesOf(const ReportFont& font) {
    using Key = std::tuple<qreal, bool, bool, bool>;
    static std::map<Key, Advances> made;
    const Key key{font.size, font.bold, font.italic, font.underline};
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, Advances(ReportFonts::font(font))).first;
    return it->second;
}

// Greedy filling; a word longer than a line is cut where it must be. A
// paragraph that fits whole is one line, measured once.
QStringList wrapParagraph(Advances& advances, const QString& paragraph, qreal widthDots) {
    auto fits = [&](const QString& s) { return advances.width(s) <= widthDots; };
    const QStringList words = paragraph.split(' ', Qt::SkipEmptyParts);
    const QString whole = words.join(' ');
    if (fits(whole)) return {whole};
    QStringList out;
    QString line;
    for (const QString& word : words) {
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

const QFontMetricsF& ReportFonts::metrics(const ReportFont& font) { return advancesOf(font).metrics(); }

qreal ReportFonts::lineHeight(const ReportFont& font) { return metrics(font).lineSpacing() * mmPerDot(); }

qreal ReportFonts::width(const ReportFont& font, const QString& text) {
    return advancesOf(font).width(text) * mmPerDot();
}

QStringList ReportFonts::lines(const ReportFont& font, const QString& text, bool wordWrap, qreal width) {
    QString plain = text;
    plain.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList paragraphs = plain.split('\n');
    if (!wordWrap) return paragraphs;
    Advances& advances = advancesOf(font);
    QStringList out;
    for (const QString& paragraph : paragraphs) out << wrapParagraph(advances, paragraph, width / mmPerDot());
    return out;
}

}  // namespace vrx
