#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "annexes/AnexoII.h"
#include "annexes/FAnexoII.h"
#include "annexes/FrmPesqDestino.h"
#include "annexes/ListaAnexos.h"
#include "common/Fundo.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Two schools' cost centres of unit 1 (entity 1) and a pharmacy of unit 2
// (entity 3). Rice moves in February and in both centres in March; two
// products share the description "CANETA", so their March lines
// interleave; one of them only ever left the stock.
void almoxarifado(Connection& c) {
    c.execute("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000001', 'ESCOLA A', 1)");
    c.execute("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000002', 'POSTO DE SAUDE', 3)");
    c.execute("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, DESTINO) VALUES (10, 'SALA DE AULA', '000000001')");
    c.execute("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, DESTINO) VALUES (20, 'COZINHA', '000000001')");
    c.execute("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, DESTINO) VALUES (30, 'FARMACIA', '000000002')");
    c.execute("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'ARROZ', 'KG')");
    c.execute("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'CANETA', 'UN')");
    c.execute("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P3', 'CANETA', 'CX')");
    struct Requisicao {
        int id;
        QVariant datae, dtpag;
        const char* entr;
        const char* said;
        int centro;
    };
    const Requisicao requisicoes[] = {
        {1, QDate(2017, 2, 10), QVariant(), "S", "N", 10}, {2, QVariant(), QDate(2017, 2, 20), "N", "S", 10},
        {3, QDate(2017, 3, 5), QVariant(), "S", "N", 20},  {4, QVariant(), QDate(2017, 3, 15), "N", "S", 10},
        {5, QVariant(), QDate(2017, 3, 16), "N", "S", 30}, {6, QDate(2017, 4, 1), QVariant(), "S", "N", 10},
    };
    for (const Requisicao& r : requisicoes)
        c.execute("INSERT INTO REQUI (ID_REQUI, DATAE, DTPAG, ENTR, SAID, CODCCUSTO) VALUES (?, ?, ?, ?, ?, ?)",
                  {r.id, r.datae, r.dtpag, r.entr, r.said, r.centro});
    struct Item {
        int requisicao, item;
        const char* produto;
        QVariant entrada, saida, valor;
    };
    const Item itens[] = {
        {1, 1, "P1", 100, QVariant(), 500},       {1, 2, "P2", 10, QVariant(), 20},
        {2, 1, "P1", QVariant(), 30, QVariant()}, {2, 2, "P3", QVariant(), 4, QVariant()},
        {3, 1, "P1", 50, QVariant(), 300},        {4, 1, "P1", QVariant(), 20, QVariant()},
        {4, 2, "P2", QVariant(), 3, QVariant()},  {4, 3, "P3", QVariant(), 2.5, QVariant()},
        {5, 1, "P2", QVariant(), 2, QVariant()},  {6, 1, "P1", 999, QVariant(), 9990},
    };
    for (const Item& i : itens)
        c.execute("INSERT INTO ICADREQ (ID_REQUI, ITEM, CADPRO, QUAN1, QUAN2, VATO1) VALUES (?, ?, ?, ?, ?, ?)",
                  {i.requisicao, i.item, i.produto, i.entrada, i.saida, i.valor});
}

class AnexoII : public ::testing::Test {
protected:
    void SetUp() override {
        almoxarifado(a.contabil());
        a.assinantes();
    }

    ReportDocument imprime(FiltroAlmoxarifado opcao, const QString& codigo = {}, const QString& destino = {},
                           const QString& mes = "03 - Março") {
        TAnexoII anexo(a.contexto, LinhasAnexos()[1].portal);
        pdf = anexo.Imprime(mes, destino, opcao, codigo);
        return a.previas.back();
    }

    // The parameters' dialog, shown where the user types.
    std::unique_ptr<TFAnexoII> tela() {
        auto t = std::make_unique<TFAnexoII>(a.contexto, LinhasAnexos()[1].portal);
        t->show();
        QApplication::setActiveWindow(t.get());
        return t;
    }

    static void digitaCodigo(TFAnexoII& t, const QString& codigo) {
        t.EditCodDestino->clear();
        t.EditCodDestino->setFocus();
        t.EditCodDestino->setCursorPosition(0);
        test::teclas(t.EditCodDestino, codigo);
    }

