// The report engine: annex VIII of March on the demo at the chosen scale,
// laid out and painted on a PDF writer as the program prints it, against
// the same laid-out items drawn with plain QPainter calls on a PDF writer
// (positions and fonts worked out beforehand). Prints how many times the
// plain drawing the engine costs.
//   cmake -S . -B build-bench -G Ninja -DVRX_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
//   ninja -C build-bench vrx_report_bench && build-bench/bench/vrx_report_bench [--scale N]
// Five interleaved repetitions unless --benchmark_repetitions is given.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <variant>
#include <vector>

#include "annexes/AnexoDireto.h"
#include "annexes/ListaAnexos.h"
#include "bench/RatioReporter.h"
#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/MemoryPolicy.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPainter.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/ScriptedMessageService.h"
#include "tools/vrx_demo_data/DemoBuilder.h"

using namespace vrx;
using vrx::bench::RatioReporter;

namespace {

// The large city of the export bench: March's commitments fill 152 pages.
int scale = 101;

// The laid-out items as plain drawing calls in dots of the layout.
struct TextCall {
    // Points into Drawing::fonts and owns nothing, so a TextCall is good only while that vector
    // lives and does not grow.
    const QFont* font;
    QPointF at;
    QString text;
};
struct LineCall {
    QLineF line;
    qreal pen;
};
// A pen of zero or less means no outline and an invalid fill means no brush; drawPlain decides
// both when it draws.
struct BoxCall {
    QRectF rect;
    qreal pen;
    QColor fill;
};
using Call = std::variant<TextCall, LineCall, BoxCall>;

struct Drawing {
    std::vector<QFont> fonts;  // one per item's font, kept for the pointers
    std::vector<std::vector<Call>> pages;
    int textLines = 0;
};

// Works in two passes over the same items. The first fills the font list completely, because a
// push_back after the first TextCall could reallocate the vector and leave the stored pointers
// dangling. The second turns millimetres into layout dots and stores finished calls, so that none
// of this arithmetic is timed.
Drawing drawingOf(const ReportDocument& document) {
    const qreal dots = ReportFonts::dotsPerMm();
    Drawing d;
    for (const ReportPage& page : document.pages)
        for (const ReportItem& item : page.items) d.fonts.push_back(ReportFonts::font(item.font));
    size_t font = 0;
    for (const ReportPage& page : document.pages) {
        std::vector<Call>& calls = d.pages.emplace_back();
        for (const ReportItem& item : page.items) {
            // Advances for lines and boxes too, since the first pass stored a font for every item;
            // moving it below the branches would give later texts the wrong font.
            const QFont* f = &d.fonts[font++];
            if (item.kind == ReportItem::Kind::Line) {
                calls.push_back(LineCall{QLineF(item.line.p1() * dots, item.line.p2() * dots), item.penWidth * dots});
                continue;
            }
            if (item.kind == ReportItem::Kind::Box) {
                calls.push_back(BoxCall{QRectF(item.rect.topLeft() * dots, item.rect.bottomRight() * dots),
                                        item.penWidth * dots, item.fill});
                continue;
            }
            const QFontMetricsF fm(*f);
            for (int i = 0; i < item.lines.size(); ++i) {
                const QString& text = item.lines[i];
                // Space left beside the text: with a width of 100 dots and a text of 60, room is
                // 40, so right alignment shifts x by 40 and centring by 20. A text wider than its
                // box makes it negative and starts further left.
                const qreal room = item.rect.width() * dots - fm.horizontalAdvance(text);
                qreal x = item.rect.left() * dots;
                if (item.alignment & Qt::AlignRight) x += room;
                if (item.alignment & Qt::AlignHCenter) x += room / 2;
                const qreal top = (item.rect.top() + i * item.lineHeight) * dots;
                // drawText at a point takes the baseline, so the font's height is centred in the
                // line and the ascent added: a line of 20 dots with height 16 and ascent 12 puts
                // the baseline 14 below top.
                calls.push_back(TextCall{f, {x, top + (item.lineHeight * dots - fm.height()) / 2 + fm.ascent()}, text});
                ++d.textLines;
            }
        }
    }
    return d;
}

// Replays the stored calls into a PDF held in memory, so disk speed stays out of the time. The
// painter is declared last and therefore ends first, while writer and buffer still exist.
void drawPlain(const Drawing& d, const ReportPageSetup& setup) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(setup.pageLayout());
    QPainter painter(&writer);
    // Takes layout dots to the writer's dots and must use the same 1200 as setResolution. At 10
    // layout dots per mm it would be 47.24 / 10, about 4.72.
    const qreal factor = 1200 / 25.4 / ReportFonts::dotsPerMm();
    for (size_t p = 0; p < d.pages.size(); ++p) {
        // The writer already starts on a first page; asking for one at p == 0 would leave a blank
        // page in front.
        if (p > 0) writer.newPage();
        // Scaling multiplies into the current transform, so without the reset the second page
        // would be scaled twice.
        painter.resetTransform();
        painter.scale(factor, factor);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont* font = nullptr;
        for (const Call& call : d.pages[p]) {
            if (const auto* t = std::get_if<TextCall>(&call)) {
                // Compares addresses, not fonts: the lines of one item share a pointer and set the
                // font once, while the next text item sets it again even if its font is equal.
                if (t->font != font) painter.setFont(*(font = t->font));
                painter.setPen(Qt::black);
                painter.drawText(t->at, t->text);
            } else if (const auto* l = std::get_if<LineCall>(&call)) {
                painter.setPen(QPen(Qt::black, l->pen));
                painter.drawLine(l->line);
            } else {
                const auto& b = std::get<BoxCall>(call);
                // Qt draws a pen of width 0 as a hairline, so a box without outline needs NoPen.
                painter.setPen(b.pen > 0 ? QPen(Qt::black, b.pen) : QPen(Qt::NoPen));
                painter.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(b.rect);
            }
        }
    }
}

