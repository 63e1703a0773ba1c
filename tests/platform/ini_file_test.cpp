/*
 * Checks how IniFile reads, edits and saves configuration files byte for byte, and how the
 * TextCodec functions choose an encoding and convert with it. The IniFile tests work in a
 * temporary folder of their own: they put raw bytes there, open an IniFile on the path and compare
 * the values it reads. Edits go through writeString and then save(), and the file is read back
 * after that, as bytes or through a second IniFile. The codec tests use no file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/IniFile.h"
#include "platform/TextCodec.h"

using namespace vrx;

namespace {

// As a Windows program writes it: CR LF, Windows-1252, mixed-case names.
const QByteArray kWindowsIni =
    "[ZENT]\r\n"
    "Ano=2017\r\n"
    "Servidor=srv01\r\n"
    "Diretorio_Servidor=\\\\srv01\\dados\\ZENT_8\\S\xE3o Jo\xE3o\\\r\n"
    "DLL=   \r\n"
    "Quoted=\"C:\\Arquivos de Programas\\x.exe\"\r\n"
    "; a comment = not a key\r\n"
    "\r\n"
    "[VRXQZ]\r\n"
    "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n";

// Opened without the Text flag, so line ends land on disk as given. WriteOnly empties a file that
// is already there, so a loop can call this again in one folder. The file is closed when f goes
// out of scope, before the caller gets the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("Zent.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The warnings Qt prints while it lives.
class QtWarnings {
public:
    // Qt takes a plain function as its handler, so collect() has no object to write to and uses
    // the static list behind collected(). All instances share that list: one ending inside
    // another's lifetime would empty the other's texts too.
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::collect); }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        collected().clear();
    }
    QStringList texts() const { return collected(); }

private:
    static QStringList& collected() {
        static QStringList texts;
        return texts;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text) { collected() << text; }
    QtMessageHandler previous_;
};

}  // namespace

TEST(IniFile, ReadsAWindowsFileExactly) {
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, kWindowsIni));
    EXPECT_EQ(ini.readString("zent", "ANO"), "2017");
    EXPECT_EQ(ini.readString("ZENT", "diretorio_servidor"), "\\\\srv01\\dados\\ZENT_8\\São João\\");
    EXPECT_EQ(ini.readString("ZENT", "DLL", "x"), "   ");  // blanks are a value
    EXPECT_EQ(ini.readString("ZENT", "Quoted"), "\"C:\\Arquivos de Programas\\x.exe\"");
    EXPECT_EQ(ini.readString("ZENT", "; a comment", "none"), "none");
    EXPECT_EQ(ini.readString("ZENT", "BLOCO_NOTAS", "none"), "none");  // other section
    EXPECT_EQ(ini.readString("VRXQZ", "BLOCO_NOTAS"), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(ini.readInteger("ZENT", "Ano", 0), 2017);
    EXPECT_EQ(ini.readInteger("ZENT", "Servidor", -1), -1);
}

TEST(IniFile, WritingOneKeyKeepsEveryOtherLine) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, kWindowsIni);
    IniFile ini(path);
    ini.writeString("zent", "ANO", "2018");
    // A section the file lacks is added at its end after a blank line. The VRXQZ key comes after
    // it on purpose of order: it must go below that section's last line, since at the end of the
    // file it would fall under PCEQZ.
    ini.writeString("PCEQZ", "XML_CAMINHO", "C:\\Saída\\");
    ini.writeString("VRXQZ", "Novo", "1");
    ini.save();

    QByteArray expected = kWindowsIni;
    expected.replace("Ano=2017", "Ano=2018");
    expected.replace("BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n", "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\nNovo=1\r\n");
    // The literal is split after \xED because a hex escape takes in every hex digit that follows,
    // and d and a are such digits.
    expected +=
        "\r\n[PCEQZ]\r\nXML_CAMINHO=C:\\Sa\xED"
        "da\\\r\n";
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(IniFile(path).readString("PCEQZ", "xml_caminho"), "C:\\Saída\\");
}

TEST(IniFile, Utf8FilesStayUtf8AndMissingFilesAreEmpty) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[S]\nNome=Jo\xC3\xA3o\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("S", "Nome"), "João");
    ini.writeString("S", "Outro", "ção");
    ini.save();
    EXPECT_EQ(readFile(path), QByteArray("[S]\nNome=Jo\xC3\xA3o\nOutro=\xC3\xA7\xC3\xA3o\n"));

    const IniFile missing(dir.filePath("nada.ini"));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString("S", "K", "padrão"), "padrão");
}

TEST(IniFile, FailedSaveLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("sem/pasta/x.ini"));
    ini.writeString("S", "K", "V");
    EXPECT_THROW(ini.save(), std::runtime_error);
}

// What a save cannot write as given is refused, naming the key, and the
// file keeps its lines.
TEST(IniFile, RefusesValuesTheFileCannotHold) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, kWindowsIni);
    IniFile ini(path);
    // A value with a line break would read back as further lines, here even as a new section. In
    // the third value ã exists in Windows-1252, so the message names just ✓ and 日.
    const struct {
        const char* value;
        const char* problem;
    } cases[] = {
        {"x\r\n[HACK]\r\nAno=1999", "quebra de linha"},
        {"linha\nnova", "quebra de linha"},
        {"São ✓ 日", "não comporta: ✓日"},
    };
    const QtWarnings warnings;
    for (const auto& c : cases) {
        try {
            ini.writeString("ZENT", "Servidor", QString::fromUtf8(c.value));
            ADD_FAILURE() << c.value;
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains("Servidor") && message.contains(QString::fromUtf8(c.problem)))
                << message.toStdString();
        }
    }
    EXPECT_EQ(warnings.texts(), QStringList());  // each text gets the values it names
    ini.save();
    EXPECT_EQ(readFile(path), kWindowsIni);
}

// A Windows-1252 file whose only byte that UTF-8 cannot hold is written
// away would read as UTF-8 next time; the other lines, and the value just
// written, read after the save as they did before it.
TEST(IniFile, ASaveKeepsHowEveryOtherLineReads) {
    QTemporaryDir dir;
    // In the first file the lone \xC9 is invalid as UTF-8, so C3 94 reads as Ã”. Once JOSE
    // replaces it, the same two bytes would pass for UTF-8 and read as Ô. The second file is valid
    // UTF-8 from the start. The third is plain ASCII, and Windows-1252 would write the new value
    // with that same pair C3 94.
    const struct {
        QByteArray file;
        const char* value;
    } cases[] = {
        {"[S]\r\nNome=JOS\xC9\r\nApelido=ANT\xC3\x94NIO\r\n", "JOSE"},
        {"[S]\r\nNome=JOSE\r\nApelido=ANT\xC3\x94NIO\r\n", "MARIA"},
        {"[S]\r\nNome=JOSE\r\nApelido=ANTONIO\r\n", "ANTÃ”NIO"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, c.file);
        IniFile ini(path);
        const QString apelido = ini.readString("S", "Apelido");
        ini.writeString("S", "Nome", QString::fromUtf8(c.value));
        ini.save();
        const IniFile again(path);
        EXPECT_EQ(again.readString("S", "Apelido"), apelido) << c.file.toStdString();
        EXPECT_EQ(again.readString("S", "Nome"), QString::fromUtf8(c.value)) << c.file.toStdString();
        EXPECT_TRUE(readFile(path).endsWith(c.file.mid(c.file.indexOf("Apelido="))));  // its bytes as they were
    }
}

TEST(IniFile, Utf16FilesWithTheirMarkReadAndStayUtf16) {
    QTemporaryDir dir;
    const QString text = "[S]\r\nNome=São João ✓\r\n";
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const QString path = writeFile(dir, QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text));
        IniFile ini(path);
        EXPECT_EQ(ini.readString("s", "NOME"), "São João ✓");
        ini.writeString("S", "Outro", "日");
        ini.save();
        EXPECT_EQ(readFile(path),
                  QByteArray(QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text + "Outro=日\r\n")));
    }
}

TEST(TextCodec, Windows1252RoundTripsItsWholeRange) {
    QByteArray all;
    // Byte b lands at index b - 0x20, so 0x80, the euro sign, is at 96. Bytes that Windows-1252
    // leaves unassigned, such as 0x81, must survive the round trip too.
    for (int b = 0x20; b < 0x100; ++b) all.append(static_cast<char>(b));
    const QString text = decodeText(all, TextEncoding::Windows1252);
    EXPECT_EQ(text.at(0x80 - 0x20), QChar(0x20AC));
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), all);
    EXPECT_EQ(encodeText("日", TextEncoding::Windows1252), "?");
}

// A text of one character is shared rather than built: alone it must read
// as the same byte reads inside a longer text, in either encoding.
TEST(TextCodec, AOneCharacterTextReadsAsItsByteDoesInsideALongerText) {
    for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8})
        for (int b = 0; b < 256; ++b) {
            // The x is below 0x80 and cannot continue a UTF-8 sequence, so a lead byte such as
            // 0xC3 is cut short in both views. The explicit lengths let byte 0 count as a
            // character.
            const char bytes[] = {static_cast<char>(b), 'x'};
            const QString alone = decodeText(QByteArrayView(bytes, 1), encoding);
            EXPECT_EQ(alone + 'x', decodeText(QByteArrayView(bytes, 2), encoding))
                << "byte " << b << (encoding == TextEncoding::Utf8 ? " in UTF-8" : " in Windows-1252");
        }
}

TEST(TextCodec, DetectsTheEncodingOfTextsEndingAnywhere) {
    // A C9 or E1 at the very end opens a sequence that never comes, and O cannot continue C3, so
    // those texts are not UTF-8. Plain ASCII counts as Windows-1252 unless the mark EF BB BF
    // precedes it.
    const struct {
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"JOS\xC9", TextEncoding::Windows1252},   {"S\xC3O JOS\xC9", TextEncoding::Windows1252},
        {"\xE1", TextEncoding::Windows1252},      {"JOS\xC3\x89", TextEncoding::Utf8},
        {"\xEF\xBB\xBFJOSE", TextEncoding::Utf8}, {"JOSE", TextEncoding::Windows1252},
    };
    for (const auto& c : cases) EXPECT_EQ(detectEncoding(c.bytes), c.expected) << c.bytes.toStdString();
}

TEST(TextCodec, NamesTheCharactersWindows1252CannotHold) {
    // The real question mark here must not be confused with the one encodeText writes for a
    // character it cannot hold.
    EXPECT_EQ(unencodable("Ação € “aspas” ?", TextEncoding::Windows1252), "");
    // A repeated character is named once, and 😀, which takes two QChars, comes back whole.
    EXPECT_EQ(unencodable("a✓b✓c😀", TextEncoding::Windows1252), "✓😀");
    EXPECT_EQ(unencodable("a✓b", TextEncoding::Utf8), "");
}
