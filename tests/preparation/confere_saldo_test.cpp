/*
 * Checks how ledger items of an account are summed by period and how the balance screen shows,
 * refuses, prints and looks up. The fixture's SetUp loads the entities, two account titles and ten
 * ledger items, and the expected rows and totals in the tests are worked out from them, so
 * changing one item alters several expectations. One test calls ConfereSaldo directly with
 * filters; the others fill the boxes of TFConfereSaldo and click its buttons. Messages gather in
 * the inherited ui object until it is cleared, and printing is caught through the screen's
 * visualiza callback.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/FrmPesquisaEmpresa.h"
#include "common/Fundo.h"
#include "preparation/ConfereSaldo.h"
#include "preparation/FConfereSaldo.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/ReportLayoutCheck.h"

using namespace vrx;

namespace {

// The executive (type 1) and the health fund share the court unit 5001;
// the council is unit 5002. The bank account 111110200 has a sub-account
// 11111020001; 111110300 is another account.
class ConferenciaSaldo : public ::testing::Test, public test::Cadastros {
protected:
    void SetUp() override {
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', 5001)");
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', 5002)");
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '3', 5001)");
        // The type is a blank, not a null. The screen answers it with the same "type not defined"
        // message as an entity that is not registered. No ledger item belongs to entity 4, so its
        // place in unit 5001 adds nothing to the sums.
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'SEM TIPO', ' ', 5001)");
        c().execute("INSERT INTO CONPLA_VRX (BALCO, TITCO) VALUES ('111110200', 'BANCOS CONTA MOVIMENTO')");
        c().execute("INSERT INTO CONPLA_VRX (BALCO, TITCO) VALUES ('11111020001', 'BANCO DO POVO')");
        struct Item {
            const char* data;
            int ie;
            QVariant ug;
            const char* balco;
            QVariant debito, credito;
        };
        // Entity 0 and the null entity stand apart from 1, 2 and 3 because the filters treat them
        // differently. Account 111110300 must stay out of a query for 111110200, while the longer
        // 11111020001 must come in. IE overrides the month in three rows: 35 in May is expected
        // under movement 0, and 33 and 34 on 31.12 under 13 and 14. The IE 10 items fall under the
        // month of their date.
        const Item itens[] = {
            {"15.02.2017", 10, 1, "111110200", 100, 0},         {"20.02.2017", 10, 1, "11111020001", 0, 30},
            {"10.03.2017", 10, 0, "111110200", 1000, 0},        {"10.03.2017", 10, QVariant(), "111110200", 2000, 0},
            {"10.04.2017", 10, 2, "111110200", 5, 0},           {"10.04.2017", 10, 1, "111110300", 9, 0},
            {"11.04.2017", 10, 1, "111110200", QVariant(), 20},  // a credit without its debit
            {"10.05.2017", 35, 1, "111110200", 1, 0},           {"31.12.2017", 33, 1, "111110200", 0, 50},
            {"31.12.2017", 34, 3, "111110200", 7, 0},
        };
        int sequencia = 0;
        for (const Item& i : itens)
            c().execute(
                "INSERT INTO CONDIA_VRX (SEQUENCIA, DATAE, IE, UG, BALCO, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {++sequencia, i.data, i.ie, i.ug, i.balco, i.debito, i.credito});
    }

    // GRUPO|MOVIMENTO|BALCO|DEBIT|CREDI|SALDO_CONTA of every row.
    static QStringList linhas(ClientDataSet& ds) {
        // Walks the dataset with its own cursor and leaves it past the last row. An empty dataset
        // gives an empty list, which is what the case of an account with no items compares with.
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList campos;
            for (const char* campo : {"GRUPO", "MOVIMENTO", "BALCO", "DEBIT", "CREDI", "SALDO_CONTA"})
                campos << ds.fieldByName(campo).asString();
            l << campos.join('|');
        }
        return l;
    }

    // Types the screen's boxes.
    static void preenche(TFConfereSaldo& tela, const QString& conta, const QString& empresa, const QString& unidade,
                         bool consolidado = true) {
        // Only fills the boxes: the caller still has to click btnVisualizar. The check box is set
        // on each call, so a state left by an earlier one does not carry over.
        tela.edConta->setText(conta);
        tela.edEmpresa->setText(empresa);
        tela.edUnidade->setText(unidade);
        tela.chConsolidado->setChecked(consolidado);
    }
};

}  // namespace

// One ConfereSaldo serves all the cases, so each Apura must replace the previous rows, not add to
// them. Rows are expected by movement and then account, group 1 for the items and group 2 for the
// single total, with the balance as credit minus debit.
TEST_F(ConferenciaSaldo, MonthTableFollowsTheEntityAndItsConsolidation) {
    struct Caso {
        const char* nome;
        FiltroConfereSaldo filtro;
        QStringList linhas;
    };
    // In the first case unit 5001 brings in entities 1 and 3 plus the null item: debits 1 + 100 +
    // 2000 + 7 = 2108, credits 30 + 20 + 50 = 100, balance -2008. Without consolidation, entity
    // 0's 1000 replaces the null item's 2000 and entity 3's 7 drops out, so debits are 1101. The
    // April credit has a null debit, which must count as 0,00.
    const Caso casos[] = {
        {"every entity of the unit and items without one",
         {"111110200", "1", "1", "5001", true},
         {"1|0|111110200|1,00|0,00|-1,00", "1|2|111110200|100,00|0,00|-100,00", "1|2|11111020001|0,00|30,00|30,00",
          "1|3|111110200|2000,00|0,00|-2000,00", "1|4|111110200|0,00|20,00|20,00", "1|13|111110200|0,00|50,00|50,00",
          "1|14|111110200|7,00|0,00|-7,00", "2|||2108,00|100,00|-2008,00"}},
        {"a municipality without consolidation also counts entity 0",
         {"111110200", "1", "1", "5001", false},
         {"1|0|111110200|1,00|0,00|-1,00", "1|2|111110200|100,00|0,00|-100,00", "1|2|11111020001|0,00|30,00|30,00",
          "1|3|111110200|1000,00|0,00|-1000,00", "1|4|111110200|0,00|20,00|20,00", "1|13|111110200|0,00|50,00|50,00",
          "2|||1101,00|100,00|-1001,00"}},
        {"any other type counts its own items only",
         {"111110200", "2", "2", "5002", true},
         {"1|4|111110200|5,00|0,00|-5,00", "2|||5,00|0,00|-5,00"}},
        {"a unit of no entity leaves the items without one",
         {"111110200", "1", "1", "9999", true},
         {"1|3|111110200|2000,00|0,00|-2000,00", "2|||2000,00|0,00|-2000,00"}},
        {"an account with no items has no total either", {"211110100", "2", "2", "5002", true}, {}},
    };
    ConfereSaldo conferencia(c());
    for (const Caso& caso : casos) {
        conferencia.Apura(caso.filtro);
        EXPECT_EQ(linhas(conferencia.cdsConta), caso.linhas) << caso.nome;
    }
    // The last case left the dataset empty, and first() and last() need a list with something in
    // it, so the first filter is run again.
    conferencia.Apura(casos[0].filtro);
    EXPECT_EQ(Cadastros::valores(conferencia.cdsConta, "TITCO").first(), "BANCOS CONTA MOVIMENTO");
    EXPECT_EQ(Cadastros::valores(conferencia.cdsConta, "TITCO").last(), "TOTAL ");
}

TEST_F(ConferenciaSaldo, ScreenRefusesIncompleteInputAndLeavesTheLastResult) {
    TFConfereSaldo tela(dm.Conexao);
    preenche(tela, "111110200", "1", "5001");
    tela.btnVisualizar->click();
    ASSERT_EQ(ui.texts(), QStringList{"Resultado Apurado com Sucesso!"});
    EXPECT_EQ(tela.lblTitulo->text(), "BANCOS CONTA MOVIMENTO");
    // Eight rows here, seven of items and the total. Every refused input below must leave this
    // count as it is.
    const int linhasApuradas = tela.conferencia.cdsConta.recordCount();

    struct Caso {
        QString conta, empresa, unidade;
        QString mensagem;
        QString titulo;
        MessageIcon icone;
    };
    const QString semTipo =
        "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades "
        "Contábeis\" - \"TIPO DE ENTIDADE\"";
    // Each case spoils one input of the valid trio above. A lone space counts as empty, and
    // 11111020 is one digit short of the account just accepted. Entity 4 has a blank type, 77 is
    // not registered and X is not a number; these three share one message, with a warning icon and
    // a title of their own.
    const Caso casos[] = {
        {"111110200", " ", "5001", "Entidade Contábil, Não Pode Ficar Vázio!", "Atenção", MessageIcon::Information},
        {"111110200", "1", "", "Unidade Gestora, Não Pode Ficar Vázio!", "Atenção", MessageIcon::Information},
        {"11111020", "1", "5001", "Preenha a Conta Contábel por completo!", "Atenção", MessageIcon::Information},
        {"111110200", "4", "5001", semTipo, "Lançamento interrompido!!!", MessageIcon::Warning},
        {"111110200", "77", "5001", semTipo, "Lançamento interrompido!!!", MessageIcon::Warning},
        {"111110200", "X", "5001", semTipo, "Lançamento interrompido!!!", MessageIcon::Warning},
    };
    for (const Caso& caso : casos) {
        ui.clear();
        preenche(tela, caso.conta, caso.empresa, caso.unidade);
        tela.btnVisualizar->click();
        // Stops the test when no message came, since the next checks index the first one.
        ASSERT_EQ(ui.shown().size(), 1) << qPrintable(caso.mensagem);
        EXPECT_EQ(ui.shown()[0].text, caso.mensagem);
        EXPECT_EQ(ui.shown()[0].title, caso.titulo);
        EXPECT_EQ(ui.shown()[0].icon, caso.icone) << qPrintable(caso.mensagem);
        EXPECT_EQ(tela.conferencia.cdsConta.recordCount(), linhasApuradas) << qPrintable(caso.mensagem);
    }
}

TEST_F(ConferenciaSaldo, AccountWithoutItemsIsNamedWithItsDotsAndPrintsNothing) {
    TFConfereSaldo tela(dm.Conexao);
    int impressos = 0;
    // Takes the place of the report's display, so a print that went ahead would be counted.
    tela.visualiza = [&](Report&) { ++impressos; };
    preenche(tela, "211110100", "2", "5002");
    tela.btnVisualizar->click();
    tela.btnImprimir->click();
    // The nine digits of 211110100 are dotted as five single digits and two pairs. Nothing clears
    // ui between the clicks, so both messages are listed in click order.
    EXPECT_EQ(ui.texts(), (QStringList{"Nenhum Item Encontrado para a Conta: 2.1.1.1.1.01.00",
                                       "Nenhuma Informação para ser Impresso!"}));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(impressos, 0);
}

TEST_F(ConferenciaSaldo, ReportListsEveryRowUnderTheFirstAccountsTitle) {
    TFConfereSaldo tela(dm.Conexao);
    const ReportDocument* documento = nullptr;
    // Only the address is kept and it is read after the click has returned, so the report must
    // still be alive by then. A null pointer afterwards means the callback did not run.
    tela.visualiza = [&](Report& r) { documento = &r.document(); };
    preenche(tela, "111110200", "1", "5001");
    tela.btnVisualizar->click();
    tela.btnImprimir->click();
    ASSERT_TRUE(documento);
    ASSERT_EQ(documento->pageCount(), 1);
    const ReportPage& pagina = documento->pages[0];
    EXPECT_EQ(pagina.texts("titulo"), QStringList{"ANÁLISE DA CONTA CONTÁBIL MÊS A MÊS CONFORME DIÁRIO/RAZÃO"});
    EXPECT_EQ(pagina.texts("titco"), QStringList{"BANCOS CONTA MOVIMENTO"});
    // Seven accounts against eight movements: the total line prints an empty movement but no
    // account, and its label is a separate item. Amounts carry a thousands dot here, 2.108,00
    // where the dataset's text is 2108,00.
    EXPECT_EQ(pagina.texts("balco"), (QStringList{"111110200", "111110200", "11111020001", "111110200", "111110200",
                                                  "111110200", "111110200"}));
    EXPECT_EQ(pagina.texts("movimento"), (QStringList{"0", "2", "2", "3", "4", "13", "14", ""}));
    EXPECT_EQ(pagina.texts("debit").last(), "2.108,00");
    EXPECT_EQ(pagina.texts("saldo"),
              (QStringList{"-1,00", "-100,00", "30,00", "-2.000,00", "20,00", "50,00", "-7,00", "-2.008,00"}));
    EXPECT_EQ(pagina.texts("total"), QStringList{"TOTAL "});
    // Every other line lies on a shade: the 2nd, 4th, 6th and 8th.
    EXPECT_EQ(
        std::count_if(pagina.items.begin(), pagina.items.end(), [](const ReportItem& i) { return i.name == "sombra"; }),
        4);
    EXPECT_TRUE(test::laysOutCleanly(*documento));
}

TEST_F(ConferenciaSaldo, LookupFillsTheEntityAndWarnsWhenItHasNoCourtUnit) {
    c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (8, 'CONSORCIO', '8')");
    TFConfereSaldo tela(dm.Conexao);
    struct Caso {
        int empresa;
        QString nome, unidade;
        bool consolidado;
        int mensagens;
    };
    // The order matters. Both cases use the same screen, and entity 8 has no court unit, so the
    // 5001 expected for it is the one left by entity 1. The case with a message must also come
    // last, because the checks after the loop read the messages of the final round.
    const Caso casos[] = {{1, "PREFEITURA", "5001", true, 0}, {8, "CONSORCIO", "5001", false, 1}};
    for (const Caso& caso : casos) {
        ui.clear();
        // The click below returns only once the modal lookup closes, so the choice has to come
        // from a timer started beforehand. A tick that finds no lookup active, or no such entity
        // in its list yet, does nothing and leaves it to the next one. An entity that is never
        // found would keep the click waiting.
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto* pesquisa = qobject_cast<TFrmPesquisaEmpresa*>(QApplication::activeModalWidget());
            if (!pesquisa || !pesquisa->cdsLocEmpresa.locate("EMPRESA", caso.empresa)) return;
            pesquisa->done(mrOk);
        });
        relogio.start(20);
        tela.btnEmpresa->click();
        EXPECT_EQ(tela.edEmpresa->text(), QString::number(caso.empresa));
        EXPECT_EQ(tela.lblNome->text(), caso.nome);
        EXPECT_EQ(tela.edUnidade->text(), caso.unidade);
        EXPECT_EQ(tela.chConsolidado->isChecked(), caso.consolidado);
        ASSERT_EQ(ui.shown().size(), caso.mensagens) << caso.empresa;
    }
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Antes de Gerar os Arquivos Certifique-se"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
}