// As the program prints a report to PDF, without the file's touches.
void engine(Report& report) {
    // Drops the finished layout so that document() has to lay the report out again; otherwise only
    // the painting would be timed.
    report.invalidate();
    const ReportDocument& document = report.document();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    ReportPainter::paintDocument(document, writer);
}

// Measures the annex's report as its preview would show it.
void measure(Report& report, int argc, char** argv) {
    const Drawing drawing = drawingOf(report.document());
    // Copied, as is everything in the drawing, because the engine benchmarks invalidate the
    // report's document between the plain runs.
    const ReportPageSetup setup = report.document().page;
    std::printf("anexo VIII, escala %d: %d páginas, %d linhas de texto\n", scale, report.document().pageCount(),
                drawing.textLines);
    // The lambdas capture this function's locals by reference, so the benchmarks must run before
    // it returns, as runInterleaved does below.
    benchmark::RegisterBenchmark("PlainDrawing", [&](benchmark::State& s) {
        for (auto _ : s) drawPlain(drawing, setup);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineLayout", [&](benchmark::State& s) {
        for (auto _ : s) {
            report.invalidate();
            benchmark::DoNotOptimize(report.document().pageCount());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Engine", [&](benchmark::State& s) {
        for (auto _ : s) engine(report);
    })->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    const auto& t = reporter.times;
    // Without times for the plain drawing there is nothing to divide by.
    if (!t.count("PlainDrawing")) return;
    std::printf("\ncusto contra o desenho simples (repetições mais rápidas, medianas):\n");
    for (const char* name : {"EngineLayout", "Engine"})
        if (t.count(name))
            std::printf("  %-13s %.2fx  %.2fx\n", name,
                        RatioReporter::fastest(t.at(name)) / RatioReporter::fastest(t.at("PlainDrawing")),
                        RatioReporter::median(t.at(name)) / RatioReporter::median(t.at("PlainDrawing")));
    if (t.count("Engine"))
        std::printf("ratio: %.2f\n",
                    RatioReporter::fastest(t.at("Engine")) / RatioReporter::fastest(t.at("PlainDrawing")));
}

// The temporary folder is declared first so that it is removed last, after the modules working in
// it are gone.
int run(int argc, char** argv) {
    QTemporaryDir temporary;
    const QString exe = temporary.filePath("exe");
    DemoBuilder({temporary.filePath("demo"), exe, false, scale}).build();
    // Must come before the modules are created, since settings are looked up beside this folder.
    setExecutableFolder(exe);
    test::ModulosDoPrograma modulos;
    modulos.cria();
    test::ScriptedMessageService ui;
    ui.queue(MessageAnswer::No);  // the annulments stay
    ContextoAnexos contexto{modulos.dm, modulos.udm, {}};
    contexto.selecao.Mes = 3;
    contexto.selecao.Ano = "2017";
    contexto.selecao.Periodo = PeriodoDoMes(3, 2017);
    // The benchmarks run inside Imprime, through this callback, while the report it hands over is
    // alive.
    contexto.visualiza = [&](Report& report) { measure(report, argc, argv); };
    TAnexoVIII(contexto, LinhasAnexos()[6].portal).Imprime();
    setExecutableFolder({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemory();  // as the program does
    // The platform is chosen when QApplication is constructed, so this has to come first; a value
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
