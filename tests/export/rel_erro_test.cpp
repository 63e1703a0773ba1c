/*
 * Fills the export's error log, lays out the error report over it and inspects the resulting pages
 * by item name, without showing anything on screen. The log comes from the fixture's services, and
 * the entity header is a small dataset built in memory; both must be filled before RelErro is
 * constructed. One test counts headers and entries over several pages, the other checks wrapped
 * texts and then reads the words back from the written PDF.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export/RelErro.h"
#include "export/ServicosExecucao.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ReportLayoutCheck.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;

namespace {

// The entity header as the report reads it, without a database.
void cabecalho(ClientDataSet& qrCliente) {
    // The year and the name set here come back in the report as "Exercício: 2017" and "Município
    // de Teste", so the first test changes together with these values.
    qrCliente.addField("MEXER", FieldType::String, 4);
    qrCliente.addField("CLNT1", FieldType::String, 100);
    qrCliente.addField("ENDERE", FieldType::String, 100);
    qrCliente.addField("CGC", FieldType::String, 20);
    qrCliente.createDataSet();
    qrCliente.append();
    qrCliente.fieldByName("MEXER").setValue("2017");
    qrCliente.fieldByName("CLNT1").setValue("Município de Teste");
    qrCliente.fieldByName("ENDERE").setValue("Rua Um, 10");
    qrCliente.fieldByName("CGC").setValue("12.345.678/0001-95");
    qrCliente.post();
}

// Gathers an item over all pages in page order, so the size of the result tells how often it was
// printed in the whole document.
QStringList todos(const ReportDocument& doc, const QString& item) {
    QStringList out;
    for (const ReportPage& page : doc.pages) out << page.texts(item);
    return out;
}

// The export module with an empty error log.
class RelErroTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the services already exist when their log is
    // reset.
    RelErroTest() { servicos.ReiniciaLogErros(); }

    // Members are built in the order they are declared. The comma expression runs the call and
    // keeps true, which gives the application a place ahead of the modules; services come last
    // because they take modulos.udm.
    const bool gui_ = (test::guiApplication(), true);  // before the modules
    test::SettingsFolder pasta;
    test::ScriptedMessageService ui;
    test::ModulosDoPrograma modulos;
    ServicosExecucao servicos{modulos.udm};
};

}  // namespace

TEST_F(RelErroTest, PrintsEveryProblemWholeUnderTheCheckHeader) {
    // The run of 60 letters offers no space to break at, and the closing FIM would be the first
    // thing lost if the text were cut.
    const QString solucao = "Corrija o cadastro " + QString(60, 'x') + " e gere de novo. FIM";
    for (int i = 0; i < 30; ++i)
        servicos.ESCREVE_ERRO(3, "FORNECEDOR", QString::number(100 + i), "CPF inválido", solucao);
    ClientDataSet qrCliente{"qrCliente"};
    cabecalho(qrCliente);

    RelErro rel(servicos.cdsXML_Erros, qrCliente);
    const ReportDocument& doc = rel.relatorio().document();

    // Thirty errors have to overflow the first page, otherwise the check on repeated headers would
    // prove nothing.
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(todos(doc, "titulo").size(), doc.pageCount());  // the header heads every page
    EXPECT_EQ(doc.pages[0].texts("titulo"), QStringList{"RELATORIO DE ERROS EXPORTAÇÃO KESTRO"});
    EXPECT_EQ(doc.pages[0].texts("exercicio"), QStringList{"Exercício: 2017"});
    EXPECT_EQ(doc.pages[0].texts("entidade"), QStringList{"Município de Teste"});
    // Both marks take the same number, so the last page of two must read "Página 2 de 2".
    EXPECT_EQ(doc.pages.back().texts("pagina"), QStringList{QString("Página %1 de %1").arg(doc.pageCount())});
    EXPECT_EQ(todos(doc, "id").size(), 30);
    EXPECT_EQ(todos(doc, "id").first(), "100");
    // The solution prints whole, wrapped over as many lines as it takes.
    EXPECT_EQ(doc.pages[0].texts("solucao").first().remove('\n').remove(' '), QString(solucao).remove(' '));
}

// Texts that wrap push the solution and the separator down, on screen and
// in the PDF, whose text stays searchable word by word.
TEST_F(RelErroTest, LongErrorsAndSolutionsPushWhatFollowsDownAndTheirPdfIsSearchable) {
    const QString erro = "O CPF do fornecedor não confere com o dígito verificador calculado; " + QString(8, 'x') +
                         " confira também a ficha financeira e o cadastro de fornecedores do exercício anterior";
    const QString solucao =
        "Informe no cadastro de fornecedores o CPF correto, com os dígitos do verificador, "
        "e gere os arquivos de novo depois de conferir os fornecedores sem documento. "
        "Ficam fora do arquivo as fichas com fins específicos.";
    // The long error goes to every third entry, 0, 3, 6 and 9, so wrapped and single-line errors
    // alternate. Entry 0 is long, which the check on the first error relies on.
    for (int i = 0; i < 12; ++i)
        servicos.ESCREVE_ERRO(3, "FORNECEDOR", QString::number(100 + i), i % 3 ? "CPF inválido" : erro, solucao);
    ClientDataSet qrCliente{"qrCliente"};
    cabecalho(qrCliente);

    RelErro rel(servicos.cdsXML_Erros, qrCliente);
    const ReportDocument& doc = rel.relatorio().document();
    ASSERT_GT(doc.pages[0].items.size(), 0u);
    // These two make sure that the texts really wrapped before the layout is judged.
    ASSERT_GT(doc.pages[0].texts("solucao").first().count('\n'), 0);
    ASSERT_GT(doc.pages[0].texts("erro").first().count('\n'), 0);
    EXPECT_TRUE(test::laysOutCleanly(doc));
    EXPECT_EQ(todos(doc, "solucao").size(), 12);

    // Skipping here leaves the layout checks above in force; just the reading of the PDF depends
    // on the external tool.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("erros.pdf");
    rel.relatorio().writePdf(pdf, {"Erros", "Contabilidade"});
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    // False means that the tool did not start or took longer than 30 seconds.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("verificador")) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains("específicos"));
    // The phrase matches only if the words come out with single spaces between them and "fi" as
    // two letters, not as one ligature character.
    EXPECT_TRUE(text.contains("fichas com fins"));
}
