#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "platform/BesideScreen.h"
#include "platform/ClientDataSet.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"
#include "platform/report/ReportPdf.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/DiscoOcupado.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

const QByteArray kAnterior = "[XML]\r\nCAMINHO=C:\\KESTRO\\2017\r\n";

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// A log of `linhas` rows: a packet of some tens of kilobytes.
void gravaPacote(const QString& caminho, int linhas) {
    ClientDataSet ds("cdsXML_Erros");
    ds.addField("SEQ", FieldType::Integer);
    ds.addField("ERRO", FieldType::String, 256);
    ds.createDataSet();
    for (int i = 0; i < linhas; ++i) {
        ds.append();
        ds.fieldByName("SEQ").setValue(i);
        ds.fieldByName("ERRO").setValue(QString("FORNECEDOR %1 SEM CNPJ VÁLIDO").arg(i));
        ds.post();
    }
    ds.saveToFile(caminho);
}

void gravaPdf(const QString& caminho) {
    test::guiApplication();
    ReportDocument documento;
    ReportPage pagina;
    ReportItem texto;
    texto.rect = {10, 10, 180, 6};
    texto.lines = {"CONCILIAÇÃO BANCÁRIA - DEMONSTRATIVO DO MÊS"};
    texto.font = {10, true};
    pagina.items.push_back(texto);
    documento.pages = {pagina, pagina};
    writeReportPdf(documento, caminho, {"Anexo", "Contabilidade"});
}

}  // namespace

// Each writer on a disk with no room, or with room for part of the file:
// the save fails naming the file and the full disk, the old file stays
// as it was, and no temporary file is left beside it.
TEST(SaveFile, AFullDiskKeepsThePreviousFileAndSaysSo) {
    const struct {
        const char* caso;
        const char* arquivo;
        qint64 livres;
        std::function<void(const QString&)> grava;
    } casos[] = {
        {"configuração, sem espaço algum", "VRXQZPARAM.ini", 0,
         [](const QString& c) {
             IniFile ini(c);
             ini.writeString("XML", "CAMINHO", "C:\\KESTRO\\2018");
             ini.save();
         }},
        {"pacote de dados, gravado em parte", "LOG_ERROS.XML", 8192, [](const QString& c) { gravaPacote(c, 400); }},
        {"PDF, gravado em parte", "VRXQZ_ANX01_03.PDF", 8192, gravaPdf},
        {"arquivo gravado de uma vez", "Zent.ini", 0,
         [](const QString& c) {
             SaveFile f(c);
             if (!f.save("[ZENT]\r\nAno=2017\r\n")) throw std::runtime_error(f.errorMessage().toStdString());
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        test::DiscoCheio disco(dir.filePath("disco"));
        const QString caminho = QDir(disco.pasta()).filePath(c.arquivo);
        QFile anterior(caminho);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write(kAnterior);
        anterior.close();
        disco.enche(c.livres);

        try {
            c.grava(caminho);
            ADD_FAILURE() << "a save on a full disk succeeded";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Não foi possível gravar o arquivo \"" + caminho + "\": o disco está cheio.");
        }
        EXPECT_EQ(conteudo(caminho), kAnterior);
        EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files), QStringList{c.arquivo});
    }
}

