/*
 * Prints a group of annexes against a few hand-made accounting rows and compares the previewed
 * fields with totals that can be worked out on paper. A test inserts its rows, sets any choice in
 * a.contexto, prints, and reads fields by name from the last document in a.previas. Where a PDF is
 * due, its name, its text or its presence in the portal folder is checked as well. Portal data
 * comes from LinhasAnexos() by row index, so reordering that list breaks these tests. The last two
 * tests cover the rich text converter and the functions the list's rows run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "annexes/AnexoDireto.h"
#include "annexes/AnexoX.h"
#include "annexes/AnexoXVI.h"
#include "annexes/ListaAnexos.h"
#include "annexes/TextoRico.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

using test::textos;

// One budget law, 123, with a 20% limit, revenue of 100,000 and an appropriation of 50,000, so the
// expected percentages come out round. Decree 10 has no law, 11 mixes several sources, 12 has no
// movement at all and 13 falls after the month printed.
class CreditosAdicionais : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = a.contabil();
        c.execute("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES ('123', '2016-12-10', 20)");
        c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (1, 1, '1.1', 100000)");
        c.execute("INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, CREDITO) VALUES (1, 1, 50000, 'OR')");
        const char* decreto = "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, '2016-12-10', ?)";
        c.execute(decreto, {10, QVariant(), QDate(2017, 1, 15)});
        c.execute(decreto, {11, 123, QDate(2017, 3, 20)});
        c.execute(decreto, {12, 123, QDate(2017, 3, 25)});
        // Dated in April while the annex is printed for March: the expected lists stop at decree
        // 12, and the 999 of its movement must not reach any total.
        c.execute(decreto, {13, 123, QDate(2017, 4, 2)});
        const char* alteracao = "INSERT INTO DESALD (ID, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (?, 1, ?, ?, ?, ?)";
        // The IE code picks the column a value lands in: 3 goes to SUPERAVIT, 2 to EXCESSOARR, 1
        // to ANULACAO and 4 to OPERACAO.
        c.execute(alteracao, {1, QDate(2017, 1, 15), 10, 3, 1000});
        c.execute(alteracao, {2, QDate(2017, 3, 20), 11, 2, 500});
        c.execute(alteracao, {3, QDate(2017, 3, 20), 11, 1, 300});
        // Same decree, date and IE as the row above with the sign turned. Added together the two
        // would cancel out, but ANULACAO is expected to show 300,00, so only the positive row may
        // count.
        c.execute(alteracao, {4, QDate(2017, 3, 20), 11, 1, -300});
        c.execute(alteracao, {5, QDate(2017, 3, 20), 11, 4, 200});
        c.execute(alteracao, {6, QDate(2017, 4, 2), 13, 2, 999});
        a.assinantes();
    }

    ReportDocument imprime() {
        // Row 8 of the list holds the portal data of annex X. The document is returned as a copy,
        // so it stays valid when a later print adds another to a.previas.
        TAnexoX anexo(a.contexto, LinhasAnexos()[8].portal);
        anexo.Imprime();
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

TEST_F(CreditosAdicionais, DecreesFromJanuaryBySourceAgainstTheBudgetLaw) {
    const ReportDocument doc = imprime();

    // Decree 12 keeps its line although nothing moved under it, with blank cells instead of 0,00.
    // The column lists therefore have three entries, one for each decree.
    EXPECT_EQ(textos(doc, "DECRETO"), QStringList({"10", "11", "12"}));
    EXPECT_EQ(textos(doc, "SUPERAVIT"), QStringList({"1.000,00", "", ""}));
    EXPECT_EQ(textos(doc, "EXCESSOARR"), QStringList({"", "500,00", ""}));
    // A reduction of a sheet is not a source.
    EXPECT_EQ(textos(doc, "ANULACAO"), QStringList({"", "300,00", ""}));
    EXPECT_EQ(textos(doc, "OPERACAO"), QStringList({"", "200,00", ""}));
    // Decree 11 adds up to 500 + 300 + 200 = 1,000, and with the 1,000 of decree 10 the column
    // totals 2,000.
    EXPECT_EQ(textos(doc, "VALOR"), QStringList({"1.000,00", "1.000,00", ""}));
    EXPECT_EQ(textos(doc, "totalVALOR"), QStringList{"2.000,00"});
    EXPECT_EQ(textos(doc, "pLEI"), QStringList{"123"});
    EXPECT_EQ(textos(doc, "pDATALEI"), QStringList{"10/12/2016"});
    EXPECT_EQ(textos(doc, "pRECEITA"), QStringList{"100.000,00"});
    // The limit is taken on the revenue: 20% of 100,000 is 20,000. The share supplemented has
    // another base, the appropriation: 1,000 of 50,000 is 2%.
    EXPECT_EQ(textos(doc, "pSUPLEM"), QStringList{"20,00%   ( 20.000,00 )"});
    // Decree 10 has no law: it is no supplement of the budget law.
    EXPECT_EQ(textos(doc, "lblSuplementado"),
              QStringList{"TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 1.000,00  ( 2,00% )"});
    EXPECT_EQ(textos(doc, "lblTitulo"), QStringList{"DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// The parameters keep the law as a text, the decrees as a number: the two
// are compared as numbers, and a law that is no number is said.
TEST_F(CreditosAdicionais, TheBudgetLawIsComparedAsANumber) {
    // A leading zero, a thousands point and a leading space must all still match the decrees'
    // number. "123/2016" must not be read as 123: the decrees do carry 123 in that case, and the
    // total is still expected to be zero.
    const struct {
        const char* lei;
        int decretos;  // the law of decrees 11 to 13
        const char* suplementado;
        bool aviso;
    } casos[] = {
        {"01320", 1320, "1.000,00  ( 2,00% )", false},
        {"1.320", 1320, "1.000,00  ( 2,00% )", false},
        {" 123", 123, "1.000,00  ( 2,00% )", false},
        {"123/2016", 123, "0,00  ( 0,00% )", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lei);
        a.contabil().execute("UPDATE PARAMORC SET LEI = ?", {c.lei});
        // The condition leaves decree 10 with its null law, so it stays outside the budget law in
        // every case.
        a.contabil().execute("UPDATE CADDECRETO SET LEI = ? WHERE LEI IS NOT NULL", {c.decretos});
        // Drops the previous case's messages, since the check at the end of the loop compares the
        // whole list of texts.
        a.ui.clear();
        const ReportDocument doc = imprime();
        EXPECT_EQ(textos(doc, "lblSuplementado"),
                  QStringList{QString("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: ") + c.suplementado});
        // The printed law keeps its own spelling, with only the outer spaces removed; the
        // conversion to a number serves the comparison alone.
        EXPECT_EQ(textos(doc, "pLEI"), QStringList{QString(c.lei).trimmed()});
        const QStringList aviso{
            QString("A Lei Orçamentária dos Parâmetros do Orçamento (PARAMORC) \"") + c.lei +
            "\" Não é um Número: Nenhum Decreto Está Sob Ela, e o Total Suplementado Sobre a Lei Sai Zerado!"};
        EXPECT_EQ(a.ui.texts(), c.aviso ? aviso : QStringList{});
    }
}

// With no appropriation the percentage has nothing to be divided by, and the label must still
// print 0,00% rather than fail. The decrees remain registered, so the total line prints too.
TEST_F(CreditosAdicionais, WithoutSupplementOrAppropriationTheLabelShowsZeros) {
    a.contabil().execute("DELETE FROM DESALD");
    a.contabil().execute("DELETE FROM DESDIS");
    const ReportDocument doc = imprime();
    EXPECT_EQ(textos(doc, "lblSuplementado"),
              QStringList{"TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 0,00  ( 0,00% )"});
    EXPECT_EQ(textos(doc, "totalVALOR"), QStringList{"0,00"});
}

// The annex needs its PARAMORC row and must stop before it leaves a trace: the exception has to
// come ahead of both the preview and the PDF.
TEST_F(CreditosAdicionais, WithoutABudgetLawNothingPrints) {
    a.contabil().execute("DELETE FROM PARAMORC");
    TAnexoX anexo(a.contexto, LinhasAnexos()[8].portal);
    EXPECT_THROW(anexo.Imprime(), std::runtime_error);
    EXPECT_TRUE(a.previas.empty());
    EXPECT_TRUE(QDir(test::AmbienteAnexos::pastaPortal()).entryList(QDir::Files).isEmpty());
}

// Sheets: 1 budget under 001/000, 2 extra-budgetary payables (3211...)
// under 001/000, 3 another extra-budgetary one, 4 budget under 002/001.
class RestosAPagar : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = a.contabil();
        const char* ficha =
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, PROJATIV, EXTRA, BALCO, VINGRUPO, VINCODIGO)"
            " VALUES (?, ?, '02.01', '04', '2001', ?, ?, ?, ?)";
        // EXTRA tells budget sheets (N) from extra-budgetary ones (S). BALCO then separates sheet
        // 2 from sheet 3, and only sheet 2's commitment is ever expected in the annex.
        c.execute(ficha, {1, 1, "N", "", "001", "000"});
        c.execute(ficha, {2, 1, "S", "321110000", "001", "000"});
        c.execute(ficha, {3, 1, "S", "111", "001", "000"});
        c.execute(ficha, {4, 2, "N", "", "002", "001"});
        c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'CONSTRUTORA ALFA')");
        const char* empenho =
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, VINGRUPO, VINCODIGO)"
            " VALUES (?, ?, 1, ?, ?, ?, '4.4.90.51', ?, ?)";
        // All five commitments are from 2016 and the annex is printed for 2017. DESPES is given no
        // entity here, so the entity can only come from the sheet.
        c.execute(empenho, {1, 1, "0001", QDate(2016, 5, 2), 1000, "001", "000"});
        c.execute(empenho, {2, 2, "0002", QDate(2016, 6, 2), 400, "001", "000"});
        c.execute(empenho, {3, 3, "0003", QDate(2016, 7, 2), 300, "001", "000"});
        c.execute(empenho, {4, 4, "0004", QDate(2016, 8, 2), 200, "002", "001"});
        // On a budget sheet like commitment 1, but with null links. No expected list names it, and
        // its 100 would show in the subtotals if it slipped in.
        c.execute(empenho, {5, 1, "0005", QDate(2016, 9, 2), 100, QVariant(), QVariant()});
        // A part payment made in 2017: commitment 1 still owes 1,000 - 250 = 750.
        c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '2017-03-10', 250)");
        a.assinantes();
    }

    ReportDocument imprime(MessageAnswer resposta) {
        // The annex asks its question during Imprime, so the answer has to be queued beforehand.
        // Each call queues one of its own.
        a.ui.queue(resposta);
        TAnexoXII anexo(a.contexto, LinhasAnexos()[10].portal);
        anexo.Imprime();
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

TEST_F(RestosAPagar, ByLinkWithSubtotalsAndTheExtraBudgetaryOnesOnYes) {
    const ReportDocument nao = imprime(MessageAnswer::No);
    EXPECT_EQ(a.ui.shown().at(0).text, "Deseja Relacionar Todos os Empenhos Independente do Exercício ?");
    // Both budget commitments are listed whatever the answer; in this data the question decides
    // only whether 0002 joins them.
    EXPECT_EQ(textos(nao, "NEMPG"), QStringList({"0001", "0004"}));

    const ReportDocument sim = imprime(MessageAnswer::Yes);
    // Commitment 0003 stays out even on Yes, because its sheet is extra-budgetary without the
    // payables code.
    EXPECT_EQ(textos(sim, "NEMPG"), QStringList({"0001", "0002", "0004"}));
    EXPECT_EQ(textos(sim, "APAGAR"), QStringList({"750,00", "400,00", "200,00"}));
    // There is one subtotal per link. Under 001/000 the commitments give 1,000 + 400 = 1,400, and
    // 1,150 after the payment of 250; under 002/001 there is just 0004 with 200. The general total
    // is 1,150 + 200 = 1,350.
    EXPECT_EQ(textos(sim, "totalSubVADEM"), QStringList({"1.400,00", "200,00"}));
    EXPECT_EQ(textos(sim, "totalSubAPAGAR"), QStringList({"1.150,00", "200,00"}));
    EXPECT_EQ(textos(sim, "totalAPAGAR"), QStringList{"1.350,00"});
    EXPECT_TRUE(test::laysOutCleanly(sim));
}

// The link is put back before the entity is chosen, so that each filter is tried alone. Together
// they would match nothing: link 002 belongs to entity 2.
TEST_F(RestosAPagar, LinkAndEntityNarrowTheRecords) {
    a.contexto.selecao.VGRUPO = "002";
    EXPECT_EQ(textos(imprime(MessageAnswer::Yes), "NEMPG"), QStringList{"0004"});
    a.contexto.selecao.VGRUPO = "";
    a.contexto.selecao.CodEmp = 1;
    EXPECT_EQ(textos(imprime(MessageAnswer::Yes), "NEMPG"), QStringList({"0001", "0002"}));
}

TEST(TransferenciasConsorcio, MonthAndYearOfEachMemberInNameOrder) {
    test::AmbienteAnexos a;
    Connection& c = a.contabil();
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO) VALUES (50, 1, '1220.99.01.01', '001')");
    // A sheet with another revenue code. The 700 received on it in March must not bring
    // CONTRIBUINTE into the list of members.
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO) VALUES (51, 1, '1112.01', '001')");
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'MUNICÍPIO DE BETA')");
    // The codes run against the alphabet on purpose of the check: ALFA has code 2 and must still
    // print before BETA, which has code 1.
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'MUNICÍPIO DE ALFA')");
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'CONTRIBUINTE')");
    const char* receita = "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CODIF) VALUES (?, ?, ?, ?)";
    c.execute(receita, {50, QDate(2017, 2, 10), 1000, 1});
    c.execute(receita, {50, QDate(2017, 3, 10), 500, 1});
    c.execute(receita, {50, QDate(2017, 2, 15), 300, 2});
    // Received after March, so it counts neither in the month nor in the accumulated value. ALFA
    // is left with nothing in March and 300 from February, and it keeps its line.
    c.execute(receita, {50, QDate(2017, 4, 15), 900, 2});
    c.execute(receita, {51, QDate(2017, 3, 15), 700, 3});
    a.assinantes();
    TAnexoXIII anexo(a.contexto, LinhasAnexos()[11].portal);
    const QString pdf = anexo.Imprime();
    const ReportDocument& doc = a.previas.back();

    EXPECT_EQ(textos(doc, "NOME"), QStringList({"MUNICÍPIO DE ALFA", "MUNICÍPIO DE BETA"}));
    EXPECT_EQ(textos(doc, "MES"), QStringList({"0,00", "500,00"}));
    // BETA accumulates 1,000 + 500 = 1,500; with ALFA's 300 the total is 1,800.
    EXPECT_EQ(textos(doc, "ACUMULADO"), QStringList({"300,00", "1.500,00"}));
    EXPECT_EQ(textos(doc, "totalACUMULADO"), QStringList{"1.800,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
    EXPECT_EQ(QFileInfo(pdf).fileName(), "VRXQZ_ANX13_03.PDF");
    EXPECT_TRUE(test::textoPdf(pdf).contains("VALOR RECEBIDO - R$"));
}

// The form is blank apart from headings and signers, so the sheet and the commitment in the
// database must not add pages to it.
TEST(ProcessoSeletivo, PrintsItsBlankFormWithTheSigners) {
    test::AmbienteAnexos a;
    a.assinantes();
    a.contabil().execute("INSERT INTO DESDIS (FICHA) VALUES (1)");
    a.contabil().execute("INSERT INTO DESPES (PKEMP, FICHA) VALUES (1, 1)");  // a commitment without number
    TAnexoXIV anexo(a.contexto, LinhasAnexos()[12].portal);
    const QString pdf = anexo.Imprime();
    const ReportDocument& doc = a.previas.back();

    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textos(doc, "titulo2_cnpj"), QStringList{"REALIZADORA DA SELEÇÃO"});
    EXPECT_EQ(textos(doc, "nomeAUTORIDADE"), QStringList{"ANA PREFEITA"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("PROCESSO SELETIVO SIMPLIFICADO REALIZADO")) << texto.toStdString();
}

// An agreement counts as in force when it has no annulment date or one later than the month's last
// day. Annulled on 31 March is already out; annulled on 10 April still shows for March.
TEST(Convenios, InForceAtTheMonthsEndWithWhatTheyBroughtIn) {
    test::AmbienteAnexos a;
    Connection& c = a.contabil();
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'MINISTÉRIO DA SAÚDE')");
    const char* convenio =
        "INSERT INTO CADCONV (CONVENIO, CODIF_CONC, ESPECIF, VALOR, VALORCONTRAPARTIDA, DATA_ANU, EMPRESA)"
        " VALUES (?, 1, ?, ?, ?, ?, ?)";
    c.execute(convenio, {1, "REFORMA DA UNIDADE BÁSICA", 100000, 5000, QVariant(), 1});
    c.execute(convenio, {2, "ANULADO NO MÊS", 1, 1, QDate(2017, 3, 31), 1});
    // Its null amounts must print as 0,00, not as blanks.
    c.execute(convenio, {3, "ANULADO DEPOIS", QVariant(), QVariant(), QDate(2017, 4, 10), 2});
    // Receipts name the agreement as a text, while CADCONV was given a number. Both receipts have
    // to find agreement 1: 700 + 300 = 1,000.
    c.execute("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CONVENIO) VALUES (1, '2017-02-01', 700, '1')");
    c.execute("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CONVENIO) VALUES (1, '2017-03-01', 300, '1')");
    a.assinantes();
    TAnexoXV anexo(a.contexto, LinhasAnexos()[13].portal);
    anexo.Imprime();
    // A reference into a.previas, so it is read in full before the second print below adds another
    // document.
    const ReportDocument& doc = a.previas.back();

    EXPECT_EQ(textos(doc, "CONVENIO"), QStringList({"1", "3"}));
    EXPECT_EQ(textos(doc, "VALOR"), QStringList({"100.000,00", "0,00"}));
    EXPECT_EQ(textos(doc, "RECEBIDO"), QStringList({"1.000,00", "0,00"}));
    EXPECT_EQ(textos(doc, "totalVALORCONTRAPARTIDA"), QStringList{"5.000,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));

    a.contexto.selecao.CodEmp = 2;
    TAnexoXV(a.contexto, LinhasAnexos()[13].portal).Imprime();
    EXPECT_EQ(textos(a.previas.back(), "CONVENIO"), QStringList{"3"});
}

TEST(MetasPrioridades, EveryEntityByProgrammeOnlyPreviewed) {
    test::AmbienteAnexos a;
    Connection& c = a.contabil();
    c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'FUNDO DE SAÚDE')");
    c.execute("INSERT INTO PPA_CADASTRO (CODIGO, MODULO) VALUES (1, 'PPA')");
    // Programmes and actions are inserted out of order, so the sorted output can't come from the
    // insertion order.
    c.execute("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'SAÚDE', 'Atender a todos')");
    c.execute("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'EDUCAÇÃO', ?)",
              {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Reduzir a evas\\'e3o\\par escolar}"});
    c.execute("INSERT INTO TABPROJATIV (PROJATIV, NOME, UNIDADE) VALUES ('2001', 'MANUTENÇÃO DAS ESCOLAS', 'UN')");
    c.execute("INSERT INTO TABPROJATIV (PROJATIV, NOME, UNIDADE) VALUES ('1001', 'CONSTRUÇÃO DE CRECHE', 'UN')");
    c.execute("INSERT INTO TABPROJATIV (PROJATIV, NOME, UNIDADE) VALUES ('2002', 'ATENÇÃO BÁSICA', '%')");
    c.execute("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA) VALUES (1, 1, '0001')");
    c.execute("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA) VALUES (2, 1, '0002')");
    const char* acao =
        "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PROJATIV, META2) VALUES (?, ?, 1, ?, ?, ?)";
    // Actions reach their programme through CODPROG and CODLEI, not through its printed code:
    // CODPROG 2 leads to programme 0002.
    c.execute(acao, {1, 2, 2, "2002", 100});
    c.execute(acao, {2, 1, 1, "2001", 12});
    c.execute(acao, {3, 1, 1, "1001", 2});
    a.contexto.selecao.CodEmp = 2;  // the statement ignores the entity chosen
    TAnexoXVI anexo(a.contexto);
    anexo.Imprimir();
    ASSERT_EQ(a.previas.size(), 1u);
    const ReportDocument& doc = a.previas.back();

    EXPECT_EQ(textos(doc, "NOME"), QStringList({"PREFEITURA", "FUNDO DE SAÚDE"}));
    EXPECT_EQ(textos(doc, "PROGRAMA"), QStringList({"0001", "0002"}));
    // The objective is stored as rich text for one programme and as plain text for the other. In
    // the first, \'e3 becomes ã and \par a line break.
    EXPECT_EQ(textos(doc, "OBJETIVO"), QStringList({"Reduzir a evasão\nescolar", "Atender a todos"}));
    // The code joins programme and action: 0001 and 1001 give 00011001. The goals in META follow
    // the same order.
    EXPECT_EQ(textos(doc, "CODIGOMETA"), QStringList({"00011001", "00012001", "00022002"}));
    EXPECT_EQ(textos(doc, "META"), QStringList({"2", "12", "100"}));
    EXPECT_EQ(textos(doc, "lblDiretrizes"),
              QStringList{"DIRETRIZES ORÇAMENTÁRIAS PARA O EXERCÍCIO FINANCEIRO DE 2017"});
    EXPECT_TRUE(textos(doc, "nomeAUTORIDADE").isEmpty());
    EXPECT_TRUE(test::laysOutCleanly(doc));
    EXPECT_TRUE(QDir(test::AmbienteAnexos::pastaPortal()).entryList(QDir::Files).isEmpty());
}

TEST(TextoRico, KeepsTheTextOfRichTextAndPlainTextAsItIs) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"texto simples", "texto simples"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}{\\colortbl ;\\red0\\green0\\blue0;}"
         "\\viewkind4\\uc1\\pard\\b Meta\\b0  anual\\par}",
         "Meta anual"},
        {"{\\rtf1{\\*\\generator Msftedit;}Sa\\'fade \\{1\\} \\u8364?}", "Saúde {1} €"},
    };
    for (const auto& caso : casos) EXPECT_EQ(TextoSemFormatacao(caso.entrada), QString(caso.saida)) << caso.entrada;
}

}  // namespace

namespace {

TEST(LinhasDaLista, EveryDirectPrintRowPreviewsItsAnnexAndOnlyTheGoalsWriteNoPdf) {
    test::AmbienteAnexos a;
    // Annex X, run from row 8, throws without a budget law, which would end the loop early.
    a.contabil().execute("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES ('1', '2016-12-10', 10)");
    const struct {
        int linha;
        const char* pdf;
    } casos[] = {{6, "VRXQZ_ANX08_03.PDF"},
                 {8, "VRXQZ_ANX10_03.PDF"},
                 {10, "VRXQZ_ANX12_03.PDF"},
                 {11, "VRXQZ_ANX13_03.PDF"},
                 {12, "VRXQZ_ANX14_03.PDF"},
                 {13, "VRXQZ_ANX15_03.PDF"},
                 {18, nullptr}};
    for (const auto& caso : casos) {
        const LinhaAnexo& linha = LinhasAnexos()[caso.linha];
        // An assertion rather than an expectation, because the function is called just below and
        // an empty one can't be.
        ASSERT_TRUE(linha.executa) << caso.linha;
        const QStringList antes = QDir(test::AmbienteAnexos::pastaPortal()).entryList(QDir::Files);
        linha.executa(a.contexto, linha.portal);
        const QStringList depois = QDir(test::AmbienteAnexos::pastaPortal()).entryList(QDir::Files);
        // The array position gives the number of previews due so far. This works only while caso
        // is a reference into casos; a copy would make the pointer difference meaningless.
        EXPECT_EQ(a.previas.size(), static_cast<std::size_t>(&caso - casos + 1)) << caso.linha;
        // Counting files before and after works because the file names in the table all differ: a
        // PDF written over an older one would not change the count.
        EXPECT_EQ(depois.size() - antes.size(), caso.pdf ? 1 : 0) << caso.linha;
        if (caso.pdf) {
            EXPECT_TRUE(depois.contains(caso.pdf)) << caso.linha;
        }
    }
    // These two rows are only checked for having a function; they are not run here.
    for (int linha : {5, 7}) EXPECT_TRUE(LinhasAnexos()[linha].executa) << linha;
}

}  // namespace
