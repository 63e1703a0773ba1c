/*
 * Drives the annex list screen the way a user would: choosing a month and an entity, clicking
 * rows, and answering the dialog a row opens. The form keeps its choices in its own contexto(),
 * which the annexes print from, so the tests look both at the widgets and at that context.
 * Messages are collected in a.ui and previews in a.previas. A month has to be chosen before a row
 * will run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>

#include "annexes/FAnexoI.h"
#include "annexes/ListaAnexos.h"
#include "annexes/frmAnexosVRX.h"
#include "common/Fundo.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// The member order matters: tela is built from a.dm and a.udm, so the environment must be declared
// first, which also makes it outlive the form.
class ListaDeAnexos : public ::testing::Test {
protected:
    void SetUp() override {
        a.contabil().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')");
        a.contabil().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CAMARA MUNICIPAL')");
        // The form already exists when SetUp runs, so the entities and the year must be in place
        // before show() for the screen to come up with them.
        a.dm.AnoExercicio = "2017";
        // The form has a context of its own. Without the test's preview function in it, the
        // documents would not reach a.previas.
        tela.contexto().visualiza = a.contexto.visualiza;
        tela.show();
    }

    // The combo counts from 0, so March is index 2. Changing the index is enough to set the period
    // in the form's context.
    void mes(int m) { tela.CBMES->setCurrentIndex(m - 1); }

    test::AmbienteAnexos a;
    TfrmAnexosVRX tela{a.dm, a.udm};
};

}  // namespace

TEST_F(ListaDeAnexos, ShowsEveryRowEntitiesAndTheResolution) {
    // Stops the test if rows are missing, because topLevelItem returns null past the end and the
    // checks below use the item directly.
    ASSERT_EQ(tela.lstMunicipais->topLevelItemCount(), kLinhasAnexos);
    EXPECT_EQ(tela.lstMunicipais->topLevelItem(0)->text(0), "ANEXO I");
    EXPECT_EQ(tela.lstMunicipais->topLevelItem(11)->text(1),
              "Demonstrativo das Transferências Recebidas dos Entes Consorciados");
    EXPECT_EQ(tela.lstMunicipais->topLevelItem(18)->text(1), "Demonstrativo de Metas e Prioridades");
    // Rows whose annex this module does not print yet cannot be chosen.
    for (int i = 0; i < kLinhasAnexos; ++i)
        EXPECT_EQ(tela.lstMunicipais->topLevelItem(i)->flags().testFlag(Qt::ItemIsEnabled),
                  LinhasAnexos()[i].disponivel())
            << i;
    EXPECT_TRUE(tela.lstMunicipais->topLevelItem(9)->flags().testFlag(Qt::ItemIsEnabled));

    // Two entities plus the consolidated line, which stands first with code 0. Codes are padded to
    // two digits.
    EXPECT_EQ(tela.cboEnt->count(), 3);
    EXPECT_EQ(tela.cboEnt->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(tela.cboEnt->itemText(1), "01 - PREFEITURA MUNICIPAL");
    EXPECT_EQ(tela.cboEnt->itemText(2), "12 - CAMARA MUNICIPAL");
    EXPECT_EQ(tela.lblResolucao->text(), "Resolução nº 48/2016");
    EXPECT_EQ(a.udm.cdsASSINAR.filterText(), "EMPRESA = 0");

    // The entity is kept as its code, however many digits it has.
    tela.cboEnt->setCurrentIndex(2);
    // Called by hand so that the check does not depend on which combo signal the form listens to.
    tela.cboEntChange();
    EXPECT_EQ(tela.contexto().selecao.CodEmp, 12);
    EXPECT_EQ(TextoEntidade(tela.contexto().selecao), "Entidade: CAMARA MUNICIPAL");
    // The signers' filter follows the entity: it was EMPRESA = 0 while the consolidated line was
    // chosen.
    EXPECT_EQ(a.udm.cdsASSINAR.filterText(), "EMPRESA = 12");
}

TEST_F(ListaDeAnexos, WithoutAMonthNothingRuns) {
    // Row 9 is an enabled row, so the refusal can only come from the missing month. A refused
    // click must not mark the row as visited.
    tela.lstMunicipaisClick(9);
    ASSERT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(a.ui.shown()[0].title, "Atenção");
    EXPECT_EQ(a.ui.shown()[0].text, "Escolha o Mês de Referência !");
    EXPECT_FALSE(tela.visitada(9));
}

TEST_F(ListaDeAnexos, MessageRowsTellWhereTheDocumentIsIssuedAndAreMarked) {
    mes(1);
    EXPECT_EQ(tela.contexto().selecao.Periodo.DtIni, QDate(2017, 1, 2));
    // The link group is shown and filled first, so that hiding it and keeping its text can both be
    // seen after the click.
    tela.GVin->show();
    tela.VGRUPO->setText("001");

    tela.lstMunicipaisClick(16);
    ASSERT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(a.ui.shown()[0].title, "Relatórios");
    EXPECT_EQ(a.ui.shown()[0].text,
              QString("Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete"));
    EXPECT_TRUE(tela.visitada(16));
    // The link group hides, keeping what was typed in it.
    EXPECT_FALSE(tela.GVin->isVisible());
    EXPECT_EQ(tela.contexto().selecao.VGRUPO, "001");

    // A click that hits no row arrives as -1. It must be ignored: the message count stays at 1.
    tela.lstMunicipaisClick(-1);
    EXPECT_EQ(a.ui.shown().size(), 1);
}

TEST_F(ListaDeAnexos, AnnexIRunsFromItsRowThroughItsDialog) {
    a.contabil().execute("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO UM')");
    a.contabil().execute("INSERT INTO DESCON (CONTA, BANCO, EMPRESA, VINGRUPO) VALUES ('1111-1', '001', 1, '001')");
    a.contabil().execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, SALDO) VALUES ('1111-1', 0, 10)");
    mes(3);
    bool dialogo = false;
    QTimer relogio;
    // The click on the row does not return until the modal dialog closes, so the dialog is
    // answered from a timer that runs inside its event loop. Ticks before it opens find no
    // TFAnexoI and do nothing; once it is up, the account is typed and the dialog accepted.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFAnexoI*>(QApplication::activeModalWidget());
        if (!d) return;
        dialogo = true;
        d->edConta->setText("1111-1");
        d->done(mrOk);
    });
    relogio.start(20);
    // Lets the pending layout work finish, or the geometry noted next would not be the list's
    // settled position.
    QCoreApplication::processEvents();
    const QRect lista = tela.lstMunicipais->geometry();

    tela.lstMunicipaisClick(0);

    // The list jumped 69 px down once the link's box showed.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.lstMunicipais->geometry(), lista);
    // Without this flag the test could pass with the dialog never having opened.
    EXPECT_TRUE(dialogo);
    ASSERT_EQ(a.previas.size(), 1u);
    EXPECT_EQ(test::textos(a.previas[0], "contaBanco"), QStringList{"1111-1 / BANCO UM"});
    EXPECT_EQ(test::textos(a.previas[0], "ppresolucao"), QStringList{"Anexos - Resolução nº 48/2016"});
    EXPECT_TRUE(QFileInfo::exists(test::AmbienteAnexos::pastaPortal() + "/VRXQZ_ANX01_03.PDF"));
    EXPECT_TRUE(tela.GVin->isVisibleTo(&tela));
    EXPECT_TRUE(tela.visitada(0));
    EXPECT_EQ(tela.findChildren<QDialog*>().size(), 0);  // the wait window is gone
}

// The chosen entity's name was cut once the link's box showed beside it.
TEST(ListaDeAnexosNaJanela, TheChosenEntityShowsWhole) {
    test::AmbienteAnexos a;
    a.contabil().execute(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO MUNICIPAL DE PREVIDENCIA DE VILA SERENA DO QUIZ')");
    a.dm.AnoExercicio = "2017";
    QMdiArea area;  // as the main window holds the screen
    area.resize(830, 700);
    // Created with new because the MDI area takes ownership through its subwindow and deletes the
    // form.
    auto* tela = new TfrmAnexosVRX(a.dm, a.udm);
    area.addSubWindow(tela)->showMaximized();
    area.show();
    tela->CBMES->setCurrentIndex(2);
    tela->cboEnt->setCurrentIndex(1);
    // The check is made with the link group hidden and then shown, since the group takes width
    // away from the combo.
    for (const bool vinculo : {false, true}) {
        tela->GVin->setVisible(vinculo);
        QCoreApplication::processEvents();
        QStyleOptionComboBox opcao;
        opcao.initFrom(tela->cboEnt);
        opcao.rect = tela->cboEnt->rect();
        // Asks the style for the part of the combo that holds the text, leaving out frame and
        // arrow. The full widget width would pass even with the end of the name cut off.
        const QRect texto = tela->cboEnt->style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                                  QStyle::SC_ComboBoxEditField, tela->cboEnt);
        EXPECT_GE(texto.width(), tela->cboEnt->fontMetrics().horizontalAdvance(tela->cboEnt->currentText())) << vinculo;
    }
}