// A killed run leaves its temporary file beside the one it wrote: the next
// save of that file, of whatever kind, removes it, but neither the
// temporary file of a save still going on nor those of other names.
TEST(SaveFile, ASaveRemovesTheLeftoverTemporariesOfItsFileOnly) {
    const struct {
        const char* caso;
        const char* arquivo;
        std::function<void(const QString&)> grava;
    } casos[] = {
        {"configuração", "VRXQZPARAM.ini",
         [](const QString& c) {
             IniFile ini(c);
             ini.writeString("XML", "CAMINHO", "C:\\KESTRO\\2018");
             ini.save();
         }},
        {"pacote de dados", "LOG_ERROS.XML", [](const QString& c) { gravaPacote(c, 3); }},
        {"arquivo do mês", "CadastrosAuxiliares.xml", [](const QString& c) { ASSERT_TRUE(SaveFile(c).save("novo")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(c.arquivo);
        const QString arquivo = c.arquivo;
        const QStringList outros{arquivo + ".tmp", arquivo + ".abc12.tmp", "Outro.xml.abc123.tmp"};
        for (const QString& nome : outros + QStringList{arquivo + ".abc123.tmp", arquivo + ".ZZ9zz9.tmp"}) {
            QFile f(dir.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(nome);
        }
        SaveFile emCurso(caminho);
        ASSERT_TRUE(emCurso.open());
        const QStringList antes = QDir(dir.path()).entryList(QDir::Files);

        c.grava(caminho);
        QStringList esperados = outros;
        esperados << arquivo;
        QStringList depois = QDir(dir.path()).entryList(QDir::Files);
        // The live save's temporary file is the one name of the form left.
        const QStringList vivos =
            depois.filter(QRegularExpression("^" + QRegularExpression::escape(arquivo) + "\\.[A-Za-z0-9]{6}\\.tmp$"));
        ASSERT_EQ(vivos.size(), 1) << qPrintable(depois.join(' '));
        EXPECT_TRUE(antes.contains(vivos.first()));
        depois.removeOne(vivos.first());
        esperados.sort();
        EXPECT_EQ(depois, esperados);
        ASSERT_TRUE(emCurso.write("x") && emCurso.finish() && emCurso.replace());
    }
}

// Files that must appear together are finished first; until one takes
// its name, the old file is what a reader finds, and a save file dropped
// unfinished or unplaced leaves nothing.
TEST(SaveFile, AFinishedFileTakesItsNameOnlyWhenPlaced) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("CadastrosAuxiliares.xml");
    ASSERT_TRUE(SaveFile(caminho).save("antigo"));
    {
        SaveFile novo(caminho);
        ASSERT_TRUE(novo.open() && novo.write("novo") && novo.finish());
        EXPECT_EQ(conteudo(caminho), "antigo");
        ASSERT_TRUE(novo.replace());
    }
    EXPECT_EQ(conteudo(caminho), "novo");
    {
        SaveFile abandonado(caminho);
        ASSERT_TRUE(abandonado.open() && abandonado.write("abandonado") && abandonado.finish());
    }
    EXPECT_EQ(conteudo(caminho), "novo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"CadastrosAuxiliares.xml"});
}

// The screen keeps its events while a busy disk holds a write or the final
// flush, and what the disk answers then is told as before.
TEST(SaveFile, TheScreenIsServedWhileTheDiskHoldsAWriteOrTheFlush) {
    QTemporaryDir dir;
    const struct {
        const char* nome;
        bool escrita;
        int falha;
    } casos[] = {
        {"escrita", true, 0},
        {"escrita recusada", true, ENOSPC},
        {"descarga", false, 0},
        {"descarga recusada", false, EIO},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const test::DiscoOcupadoNasChamadas disco({.escrita = c.escrita, .descarga = !c.escrita});
        test::turnosDaTela = 0;
        test::falhaDoDisco = c.falha;
        const QString caminho = dir.filePath(QString(c.nome) + ".xml");
        BesideScreen tela([] { ++test::turnosDaTela; });
        SaveFile arquivo(caminho);
        arquivo.writeBeside(tela);
        ASSERT_TRUE(arquivo.open() && arquivo.write("conteúdo"));
        EXPECT_EQ(arquivo.finish(), c.falha == 0);
        EXPECT_GE(test::turnosDaTela, 3);
        EXPECT_EQ(arquivo.replace(), c.falha == 0);
        EXPECT_EQ(conteudo(caminho), c.falha ? QByteArray("(ausente)") : QByteArray("conteúdo"));
        EXPECT_EQ(arquivo.errorMessage().contains(QDir::toNativeSeparators(caminho)), c.falha != 0);
    }
}
