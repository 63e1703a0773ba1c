#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/ProgramasExternos.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::SettingsFolder;

namespace {

// Stands in for the desktop: records which file it was asked to open and
// the current folder at that moment.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop() { QDesktopServices::setUrlHandler("file", this, "abre"); }
    ~Desktop() override { QDesktopServices::unsetUrlHandler("file"); }

    QStringList abertos;
    QStringList pastas;

public slots:
    void abre(const QUrl& url) {
        abertos << url.toLocalFile();
        pastas << QDir::currentPath();
    }
};

const QString kColetorPadraoAusente =
    "O arquivo C:\\ValidadorKestro2017\\ValidadorKestro.bat não foi encontrado! Verifique se o Coletor Kestro "
    "foi instalado corretamente ou se o caminho do arquivo esta definido corretamente!";

}  // namespace

TEST(Coletor, OpensTheConfiguredBatchFileFromItsFolderOrTellsWhichFileIsMissing) {
    vrx::test::guiApplication();
    enum class Ini { Ausente, ArquivoExiste, ArquivoAusente };
    for (Ini ini : {Ini::ArquivoExiste, Ini::ArquivoAusente, Ini::Ausente}) {
        SettingsFolder pasta;
        const QString coletor = pasta.path("Coletor/ValidadorKestro.bat");
        if (ini == Ini::ArquivoExiste) pasta.write("Coletor/ValidadorKestro.bat", "@echo off\r\n");
        if (ini != Ini::Ausente) pasta.write("VRXQZ2017.INI", "[PATH]\r\nFILETESTE2015=" + coletor + "\r\n");
        vrx::test::ScriptedMessageService ui;
        Desktop desktop;
        const QString antes = QDir::currentPath();

        AbreColetorKestro();

        EXPECT_EQ(QDir::currentPath(), antes);
        if (ini == Ini::ArquivoExiste) {
            EXPECT_TRUE(ui.shown().isEmpty());
            EXPECT_EQ(desktop.abertos, QStringList{coletor});
            EXPECT_EQ(desktop.pastas, QStringList{QDir(pasta.path("Coletor")).canonicalPath()});
        } else {
            EXPECT_TRUE(desktop.abertos.isEmpty());
            ASSERT_EQ(ui.shown().size(), 1);
            EXPECT_EQ(ui.shown()[0].text, kColetorPadraoAusente);
            EXPECT_EQ(ui.shown()[0].title, "ATENÇÃO");
            EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);
        }
    }
}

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

#include "programas_externos_test.moc"
