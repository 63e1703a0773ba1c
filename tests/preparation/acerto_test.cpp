/*
 * Tests the screen that moves the insertion date of a program, action, budget unit or budget sheet
 * to the first day of a chosen month, and the lookup window that finds such an item. The screen
 * has one box per kind of item, and the same index picks the box, its lookup definition and the
 * table a test reads back. The move is tried with good, malformed, missing and database-refused
 * input on one open screen, so earlier cases set the dates that later ones expect. The lookup is
 * tested alone, then as a modal window opened from a box, and its column widths are checked by
 * plain arithmetic.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "preparation/frmAcerto.h"
#include "preparation/frmCosulta.h"
#include "tests/preparation/Cadastros.h"

using namespace vrx;

namespace {

// The order is a contract: these values index the screen's caixas, kItensAcerto and the table of
// names in the first test. The enum is unscoped so that they convert to an index without a cast.
enum Caixa { Programa, Acao, Unidade, Ficha };

// Two programs (one with objectives), an action, a budget unit with two
// budget sheets, and a budget and an extra-budgetary sheet; every item
// inserted in January.
class Acerto : public ::testing::Test, public test::Cadastros {
protected:
    void SetUp() override {
        for (const char* programa : {"0012", "AB12"})
            c().execute(
                "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES (?, 'PROGRAMA', DATE '2017-01-01')",
                {programa});
        // AB12 has no row here, yet an empty search must list both programs, so objectives may not
        // be a condition for being found.
        c().execute("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0012', 'ENSINO')");
        c().execute("INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('1001', 'OBRA', DATE '2017-01-01')");
        c().execute(
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, DT_INSERIR)"
            " VALUES ('02', '001', '01', '020100', 'GABINETE', DATE '2017-01-01')");
        // Two sheets share one unit. The unit lookup joins the sheets and must still list 020100
        // once.
        for (int ficha : {7, 8}) c().execute("INSERT INTO DESORC (FICHA, CODLO) VALUES (?, '020100')", {ficha});
        c().execute(
            "INSERT INTO DESDIS (FICHA, CATEC, EXTRA, DT_INSERIR) VALUES (7, '3.3.90.39', 'N', DATE '2017-01-01')");
        // Sheet 8 has the same CATEC as sheet 7 and differs in EXTRA, which alone keeps it out of
        // the sheet lookup.
        c().execute(
            "INSERT INTO DESDIS (FICHA, CATEC, EXTRA, DT_INSERIR) VALUES (8, '3.3.90.39', 'S', DATE '2017-01-01')");
    }

    // Expects the item to exist, as it reads the first row straight away. Table and key names are
    // put into the SQL text, while the code is bound as a parameter.
    QString dataDe(const char* tabela, const char* chave, const QString& codigo) {
        return c()
            .query(QString("SELECT DT_INSERIR FROM %1 WHERE %2 = ?").arg(tabela, chave), {codigo})
            .value(0, 0)
            .toString();
    }
};

}  // namespace

TEST_F(Acerto, ExecutarMovesOneItemToTheFirstDayOfTheReference) {
    // Lets actions take dates up to November, so that a well-formed reference, 12.2017, is refused
    // by the database itself. Units have no such limit and accept the same month.
    c().execute("ALTER TABLE TABPROJATIV ADD CONSTRAINT CK_TESTE CHECK (DT_INSERIR < DATE '2017-12-01')");
    TfrmAcerto tela(dm);
    tela.show();
    ASSERT_EQ(tela.caixas[Ficha].referencia->count(), 12);
    const char* const erro = "Ocorreram Alguns Erros, Operação Cancelada";
    // The rows depend on their order. Program 0012 goes to May first, and the later 13.2017 must
    // leave it at 2017-05-01, not at the January date of SetUp. A null date means there is no item
    // to read back.
    const struct {
        Caixa caixa;
        const char* codigo;
        const char* referencia;
        const char* mensagem;
        const char* data;  // of the item afterwards
    } casos[] = {
        {Programa, "0012", "05.2017", "Operação Efetuada Com Sucesso!", "2017-05-01"},
        {Acao, "1001", "02.2017", "Operação Efetuada Com Sucesso!", "2017-02-01"},
        {Unidade, "020100", "12.2017", "Operação Efetuada Com Sucesso!", "2017-12-01"},
        {Ficha, "7", "03.2017", "Operação Efetuada Com Sucesso!", "2017-03-01"},
        {Programa, "0012", "13.2017", erro, "2017-05-01"},
        {Unidade, "020100", "04.2016", erro, "2017-12-01"},
        {Acao, "1001", "12.2017", erro, "2017-02-01"},  // refused by the database
        {Programa, "9999", "05.2017", "Programa Não Encontrada, Verifique a Existencia dessa Conta", nullptr},
        {Acao, "1", "05.2017", "Ação Não Encontrada, Verifique a Existencia dessa Conta", nullptr},
        {Unidade, "0201", "05.2017", "Unidade Não Encontrada, Verifique a Existencia dessa Unidade", nullptr},
        {Ficha, "sete", "05.2017", "Ficha Não Encontrada, Verifique a Existencia dessa Ficha", nullptr},
        {Ficha, "7", "", "Selecione um Referência Antes de Executar ...", "2017-03-01"},
        {Programa, "", "05.2017", "Digite um Programa Antes de Executar ...", nullptr},
        {Acao, " ", "05.2017", "Digite uma Ação Antes de Executar ...", nullptr},
        {Unidade, "", "05.2017", "Digite uma Unidade Antes de Executar ...", nullptr},
        {Ficha, "", "05.2017", "Digite uma Ficha Antes de Executar ...", nullptr},
    };
    const char* const tabelas[][2] = {
        {"TABPROGRAMA", "PROGRAMA"}, {"TABPROJATIV", "PROJATIV"}, {"TABUNIDADE", "CODLO"}, {"DESDIS", "FICHA"}};
    for (const auto& caso : casos) {
        ui.clear();
        tela.caixas[caso.caixa].codigo->setText(caso.codigo);
        // Relies on the box being editable: in a fixed list, setCurrentText ignores a text such as
        // 13.2017 and the previous month would stay selected.
        tela.caixas[caso.caixa].referencia->setCurrentText(caso.referencia);
        tela.caixas[caso.caixa].executar->click();
        ASSERT_EQ(ui.shown().size(), 1) << caso.codigo << " " << caso.referencia;
        EXPECT_EQ(ui.shown()[0].text, caso.mensagem) << caso.codigo << " " << caso.referencia;
        EXPECT_EQ(ui.shown()[0].title, "ATENÇÃO");
        if (caso.data) {
            EXPECT_EQ(dataDe(tabelas[caso.caixa][0], tabelas[caso.caixa][1], caso.codigo), caso.data)
                << caso.codigo << " " << caso.referencia;
        }
    }
    // The neighbours in the same tables keep January, so an update reached just the code typed. No
    // transaction may stay open after the refused cases either.
    EXPECT_EQ(dataDe("TABPROGRAMA", "PROGRAMA", "AB12"), "2017-01-01");
    EXPECT_EQ(dataDe("DESDIS", "FICHA", "8"), "2017-01-01");
    EXPECT_FALSE(dm.Conexao.inTransaction());
}

// The searches of the four boxes run as the database takes them: the
// unit's code column is also the joined sheets'.
TEST_F(Acerto, EachBoxLooksItsItemsUpByAnUpperCasedPartOfTheirCode) {
    // "b1" finds AB12 because the text is upper-cased first. Sheets are searched by CATEC but
    // identified by FICHA, so ".39" gives 7. The last text is longer than the code column and must
    // find nothing instead of raising a database error.
    const struct {
        Caixa caixa;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {Programa, "", {"0012", "AB12"}},
        {Programa, "b1", {"AB12"}},
        {Programa, "12", {"0012", "AB12"}},
        {Acao, "00", {"1001"}},
        {Unidade, "0201", {"020100"}},
        {Unidade, "x", {}},
        {Ficha, ".39", {"7"}},
        {Ficha, "", {"7"}},
        {Programa, "um texto mais longo que o código", {}},
    };
    for (const auto& caso : casos) {
        const ItemAcerto& item = kItensAcerto[caso.caixa];
        TfrmCosulta consulta(dm.Conexao, item.filtro, item.campo);
        consulta.show();
        consulta.edPesquisa->setText(caso.texto);
        consulta.btnPesquisar->click();
        EXPECT_EQ(valores(consulta.cds, item.coluna), caso.codigos) << item.coluna << " " << caso.texto;
    }
}

TEST_F(Acerto, TheLookupGivesTheChosenCodeToItsBox) {
    TfrmAcerto tela(dm);
    tela.show();
    QString legenda;
    QTimer escolhe;
    // The click below blocks until the modal lookup closes, so the choice has to be made from a
    // timer that runs in the lookup's own event loop. It tries again every 10 ms until the window
    // is up and its dataset open, then stops before pressing Ok so that it acts once.
    QObject::connect(&escolhe, &QTimer::timeout, [&] {
        auto* consulta = qobject_cast<TfrmCosulta*>(QApplication::activeModalWidget());
        if (!consulta || !consulta->cds.active()) return;
        escolhe.stop();
        legenda = consulta->windowTitle();
        consulta->cds.locate("FICHA", 7);
        consulta->btnOk->click();
    });
    escolhe.start(10);
    tela.caixas[Ficha].consulta->click();
    EXPECT_EQ(legenda, "Consulta - CATEC");
    EXPECT_EQ(tela.caixas[Ficha].codigo->text(), "7");
}

TEST(ConsultaGenerica, ColumnsTakeTheirTitlesAndShareTheRestByFieldSize) {
    // A column starts from its title's width and gets a part of the spare room in proportion to
    // its field size: sizes 10 and 30 split 100 into 25 and 75. Without sizes, 260 less 60 leaves
    // 200, or 100 for each of two columns.
    const struct {
        QVector<int> titulos, tamanhos;
        int largura;
        QVector<int> larguras;
    } casos[] = {
        {{40, 60}, {10, 30}, 202, {40 + 25, 60 + 75}},
        {{40, 60}, {0, 0}, 260, {100, 100}},  // no sizes: even shares, less the margin of 60
        {{40, 60}, {10, 30}, 50, {40, 60}},   // no room left: the titles
        {{}, {}, 300, {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TfrmCosulta::LargurasDasColunas(caso.titulos, caso.tamanhos, caso.largura, 60), caso.larguras)
            << caso.largura;
}
