/*
 * Runs the launchers of external programs against a temporary settings folder and checks both
 * outcomes: the program ran in its own folder, or a message told the user why not. A test first
 * writes the INI files and tools it needs and creates the ScriptedMessageService that captures
 * messages, then calls AbreColetorKestro or AcertaCadastrosDuplicados. A successful start shows
 * through a small shell script that leaves a file behind; esperaExecucao polls for it, since the
 * script may still be running when the launch returns.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include "app/ProgramasExternos.h"
#include "export/frmCaminhoNotas.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::SettingsFolder;

namespace {

// Expected both without an INI and with an INI that names an absent file; the text carries the
// default path in either case.
const QString kColetorPadraoAusente =
    "O arquivo C:\\ValidadorKestro2017\\ValidadorKestro.bat não foi encontrado! Verifique se o Coletor Kestro "
    "foi instalado corretamente ou se o caminho do arquivo esta definido corretamente!";

// A collector that tells where it ran.
void escreveColetor(SettingsFolder& pasta, const QString& relativo) {
    // The output name is relative, so the file lands in the script's working directory: where it
    // appears and what it says both show the folder.
    pasta.write(relativo, "#!/bin/sh\npwd > executou.txt\n");
    // A newly written file has no execute permission on Unix, and the script cannot be started
    // directly without it.
    QFile::setPermissions(pasta.path(relativo), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The shell creates the file before pwd writes its line: the line is
// whole once its line feed arrived.
QString esperaExecucao(const QString& arquivo) {
    // Ten seconds bound the wait; on expiry the partial or empty text is returned, so the caller's
    // comparison fails instead of hanging.
    QDeadlineTimer prazo(10000);
    QByteArray conteudo;
    while (!conteudo.endsWith('\n') && !prazo.hasExpired()) {
        QThread::msleep(20);
        // Until the script creates the file, open fails and the loop simply goes round again.
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) conteudo = f.readAll();
    }
    return QString::fromUtf8(conteudo).trimmed();
}

}  // namespace

TEST(Coletor, StartsTheConfiguredBatchFileInItsFolderOrTellsWhichFileIsMissing) {
    vrx::test::guiApplication();
    enum class Ini { Ausente, ArquivoExiste, ArquivoAusente };
    for (Ini ini : {Ini::ArquivoExiste, Ini::ArquivoAusente, Ini::Ausente}) {
        SettingsFolder pasta;
        const QString coletor = pasta.path("Coletor/ValidadorKestro.bat");
        if (ini == Ini::ArquivoExiste) escreveColetor(pasta, "Coletor/ValidadorKestro.bat");
        if (ini != Ini::Ausente) pasta.write("VRXQZ2017.INI", "[PATH]\r\nFILETESTE2015=" + coletor + "\r\n");
        vrx::test::ScriptedMessageService ui;
        // The collector must run in its own folder without the test process changing its current
        // directory.
        const QString antes = QDir::currentPath();

        AbreColetorKestro();

        EXPECT_EQ(QDir::currentPath(), antes);
        if (ini == Ini::ArquivoExiste) {
            EXPECT_TRUE(ui.shown().isEmpty());
            // canonicalPath resolves symbolic links, because pwd may print the resolved path when
            // the temporary root is reached through a link.
            EXPECT_EQ(esperaExecucao(pasta.path("Coletor/executou.txt")), QDir(pasta.path("Coletor")).canonicalPath());
        } else {
            ASSERT_EQ(ui.shown().size(), 1);
            EXPECT_EQ(ui.shown()[0].text, kColetorPadraoAusente);
            EXPECT_EQ(ui.shown()[0].title, "ATENÇÃO");
            EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);
        }
    }
}

// The collector-path screen and the main window's launcher share one
// setting: what the screen saves, as typed, is what gets started.
TEST(Coletor, ThePathTheCollectorScreenSavesIsTheOneStarted) {
    vrx::test::guiApplication();
    SettingsFolder pasta;
    // The space in the folder name checks that the path is started whole and not split into
    // arguments.
    escreveColetor(pasta, "Kestro 2017/ValidadorKestro.bat");
    vrx::test::ScriptedMessageService ui;
    {
        TfrmCaminhoNotas tela;
        tela.show();
        EXPECT_TRUE(tela.edCaminho->text().isEmpty());
        tela.edCaminho->setText(pasta.path("Kestro 2017/ValidadorKestro.bat"));
        tela.btnOK->click();
    }
    EXPECT_EQ(ui.texts(), QStringList{"Parâmetro Salvo Com Sucesso!"});
    EXPECT_EQ(CaminhoColetorKestro(), pasta.path("Kestro 2017/ValidadorKestro.bat"));
    // A second screen, built after the first is destroyed, can show the path only if it was really
    // saved.
    TfrmCaminhoNotas again;
    again.show();
    EXPECT_EQ(again.edCaminho->text(), pasta.path("Kestro 2017/ValidadorKestro.bat"));
    AbreColetorKestro();
    EXPECT_EQ(esperaExecucao(pasta.path("Kestro 2017/executou.txt")), QDir(pasta.path("Kestro 2017")).canonicalPath());
}

// Two failures in order, collected by the same ui: first the file is absent, then it is present
// but cannot be started.
TEST(AcertaCadastrosDuplicados, TellsWhereToGetTheToolOrThatItDidNotStart) {
    SettingsFolder pasta;
    pasta.write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nENDERECO_DOWNLOAD=https://downloads.invalid/Tolvanix.exe\r\n");
    vrx::test::ScriptedMessageService ui;

    AcertaCadastrosDuplicados();
    // There, but not a program this machine can start.
    pasta.write("Tolvanix.exe", "MZ");
    AcertaCadastrosDuplicados();

    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[0].text,
              "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
              "Arquivo: \"Tolvanix.exe\"\r\r"
              "Faça um Donwload do Arquivo em: \"https://downloads.invalid/Tolvanix.exe\"!\r\r"
              "Salve em: " +
                  pasta.root() + "/");
    EXPECT_EQ(ui.shown()[1].text,
              "Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
              "               Favor Verificar !!!               ");
    for (const Message& m : ui.shown()) {
        EXPECT_EQ(m.title, "Atenção");
        EXPECT_EQ(m.icon, MessageIcon::Information);
    }
}

// With no address configured the download sentence goes together with its blank line; the rest of
// the text stays the same.
TEST(AcertaCadastrosDuplicados, WithoutADownloadAddressTheMessageLeavesItOut) {
    SettingsFolder pasta;
    vrx::test::ScriptedMessageService ui;
    AcertaCadastrosDuplicados();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].text,
              "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
              "Arquivo: \"Tolvanix.exe\"\r\r"
              "Salve em: " +
                  pasta.root() + "/");
}
