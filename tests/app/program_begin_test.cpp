#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/DMImg.h"
#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "tests/app/Programa.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::Programa;

namespace {

bool algumModuloRegistrado() {
    return GlobalInstance<Tdm>::find() || GlobalInstance<TudmGeral>::find() ||
           GlobalInstance<TFrmPrincipalQZ2017>::find() || GlobalInstance<TDMImg>::find() ||
           GlobalInstance<TdmXML>::find();
}

}  // namespace

// Only the host program's exact marker starts the module; any other start
// is told so and ends before a database is opened or changed.
TEST(ProgramBegin, AStartWithoutTheLaunchMarkerEndsBeforeAnyDatabaseWork) {
    const QStringList semMarcador[] = {
        {"vrxqz"},
        {"vrxqz", "OK", "1", "DEMO"},
        {"vrxqz", "ok ", "1", "DEMO"},
        {"vrxqz", "1", "DEMO"},
    };
    for (const QStringList& argumentos : semMarcador) {
        vrx::test::guiApplication();
        vrx::test::InstalacaoTeste instalacao;
        instalacao.contabil().execute("INSERT INTO DESDIS (FICHA, BALCO_VRX) VALUES (1, '3.1.1')");
        vrx::test::ScriptedMessageService ui;
        {
            ProgramBegin begin(argumentos);

            ASSERT_EQ(ui.shown().size(), 1) << argumentos.join(" ").toStdString();
            EXPECT_EQ(ui.shown()[0].text, "Este programa só pode ser executado pelo Módulo Principal !");
            EXPECT_EQ(ui.shown()[0].title, "Atenção");
            EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
            EXPECT_TRUE(ui.exitRequested());
            EXPECT_FALSE(algumModuloRegistrado());
            EXPECT_EQ(begin.janela(), nullptr);
            EXPECT_EQ(begin.executa(vrx::test::guiApplication()), 1);
        }
        // No display name: Qt would append one to every window title.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        const SqlResult ficha = instalacao.contabil().query("SELECT COD_VRX, BALCO_VRX FROM DESDIS");
        EXPECT_TRUE(ficha.value(0, "COD_VRX").isNull());
        EXPECT_EQ(ficha.value(0, "BALCO_VRX").toString(), "3.1.1");
    }
}

TEST(ProgramBegin, CreatesTheLongLivedObjectsAndRegistersThemWhileTheProgramRuns) {
    {
        Programa programa;

        EXPECT_TRUE(programa.ui.shown().isEmpty());
        EXPECT_TRUE(programa.begin.prossegue());
        EXPECT_EQ(&FrmPrincipalQZ2017(), programa.begin.janela());
        EXPECT_TRUE(GlobalInstance<TDMImg>::find());
        EXPECT_TRUE(GlobalInstance<TdmXML>::find());
        // The export module was there when the shared module connected.
        EXPECT_TRUE(udmGeral().PCASP_OBJ);
        EXPECT_TRUE(dm().Conexao.isOpen());
        EXPECT_EQ(launchArguments().codigoUsuario, "1");
        EXPECT_EQ(launchArguments().nomeUsuario, "DEMO");
    }
    EXPECT_FALSE(algumModuloRegistrado());
}

// The year's database is missing: the user is told once, and the main
// window never shows, so nothing runs on a database.
TEST(ProgramBegin, AMissingYearDatabaseEndsTheRunBeforeTheMainWindowShows) {
    QApplication& app = vrx::test::guiApplication();
    vrx::test::InstalacaoTeste instalacao;
    instalacao.pasta().writeZent("Ano=2016\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/");
    vrx::test::ScriptedMessageService ui;
    ProgramBegin begin(vrx::test::kLancamento);

    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
    EXPECT_FALSE(begin.prossegue());
    EXPECT_EQ(begin.executa(app), 1);
    EXPECT_FALSE(begin.janela()->isVisible());
}
