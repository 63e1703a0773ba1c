/*
 * Prints three monthly reports (cash book, commitments issued, payments made) and compares them
 * with amounts worked out by hand. Each fixture inserts a few rows around March 2017, prints
 * through the annex object or its dialog, and reads named texts back from the ReportDocument that
 * the print adds to previas. The rows are picked so that one wrongly let in or left out shows in
 * the expected lists. Rows, selection and any queued answer must be in place before the print that
 * uses them. Annexes are taken from LinhasAnexos() by position, so indexes 5, 6 and 7 depend on
 * that list's order.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFileInfo>

#include "annexes/AnexoDireto.h"
#include "annexes/AnexoIX.h"
#include "annexes/AnexoVII.h"
#include "annexes/FAnexoIX.h"
#include "annexes/FAnexoVII.h"
#include "annexes/ListaAnexos.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

using test::textos;

// A cash account and a bank account of entity 1 under link 001 (codes
// 002 and 100), and a bank account of entity 2 under link 002.
void contas(Connection& c) {
    const char* sql =
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?)";
    // CX-1 differs from the two bank accounts in both BANCO (000 against 001) and BALCO. An
    // account added here should keep the two columns in agreement, or the cash-only expectations
    // become ambiguous.
    c.execute(sql, {"CX-1", "000", "311110000", 1, "001", "002"});
    c.execute(sql, {"BB-1", "001", "111110201", 1, "001", "100"});
    c.execute(sql, {"BB-2", "001", "111110202", 2, "002", "002"});
}

// Money coming in goes to CREDI and money going out to DEBIT, but the report prints them the other
// way round: entry 3 brings in 200 and is expected under DEBITO. The id also ends up in the
// history text, and a default ordcre leaves the entry without an ORDCRE link.
void lancamento(Connection& c, int id, const char* conta, const QDateTime& quando, double entra, double sai,
                const char* doc = "DOC", QVariant ordcre = {}) {
    c.execute(
        "INSERT INTO ORDCAI (ID, CONTA, DTLAN, ORDCRE, NTRANSF, CHEQN, NOME, CREDI, DEBIT)"
        " VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)",
        {id, conta, quando, ordcre, doc, QString("HISTÓRICO %1").arg(id), entra, sai});
}

// The year is fixed at 2017 and the time is UTC, so an entry's date doesn't depend on the time
// zone of the machine running the tests.
QDateTime dia(int mes, int d, int h = 0, int m = 0) { return QDateTime(QDate(2017, mes, d), QTime(h, m), Qt::UTC); }

// Before March CX-1 holds 1000 and BB-1 holds 500. In March CX-1 gains 200 and loses 50, BB-1
// loses 300 and BB-2 gains 77. The expected balances below are sums of these amounts, so changing
// one entry shifts several tests.
class ContaCaixa : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = a.contabil();
        contas(c);
        lancamento(c, 1, "CX-1", dia(2, 20, 10), 1000, 0);
        lancamento(c, 2, "BB-1", dia(2, 21), 500, 0);
        lancamento(c, 3, "CX-1", dia(3, 5), 200, 0, "REC01");
        lancamento(c, 4, "BB-1", dia(3, 10), 0, 300, "CH0001");
        // Late on the month's last day: still in the month.
        lancamento(c, 5, "CX-1", dia(3, 31, 23, 59), 0, 50, "CH0002");
        // Falls on the day after the month ends. If March let it in, entity 1 would close at
        // 2.349,00 instead of 1.350,00.
        lancamento(c, 6, "CX-1", dia(4, 1), 999, 0);
        lancamento(c, 7, "BB-2", dia(3, 8), 77, 0);
        a.assinantes();
    }

    // Returns the document by value, so a caller can keep it while later prints add to previas.
    ReportDocument imprime(OpcaoCaixa opcao = OpcaoCaixa::CaixaBancos, bool semDescontos = false) {
        TAnexoVII anexo(a.contexto, LinhasAnexos()[5].portal);
        anexo.Imprime(opcao, semDescontos);
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

// Entity 1 opens with 1000 + 500 = 1500. Then 1500 + 200 = 1700, 1700 - 300 = 1400 and 1400 - 50 =
// 1350, which is also the closing balance. BB-2 belongs to entity 2, so its 77 must not appear.
TEST_F(ContaCaixa, RunningBalanceFromTheBalanceBeforeTheMonth) {
    a.contexto.selecao.CodEmp = 1;
    const ReportDocument doc = imprime();

    EXPECT_EQ(textos(doc, "saldoAnterior"), QStringList{"1.500,00"});
    EXPECT_EQ(textos(doc, "REG"), QStringList({"00001", "00002", "00003"}));
    EXPECT_EQ(textos(doc, "DTLAN"), QStringList({"05/03/2017", "10/03/2017", "31/03/2017"}));
    EXPECT_EQ(textos(doc, "CHEQN"), QStringList({"REC01", "CH0001", "CH0002"}));
    EXPECT_EQ(textos(doc, "DEBITO"), QStringList({"200,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(doc, "CREDITO"), QStringList({"0,00", "300,00", "50,00"}));
    EXPECT_EQ(textos(doc, "SALDO"), QStringList({"1.700,00", "1.400,00", "1.350,00"}));
    EXPECT_EQ(textos(doc, "saldoSeguinte"), QStringList{"1.350,00"});
    EXPECT_EQ(textos(doc, "nomeTESOUREIRO").size(), 1);
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// Link group and code match by prefix here: group "00" takes in both 001 and 002, and code "1"
// finds 100 but not 002. The revenue report compares the same fields by equality.
TEST_F(ContaCaixa, OptionsLinkAndEntityNarrowTheAccounts) {
    struct Caso {
        OpcaoCaixa opcao;
        const char* grupo;
        const char* codigo;
        int empresa;
        QStringList saldos;
    };
    // Cash only: 1000 + 200 = 1200, then - 50 = 1150. Group 001 with code 1 leaves BB-1: 500 - 300
    // = 200. Entity 2 has just the 77. Group 00 takes the three accounts in date order: 1500 + 200
    // = 1700, + 77 = 1777, - 300 = 1477, - 50 = 1427.
    const Caso casos[] = {
        {OpcaoCaixa::SoCaixas, "", "", 0, {"1.200,00", "1.150,00"}},
        {OpcaoCaixa::CaixaBancos, "001", "1", 0, {"200,00"}},
        {OpcaoCaixa::CaixaBancos, "", "", 2, {"77,00"}},
        {OpcaoCaixa::CaixaBancos, "00", "", 0, {"1.700,00", "1.777,00", "1.477,00", "1.427,00"}},
    };
    // The context outlives each case, so all three selection fields are set again each time;
    // otherwise a filter from the previous case would linger.
    for (const Caso& caso : casos) {
        a.contexto.selecao.VGRUPO = caso.grupo;
        a.contexto.selecao.VCODIGO = caso.codigo;
        a.contexto.selecao.CodEmp = caso.empresa;
        EXPECT_EQ(textos(imprime(caso.opcao), "SALDO"), caso.saldos) << caso.grupo << "/" << caso.codigo;
    }
}

TEST_F(ContaCaixa, DiscountEntriesHiddenOnRequest) {
    Connection& c = a.contabil();
    c.execute("INSERT INTO ORDCRE (ORDCRE, ORDPG) VALUES (1, 10)");
    // Two ways of being a discount: this entry by its document text, the next by pointing to an
    // ORDCRE row that has an ORDPG, although its document looks like an ordinary cheque. Both must
    // go when discounts are hidden.
    lancamento(c, 8, "CX-1", dia(3, 20), 0, 15, "DESCON");
    lancamento(c, 9, "CX-1", dia(3, 21), 0, 25, "CH0003", 1);
    a.contexto.selecao.CodEmp = 1;
    // Entries 8 and 9 were inserted last but are dated 20 and 21 March, so they print before
    // CH0002 of 31 March: the order is by date, not by ID.
    EXPECT_EQ(textos(imprime(OpcaoCaixa::SoCaixas, false), "CHEQN"),
              QStringList({"REC01", "DESCON", "CH0003", "CH0002"}));
    EXPECT_EQ(textos(imprime(OpcaoCaixa::SoCaixas, true), "CHEQN"), QStringList({"REC01", "CH0002"}));
}

// For January the period starts on the 2nd. The 70 received on 1 January, even at 9:00, counts as
// opening balance, and the single movement line is 70 + 30 = 100.
TEST_F(ContaCaixa, JanuaryLeavesItsFirstDayInTheOpeningBalance) {
    Connection& c = a.contabil();
    lancamento(c, 10, "CX-1", dia(1, 1, 9), 70, 0);
    lancamento(c, 11, "CX-1", dia(1, 5), 30, 0);
    a.contexto.selecao = test::AmbienteAnexos::selecao(1);
    const ReportDocument doc = imprime(OpcaoCaixa::SoCaixas);
    EXPECT_EQ(textos(doc, "saldoAnterior"), QStringList{"70,00"});
    EXPECT_EQ(textos(doc, "SALDO"), QStringList{"100,00"});
}

// With no entry in June the report still prints one line, numbered 00000 and dated the month's
// last day. It carries the balance forward: 1000 + 200 - 50 + 999 = 2149 on CX-1, so April's entry
// now counts as earlier movement.
TEST_F(ContaCaixa, AMonthWithoutMovementPrintsOneLineAtItsEnd) {
    a.contexto.selecao = test::AmbienteAnexos::selecao(6);
    const ReportDocument doc = imprime(OpcaoCaixa::SoCaixas);
    EXPECT_EQ(textos(doc, "REG"), QStringList{"00000"});
    EXPECT_EQ(textos(doc, "DTLAN"), QStringList{"30/06/2017"});
    EXPECT_EQ(textos(doc, "HISTORICO"), QStringList{"-"});
    EXPECT_EQ(textos(doc, "CHEQN"), QStringList{"-"});
    EXPECT_EQ(textos(doc, "SALDO"), QStringList{"2.149,00"});
    EXPECT_EQ(textos(doc, "saldoSeguinte"), QStringList{"2.149,00"});
}

TEST_F(ContaCaixa, PrintedTwiceNumbersFromOneAndWritesThePdf) {
    a.contexto.selecao.CodEmp = 1;
    // One object prints twice on purpose: a line counter kept from the first run would make the
    // second start at 00004.
    TAnexoVII anexo(a.contexto, LinhasAnexos()[5].portal);
    anexo.Imprime(OpcaoCaixa::CaixaBancos, false);
    const QString pdf = anexo.Imprime(OpcaoCaixa::CaixaBancos, false);
    EXPECT_EQ(textos(a.previas.back(), "REG"), QStringList({"00001", "00002", "00003"}));
    // The name carries the annex number (07) and the selected month (03).
    EXPECT_EQ(QFileInfo(pdf).fileName(), "VRXQZ_ANX07_03.PDF");
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("DEMONSTRATIVO DA CONTA CAIXA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Saldo Seguinte")) << texto.toStdString();
}

// Button 1 is cash only and button 0 is cash and banks. The second click works on the same dialog,
// and its four balances show that the option is read again at each click.
TEST_F(ContaCaixa, TheDialogPassesItsOptionsAndStaysOpen) {
    TFAnexoVII dialogo(a.contexto, LinhasAnexos()[5].portal);
    EXPECT_EQ(dialogo.windowTitle(), " Impressão de Livro Caixa - (Consolidado)");
    dialogo.RadioGroup1->button(1)->setChecked(true);
    dialogo.btnImprimirClick();
    dialogo.RadioGroup1->button(0)->setChecked(true);
    dialogo.btnImprimirClick();
    // An ASSERT rather than an EXPECT, because the lines below index previas and must not run if a
    // print is missing.
    ASSERT_EQ(a.previas.size(), 2u);
    EXPECT_EQ(textos(a.previas[0], "SALDO"), QStringList({"1.200,00", "1.150,00"}));
    EXPECT_EQ(textos(a.previas[1], "SALDO").size(), 4);
}

// Sheet 1 of entity 1 (budget), sheet 2 of entity 2 (extra-budgetary).
void fichas(Connection& c) {
    const char* sql =
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, PROJATIV, EXTRA)"
        " VALUES (?, ?, '02', '001', '01', '04', '2001', ?)";
    // EXTRA is what separates the sheets: "N" is budget, "S" is extra-budgetary. The creditor
    // codes 1 and 2 repeat the sheet numbers, which the helper below relies on.
    c.execute(sql, {1, 1, "N"});
    c.execute(sql, {2, 2, "S"});
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA CENTRAL')");
    c.execute("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'POSTO BOA VIAGEM')");
}

// The sheet number is stored as FICHA and also as CODIF, so a new sheet needs a DESFOR creditor
// with the same number. anulado fills PKEMPA, the key of the commitment being annulled, and stays
// null for ordinary ones.
void empenho(Connection& c, int pk, const char* numero, const QDate& data, double valor, const char* tipo,
             QVariant grupo = "001", QVariant anulado = {}, int ficha = 1) {
    c.execute(
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEC, TPEM, VINGRUPO, VINCODIGO, PKEMPA,"
        " PROC) VALUES (?, ?, ?, ?, ?, ?, '3.3.90.30', ?, ?, '000', ?, ?)",
        {pk, ficha, ficha, numero, data, valor, tipo, grupo, anulado, QString("PROC %1").arg(pk)});
}

// Of the six commitments three belong in the March report. The 4th has no link group, the 5th has
// the type XX and the 6th is dated February; each breaks just one condition, so a failure points
// at the filter concerned.
class EmpenhosEmitidos : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = a.contabil();
        fichas(c);
        empenho(c, 1, "0001", {2017, 3, 2}, 1000, "OR");
        empenho(c, 2, "0002", {2017, 3, 10}, 500, "GL");
        empenho(c, 3, "0003", {2017, 3, 15}, -200, "AN", "001", 1);
        empenho(c, 4, "0004", {2017, 3, 16}, 90, "OR", QVariant());  // no link group
        empenho(c, 5, "0005", {2017, 3, 17}, 80, "XX");
        empenho(c, 6, "0006", {2017, 2, 17}, 70, "OR");
        c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '2017-03-20', 400)");
        // Paid in April, so it must not reduce what the March report shows as outstanding on
        // commitment 1.
        c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 2, '2017-04-20', 100)");
        a.assinantes();
    }

    // The answer is queued first because Imprime asks its question while it runs.
    ReportDocument imprime(MessageAnswer resposta) {
        a.ui.queue(resposta);
        TAnexoVIII anexo(a.contexto, LinhasAnexos()[6].portal);
        anexo.Imprime();
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

// Outstanding is the commitment's value less what was paid in the month: 1000 - 400 = 600, and the
// annulment stays at -200. The totals follow: 1000 + 500 - 200 = 1300, less 400 is 900.
TEST_F(EmpenhosEmitidos, TheMonthsCommitmentsWithWhatWasPaidInIt) {
    const ReportDocument doc = imprime(MessageAnswer::No);
    ASSERT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(a.ui.shown()[0].text, "Deseja ocultar os Empenhos de Cancelamento (-) ?");
    EXPECT_EQ(a.ui.shown()[0].buttons, MessageButtons::YesNo);

    EXPECT_EQ(textos(doc, "NEMPG"), QStringList({"0001", "0002", "0003"}));
    EXPECT_EQ(textos(doc, "UND"), QStringList({"02.001.01", "02.001.01", "02.001.01"}));
    EXPECT_EQ(textos(doc, "VAPAG"), QStringList({"400,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(doc, "APAGAR"), QStringList({"600,00", "500,00", "-200,00"}));
    EXPECT_EQ(textos(doc, "totalVADEM"), QStringList{"1.300,00"});
    EXPECT_EQ(textos(doc, "totalVAPAG"), QStringList{"400,00"});
    EXPECT_EQ(textos(doc, "totalAPAGAR"), QStringList{"900,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

TEST_F(EmpenhosEmitidos, YesHidesTheAnnulments) {
    EXPECT_EQ(textos(imprime(MessageAnswer::Yes), "NEMPG"), QStringList({"0001", "0002"}));
}

TEST_F(EmpenhosEmitidos, ManyRowsBreakIntoPagesUnderTheirHeadingsWithTheTotalOnTheLast) {
    // Numbers run from 1000 to 1119. With the annulment hidden, the 120 rows of 10 join
    // commitments 1 and 2: 122 lines and 1500 + 1200 = 2700 in total.
    for (int i = 0; i < 120; ++i)
        empenho(a.contabil(), 100 + i, qPrintable(QString("1%1").arg(i, 3, 10, QChar('0'))), {2017, 3, 20}, 10, "OR");
    const ReportDocument doc = imprime(MessageAnswer::Yes);
    ASSERT_GT(doc.pageCount(), 1);
    for (const ReportPage& p : doc.pages) EXPECT_EQ(p.texts("titulo_NOME"), QStringList{"Nome do Credor"});
    EXPECT_EQ(textos(doc, "NEMPG").size(), 122);
    // The total must not be repeated as a subtotal on the first page.
    EXPECT_TRUE(doc.pages.front().texts("totalVADEM").isEmpty());
    EXPECT_EQ(doc.pages.back().texts("totalVADEM"), QStringList{"2.700,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// Payments come from RATEIO_PAGAMENTO here, not from DESSUB. Commitments of January and February
// are included because the payment's date decides the month, not the commitment's.
class PagamentosRealizados : public ::testing::Test {
protected:
    void SetUp() override {
        Connection& c = a.contabil();
        fichas(c);
        empenho(c, 1, "0001", {2017, 2, 2}, 1000, "OR");
        empenho(c, 2, "0002", {2017, 3, 10}, 500, "OR");
        empenho(c, 7, "0007", {2017, 1, 10}, 300, "OR", "001", {}, 2);
        const char* sql =
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, DESCO)"
            " VALUES (?, ?, 1, ?, 'BB-1', ?, ?, ?)";
        // This row and the next share commitment, day, account and document and differ in the
        // hour, so they must merge into one line: 300 + 100 = 400 paid and 10 + 5 = 15 discounted.
        c.execute(sql, {1, 1, dia(3, 31, 15, 30), "000123", 300, 10});
        c.execute(sql, {2, 1, dia(3, 31, 16), "000123", 100, 5});
        // The lower-case document must still be recognised as a withholding. Its DESCO of 50 then
        // prints as 0,00 and stays out of totalDESCO, while its value of 50 still counts as paid.
        c.execute(sql, {3, 2, dia(3, 5), "descon01", 50, 50});
        c.execute(sql, {4, 7, dia(3, 6), "000124", 80, 0});
        c.execute(sql, {5, 2, dia(4, 1), "000125", 99, 0});
        a.assinantes();
    }

    ReportDocument imprime(bool orcamentaria, bool extra) {
        TAnexoIX anexo(a.contexto, LinhasAnexos()[7].portal);
        anexo.Imprime(orcamentaria, extra);
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

// Lines come in commitment order, not date order: 31 March stands before 5 March. The total paid
// is 400 + 50 = 450; the 99 of 1 April is left out.
TEST_F(PagamentosRealizados, OneLinePerCommitmentDayAccountAndDocument) {
    const ReportDocument doc = imprime(true, false);
    EXPECT_EQ(textos(doc, "TIPO"), QStringList{"ORÇAMENTÁRIA"});
    EXPECT_EQ(textos(doc, "NEMPG"), QStringList({"0001", "0002"}));
    EXPECT_EQ(textos(doc, "DTPAG"), QStringList({"31/03/2017", "05/03/2017"}));
    EXPECT_EQ(textos(doc, "VAPAG"), QStringList({"400,00", "50,00"}));
    // A withholding document carries no discount of its own.
    EXPECT_EQ(textos(doc, "DESCO"), QStringList({"15,00", "0,00"}));
    EXPECT_EQ(textos(doc, "totalVAPAG"), QStringList{"450,00"});
    EXPECT_EQ(textos(doc, "totalDESCO"), QStringList{"15,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// Ticking both kinds or neither gives the same three commitments; one tick alone narrows the rows.
TEST_F(PagamentosRealizados, TheKindsTickedChooseTheRowsAndTheKindLine) {
    struct Caso {
        bool orcamentaria, extra;
        QStringList empenhos;
        QString tipo;
    };
    const Caso casos[] = {
        {false, true, {"0007"}, "EXTRA ORÇAMENTÁRIA"},
        {true, true, {"0001", "0002", "0007"}, ""},
        {false, false, {"0001", "0002", "0007"}, ""},
    };
    for (const Caso& caso : casos) {
        const ReportDocument doc = imprime(caso.orcamentaria, caso.extra);
        EXPECT_EQ(textos(doc, "NEMPG"), caso.empenhos) << caso.orcamentaria << caso.extra;
        EXPECT_EQ(textos(doc, "TIPO"), QStringList{caso.tipo}) << caso.orcamentaria << caso.extra;
    }
}

TEST_F(PagamentosRealizados, PaymentsWithoutAllocationAreToldAndThePrintGoesOn) {
    // A DESSUB payment in March with no matching RATEIO_PAGAMENTO row, which is what sets off the
    // message.
    a.contabil().execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (2, 2, '2017-03-20', 40)");
    TFAnexoIX dialogo(a.contexto, LinhasAnexos()[7].portal);
    dialogo.btnOkClick();
    ASSERT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(a.ui.shown()[0].text, kMensagemSemRateio);
    EXPECT_EQ(a.ui.shown()[0].buttons, MessageButtons::Ok);
    ASSERT_EQ(a.previas.size(), 1u);
    // The unallocated 40 adds no line. Commitment 0007 is absent because the dialog, left as it
    // opens, prints just the budget kind.
    EXPECT_EQ(textos(a.previas[0], "NEMPG"), QStringList({"0001", "0002"}));
}

}  // namespace
