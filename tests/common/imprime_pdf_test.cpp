#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/ImprimePdf.h"
#include "common/PortalSettings.h"
#include "tests/support/GuiApplication.h"

using namespace vrx;

TEST(PortalSettings, ReadFromTheInstallationFile) {
    QTemporaryDir dir;
    QFile ini(QDir(dir.path()).filePath("VRXQZ_INSTALACAO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Instalacao]\r\nchave_cifra=K\xe9y!\r\nPDF_AUTOR=Prefeitura de S\xe3o Jo\xe3o\r\nPDF_TITULO=ZX\r\n");
    ini.close();

    const PortalSettings s = readPortalSettings(dir.path());
    EXPECT_EQ(s.chaveCifra, "Kéy!");
    EXPECT_EQ(s.pdfAutor, "Prefeitura de São João");
    EXPECT_EQ(s.pdfTitulo, "ZX");

    const PortalSettings none = readPortalSettings(QDir(dir.path()).filePath("vazia"));
    EXPECT_TRUE(none.chaveCifra.isEmpty() && none.pdfAutor.isEmpty() && none.pdfTitulo.isEmpty());
}

TEST(ImprimePdf, WritesOnlyToThePdfDevice) {
    test::guiApplication();
    QTemporaryDir dir;
    Report report;
    report.definition().sections.resize(1);
    const QString file = QDir(dir.path()).filePath("ANEXO.PDF");
    EXPECT_THROW(ImprimePdf(report, "Screen", file, {}), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(file));
    ImprimePdf(report, "PDF", file, {"ZX", "Autor"});
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
