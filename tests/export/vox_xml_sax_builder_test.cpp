/*
 * Checks the XML writer by comparing the bytes it leaves on disk. The fixture runs a lambda of
 * builder calls on a fresh writer, saves into a temporary folder and reads the file back, so a
 * test states little more than the calls and the expected output. The cases cover layout,
 * escaping, encodings, the two document styles, refused calls and saving. One test hands the file
 * to QXmlStreamReader instead, which shows that the output is well formed and not just equal to a
 * text typed here.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "export/VoxXmlSaxBuilder.h"

using namespace vrx;

// Failures show the texts, not their bytes.
void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

using Passos = std::function<void(IVoxXmlSaxBuilder&)>;

class VoxXmlSaxBuilderTest : public ::testing::Test {
protected:
    QString caminho(const QString& nome = "doc.xml") const { return dir_.filePath(nome); }

    // Uses EXPECT because ASSERT needs a function that returns void. After a failed open the
    // result is empty.
    static QByteArray ler(const QString& arquivo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return f.readAll();
    }

    // The bytes saved after running the steps on a fresh writer.
    QByteArray gravado(const Passos& passos) {
        // Every call writes the same doc.xml, so a test that compares two runs must hold the
        // returned bytes and not the path.
        TVoxXmlSaxBuilder doc(caminho());
        passos(doc);
        doc.save();
        // The file is read while the writer still exists, so save() by itself must have put the
        // whole document on disk.
        return ler(caminho());
    }

    // The saved document without its byte-order mark, as text.
    QString texto(const Passos& passos) { return QString::fromUtf8(gravado(passos).mid(3)); }

    // Removed with its contents when the fixture ends. GoogleTest builds one fixture per test, so
    // no file passes from one test to another.
    QTemporaryDir dir_;
};

// Line breaks come before an element or a comment, not after it, so the file ends without one.
// With indent() each level adds one tab. An element with text closes on the same line, one with
// children closes on a line of its own, and one with nothing in it closes itself.
TEST_F(VoxXmlSaxBuilderTest, IndentedLayout) {
    const QByteArray bytes = gravado([](IVoxXmlSaxBuilder& d) {
        d.setEncoding(XmlEncoding::Utf8).indent().comment("Versão 1");
        d.beginTag("a").attribute("x", "1");
        d.beginTag("b").endTag().beginTag("b").endTag("b");
        // The default style drops ampersands from text but keeps the blanks around them, so "R&D &
        // Co" becomes "RD  Co" with two blanks.
        d.beginTag("c").tagValue("R&D & Co").endTag();
        d.beginTag("d").beginTag("e").endTag().endTag();
        d.endTag();
    });
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "\r\n<!--Versão 1-->"
              "\r\n<a x=\"1\">"
              "\r\n\t<b/>"
              "\r\n\t<b/>"
              "\r\n\t<c>RD  Co</c>"
              "\r\n\t<d>"
              "\r\n\t\t<e/>"
              "\r\n\t</d>"
              "\r\n</a>");
}

// No case calls setEncoding, so no declaration is expected, but the three-byte mark is still there
// for texto() to cut. Without indent() a comment still starts on a new line. An empty tagValue
// counts as content, so that element gets a separate end tag. Attributes keep the ampersand as a
// character reference, where text loses it.
TEST_F(VoxXmlSaxBuilderTest, SmallDocuments) {
    const struct {
        const char* caso;
        Passos passos;
        QString esperado;
    } casos[] = {
        {"self-closing with attribute", [](auto& d) { d.beginTag("a").attribute("x", "1").endTag(); }, "<a x=\"1\"/>"},
        {"one child, indented", [](auto& d) { d.indent().beginTag("a").beginTag("b").endTag().endTag(); },
         "\r\n<a>\r\n\t<b/>\r\n</a>"},
        {"markup in text", [](auto& d) { d.beginTag("a").tagValue("1 < 2 > \"0\" & fim").endTag(); },
         "<a>1 &#60; 2 &#62; &#34;0&#34;  fim</a>"},
        {"markup in attribute", [](auto& d) { d.beginTag("a").attribute("v", "a&b<\"c\">").endTag(); },
         "<a v=\"a&#38;b&#60;&#34;c&#34;&#62;\"/>"},
        {"characters XML forbids",
         [](auto& d) {
             // U+0001, U+FFFE and the lone surrogate U+D800 are dropped and the tab stays. QString
             // holds the emoji as a pair of surrogates, so a filter that dropped surrogates one by
             // one would lose it.
             d.beginTag("a").tagValue(QString("x") + QChar(1) + QChar(0xFFFE) + QChar(0xD800) + "\ty😀").endTag();
         },
         "<a>x\ty😀</a>"},
        {"double dash in comment", [](auto& d) { d.comment("a--b---c-"); }, "\r\n<!--a- -b- - -c- -->"},
        {"comment inside an element", [](auto& d) { d.beginTag("a").comment("x").endTag(); }, "<a>\r\n<!--x--></a>"},
        {"empty text", [](auto& d) { d.beginTag("a").tagValue("").endTag(); }, "<a></a>"},
    };
    // XML forbids two dashes in a row inside a comment, and a dash right before its end. A blank
    // therefore parts neighbouring dashes and follows a final one: "a--b---c-" becomes "a- -b- -
    // -c- ".
    for (const auto& c : casos) EXPECT_EQ(texto(c.passos), c.esperado) << c.caso;
}

// The UTF-16 bytes need an explicit length because the literal holds zeros: 2 bytes of mark plus 8
// characters of 2 bytes make 18. That encoding is expected with a mark and no declaration, Ansi
// with a declaration and no mark.
TEST_F(VoxXmlSaxBuilderTest, EncodingGivesDeclarationAndByteOrderMark) {
    const struct {
        XmlEncoding encoding;
        QByteArray esperado;
    } casos[] = {
        {XmlEncoding::Utf8, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA3</a>"},
        {XmlEncoding::Ansi, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE3</a>"},
        {XmlEncoding::Utf16, QByteArray("\xFF\xFE<\0a\0>\0\xE3\0<\0/\0a\0>\0", 18)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gravado([&](auto& d) { d.setEncoding(c.encoding).beginTag("a").tagValue("ã").endTag(); }), c.esperado)
            << static_cast<int>(c.encoding);
}

// A refused operation raises its message and leaves the document as it was.
// The registries and commitments files keep "&" and declare "utf-8"; the
// journal drops "&" and declares "UTF-8".
TEST_F(VoxXmlSaxBuilderTest, DocumentStyleKeepsTheAmpersandAndDeclaresLowerCase) {
    const struct {
        EstiloXml estilo;
        QByteArray esperado;
    } casos[] = {
        {EstiloXml::Documento, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a>A &#38; B LTDA</a>"},
        {EstiloXml::Diario, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>A  B LTDA</a>"},
    };
    for (const auto& c : casos) {
        // gravado() passes no style, so the writer is built here.
        TVoxXmlSaxBuilder doc(caminho(), c.estilo);
        doc.setEncoding(XmlEncoding::Utf8).beginTag("a").tagValue("A & B LTDA").endTag();
        doc.save();
        EXPECT_EQ(ler(caminho()), c.esperado) << static_cast<int>(c.estilo);
    }
}

TEST_F(VoxXmlSaxBuilderTest, RefusedOperationsChangeNothing) {
    const QString foraDeLugar = "Atributo de tag não pode ser escrito nesse estado, apenas após beginTag.";
    const struct {
        const char* caso;
        Passos antes;
        Passos recusada;
        QString mensagem;
    } casos[] = {
        {"attribute after text", [](auto& d) { d.beginTag("a").tagValue("t"); }, [](auto& d) { d.attribute("x", "1"); },
         foraDeLugar},
        {"attribute after a child", [](auto& d) { d.beginTag("a").beginTag("b").endTag(); },
         [](auto& d) { d.attribute("x", "1"); }, foraDeLugar},
        {"attribute after a comment", [](auto& d) { d.beginTag("a").comment("c"); },
         [](auto& d) { d.attribute("x", "1"); }, foraDeLugar},
        {"attribute with nothing open", [](auto& d) { d.beginTag("a").endTag(); },
         [](auto& d) { d.attribute("x", "1"); }, foraDeLugar},
        {"endTag with nothing open", [](auto& d) { d.beginTag("a").endTag(); }, [](auto& d) { d.endTag(); },
         "TVoxXmlSaxBuilder: Não foi possível identificar a última tag aberta."},
        {"tagValue with nothing open", [](auto&) {}, [](auto& d) { d.tagValue("t"); },
         "TVoxXmlSaxBuilder: Não há tag aberta para receber o valor."},
    };
    for (const auto& c : casos) {
        // Two runs are compared, with and without the refused call, so no case has to say how a
        // document with open tags is saved.
        const QByteArray esperado = gravado(c.antes);
        const QByteArray obtido = gravado([&](IVoxXmlSaxBuilder& d) {
            c.antes(d);
            // Caught inside the steps, so that gravado() goes on to save the same writer after the
            // refusal.
            try {
                c.recusada(d);
                ADD_FAILURE() << c.caso << ": no error";
            } catch (const XmlBuilderError& e) {
                EXPECT_EQ(e.message(), c.mensagem) << c.caso;
            }
        });
        EXPECT_EQ(obtido, esperado) << c.caso;
    }
}

// A document shaped like the journal file reads back with the same
// elements and texts through a standard parser.
TEST_F(VoxXmlSaxBuilderTest, StandardParserReadsItBack) {
    const QString historico = "PAGTO <NF 12> \"ÁGUA\" & ESGOTO -- JAN";
    gravado([&](IVoxXmlSaxBuilder& d) {
        d.setEncoding(XmlEncoding::Utf8).indent().comment("Enviado por: --x--");
        d.beginTag("lan:Lancamentos").attribute("xmlns:lan", "http://exemplo/lan?a=1&b=2");
        for (const char* numero : {"00000001", "00000002"}) {
            d.beginTag("lan:Lancamento");
            d.beginTag("lan:numero").tagValue(numero).endTag();
            d.beginTag("lan:historico").tagValue(historico).endTag();
            d.beginTag("lan:Item").beginTag("lan:vazio").endTag().endTag();
            d.endTag();
        }
        d.endTag();
    });

    QFile arquivo(caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QXmlStreamReader leitor(&arquivo);
    QStringList lidos;
    while (!leitor.atEnd()) {
        // Skips line breaks, tabs, comments and end tags, so the indentation does not show in the
        // list.
        if (leitor.readNext() != QXmlStreamReader::StartElement) continue;
        const QString nome = leitor.qualifiedName().toString();
        // readElementText() raises an error on a child element, so the elements with children are
        // told apart before the last branch. The ampersand of the namespace must come back, unlike
        // the one in the text.
        if (nome == "lan:Lancamentos")
            EXPECT_EQ(leitor.namespaceDeclarations().value(0).namespaceUri(), u"http://exemplo/lan?a=1&b=2");
        else if (nome == "lan:Lancamento" || nome == "lan:Item")
            lidos << nome;
        else
            lidos << nome + "=" + leitor.readElementText();
    }
    // atEnd() is also true after an error, so a malformed file would end the loop early without a
    // sign.
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    const QString semEComercial = "PAGTO <NF 12> \"ÁGUA\"  ESGOTO -- JAN";
    QStringList esperados;
    for (const char* numero : {"00000001", "00000002"})
        esperados << "lan:Lancamento" << QString("lan:numero=") + numero << "lan:historico=" + semEComercial
                  << "lan:Item"
                  << "lan:vazio=";
    EXPECT_EQ(lidos, esperados);
}

TEST_F(VoxXmlSaxBuilderTest, SaveReplacesTheFileOrWritesNothing) {
    {
        QFile antigo(caminho());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // Longer than the 7 bytes of the new document, so a save that did not truncate would leave
        // a tail of old bytes.
        antigo.write(QByteArray(200, 'x'));
    }
    EXPECT_EQ(gravado([](auto& d) { d.beginTag("a").endTag(); }), "\xEF\xBB\xBF<a/>");

    const QString semPasta = caminho("falta/doc.xml");
    // The constructor and the steps stand outside the try block: a missing folder must come up in
    // save() and no earlier.
    TVoxXmlSaxBuilder doc(semPasta);
    doc.beginTag("a").endTag();
    try {
        doc.save();
        ADD_FAILURE() << "save into a missing folder succeeded";
    } catch (const XmlBuilderError& e) {
        EXPECT_EQ(e.message(), "Não foi possível gravar o arquivo \"" + semPasta + "\": a pasta não existe.");
    }
    EXPECT_FALSE(QFile::exists(semPasta));
}

}  // namespace
