/*
 * Checks a bank reconciliation annex from database rows to printed pages, and the dialog that asks
 * for its account. The fixture fills a new environment with four accounts before a test runs; the
 * printing tests set the selection in its context, print through imprime and read the preview's
 * texts by element name. The selection has to be set before that call, because the annex is built
 * from the context inside it. The last test drives the dialog with keystrokes and looks at its
 * state, not at a document.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "annexes/AnexoI.h"
#include "annexes/FAnexoI.h"
#include "annexes/Frmpesqconta.h"
#include "annexes/ListaAnexos.h"
#include "common/Fundo.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Four accounts: two of entity 1 under link 001 (codes 002 and 100), one
// of entity 2 under link 002, one without a link. The first has items of
// every kind, one of them after the month.
void contas(Connection& c) {
    c.execute("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO UM')");
    c.execute("INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'BANCO DOIS')");
    struct Conta {
        const char* conta;
        const char* banco;
        int empresa;
        // QVariant, so that the fourth account can be stored with NULL in both link columns.
        QVariant grupo, codigo;
        double saldo;
    };
    const Conta contas[] = {{"1111-1", "001", 1, "001", "002", 1000},
                            {"2222-2", "104", 1, "001", "100", 500},
                            {"3333-3", "001", 2, "002", "002", 70},
                            {"4444-4", "001", 1, QVariant(), QVariant(), 9}};
    for (const Conta& k : contas) {
        c.execute("INSERT INTO DESCON (CONTA, BANCO, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES (?, ?, ?, ?, ?, ?)",
                  {k.conta, k.banco, k.empresa, k.grupo, k.codigo, k.saldo});
        // Group 0 carries the balance; for the last three accounts it is their single item.
        c.execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, SALDO) VALUES (?, 0, ?)", {k.conta, k.saldo});
    }
    // The account is fixed in the statement, so 2222-2 and the others get no movement.
    const char* itens =
        "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, DTLAN, CHEQN, CREDI, DEBIT) VALUES ('1111-1', ?, ?, ?, ?, ?)";
    c.execute(itens, {1, QDate(2017, 3, 10), "DEP1", 200, 0});
    c.execute(itens, {2, QDate(2017, 3, 15), "000123", 0, 50});
    c.execute(itens, {2, QDate(2017, 3, 20), "000124", 0, 25});
    c.execute(itens, {3, QDate(2017, 3, 28), "TARIFA", 0, 10});
    c.execute(itens, {2, QDate(2017, 4, 2), "000130", 0, 99});
}

class AnexoI : public ::testing::Test {
protected:
    void SetUp() override {
        contas(a.contabil());
        a.assinantes();
    }

    // An empty account prints what the selection lets through, a given one prints alone.
    ReportDocument imprime(const QString& conta = {}) {
        TAnexoI anexo(a.contexto, LinhasAnexos()[0].portal);
        anexo.Imprime(conta);
        return a.previas.back();
    }

    test::AmbienteAnexos a;
};

}  // namespace

TEST_F(AnexoI, EachLinkedAccountOnItsPageBetweenItsBalances) {
    const ReportDocument doc = imprime();

    // The account without a link group is left out.
    EXPECT_EQ(test::textos(doc, "contaBanco"),
              QStringList({"1111-1 / BANCO UM", "2222-2 / BANCO DOIS", "3333-3 / BANCO UM"}));
    ASSERT_EQ(doc.pageCount(), 3);
    // The closing balance below is 1000 - 200 + (50 + 25) - 10 = 865.
    EXPECT_EQ(doc.pages[0].texts("saldoInicial"), QStringList{"1.000,00"});
    // The bank's balance: less the deposit it has not credited, plus the
    // cheques it has not debited, less its fee that the books lack.
    EXPECT_EQ(doc.pages[0].texts("saldoFinal"), QStringList{"865,00"});
    // Without items the closing balance equals the opening one.
    EXPECT_EQ(doc.pages[1].texts("saldoFinal"), QStringList{"500,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

TEST_F(AnexoI, ItemsPrintUnderTheirGroupWithTotalsAndBalanceGroupsStayHidden) {
    const ReportDocument doc = imprime("1111-1");
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage& p = doc.pages[0];

    EXPECT_EQ(p.texts("descricao"), QStringList({"Depósitos Contabilizados e não Creditados em Banco",
                                                 "Cheques Emitidos e ainda não debitados pelo Banco",
                                                 "Cheques Emitidos e ainda não debitados pelo Banco",
                                                 "Importancias Debitadas pelo Banco e não correspondidas"}));
    EXPECT_EQ(p.texts("documento"), QStringList({"DEP1", "000123", "000124", "TARIFA"}));
    EXPECT_EQ(p.texts("data"), QStringList({"10/03/2017", "15/03/2017", "20/03/2017", "28/03/2017"}));
    // One amount column: the deposits' credit, the others' debit, each
    // group's total under it.
    EXPECT_EQ(p.texts("valor"), QStringList({"200,00", "50,00", "25,00", "10,00"}));
    // The cheques make 50 + 25 = 75; with the one of 2 April they would make 174.
    EXPECT_EQ(p.texts("total_valor"), QStringList({"200,00", "75,00", "10,00"}));
    // Three item groups, each under its headings; the balances (groups 1 and 6) print none.
    EXPECT_EQ(p.texts("titulo_valor").size(), 3);
    EXPECT_EQ(p.texts("rotuloTotal").size(), 3);
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

TEST_F(AnexoI, LinkAndEntityNarrowTheAccounts) {
    struct Caso {
        const char* grupo;
        const char* codigo;
        int empresa;
        QStringList contas;
        QString rotulo;
    };
    // Group and code match by their beginning: "00" takes code 002 but not 100, which merely
    // contains it, and as a group it takes 001 and 002. Entity 0 means no narrowing by entity, and
    // with group and code empty the label is empty too.
    const Caso casos[] = {
        {"001", "00", 0, {"1111-1 / BANCO UM"}, "VINGRUPO = 001 VINCODIGO = 00"},
        {"00", "", 0, {"1111-1 / BANCO UM", "2222-2 / BANCO DOIS", "3333-3 / BANCO UM"}, "VINGRUPO = 00 VINCODIGO = "},
        {"", "", 2, {"3333-3 / BANCO UM"}, ""},
        {"002", "", 1, {}, "VINGRUPO = 002 VINCODIGO = "},
    };
    for (const Caso& caso : casos) {
        // The context outlives a pass of the loop, so all three fields are set anew; one left out
        // would keep the previous case's narrowing.
        a.contexto.selecao.VGRUPO = caso.grupo;
        a.contexto.selecao.VCODIGO = caso.codigo;
        a.contexto.selecao.CodEmp = caso.empresa;
        const ReportDocument doc = imprime();
        EXPECT_EQ(test::textos(doc, "contaBanco"), caso.contas) << caso.grupo << "/" << caso.codigo;
        // Page 0 exists even in the last case: with no account selected the annex still prints its
        // label.
        EXPECT_EQ(doc.pages.at(0).texts("ppVinc"), QStringList{caso.rotulo}) << caso.grupo;
    }
}

TEST_F(AnexoI, HeaderAndSignaturesOfTheChosenEntity) {
    a.contexto.selecao = test::AmbienteAnexos::selecao(3, 1, "PREFEITURA MUNICIPAL");
    // Set before printing, because the signatures come from the rows this filter leaves.
    a.udm.cdsASSINAR.setFilterText("EMPRESA = 1");
    const ReportDocument doc = imprime();
    const ReportPage& p = doc.pages[0];

    EXPECT_EQ(p.texts("anexo"), QStringList{"ANEXO I"});
    EXPECT_EQ(p.texts("lblTitulo"), QStringList{"CONCILIAÇÃO BANCÁRIA"});
    EXPECT_EQ(p.texts("ppresolucao"), QStringList{"Anexos - Resolução nº 48/2016"});
    EXPECT_EQ(p.texts("LReferencia"), QStringList{"Referência : Março de 2017"});
    EXPECT_EQ(p.texts("ppEntidade"), QStringList{"Entidade: PREFEITURA MUNICIPAL"});
    EXPECT_EQ(p.texts("cliente"), QStringList{"Município de Teste"});
    EXPECT_EQ(p.texts("endereco"), QStringList{"Rua A, 10  -  CNPJ: 12.345.678/0001-90"});
    const ReportPage& ultima = doc.pages.back();
    EXPECT_EQ(ultima.texts("nomeAUTORIDADE"), QStringList{"PAULO PREFEITO"});
    EXPECT_EQ(ultima.texts("cpfAUTORIDADE"), QStringList{"CPF: 333.333.333-33"});
    EXPECT_EQ(ultima.texts("nomeCONTADOR"), QStringList{"MARIA CONTADORA"});
    EXPECT_EQ(ultima.texts("cargoCONTADOR"), QStringList{"CONTADORA CRC-QZ-9"});
    // Searched over the whole document, since no page may carry a treasurer.
    EXPECT_TRUE(test::textos(doc, "nomeTESOUREIRO").isEmpty());
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// "&OK" taken by Alt+O confirmed the account as typed, never looked up: an
// unknown one printed an empty reconciliation over the month's file.
TEST_F(AnexoI, AnAccountConfirmedByShortcutIsLookedUpFirst) {
    const struct {
        const char* digitada;
        int pesquisas;
        bool confirma;
        // The known account opens no search and closes the dialog. The unknown one opens it once;
        // cancelling empties the field and keeps the dialog open.
        const char* conta;
    } casos[] = {{"2222-2", 0, true, "2222-2"}, {"9999-9", 1, false, ""}};
    for (const auto& caso : casos) {
        TFAnexoI dialogo(a.contexto);
        dialogo.show();
        // Qt gives keyboard focus to a widget only in the active window.
        QApplication::setActiveWindow(&dialogo);
        int pesquisas = 0;
        // Has to exist before the shortcut is sent, since the search opens and is cancelled during
        // that call.
        test::QuandoAbrir<TFrmpesqconta> cancela([&](TFrmpesqconta& d) {
            ++pesquisas;
            d.done(mrCancel);
        });
        dialogo.edConta->setFocus();
        test::teclas(dialogo.edConta, caso.digitada);
        // The focus is still in the account field, so no leaving of the field has looked the
        // account up before the shortcut.
        test::atalho(&dialogo, Qt::Key_O);
        EXPECT_EQ(pesquisas, caso.pesquisas) << caso.digitada;
        EXPECT_EQ(dialogo.isVisible(), !caso.confirma) << caso.digitada;
        EXPECT_EQ(dialogo.edConta->text(), caso.conta) << caso.digitada;
    }
}
