/*
 * Checks that ImprimePdf writes a real PDF for the device "PDF" and refuses another device name
 * before any file appears.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/ImprimePdf.h"
#include "tests/support/GuiApplication.h"

using namespace vrx;

TEST(ImprimePdf, WritesOnlyToThePdfDevice) {
    test::guiApplication();
    QTemporaryDir dir;
    Report report;
    report.definition().sections.resize(1);
    const QString file = QDir(dir.path()).filePath("ANEXO.PDF");
    EXPECT_THROW(ImprimePdf(report, "Screen", file, {}), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(file));
    // The same path is used again, so the file read below can come from this call alone.
    ImprimePdf(report, "PDF", file, {"ZX", "Autor"});
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
