/*
 * Runs three lookup dialogs, for destinations, accounts and links, against data that the cases
 * insert themselves. A case fills the tables through test::AmbienteAnexos, builds the dialog, sets
 * its filters as a user would and compares the rows of the dialog's dataset, or the entries of its
 * tree, with the expected ones in order. What a lookup remembers is checked by building a second
 * dialog after the first has been used. The helpers turn a dataset column or a tree into a list of
 * strings and deliver an Enter key straight to a widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include "annexes/FrmPesqDestino.h"
#include "annexes/FrmPesquisaVinculo.h"
#include "annexes/Frmpesqconta.h"
#include "common/Fundo.h"
#include "platform/IniFile.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/LarguraTela.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// Walks the dataset itself, so its cursor ends past the last row; a case that depends on the
// current row afterwards has to position it again. An empty dataset gives an empty list.
QStringList coluna(ClientDataSet& ds, const QString& campo) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(campo).asString();
    return out;
}

// Reads two levels only. A child is indented by two spaces, so a link under the wrong root, or one
// shown as a root, changes the list.
QStringList textos(QTreeWidget& arvore) {
    QStringList out;
    for (int i = 0; i < arvore.topLevelItemCount(); ++i) {
        out << arvore.topLevelItem(i)->text(0);
        for (int j = 0; j < arvore.topLevelItem(i)->childCount(); ++j)
            out << "  " + arvore.topLevelItem(i)->child(j)->text(0);
    }
    return out;
}

// sendEvent delivers the key before it returns, so the caller can check the outcome on its next
// line without running the event loop.
void enter(QWidget* alvo) {
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(alvo, &tecla);
}

}  // namespace

TEST(PesquisaDestino, ByPaddedCodeOrByWordsAndTheOptionIsRemembered) {
    test::AmbienteAnexos a;
    a.contabil().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    for (const char* linha :
         {"'000000012', 'ESCOLA ALFA BETA'", "'000000123', 'POSTO BETA'", "'000000200', 'ALFA CENTRO'"})
        a.contabil().execute(QString("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES (%1, 1)").arg(linha));
    {
        // The dialog lives in a block of its own, so it is destroyed before the options are read
        // back from the file below.
        TFrmPesqDestino d(a.dm.Conexao);
        EXPECT_TRUE(d.opcoes[1]->isChecked());  // no remembered option yet
        d.opcoes[0]->click();
        // The code is padded with zeros to nine digits and matched whole: 12 becomes 000000012 and
        // leaves out 000000123, which also contains 12.
        d.edPesquisa->setText("12");
        d.Pesquisar();
        EXPECT_EQ(d.edPesquisa->text(), "000000012");
        EXPECT_EQ(coluna(d.cds, "CODIGO"), QStringList{"000000012"});

        d.opcoes[2]->click();
        // The semicolon separates words that must all occur, in whatever order: ESCOLA ALFA BETA
        // has both, while POSTO BETA and ALFA CENTRO have one each.
        d.edPesquisa->setText("beta;alfa");
        d.Pesquisar();
        EXPECT_EQ(coluna(d.cds, "DESCRICAO"), QStringList{"ESCOLA ALFA BETA"});
        d.opcoes[1]->click();
        // With this option the description has to begin with the text, so ESCOLA ALFA BETA is left
        // out although it contains the word.
        d.edPesquisa->setText("alfa");
        d.Pesquisar();
        EXPECT_EQ(coluna(d.cds, "DESCRICAO"), QStringList{"ALFA CENTRO"});
        // Leaves an option other than the initial one chosen, so that the next dialog cannot pass
        // merely by opening with its default.
        d.opcoes[2]->click();
    }
    EXPECT_EQ(IniFile(TFrmPesqDestino::ArquivoOpcao()).readString("FrmPesqDestino", "OPC"), "2");
    TFrmPesqDestino outra(a.dm.Conexao);
    EXPECT_TRUE(outra.opcoes[2]->isChecked());
}

TEST(PesquisaConta, TheEntitysAccountsAndTypesNarrowedByTheInputs) {
    test::AmbienteAnexos a;
    struct Conta {
        const char* conta;
        int empresa;
        const char* tipo;
        const char* grupo;
        const char* recurso;
    };
    // Account 333 shares group 001 with 111 but belongs to entity 2, so a search by group that
    // forgot the entity would bring it in.
    const Conta contas[] = {
        {"111", 1, "FM", "001", "MOVIMENTO"}, {"222", 1, "FO", "005", "FUNDEB"}, {"333", 2, "EI", "001", "CAMARA"}};
    for (const Conta& c : contas)
        a.contabil().execute(
            "INSERT INTO DESCON (CONTA, BANCO, EMPRESA, TIPO, VINGRUPO, RECUR) VALUES (?, '001', ?, ?, ?, ?)",
            {c.conta, c.empresa, c.tipo, c.grupo, c.recurso});
    a.contexto.selecao.CodEmp = 1;
    TFrmpesqconta d(a.contexto);
    d.show();

    EXPECT_EQ(d.windowTitle(), "Pesquisa de contas    Conta Bancária - (Empresa: 1)");
    // FM and FO are the types of entity 1; EI occurs only in entity 2.
    EXPECT_EQ(d.ENS->count(), 2);
    // FUNDEB sorts before MOVIMENTO, which puts 222 ahead of 111. No search was asked for: the
    // list is filled by now.
    EXPECT_EQ(coluna(d.cds, "CONTA"), QStringList({"222", "111"}));  // by title
    d.cds.first();
    // Both groups, 001 and 005, begin with 00, so the partial code keeps both rows.
    d.edVingrupo->setText("00");
    d.Pesquisar();
    EXPECT_EQ(coluna(d.cds, "CONTA"), QStringList({"222", "111"}));
    d.edVingrupo->setText("001");
    d.Pesquisar();
    EXPECT_EQ(coluna(d.cds, "CONTA"), QStringList{"111"});  // the other entity's 333 never shows
    // Account 222 is in group 005, so the group filter has to go before its type is ticked;
    // ticking searches by itself.
    d.edVingrupo->clear();
    d.ENS->item(1)->setCheckState(Qt::Checked);  // "FO"
    EXPECT_EQ(coluna(d.cds, "CONTA"), QStringList{"222"});
}

// The chosen account is where the lookup opens next, also from an annex
// list opened again; a cancelled lookup leaves it.
TEST(PesquisaConta, EnterInAFilterSearchesAndOnlyEnterInTheGridChooses) {
    test::AmbienteAnexos a;
    // RECUR repeats the account number, so ordering by title is also ordering by account and
    // last() lands on 45678-9.
    for (const char* conta : {"34567-8", "45678-9"})
        a.contabil().execute("INSERT INTO DESCON (CONTA, BANCO, RECUR) VALUES (?, '001', ?)", {conta, conta});
    TFrmpesqconta d(a.contexto);
    d.show();

    // The second bank matches nothing: Enter in a filter must keep the dialog open even when the
    // search comes back empty.
    for (const auto& [banco, contas] :
         {std::pair{"001", QStringList({"34567-8", "45678-9"})}, {"abc", QStringList{}}}) {
        d.editbanco->setText(banco);
        enter(d.editbanco);
        EXPECT_TRUE(d.isVisible()) << banco;
        EXPECT_EQ(coluna(d.cds, "CONTA"), contas) << banco;
    }
    d.editbanco->setText("001");
    enter(d.editbanco);
    // Chooses the second row, since a lookup that forgot the choice could open on the first one
    // and still look right.
    d.cds.last();
    enter(d.grade);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), mrOk);

    ContextoAnexos listaReaberta{a.dm, a.udm, a.contexto.selecao};
    TFrmpesqconta cancelada(listaReaberta);
    cancelada.show();
    EXPECT_EQ(cancelada.cds.fieldByName("CONTA").asString(), "45678-9");
    // Moves off the chosen row before cancelling; had the cancel stored its position, the next
    // lookup would open at 34567-8.
    cancelada.cds.first();
    cancelada.done(mrCancel);
    TFrmpesqconta seguinte(listaReaberta);
    seguinte.show();
    EXPECT_EQ(seguinte.cds.fieldByName("CONTA").asString(), "45678-9");
}

// Over the backdrop the lookup was held to its set 900 pixels, narrower
// than its filters, and cut its heading at 1280x800.
TEST(PesquisaConta, OpensWithItsHeadingAndFiltersWhole) {
    test::AmbienteAnexos a;
    bool aberta = false;
    // Armed before the call below, which returns only once the dialog has closed; done(mrCancel)
    // is what ends it.
    test::QuandoAbrir<TFrmpesqconta> mede([&](TFrmpesqconta& d) {
        aberta = true;
        test::confereLargura(d);
        d.done(mrCancel);
    });
    EXPECT_EQ(PesquisaConta(a.contexto, nullptr), std::nullopt);
    // Guards against a pass without a dialog, because a call that opened nothing could return
    // nullopt as well.
    EXPECT_TRUE(aberta);
}

TEST(PesquisaVinculo, OneRootPerRunOfAGroupOnlyUsedLinksWhileTicked) {
    test::AmbienteAnexos a;
    Connection& c = a.contabil();
    c.execute("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'ORDINARIOS')");
    c.execute("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('005', 'EDUCACAO')");
    for (const char* v :
         {"'001', '000', 'GERAL'", "'001', '001', 'OUTROS'", "'005', '001', 'FUNDEB'", "'009', '001', 'SEM GRUPO'"})
        c.execute(QString("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (%1)").arg(v));
    // One link is used by an account and another by a revenue sheet; either use is enough to list
    // it. The other two links are used by neither.
    c.execute("INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES ('1', '001', '000')");
    c.execute("INSERT INTO RECDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '005', '001')");
    TFrmPesquisaVinculo d(a.dm.Conexao);
    d.show();

    EXPECT_EQ(textos(*d.TreeView1),
              QStringList({"001   ORDINARIOS", "  001 000   GERAL", "005   EDUCACAO", "  005 001   FUNDEB"}));
    // Unticks the box, which brings in the unused links. Group 009 has no VINGRUPO row, so its
    // root shows the code with no name.
    d.CHECK->click();
    EXPECT_EQ(textos(*d.TreeView1),
              QStringList({"001   ORDINARIOS", "  001 000   GERAL", "  001 001   OUTROS", "005   EDUCACAO",
                           "  005 001   FUNDEB", "009   ", "  009 001   SEM GRUPO"}));
    // A root picks its first link; the chosen link is the dataset's row.
    d.TreeView1->setCurrentItem(d.TreeView1->topLevelItem(1));
    // With every link listed, the root at index 1 is group 005, whose only child is 005 001.
    EXPECT_EQ(d.cdsLocVinculo.fieldByName("VINGRUPO").asString(), "005");
    EXPECT_EQ(d.cdsLocVinculo.fieldByName("VINCODIGO").asString(), "001");
}