    test::AmbienteAnexos a;
    QString pdf;
};

}  // namespace

TEST_F(AnexoII, StockRunsPerProductAcrossItsCostCentres) {
    const ReportDocument doc = imprime(FiltroAlmoxarifado::UnidadeSetor);
    const ReportPage& p = doc.pages.at(0);

    EXPECT_EQ(p.texts("disc1"), QStringList({"ARROZ", "ARROZ", "CANETA", "CANETA", "CANETA"}));
    EXPECT_EQ(p.texts("destino"), QStringList({"COZINHA", "SALA DE AULA", "FARMACIA", "SALA DE AULA", "SALA DE AULA"}));
    EXPECT_EQ(p.texts("unid1"), QStringList({"KG", "KG", "UN", "CX", "UN"}));
    // The second rice line starts where the first ended; each pen keeps its
    // own stock though the other's line comes between; a product that only
    // ever left starts below zero.
    EXPECT_EQ(p.texts("saldoAnt"), QStringList({"70", "120", "10", "-4", "8"}));
    EXPECT_EQ(p.texts("entradas"), QStringList({"50", "0", "0", "0", "0"}));
    EXPECT_EQ(p.texts("saidas"), QStringList({"0", "20", "2", "2,5", "3"}));
    EXPECT_EQ(p.texts("saldo"), QStringList({"120", "100", "8", "-6,5", "5"}));
    // Lines with exits only have no cost.
    EXPECT_EQ(p.texts("custoMedio"), QStringList({"6,00", "", "", "", ""}));
    EXPECT_EQ(p.texts("custoTotal"), QStringList({"300,00", "", "", "", ""}));
    EXPECT_EQ(p.texts("ppUnidade"), QStringList{""});
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

TEST_F(AnexoII, FiltersByUnitOrByTheUnitsEntity) {
    ReportDocument doc = imprime(FiltroAlmoxarifado::UnidadeSetor, "000000001", "ESCOLA A");
    EXPECT_EQ(test::textos(doc, "destino"), QStringList({"COZINHA", "SALA DE AULA", "SALA DE AULA", "SALA DE AULA"}));
    EXPECT_EQ(test::textos(doc, "ppUnidade"), QStringList{"UNIDADE/SETOR: ESCOLA A"});

    // By entity: the pens of the pharmacy only, whose earlier entries were elsewhere.
    a.contexto.selecao.CodEmp = 3;
    doc = imprime(FiltroAlmoxarifado::Entidade, "000000001", "ESCOLA A");
    EXPECT_EQ(test::textos(doc, "destino"), QStringList{"FARMACIA"});
    EXPECT_EQ(test::textos(doc, "saldoAnt"), QStringList{"0"});
    EXPECT_EQ(test::textos(doc, "saldo"), QStringList{"-2"});
    EXPECT_EQ(test::textos(doc, "ppUnidade"), QStringList{""});
}

TEST_F(AnexoII, ItsOwnMonthNamesTheReferenceAndTheFileAndOnlyTheAuthoritySigns) {
    const ReportDocument doc = imprime(FiltroAlmoxarifado::UnidadeSetor, {}, {}, "04 - Abril");
    const ReportPage& p = doc.pages.at(0);

    EXPECT_EQ(p.texts("entradas"), QStringList{"999"});
    EXPECT_EQ(p.texts("saldoAnt"), QStringList{"100"});
    EXPECT_EQ(p.texts("LReferencia"), QStringList{"Referência : Abril de 2017"});
    EXPECT_EQ(p.texts("lblTitulo"), QStringList{"DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO"});
    EXPECT_TRUE(p.texts("ppVinc").isEmpty());
    EXPECT_EQ(QFileInfo(pdf).fileName(), "VRXQZ_ANX02_04.PDF");
    EXPECT_EQ(test::textos(doc, "legendaAssinaturas"), QStringList{"Responsável p/ Almoxarifado"});
    EXPECT_EQ(test::textos(doc, "nomeAUTORIDADE"), QStringList{"ANA PREFEITA"});
    EXPECT_TRUE(test::textos(doc, "nomeCONTADOR").isEmpty());
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// A code shorter than nine digits never finished its editing, so it was
// never looked up, and "Imprimir" printed an empty annex over the month's.
TEST_F(AnexoII, ATypedDestinationCodeIsPaddedAndLookedUpOnLeaving) {
    TFAnexoII tela(a.contexto, LinhasAnexos()[1].portal);
    tela.show();
    QApplication::setActiveWindow(&tela);  // the focus leaves the code as a user's click does
    const struct {
        const char* digitado;
        const char* codigo;
        const char* destino;
    } casos[] = {
        {"1", "000000001", "ESCOLA A"}, {"02", "000000002", "POSTO DE SAUDE"}, {"000000001", "000000001", "ESCOLA A"}};
    for (const auto& caso : casos) {
        tela.EditCodDestino->clear();
        tela.EditCodDestino->setFocus();
        tela.EditCodDestino->setCursorPosition(0);
        test::teclas(tela.EditCodDestino, caso.digitado);
        test::enter(tela.EditCodDestino);
        EXPECT_EQ(tela.EditCodDestino->text(), caso.codigo) << caso.digitado;
        EXPECT_EQ(tela.EditDestino->text(), caso.destino) << caso.digitado;
    }
    tela.findChild<QPushButton*>("BtnImprimir")->click();
    EXPECT_EQ(test::textos(a.previas.back(), "ppUnidade"), QStringList{"UNIDADE/SETOR: ESCOLA A"});
    EXPECT_FALSE(test::textos(a.previas.back(), "destino").isEmpty());
}

// Alt+I printed the code as typed, neither padded nor looked up: an annex
// without the unit's name and without rows, over the month's file.
TEST_F(AnexoII, ATypedCodePrintsTheSameByShortcutAsByMouse) {
    for (const bool porAtalho : {false, true}) {
        const std::unique_ptr<TFAnexoII> t = tela();
        digitaCodigo(*t, "1");
        a.previas.clear();
        if (porAtalho)
            test::atalho(t.get(), Qt::Key_I);
        else
            test::clique(t->findChild<QPushButton*>("BtnImprimir"));
        ASSERT_EQ(a.previas.size(), 1u) << porAtalho;
        EXPECT_EQ(test::textos(a.previas.back(), "ppUnidade"), QStringList{"UNIDADE/SETOR: ESCOLA A"}) << porAtalho;
        EXPECT_EQ(test::textos(a.previas.back(), "destino"),
                  QStringList({"COZINHA", "SALA DE AULA", "SALA DE AULA", "SALA DE AULA"}))
            << porAtalho;
    }
}

// Cancelled, the lookup of an unknown code left the last destination's
// name beside it, and "Imprimir" printed an empty annex titled with that
// unit over the month's file.
TEST_F(AnexoII, AnUnknownCodeWhoseLookupIsCancelledPrintsNothingAndSaysWhy) {
    const std::unique_ptr<TFAnexoII> t = tela();
    digitaCodigo(*t, "1");
    test::enter(t->EditCodDestino);
    ASSERT_EQ(t->EditDestino->text(), "ESCOLA A");

    int pesquisas = 0;
    test::QuandoAbrir<TFrmPesqDestino> cancela([&](TFrmPesqDestino& d) {
        ++pesquisas;
        d.done(mrCancel);
    });
    digitaCodigo(*t, "7");
    test::enter(t->EditCodDestino);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(t->EditCodDestino->text(), "000000007");
    EXPECT_EQ(t->EditDestino->text(), "");

    for (const bool porAtalho : {false, true}) {
        a.ui.clear();
        if (porAtalho)
            test::atalho(t.get(), Qt::Key_I);
        else
            test::clique(t->findChild<QPushButton*>("BtnImprimir"));
        EXPECT_EQ(a.ui.texts(), QStringList{"Unidade / Setor não Encontrada!, Operação Cancelada."}) << porAtalho;
        EXPECT_EQ(QApplication::focusWidget(), t->EditCodDestino) << porAtalho;
    }
    EXPECT_EQ(pesquisas, 1);
    EXPECT_TRUE(a.previas.empty());
    EXPECT_TRUE(QDir(a.pastaPortal()).entryList(QDir::Files).isEmpty());
}
