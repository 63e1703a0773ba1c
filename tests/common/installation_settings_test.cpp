/*
 * Checks what InstallationSettings::load() returns with no settings file and with a filled one.
 * Each test creates its SettingsFolder first, because load() takes no path and reads whatever the
 * folder in force holds; the second test must also write the file before loading.
 */
#include <gtest/gtest.h>

#include "common/InstallationSettings.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::SettingsFolder;

// Absence of the file is no error: load() returns normally. The user and the PDF author and title
// have built-in values, while the password and cipher key stay empty.
TEST(InstallationSettings, MissingFileLeavesTheDefaults) {
    SettingsFolder folder;
    const InstallationSettings s = InstallationSettings::load();
    EXPECT_EQ(s.usuario(), "KRVZENT8");
    EXPECT_EQ(s.login().user, "KRVZENT8");
    EXPECT_TRUE(s.senha().isEmpty());
    EXPECT_TRUE(s.chaveCifra().isEmpty());
    EXPECT_TRUE(s.contatoSuporte().isEmpty());
    EXPECT_FALSE(s.desenvolvedor());
    EXPECT_EQ(s.pdfAutor(), "Branwell");
    EXPECT_EQ(s.pdfTitulo(), "ZENT");
    EXPECT_TRUE(s.cgcFonteGrupoMG().isEmpty());
}

// Every value differs from its default, so a key that is not read shows up as a failure. USUARIO
// and SENHA are checked through login(), and DESENVOLVEDOR=S is read as true.
TEST(InstallationSettings, ReadsEveryKeyOfItsSection) {
    SettingsFolder folder;
    folder.write("vrxqz_instalacao.ini",
                 "[INSTALACAO]\r\nUSUARIO=OPERADOR\r\nSENHA=s3gr3d0\r\nCHAVE_CIFRA=chave\r\n"
                 "EMPRESA_FABRICANTE=Fabricante Ltda\r\nNAMESPACE_BASE=http://tribunal/ns\r\n"
                 "CONTATO_SUPORTE=suporte@fabricante\r\nENDERECO_DOWNLOAD=http://fabricante/ferramenta\r\n"
                 "DESENVOLVEDOR=S\r\nPDF_AUTOR=Contabilidade\r\nPDF_TITULO=Anexo\r\n"
                 "CGC_FONTE_GRUPO_MG=18.000.001/0001-01\r\n");
    const InstallationSettings s = InstallationSettings::load();
    EXPECT_EQ(s.login().user, "OPERADOR");
    EXPECT_EQ(s.login().password, "s3gr3d0");
    EXPECT_EQ(s.chaveCifra(), "chave");
    EXPECT_EQ(s.empresaFabricante(), "Fabricante Ltda");
    EXPECT_EQ(s.namespaceBase(), "http://tribunal/ns");
    EXPECT_EQ(s.contatoSuporte(), "suporte@fabricante");
    EXPECT_EQ(s.enderecoDownload(), "http://fabricante/ferramenta");
    EXPECT_TRUE(s.desenvolvedor());
    EXPECT_EQ(s.pdfAutor(), "Contabilidade");
    EXPECT_EQ(s.pdfTitulo(), "Anexo");
    EXPECT_EQ(s.cgcFonteGrupoMG(), "18.000.001/0001-01");
}
