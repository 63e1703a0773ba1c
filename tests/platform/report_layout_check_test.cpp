/*
 * Tries out the checker that other layout tests rely on, test::layoutFaults, with small documents
 * built by hand instead of by the layouter. The helpers place one-line texts at exact millimetres,
 * and each case gives the pages and a part of the fault expected. A clean case must yield no fault
 * and a faulty one exactly one, so a checker that complains twice fails as well.
 */
#include <gtest/gtest.h>

#include "platform/report/ReportFonts.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ReportLayoutCheck.h"

using namespace vrx;

namespace {

const ReportFont kFonte{8};

// A one-line text whose ink starts at x mm, on the line at y mm.
ReportItem texto(const QString& nome, const QString& conteudo, qreal x, qreal y) {
    ReportItem item;
    item.name = nome;
    item.lines = {conteudo};
    item.font = kFonte;
    item.lineHeight = 4;
    // The box is 5 mm wider than its ink, so gaps have to be judged by the ink: a text starting
    // 2.5 mm after the ink of "Função" lies inside that box and still counts as apart.
    item.rect = QRectF(x, y, ReportFonts::width(kFonte, conteudo) + 5, 4);
    return item;
}

// Where a text of that content must start to leave `folga` mm after `antes`.
qreal depois(const ReportItem& antes, qreal folga) {
    return antes.rect.left() + ReportFonts::width(kFonte, antes.text()) + folga;
}

ReportDocument documento(std::vector<std::vector<ReportItem>> paginas) {
    ReportDocument doc;
    for (auto& itens : paginas) doc.pages.push_back({std::move(itens)});
    return doc;
}

}  // namespace

TEST(ReportLayoutCheck, TextsOfALineKeepApartAndValuesStandUnderTheirHeading) {
    test::guiApplication();
    const ReportItem funcao = texto("titulo_funcao", "Função", 20, 30);
    const ReportItem valor = texto("funcao", "04", 21, 40);
    const ReportItem rotulo = texto("rotulo", "SOLUÇÃO:", 20, 50);
    struct Caso {
        const char* oQue;
        std::vector<std::vector<ReportItem>> paginas;
        QString falta;  // empty: clean
    };
    // A value may start 1 mm to the right of its heading, 21 against 20, but not beyond the
    // heading's ink. A gap of 0.3 mm is a fault on the line at 30 and none when the second text
    // stands at 34. Pages are numbered from 1 in the messages, so the second one is "página 2".
    const Caso casos[] = {
        {"heading over its value", {{funcao, valor}}, {}},
        {"a blank's room on one line", {{funcao, texto("titulo_sub", "Sub-", depois(funcao, 0.3), 30)}}, "encosta em"},
        {"room enough on one line", {{funcao, texto("titulo_sub", "Sub-", depois(funcao, 2.5), 30)}}, {}},
        {"a label a blank before its text", {{rotulo, texto("solucao", "Informe", depois(rotulo, 1), 50)}}, {}},
        {"close but on the next line", {{funcao, texto("titulo2_funcao", "Sub-", depois(funcao, 0.3), 34)}}, {}},
        {"the value beside its heading", {{funcao, texto("funcao", "04", depois(funcao, 2), 40)}}, "não está sob"},
        {"the value on a page without its heading", {{funcao, valor}, {valor}}, "página 2: \"funcao\""},
        {"a value above its heading", {{funcao, texto("funcao", "04", 21, 20)}}, "não está sob"},
    };
    for (const Caso& caso : casos) {
        const QStringList faltas = test::layoutFaults(documento(caso.paginas));
        if (caso.falta.isEmpty())
            EXPECT_TRUE(faltas.isEmpty()) << caso.oQue << ": " << faltas.join('\n').toStdString();
        else
            EXPECT_TRUE(faltas.size() == 1 && faltas[0].contains(caso.falta))
                << caso.oQue << ": " << faltas.join('\n').toStdString();
    }
}
