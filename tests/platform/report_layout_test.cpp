/*
 * Lays out small reports with layoutReport and checks the pages that come out: which texts stand
 * on which page, what the sums give and where the items lie in millimetres. A test fills a table
 * in memory, wraps it in a SqlResultDataSource, describes bands, groups and sub-details in a
 * ReportSection, and hands the sections over in a ReportDefinition. Sections hold plain pointers
 * to their sources, so a source has to live until layoutReport returns. Element positions are
 * relative to their band, which is why expected positions are worked out from another item on the
 * page. The fixture starts the GUI application before each test, as measuring fonts needs one.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>

#include "platform/Decimal.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayouter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ReportLayoutCheck.h"

using namespace vrx;

namespace {

// Columns carry a name and nothing else, so each row must list its values in the order of the
// names; fields, groups and master keys then refer to them by name.
SqlResult table(const QStringList& names, const QVector<QVariantList>& rows) {
    QVector<SqlColumn> columns;
    for (const QString& n : names) {
        SqlColumn c;
        c.name = n;
        columns << c;
    }
    return SqlResult(columns, rows);
}

QVariant dec(const char* text) { return QVariant::fromValue(Decimal::parse(text)); }

ReportBand band(qreal height, std::initializer_list<ReportElement> elements) {
    ReportBand b;
    b.height = height;
    for (const ReportElement& e : elements) b.add(e);
    return b;
}

// Which pages an element's text appears on, from 0.
QList<int> pagesWith(const ReportDocument& doc, const QString& name, const QString& text) {
    // A page is listed once however many of its items match. The whole text has to be equal, so a
    // search for "B1" does not find "B10".
    QList<int> pages;
    for (int p = 0; p < doc.pageCount(); ++p)
        if (doc.pages[p].texts(name).contains(text)) pages << p;
    return pages;
}

RowPredicate grupoIn(std::initializer_list<int> values) {
    // The values are copied into a list because the array behind an initializer_list is gone once
    // the calling expression ends, while the predicate runs later, during the layout.
    const QList<int> set(values);
    return [set](const ReportRow& row) { return set.contains(row.value("GRUPO").toInt()); };
}

// The underscore is needed: not is an operator word in C++. The predicate is captured by value, so
// the result may outlive the argument.
RowPredicate not_(RowPredicate p) {
    return [p](const ReportRow& row) { return !p(row); };
}

class ReportLayout : public ::testing::Test {
protected:
    void SetUp() override { vrx::test::guiApplication(); }
};

}  // namespace

// Accounts on pages of their own; reconciliation groups kept together,
// the balance groups 1 and 6 only feeding the account's header and footer.
TEST_F(ReportLayout, GroupsBreakPagesSumAndShowFirstAndLastRows) {
    // The order of the rows matters. Each account begins with its group 1 row and ends with its
    // group 6 row, and these are the rows whose SALDO the account's header and footer print:
    // 1000.00 and 1500.75 for account 001.
    SqlResultDataSource rows(
        table({"CONTA", "GRUPO", "DEBIT", "CREDIT", "SALDO"}, {{"001", 1, 0.0, 0.0, dec("1000.00")},
                                                               {"001", 2, 0.0, 150.25, dec("0")},
                                                               {"001", 2, 0.0, 100.0, dec("0")},
                                                               {"001", 3, 1234.56, 0.0, dec("0")},
                                                               {"001", 6, 0.0, 0.0, dec("1500.75")},
                                                               {"002", 1, 0.0, 0.0, dec("50.00")},
                                                               {"002", 4, 10.0, 0.0, dec("0")},
                                                               {"002", 6, 0.0, 0.0, dec("40.00")}}));
    const QString money = "#,0.00;-#,0.00";
    const RowPredicate balances = grupoIn({1, 6});

    ReportSection s;
    s.body.source = &rows;
    s.pageHeader = band(20, {ReportElement::pageNumber("pagina", {150, 0, 40, 5}, "Página {n} de {m}"),
                             ReportElement::field("headerConta", {0, 10, 30, 5}, "CONTA")});
    s.title = band(8, {ReportElement::label("titulo", {0, 0, 100, 5}, "CONCILIAÇÃO BANCÁRIA")});
    // Of the two flags the first starts a new page for each group and the second keeps a group's
    // rows together. Accounts use the first, GRUPO the second.
    ReportGroup conta{"CONTA", true, false,
                      band(10, {ReportElement::field("saldoInicial", {100, 0, 40, 5}, "SALDO", money)}),
                      band(10, {ReportElement::field("saldoFinal", {100, 0, 40, 5}, "SALDO", money)})};
    ReportGroup grupo{
        "GRUPO", false, true, band(6, {ReportElement::label("colunas", {0, 0, 40, 5}, "DATA")}),
        band(6, {ReportElement::sum("totalDebito", {100, 0, 30, 5}, "DEBIT", money),
                 ReportElement::sum("totalCredito", {140, 0, 30, 5}, "CREDIT", money).showWhen(grupoIn({2}))})};
    // Hiding the bands does not skip the rows: those of groups 1 and 6 are still read, or the
    // account's header and footer would have no balances to show.
    grupo.header.visibleWhen = grupo.footer.visibleWhen = not_(balances);
    s.body.groups = {conta, grupo};
    s.body.detail = band(5, {ReportElement::field("debito", {100, 0, 30, 5}, "DEBIT", money).blankWhenZero(),
                             ReportElement::field("credito", {140, 0, 30, 5}, "CREDIT", money).showWhen(grupoIn({2}))});
    s.body.detail.visibleWhen = not_(balances);
    s.summary = band(8, {ReportElement::sum("totalGeral", {100, 0, 30, 5}, "DEBIT", money)});
    ReportDefinition def;
    def.page.paper = QPageSize::Letter;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage& first = doc.pages[0];
    const ReportPage& second = doc.pages[1];
    EXPECT_EQ(first.texts("titulo"), QStringList{"CONCILIAÇÃO BANCÁRIA"});  // the first account shares its page
    EXPECT_EQ(first.texts("pagina"), QStringList{"Página 1 de 2"});
    EXPECT_EQ(second.texts("pagina"), QStringList{"Página 2 de 2"});
    EXPECT_EQ(second.texts("headerConta"), QStringList{"002"});  // the header shows the row being printed

    EXPECT_EQ(first.texts("saldoInicial"), QStringList{"1.000,00"});
    EXPECT_EQ(first.texts("saldoFinal"), QStringList{"1.500,75"});
    EXPECT_EQ(second.texts("saldoInicial"), QStringList{"50,00"});
    EXPECT_EQ(second.texts("saldoFinal"), QStringList{"40,00"});

    EXPECT_EQ(first.texts("colunas").size(), 2);  // groups 2 and 3; never 1 or 6
    // An element left blank for zero still makes an item with an empty text, so the two rows of
    // group 2 count here. One hidden by showWhen makes no item, which is why credito below has two
    // entries for the same three rows.
    EXPECT_EQ(first.texts("debito"), (QStringList{"", "", "1.234,56"}));
    EXPECT_EQ(first.texts("credito"), (QStringList{"150,25", "100,00"}));
    EXPECT_EQ(first.texts("totalCredito"), QStringList{"250,25"});
    // Sums start again with each group, and a sum is not blanked at zero: group 2 gives 0,00 and
    // group 3 gives 1.234,56.
    EXPECT_EQ(first.texts("totalDebito"), (QStringList{"0,00", "1.234,56"}));
    EXPECT_EQ(second.texts("totalDebito"), QStringList{"10,00"});

    EXPECT_TRUE(first.texts("totalGeral").isEmpty());
    // The summary adds up the whole section across accounts and pages, 1234.56 + 10.00, and is
    // printed once, after the last row.
    EXPECT_EQ(second.texts("totalGeral"), QStringList{"1.244,56"});
}

TEST_F(ReportLayout, KeepTogetherMovesARunThatFitsAPageAndNeverOneThatDoesNot) {
    QVector<QVariantList> data;
    const std::pair<const char*, int> groups[] = {{"A", 20}, {"B", 10}, {"C", 40}};
    for (auto [name, count] : groups)
        for (int i = 1; i <= count; ++i) data << QVariantList{name, QString("%1%2").arg(name).arg(i)};
    SqlResultDataSource rows(table({"G", "ITEM"}, data));

    struct Case {
        bool keepTogether;
        QList<int> pagesOfB;
    };
    // A4 body of 277 mm: A takes 210 mm; B (110 mm) fits a page but not what is left.
    for (const Case& c : {Case{true, {1}}, Case{false, {0, 1}}}) {
        ReportSection s;
        s.body.source = &rows;
        // A group's height is its 10 mm header plus 10 mm for each row. A leaves 277 - 210 = 67
        // mm. Without keepTogether the header of B and five of its rows fit there, and the other
        // five go to the next page.
        s.body.groups = {
            ReportGroup{"G", false, c.keepTogether, band(10, {ReportElement::field("grupo", {0, 0, 20, 5}, "G")}), {}}};
        s.body.detail = band(10, {ReportElement::field("item", {20, 0, 20, 5}, "ITEM")});
        ReportDefinition def;
        def.sections = {s};
        const ReportDocument doc = layoutReport(def);

        QList<int> pagesOfB;
        for (int i = 1; i <= 10; ++i)
            for (int p : pagesWith(doc, "item", QString("B%1").arg(i)))
                if (!pagesOfB.contains(p)) pagesOfB << p;
        EXPECT_EQ(pagesOfB, c.pagesOfB) << "keepTogether " << c.keepTogether;
        // C (410 mm) can never fit: it starts right after B.
        EXPECT_EQ(pagesWith(doc, "grupo", "C"), QList<int>{1}) << "keepTogether " << c.keepTogether;
    }
}

// Three sub-reports in one document, the last a master with its details.
TEST_F(ReportLayout, SectionsWithMasterAndDetailNumberPagesAcrossTheDocument) {
    SqlResultDataSource blocoA(table({"MES", "VALOR"}, {{"Janeiro", dec("1000.00")}, {"Fevereiro", dec("234.56")}}));
    SqlResultDataSource blocoB(table({"MES", "VALOR"}, {{"Janeiro", dec("7.00")}}));
    SqlResultDataSource blocoC(table({"ID", "TERMO"}, {{1, "T-1"}, {2, "T-2"}, {3, "T-3"}}));
    // The details are not in the order of their masters: the two rows of ID 1 have the row of ID 3
    // between them, and ID 2 has none. Both rows of ID 1 must still come out under it, in the
    // order of the table.
    SqlResultDataSource blocoC2(
        table({"ID_BLOCOD", "VALOR"}, {{1, dec("10.00")}, {3, dec("5.00")}, {1, dec("20.00")}}));
    const QString money = "#,0.00;-#,0.00";

    auto section = [&](ReportDataSource* source, const QString& title) {
        ReportSection s;
        s.body.source = source;
        s.pageHeader = band(10, {ReportElement::label("titulo", {0, 0, 120, 5}, title),
                                 ReportElement::pageNumber("pagina", {150, 0, 30, 5}, "{n} de {m}")});
        s.body.detail = band(5, {ReportElement::field("valor", {100, 0, 30, 5}, "VALOR", money)});
        s.summary = band(5, {ReportElement::sum("total", {100, 0, 30, 5}, "VALOR", money)});
        return s;
    };
    ReportSection parcelamentos;
    parcelamentos.body.source = &blocoC;
    parcelamentos.pageHeader = band(10, {ReportElement::label("titulo", {0, 0, 120, 5}, "PARCELAMENTOS"),
                                         ReportElement::field("termoNoCabecalho", {120, 0, 20, 5}, "TERMO"),
                                         ReportElement::pageNumber("pagina", {150, 0, 30, 5}, "{n} de {m}")});
    // The page break for each ID gives the three masters a page each. With one page for each of
    // the two sections before them, that makes the five pages expected below.
    parcelamentos.body.groups = {
        ReportGroup{"ID", true, false, band(6, {ReportElement::field("termo", {0, 0, 30, 5}, "TERMO")}), {}}};
    ReportSubDetail parcelas;
    // Master and detail fields pair up by position, here ID with ID_BLOCOD; the names need not be
    // the same.
    parcelas.masterFields = {"ID"};
    parcelas.detailFields = {"ID_BLOCOD"};
    parcelas.header = band(5, {ReportElement::label("colunasParcela", {0, 0, 40, 5}, "Nº da Parcela")});
    parcelas.body.source = &blocoC2;
    parcelas.body.detail = band(5, {ReportElement::field("parcela", {100, 0, 30, 5}, "VALOR", money)});
    parcelas.footer = band(5, {ReportElement::sum("totalParcelas", {100, 0, 30, 5}, "VALOR", money)});
    parcelamentos.body.subDetails = {parcelas};

    ReportDefinition def;
    def.page.orientation = QPageLayout::Landscape;
    def.sections = {section(&blocoA, "PLANO FINANCEIRO"), section(&blocoB, "PLANO PREVIDENCIÁRIO"), parcelamentos};
    const ReportDocument doc = layoutReport(def);

    ASSERT_EQ(doc.pageCount(), 5);
    const QStringList titles{"PLANO FINANCEIRO", "PLANO PREVIDENCIÁRIO", "PARCELAMENTOS", "PARCELAMENTOS",
                             "PARCELAMENTOS"};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(doc.pages[p].texts("titulo"), QStringList{titles[p]}) << p;
        EXPECT_EQ(doc.pages[p].texts("pagina"), QStringList{QString("%1 de 5").arg(p + 1)});
    }
    // Each section sums its own rows: 1000.00 + 234.56 on the first page, and 7.00 alone on the
    // second, with nothing carried over.
    EXPECT_EQ(doc.pages[0].texts("total"), QStringList{"1.234,56"});
    EXPECT_EQ(doc.pages[1].texts("total"), QStringList{"7,00"});

    EXPECT_EQ(doc.pages[2].texts("termo"), QStringList{"T-1"});
    // The footer's sum covers the details of the current master, 10.00 + 20.00 = 30.00, and not
    // the 5.00 that belongs to ID 3.
    EXPECT_EQ(doc.pages[2].texts("parcela"), (QStringList{"10,00", "20,00"}));
    EXPECT_EQ(doc.pages[2].texts("totalParcelas"), QStringList{"30,00"});
    EXPECT_EQ(doc.pages[3].texts("termoNoCabecalho"), QStringList{"T-2"});
    EXPECT_TRUE(doc.pages[3].texts("colunasParcela").isEmpty());  // an agreement without payments
    EXPECT_EQ(doc.pages[4].texts("parcela"), QStringList{"5,00"});
    EXPECT_EQ(doc.pages[4].texts("totalParcelas"), QStringList{"5,00"});
}

TEST_F(ReportLayout, EmptyReportStillPrintsItsHeaderTitleAndSummary) {
    // The columns are there but no row is. A field in the page header then prints an empty text, a
    // sum prints zero in its format, and the detail band does not appear at all.
    SqlResultDataSource none(table({"NOME", "VALOR"}, {}));
    ReportSection s;
    s.body.source = &none;
    s.pageHeader = band(10, {ReportElement::label("anexo", {0, 0, 40, 5}, "ANEXO XIII"),
                             ReportElement::field("nome", {50, 0, 40, 5}, "NOME")});
    s.title = band(10, {ReportElement::parameter("entidade", {0, 0, 100, 5}, "ppEntidade")});
    s.body.detail = band(5, {ReportElement::field("valor", {100, 0, 30, 5}, "VALOR")});
    s.summary = band(20, {ReportElement::sum("total", {100, 0, 30, 5}, "VALOR", "#,0.00"),
                          ReportElement::label("assinatura", {0, 10, 60, 5}, "Responsável")});
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def, {{"ppEntidade", "Entidade: Consolidado"}});
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage& page = doc.pages[0];
    EXPECT_EQ(page.texts("anexo"), QStringList{"ANEXO XIII"});
    EXPECT_EQ(page.texts("nome"), QStringList{""});
    EXPECT_EQ(page.texts("entidade"), QStringList{"Entidade: Consolidado"});
    EXPECT_TRUE(page.texts("valor").isEmpty());
    EXPECT_EQ(page.texts("total"), QStringList{"0,00"});
    EXPECT_EQ(page.texts("assinatura"), QStringList{"Responsável"});
}

TEST_F(ReportLayout, WrappedTextStretchesItsBandAndPushesTheNextOneDown) {
    const QString objetivo =
        "Manter as atividades administrativas da Secretaria de Educação, com a aquisição de material "
        "de consumo e a contratação de serviços de terceiros";
    SqlResultDataSource rows(table({"OBJETIVO"}, {{objetivo}, {"curto"}}));
    ReportSection s;
    s.body.source = &rows;
    s.body.detail = band(5, {ReportElement::field("objetivo", {20, 1, 40, 4}, "OBJETIVO").wrap()});
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    const auto& items = doc.pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    const ReportItem& longItem = items[0];
    EXPECT_GT(longItem.lines.size(), 2);
    // Wrapping may drop only the blank at each break, so joining the lines with one blank must
    // give back the text word for word.
    EXPECT_EQ(longItem.lines.join(' '), objetivo);
    for (const QString& line : longItem.lines)
        EXPECT_LE(ReportFonts::width(longItem.font, line), 40.0) << line.toStdString();
    // The next row starts where the stretched band ends: its offset plus its lines.
    EXPECT_NEAR(items[1].rect.top(), longItem.rect.top() + longItem.lines.size() * longItem.lineHeight + 1, 1e-6);
}

// Widths are summed from letters and pairs of letters measured once; they
// must be what the font engine measures for the whole text, kerned pairs,
// blanks and letters outside Latin-1 included, or lines would break elsewhere.
TEST_F(ReportLayout, TextWidthsAreTheFontEnginesOwn) {
    // The texts cover kerned pairs, blanks at both ends and doubled, characters outside Latin-1,
    // letter pairs that a font may join, and the empty text, whose width must be 0.
    const QString texts[] = {"AVATAR To Wa Yo LT", "Pagamento de empenho nº 123/2017 - São João",
                             "  dois  brancos  ",  "Ωmega → π",
                             "fi fl ff",           ""};
    for (const ReportFont& font : {ReportFont{8}, ReportFont{7, true}, ReportFont{10, false, true, true}}) {
        // The engine measures in dots and ReportFonts::width in millimetres, hence the factor
        // dotsPerMm(). The tolerance of 1e-9 leaves room for rounding and nothing more.
        const QFontMetricsF engine(ReportFonts::font(font));
        for (const QString& text : texts)
            EXPECT_NEAR(ReportFonts::width(font, text) * ReportFonts::dotsPerMm(), engine.horizontalAdvance(text), 1e-9)
                << text.toStdString() << " at " << font.size;
    }
}

namespace {

// Finds the item number n, counted from 0, among those of that name. The order of the condition
// matters: n goes down only when the name matches. The reference points into the page, so the
// document has to outlive it. A missing item throws its name, which the failed test then shows.
const ReportItem& itemOf(const ReportPage& page, const QString& name, int n = 0) {
    for (const ReportItem& item : page.items)
        if (item.name == name && n-- == 0) return item;
    throw std::out_of_range(name.toStdString());
}

}  // namespace

// Everything below a text that wraps moves down by as much as the text
// grew, whatever column it stands in; beside it nothing moves.
TEST_F(ReportLayout, WrappedTextsPushWhatLiesBelowThemDown) {
    const QString longo = QString("palavra ").repeated(40).trimmed();
    // In the first row A wraps and B is short. In the second B is twice as long, but OCULTO = 1
    // hides it, so any growth of that row would come from a text nobody sees.
    SqlResultDataSource rows(table({"A", "B", "OCULTO"}, {{longo, "curto", 0}, {"curto", longo + " " + longo, 1}}));
    ReportSection s;
    s.body.source = &rows;
    s.body.detail = band(13, {ReportElement::label("rotulo", {0, 1, 16, 4}, "ERRO:"),
                              ReportElement::field("a", {18, 1, 80, 4}, "A").wrap(),
                              ReportElement::field("b", {100, 1, 90, 4}, "B").wrap().showWhen([](const ReportRow& r) {
                                  return r.value("OCULTO").toInt() == 0;
                              }),
                              ReportElement::label("abaixo", {0, 6, 30, 4}, "SOLUÇÃO:"),
                              ReportElement::label("aoLado", {100, 6, 90, 4}, "ao lado"),
                              ReportElement::lineElement("separador", {0, 11, 190, 11})});
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage& page = doc.pages[0];
    EXPECT_TRUE(test::laysOutCleanly(doc));
    const ReportItem& a = itemOf(page, "a");
    const qreal grown = a.rect.height() - 4;
    // Without real growth the positions below would also fit a layout that pushes nothing, so the
    // test stops here if the text did not wrap.
    ASSERT_GT(grown, 3);
    EXPECT_DOUBLE_EQ(itemOf(page, "rotulo").rect.top(), a.rect.top());
    // The offsets are differences between design positions: 6 - 1 = 5 for the labels and 11 - 1 =
    // 10 for the line, each plus what the text grew.
    EXPECT_DOUBLE_EQ(itemOf(page, "abaixo").rect.top(), a.rect.top() + 5 + grown);
    // This label stands under B, which did not grow, and still moves down with the rest.
    EXPECT_DOUBLE_EQ(itemOf(page, "aoLado").rect.top(), a.rect.top() + 5 + grown);
    EXPECT_DOUBLE_EQ(itemOf(page, "separador").line.y1(), a.rect.top() + 10 + grown);
    // The band grew as far: the second row starts that much lower; its
    // long text is hidden and pushes nothing.
    EXPECT_DOUBLE_EQ(itemOf(page, "rotulo", 1).rect.top(), a.rect.top() + 13 + grown);
    // The line keeps its design distance of 10 mm, which shows that the hidden text left the
    // second row at its plain height.
    EXPECT_DOUBLE_EQ(itemOf(page, "separador", 1).line.y1(), itemOf(page, "rotulo", 1).rect.top() + 10);
}

// A text longer than a page goes on over the following pages, under their
// page headers, every line once and nothing past the margin; what lies
// below it follows its last line.
TEST_F(ReportLayout, BandTallerThanAPageContinuesOnTheNextPages) {
    QStringList linhas;
    for (int i = 1; i <= 200; ++i) linhas << QString("linha %1 do histórico").arg(i);
    // The long text stands between two short rows, so the test also sees that it starts on a page
    // already in use and that the next row follows on the page where it ends.
    SqlResultDataSource rows(table({"TEXTO"}, {{"antes"}, {linhas.join('\n')}, {"depois"}}));
    ReportSection s;
    s.body.source = &rows;
    s.pageHeader = band(10, {ReportElement::pageNumber("pagina", {0, 0, 60, 5}, "Página {n} de {m}")});
    s.body.detail = band(8, {ReportElement::label("rotulo", {0, 1, 20, 4}, "HISTÓRICO:"),
                             ReportElement::field("texto", {22, 1, 100, 4}, "TEXTO").wrap(),
                             ReportElement::lineElement("separador", {0, 6, 190, 6})});
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(test::laysOutCleanly(doc));
    QStringList printed;
    for (const ReportPage& page : doc.pages) {
        EXPECT_EQ(page.texts("pagina").size(), 1);
        // Each page holds its part of the long text as one item with the lines joined by line
        // breaks. Splitting them again and going through the pages in order gives one list, in
        // which a lost, repeated or misplaced line would show.
        for (const QString& text : page.texts("texto")) printed << text.split('\n');
    }
    EXPECT_EQ(printed, QStringList{"antes"} + linhas + QStringList{"depois"});
    EXPECT_EQ(doc.pages[0].texts("texto").size(), 2);  // starts on the first page, right after "antes"
    const ReportPage& last = doc.pages[2];
    const ReportItem& fim = itemOf(last, "texto");
    EXPECT_TRUE(fim.text().endsWith("linha 200 do histórico"));
    // By design the text ends at 1 + 4 = 5 mm and the line stands at 6, so it must stay 1 mm below
    // the last part of the text.
    EXPECT_NEAR(itemOf(last, "separador").line.y1(), fim.rect.bottom() + 1, 1e-6);
    EXPECT_EQ(last.texts("texto").last(), "depois");
}

namespace {

// Counts how often the layout moves over the rows of a source.
class CountingSource : public SqlResultDataSource {
public:
    using SqlResultDataSource::SqlResultDataSource;
    // Counts the call and passes it on, so the source behaves as before while the test reads the
    // cost from moves.
    void moveTo(int row) override {
        ++moves;
        SqlResultDataSource::moveTo(row);
    }
    long moves = 0;
};

}  // namespace

// Each master finds its details without reading the whole detail list
// again: thousands of masters must not cost millions of reads. Keys match
// as groups do (1 = 1.0, padded text = its unpadded form, null = null).
TEST_F(ReportLayout, DetailsAreFoundByKeyNotByScanningEveryDetailPerMaster) {
    const int n = 2000;
    QVector<QVariantList> masters;
    QVector<QVariantList> details;
    for (int i = 0; i < n; ++i) {
        masters << QVariantList{i, QString("T%1").arg(i)};
        // The keys run backwards, from 1999 down to 0, so pairing rows by position would fail.
        // They are Decimals while the masters hold ints, so 7 has to match across the two types.
        details << QVariantList{QVariant::fromValue(Decimal::fromInt(n - 1 - i)), QString("P%1").arg(n - 1 - i)};
    }
    // Two special masters: one with a null key, which must find the detail whose key is null, and
    // a second one with ID 7, which must get P7 again although an earlier master has already used
    // it.
    masters << QVariantList{QVariant(), "SEM"} << QVariantList{7, "SETE"};
    details << QVariantList{QVariant(), "NULA"};
    CountingSource master(table({"ID", "TERMO"}, masters));
    CountingSource detail(table({"ID_BLOCOD", "PARCELA"}, details));

    ReportSection s;
    s.body.source = &master;
    s.body.detail = band(5, {ReportElement::field("termo", {0, 0, 30, 5}, "TERMO")});
    ReportSubDetail parcelas;
    parcelas.masterFields = {"ID"};
    parcelas.detailFields = {"ID_BLOCOD"};
    parcelas.body.source = &detail;
    parcelas.body.detail = band(5, {ReportElement::field("parcela", {40, 0, 30, 5}, "PARCELA")});
    s.body.subDetails = {parcelas};
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    // The limit is 100,000 moves. Reading all 2,001 details for each of the 2,002 masters would
    // take about four million.
    EXPECT_LT(detail.moves, 50L * n);
    const ReportPage& last = doc.pages.back();
    EXPECT_EQ(last.texts("termo").mid(last.texts("termo").size() - 3), (QStringList{"T1999", "SEM", "SETE"}));
    EXPECT_EQ(last.texts("parcela").mid(last.texts("parcela").size() - 3), (QStringList{"P1999", "NULA", "P7"}));
}

// A page number that wraps has its count on a later line.
TEST_F(ReportLayout, WrappedPageNumberFillsEveryLine) {
    SqlResultDataSource none(table({"X"}, {}));
    ReportSection s;
    s.body.source = &none;
    // At 12 mm the text does not fit on one line, so {n} and {m} can end up on different lines,
    // and both must be filled in.
    s.pageHeader = band(10, {ReportElement::pageNumber("pagina", {0, 0, 12, 5}, "Página {n} de {m}").wrap()});
    ReportDefinition def;
    def.sections = {s};

    const ReportDocument doc = layoutReport(def);
    // With no rows and no other band, the page number is the first item on the page.
    const QStringList lines = doc.pages[0].items.at(0).lines;
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(' '), "Página 1 de 1");
}
