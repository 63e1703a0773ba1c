#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/dm.h"
#include "export/GeraArquivoXML.h"
#include "export/ParametrosGeracao.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "tests/export/ExportacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

using AmbienteTela = test::ModulosInstalados;

// Opening selects January; the closing months carry 31 December; the
// separator line keeps the bounds it found.
TEST(GeraArquivoXML, PeriodFollowsTheMonthList) {
    AmbienteTela a;
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.FormShow();
    EXPECT_EQ(tela.cboMesKESTRO->currentText(), "01 - Janeiro");
    EXPECT_EQ(tela.sDtIni, "'01.01.2017'");
    EXPECT_EQ(tela.sDtFim, "'31.01.2017'");
    const struct {
        int indice;
        const char* inicio;
        const char* fim;
    } casos[] = {{1, "'01.02.2017'", "'28.02.2017'"},
                 {12, "'01.02.2017'", "'28.02.2017'"},  // the separator
                 {13, "'31.12.2017'", "'31.12.2017'"},
                 {14, "'31.12.2017'", "'31.12.2017'"},
                 {10, "'01.11.2017'", "'30.11.2017'"}};
    for (const auto& c : casos) {
        tela.cboMesKESTRO->setCurrentIndex(c.indice);
        EXPECT_EQ(tela.sDtIni, c.inicio) << c.indice;
        EXPECT_EQ(tela.sDtFim, c.fim) << c.indice;
    }
}

// A stop leaves every button enabled and the print button hidden; the
// settings typed are kept for the next opening.
TEST(GeraArquivoXML, AStoppedRunGivesTheButtonsBackAndKeepsTheSettings) {
    AmbienteTela a;
    {
        TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.FormShow();
        tela.edUnidade->setText("5001");
        tela.btnGeraArqClick();  // no entity: stops
        EXPECT_EQ(a.ui.texts(),
                  (QStringList{"Entidade Contábil, Não Pode Ficar Vázio!", "Nenhum Arquivo para Ser Exportado!"}));
        EXPECT_TRUE(tela.btnGeraArq->isEnabled());
        EXPECT_TRUE(tela.BitParar->isEnabled());
        EXPECT_TRUE(tela.btnVisualizar->isHidden());
    }
    TfrmGeraArquivoXML outra(a.dm, a.udm, a.xml);
    outra.setAttribute(Qt::WA_DeleteOnClose, false);
    outra.FormShow();
    EXPECT_EQ(outra.edUnidade->text(), "5001");
}
