/*
 * Checks that datasets survive being written as XML data packets and read back, with their field
 * definitions, values, NULLs and pending changes. Round trips start from datasets built in code,
 * while the loading tests use a fixture file or packets written inline as text. The broken-packet
 * test damages copies of that fixture and loads them over a filled dataset, which must report the
 * problem and keep its contents. The last tests cover writing to disk and the field names a packet
 * refuses.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ClientDataSet.h"
#include "platform/DataErrors.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/TextCodec.h"

using namespace vrx;

namespace {

const QString kFixture = QString(VRX_FIXTURES_DIR) + "/packets/fontes_1252.xml";

// EXPECT is used because ASSERT cannot return from a function that yields a value. A failed open
// is therefore recorded and the caller goes on with no bytes.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A failed ASSERT returns from this helper only, not from the test that called it. The file is
// flushed and closed when f goes out of scope, so the bytes are on disk by the time the caller
// continues.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A dataset with one field of every type, a row full of awkward values and
// a row of NULLs.
void fillEveryType(ClientDataSet& ds) {
    // The arguments after the type are size, scale and whether the field is required. TEXTO is the
    // only required field here, which gives the comparison of that flag both a true and a false to
    // check.
    ds.addField("TEXTO", FieldType::String, 40, 0, true);
    ds.addField("FIXO", FieldType::FixedChar, 3);
    ds.addField("INTEIRO", FieldType::Integer);
    ds.addField("GRANDE", FieldType::LargeInt);
    ds.addField("VALOR", FieldType::Numeric, 0, 2);
    ds.addField("REAL", FieldType::Float);
    ds.addField("DIA", FieldType::Date);
    ds.addField("HORA", FieldType::Time);
    ds.addField("QUANDO", FieldType::DateTime);
    ds.addField("MEMO", FieldType::Memo);
    ds.addField("BINARIO", FieldType::Blob);
    ds.addField("ATIVO", FieldType::Boolean);
    ds.createDataSet();
    ds.append();
    // Values go in by position, so their order must match the addField calls above. Several break
    // under a careless conversion: 9007199254740993 is 2^53 + 1, which a double cannot hold, 0.1 +
    // 0.2 needs 17 significant digits, and 7 milliseconds must not come back as 700. An XML parser
    // turns raw line breaks and tabs inside an attribute into spaces, so the memo's have to be
    // escaped. The byte array states its length of 8 because its first byte is zero and would
    // otherwise end it.
    const QVariantList values = {"Ação \"São\" <João> & Cia – ç€",
                                 "E  ",
                                 -2147483647,
                                 qlonglong(9007199254740993LL),
                                 QVariant::fromValue(Decimal::parse("-98765432101.05")),
                                 0.1 + 0.2,
                                 QDate(2017, 2, 28),
                                 QTime(23, 59, 58, 7),
                                 QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1, 999)),
                                 "linha 1\r\nlinha 2\n\tfim  ",
                                 QByteArray("\x00\x01\xFF\x80 xml", 8),
                                 true};
    for (int i = 0; i < values.size(); ++i) ds.field(i).setValue(values[i]);
    ds.post();
    ds.append();
    // Only TEXTO is set in this row, and to an empty text rather than NULL. The other eleven
    // fields stay NULL.
    ds.fieldByName("TEXTO").setValue("");
    ds.post();
    // Turns both inserted rows into the baseline, so a test that edits afterwards starts with an
    // empty change log.
    ds.mergeChangeLog();
}

void expectSameContent(ClientDataSet& a, ClientDataSet& b) {
    // The counts are asserted before the loops because both datasets are indexed with the bounds
    // of the first.
    ASSERT_EQ(a.fieldCount(), b.fieldCount());
    for (int i = 0; i < a.fieldCount(); ++i) {
        const FieldDef& x = a.field(i).def();
        const FieldDef& y = b.field(i).def();
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.type, y.type) << x.name.toStdString();
        EXPECT_EQ(x.size, y.size) << x.name.toStdString();
        EXPECT_EQ(x.scale, y.scale) << x.name.toStdString();
        EXPECT_EQ(x.required, y.required) << x.name.toStdString();
    }
    ASSERT_EQ(a.recordCount(), b.recordCount());
    for (int row = 0; row < a.recordCount(); ++row)
        for (int i = 0; i < a.fieldCount(); ++i) {
            const QVariant x = a.valueAt(row, i), y = b.valueAt(row, i);
            // Compared apart from the value, since a null QString equals an empty one and a NULL
            // that came back as empty text could pass the check below.
            EXPECT_EQ(x.isNull(), y.isNull()) << row << " " << a.field(i).name().toStdString();
            EXPECT_EQ(x, y) << row << " " << a.field(i).name().toStdString();
        }
}

// Returns the message of the DataSetError, or "loaded" when nothing was thrown. That word matches
// none of the expected messages, so a broken packet that loads makes the caller's checks fail.
// Exceptions of other types pass through and fail the test.
QString loadError(ClientDataSet& ds, const QByteArray& bytes, const QString& source) {
    try {
        ds.loadFromStream(bytes, source);
    } catch (const DataSetError& e) {
        return e.message();
    }
    return "loaded";
}

}  // namespace

TEST(DataPacket, EveryFieldTypeRoundTripsThroughStreamsAndFiles) {
    ClientDataSet original("cdsOriginal");
    fillEveryType(original);
    ClientDataSet copy("cdsCopia");
    copy.loadFromStream(original.saveToStream());
    expectSameContent(original, copy);
    // Row 1, column 1 is FIXO in the second record, which was never given a value.
    EXPECT_TRUE(copy.valueAt(1, 1).isNull());
    EXPECT_FALSE(copy.valueAt(1, 0).isNull());  // an empty text is not NULL

    QTemporaryDir dir;
    const QString path = dir.filePath("LOG_ERROS.XML");
    original.saveToFile(path);
    ClientDataSet fromFile("cdsArquivo");
    fromFile.loadFromFile(path);
    expectSameContent(original, fromFile);
}

TEST(DataPacket, PendingChangesSurviveASaveAndCanStillBeUndone) {
    ClientDataSet ds("cdsBloco");
    ds.addField("ID", FieldType::Integer);
    ds.addField("MES", FieldType::String, 15);
    ds.addCalculatedField("ROTULO", FieldType::String, 20);
    // The label is computed from MES and never set by the test itself. Finding it correct after
    // the reload shows that both the calculated field and this callback outlive loadFromStream.
    ds.setOnCalcFields(
        [](ClientDataSet& d) { d.fieldByName("ROTULO").setValue(d.fieldByName("MES").asString().toUpper()); });
    ds.createDataSet();
    for (const char* mes : {"Janeiro", "Fevereiro", "Março"}) {
        ds.append();
        ds.fieldByName("ID").setValue(ds.recordCount());
        ds.fieldByName("MES").setValue(mes);
        ds.post();
    }
    // Without this the three rows would still be pending inserts, and cancelUpdates would remove
    // them instead of restoring them.
    ds.mergeChangeLog();
    ds.first();
    // One change of each kind follows: Janeiro becomes Abril, Fevereiro is deleted and a row with
    // ID 9 is added. That makes three changes, and 3 - 1 + 1 = 3 records.
    ds.edit();
    ds.fieldByName("MES").setValue("Abril");
    ds.post();
    ds.next();
    ds.deleteRecord();
    ds.append();
    ds.fieldByName("ID").setValue(9);
    ds.post();

    // The argument is evaluated first, so the packet is complete before the same dataset is
    // replaced by it.
    ds.loadFromStream(ds.saveToStream());
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.first();
    EXPECT_EQ(ds.fieldByName("ROTULO").asString(), "ABRIL");  // calculated fields stay defined
    // Undoing has to work from what the packet carried: the old value of the edited row, the
    // deleted row, and the mark that the last one was inserted.
    ds.cancelUpdates();
    QStringList months;
    for (ds.first(); !ds.eof(); ds.next()) months << ds.fieldByName("ROTULO").asString();
    EXPECT_EQ(months, (QStringList{"JANEIRO", "FEVEREIRO", "MARÇO"}));
}

TEST(DataPacket, APacketFromTheOlderPlatformLoadsWithItsTypesAndValues) {
    ClientDataSet ds("cdsFONGRUPO");
    ds.loadFromFile(kFixture);
    struct Expected {
        const char* name;
        FieldType type;
        int size;
        int scale;
    };
    // Listed in the packet's own order, since fields are compared by index. A size or scale of 0
    // is what the loaded definition reports when the type has none.
    const Expected fields[] = {
        {"CODIGO", FieldType::String, 25, 0}, {"DESCRICAO", FieldType::String, 256, 0},
        {"NIVEL", FieldType::Integer, 0, 0},  {"GRUPO", FieldType::Integer, 0, 0},
        {"VALOR", FieldType::Numeric, 0, 2},  {"TAXA", FieldType::Float, 0, 0},
        {"INICIO", FieldType::Date, 0, 0},    {"ALTERADO", FieldType::DateTime, 0, 0},
        {"ATIVO", FieldType::Boolean, 0, 0},  {"TIPO", FieldType::FixedChar, 1, 0},
        {"NOTA", FieldType::Memo, 0, 0},
    };
    // Stops the test on a mismatch, as a packet with more fields would make the loop read past the
    // end of the array.
    ASSERT_EQ(ds.fieldCount(), int(std::size(fields)));
    for (int i = 0; i < ds.fieldCount(); ++i) {
        EXPECT_EQ(ds.field(i).name(), fields[i].name);
        EXPECT_EQ(ds.field(i).type(), fields[i].type) << fields[i].name;
        EXPECT_EQ(ds.field(i).size(), fields[i].size) << fields[i].name;
        EXPECT_EQ(ds.field(i).scale(), fields[i].scale) << fields[i].name;
    }
    ASSERT_EQ(ds.recordCount(), 3);
    ds.first();
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), "Recursos Ordinários");
    EXPECT_EQ(ds.fieldByName("NIVEL").value(), QVariant(1));
    EXPECT_EQ(ds.fieldByName("VALOR").asDecimal(), Decimal::parse("1234.50"));
    EXPECT_EQ(ds.fieldByName("TAXA").asFloat(), 0.5);
    EXPECT_EQ(ds.fieldByName("INICIO").asDate(), QDate(2014, 1, 1));
    EXPECT_EQ(ds.fieldByName("ALTERADO").asDateTime(), QDateTime(QDate(2014, 12, 31), QTime(23, 59, 58, 123)));
    EXPECT_TRUE(ds.fieldByName("ATIVO").asBoolean());
    EXPECT_EQ(ds.fieldByName("NOTA").asString(), "Linha 1\r\nLinha 2");
    ds.next();
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), "Educação & Saúde – 25%");
    EXPECT_TRUE(ds.fieldByName("VALOR").isNull());
    EXPECT_TRUE(ds.fieldByName("ATIVO").isNull());
    ds.next();
    EXPECT_FALSE(ds.fieldByName("ATIVO").asBoolean());
    EXPECT_EQ(ds.changeCount(), 1);  // the row marked as inserted stays in the change log
    EXPECT_TRUE(ds.locate("CODIGO", "101"));
}

// The WIDTH of a Unicode string counts bytes and bounds no value: a
// packet saved after loading one reloads with what it held.
TEST(DataPacket, AUnicodeStringLongerThanItsWidthIsSavedAsItWasRead) {
    // "Educação" has 8 characters, and 10 bytes in UTF-8, so it exceeds the declared width of 4
    // whichever way it is counted.
    const QByteArray packet =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string.uni\" "
        "WIDTH=\"4\"/></FIELDS></METADATA><ROWDATA><ROW NOME=\"Educação\"/></ROWDATA></DATAPACKET>";
    ClientDataSet lido;
    lido.loadFromStream(packet);
    const QByteArray salvo = lido.saveToStream();
    ClientDataSet relido;
    relido.loadFromStream(salvo);
    EXPECT_EQ(relido.fieldByName("NOME").asString(), "Educação");
    // Saving the reloaded dataset gives the same bytes, so neither the width nor the value drifts
    // from one save to the next.
    EXPECT_EQ(relido.saveToStream(), salvo);

    relido.edit();
    // The declared width does not limit edits either: this text has 15 characters.
    relido.fieldByName("NOME").setValue("Educação Básica");
    relido.post();
    EXPECT_EQ(relido.fieldByName("NOME").asString(), "Educação Básica");
}

TEST(DataPacket, DeclarationAndEncodingAreReadAsTheyCome) {
    // The fixture is decoded to Unicode and loses its XML declaration, so that each case below can
    // add its own declaration and encoding.
    const QString text =
        decodeText(readFile(kFixture), TextEncoding::Windows1252).remove(QRegularExpression(R"(^<\?xml[^>]*\?>)"));
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    // Two cases carry no declaration, so their encoding has to be told from the bytes alone. The
    // dash in the expected text exists in Windows-1252 but not in ISO-8859-1, where its byte is a
    // control character, so the case declared as ISO-8859-1 passes only if it is read as
    // Windows-1252.
    const Case cases[] = {
        {"Windows-1252, no declaration", encodeText(text, TextEncoding::Windows1252)},
        {"Windows-1252, declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + encodeText(text, TextEncoding::Windows1252)},
        {"ISO-8859-1 declared, Windows-1252 dash",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + encodeText(text, TextEncoding::Windows1252)},
        {"UTF-8, declared", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + text.toUtf8()},
        {"UTF-8, no declaration", text.toUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cds");
        ds.loadFromStream(c.bytes);
        // Also moves the cursor to the row whose description is compared, so a failure here must
        // end the test.
        ASSERT_TRUE(ds.locate("CODIGO", "101")) << c.label;
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), "Educação & Saúde – 25%") << c.label;
    }
}

TEST(DataPacket, AModificationListsOnlyWhatChanged) {
    // RowState 1 holds a row as it was before an edit, and the 8 after it gives only the
    // attributes that changed, so UF is carried over from the first. RowState 2 is a deleted row,
    // kept so that it can be restored, and a row with no state is unchanged. Four ROW elements
    // thus give two visible records, Ana Maria and Bia, and two changes.
    const QByteArray packet =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"UF\" fieldtype=\"string\" WIDTH=\"2\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" ID=\"1\" NOME=\"Ana\" UF=\"QZ\"/><ROW RowState=\"8\" NOME=\"Ana Maria\"/>"
        "<ROW ID=\"2\" NOME=\"Bia\"/><ROW RowState=\"2\" ID=\"3\" NOME=\"Caio\"/>"
        "</ROWDATA></DATAPACKET>";
    ClientDataSet ds("cds");
    ds.loadFromStream(packet);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.changeCount(), 2);
    ds.first();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Ana Maria");
    EXPECT_EQ(ds.fieldByName("UF").asString(), "QZ");
    // Ana gets her old name back and Caio returns from the deleted row, which leaves three records
    // and no edits.
    ds.cancelUpdates();
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next()) names << ds.fieldByName("NOME").asString();
    EXPECT_EQ(names, (QStringList{"Ana", "Bia", "Caio"}));
}

TEST(DataPacket, AnEditThatEmptiesFieldsSurvivesASave) {
    ClientDataSet ds("cds");
    ds.addField("ID", FieldType::Integer);
    ds.addField("NOME", FieldType::String, 20);
    ds.addField("VALOR", FieldType::Numeric, 0, 2);
    ds.addField("DIA", FieldType::Date);
    ds.createDataSet();
    ds.append();
    ds.fieldByName("ID").setValue(1);
    ds.fieldByName("NOME").setValue("Ana");
    ds.fieldByName("VALOR").setValue("10,50");
    ds.fieldByName("DIA").setValue(QDate(2017, 1, 2));
    ds.post();
    // Makes the row part of the baseline, so the edit below is logged as a modification of it and
    // not folded into a pending insert.
    ds.mergeChangeLog();
    ds.edit();
    ds.fieldByName("NOME").setValue(QVariant());
    ds.fieldByName("VALOR").setValue(QVariant());
    ds.fieldByName("DIA").setValue(QDate(2017, 3, 4));
    ds.post();

    const QByteArray saved = ds.saveToStream();
    // An attribute missing from a modified row means the field did not change, so a field set to
    // NULL needs another mark. RowNulls lists those names separated by spaces, while DIA, which
    // has a new value, is written as usual. ID is absent from both because it was not touched.
    EXPECT_TRUE(saved.contains("RowState=\"8\" DIA=\"20170304\" RowNulls=\"NOME VALOR\"")) << saved.toStdString();
    ClientDataSet copy("copia");
    copy.loadFromStream(saved);
    EXPECT_EQ(copy.changeCount(), 1);
    EXPECT_TRUE(copy.fieldByName("NOME").isNull());
    EXPECT_TRUE(copy.fieldByName("VALOR").isNull());
    EXPECT_EQ(copy.fieldByName("DIA").asDate(), QDate(2017, 3, 4));
    // The old values come from the original row that the packet saved along with the modification.
    copy.cancelUpdates();
    EXPECT_EQ(copy.fieldByName("NOME").asString(), "Ana");
    EXPECT_EQ(copy.fieldByName("VALOR").asString(), "10,50");
}

TEST(DataPacket, BrokenPacketsNameTheFileAndTheProblemAndLoadNothing) {
    const QByteArray good = readFile(kFixture);
    // Works on a copy, so each case starts from the intact fixture, and replaces every occurrence
    // of the text. If the fixture no longer holds that text, the packet stays valid and the case
    // fails because it loads.
    const auto replaced = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    struct Case {
        const char* label;
        QByteArray bytes;
        const char* problem;
    };
    // Each case has one fault and a fragment the message must contain. Some sit just past a limit:
    // 3000000000 exceeds the 2147483647 an i4 can hold, 20140231 would be 31 February, 1234.505
    // has three decimals where the scale is 2, and "AB" is one character too long for TIPO. Field
    // names are matched with their case, so "nivel" does not find NIVEL.
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2), "XML malformado na linha"},
        {"empty", "", "o conteúdo está vazio"},
        {"not a packet", "<XML><A/></XML>", "o elemento principal é <XML>, e não <DATAPACKET>"},
        {"no fields", "<DATAPACKET><ROWDATA/></DATAPACKET>", "faltam as definições de campos (METADATA/FIELDS)"},
        {"unknown type", replaced("fieldtype=\"i2\"", "fieldtype=\"nested\""),
         "o campo \"GRUPO\" tem o tipo \"nested\", que não é conhecido"},
        {"text in an integer", replaced("NIVEL=\"2\"", "NIVEL=\"dois\""),
         "o valor \"dois\" do campo \"NIVEL\" na linha 2 não cabe no tipo i4"},
        {"integer too large", replaced("NIVEL=\"2\"", "NIVEL=\"3000000000\""), "do campo \"NIVEL\" na linha 2"},
        {"impossible date", replaced("20140101", "20140231"), "o valor \"20140231\" do campo \"INICIO\""},
        {"too many decimals", replaced("1234.50", "1234.505"), "o valor \"1234.505\" do campo \"VALOR\""},
        {"text wider than its field", replaced("TIPO=\"A\"", "TIPO=\"AB\""), "o valor \"AB\" do campo \"TIPO\""},
        {"bad boolean", replaced("ATIVO=\"TRUE\"", "ATIVO=\"SIM\""),
         "do campo \"ATIVO\" na linha 1 não cabe no tipo boolean"},
        {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC\"?>" + good,
         "a codificação \"EBCDIC\" não é suportada"},
        {"bad row state", replaced("RowState=\"4\"", "RowState=\"x\""), "a linha 3 tem o estado \"x\""},
        {"field name a packet cannot be written with", replaced("attrname=\"TIPO\"", "attrname=\"A\xBB\""),
         "o nome de campo \"A»\" não pode ser gravado em XML"},
        {"field named as a row's own attribute", replaced("attrname=\"TIPO\"", "attrname=\"rowstate\""),
         "o nome de campo \"rowstate\" não pode ser gravado em XML"},
        {"another element among the rows", replaced("<ROW RowState", "<LINHA/><ROW RowState"),
         "ROWDATA contém o elemento <LINHA>, que não é uma linha (ROW)"},
        {"attribute naming no field", replaced("NIVEL=\"2\"", "NIVEL=\"2\" NIVIL=\"3\""),
         "a linha 2 tem o atributo \"NIVIL\", que não é um campo do pacote"},
        {"field named in another case", replaced("NIVEL=\"2\"", "nivel=\"2\""),
         "a linha 2 tem o atributo \"nivel\", que não é um campo do pacote"},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cdsSUB");
        ds.loadFromFile(kFixture);
        // The cursor is moved off the first record so that the check for CODIGO 102 also shows
        // that a failed load leaves the position alone.
        ds.last();
        // The path only tells the message what to name, as the bytes are passed in directly and no
        // file is opened.
        const QString error = loadError(ds, c.bytes, "C:/Tabelas/VRXQZ_FONTE_RECURSO_2014.XML");
        EXPECT_TRUE(error.startsWith("O arquivo \"" +
                                     QDir::toNativeSeparators("C:/Tabelas/VRXQZ_FONTE_RECURSO_2014.XML") +
                                     "\" não é um pacote de dados válido: "))
            << c.label << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.problem)) << c.label << ": " << error.toStdString();
        // The dataset is left as it was, not half loaded.
        EXPECT_TRUE(ds.active()) << c.label;
        EXPECT_EQ(ds.recordCount(), 3) << c.label;
        EXPECT_EQ(ds.fieldCount(), 11) << c.label;
        EXPECT_EQ(ds.fieldByName("CODIGO").asString(), "102") << c.label;
    }
    ClientDataSet stream("cds");
    // With no source the message speaks of the packet instead of a file. The first 33 characters
    // end just after the colon and space, at the X that begins the XML parser's complaint.
    EXPECT_EQ(loadError(stream, "<DATAPACKET>", {}).left(33), "O pacote de dados não é válido: X");
}

TEST(DataPacket, FilesAreWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    ClientDataSet ds("cdsXML_Erros");
    fillEveryType(ds);

    // The temporary directory is new, so its subfolder does not exist and both the save and the
    // load have to fail.
    const QString missing = dir.filePath("nao/existe.xml");
    try {
        ds.saveToFile(missing);
        // Reached only if nothing was thrown. It ends the test, so the message is not compared by
        // mistake.
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), "Não foi possível gravar o arquivo \"" + QDir::toNativeSeparators(missing) +
                                   "\": a pasta não existe.");
    }
    try {
        ds.loadFromFile(missing);
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), "Não foi possível ler o arquivo \"" + QDir::toNativeSeparators(missing) +
                                   "\": o arquivo não existe.");
    }

    // A dataset with a file name saves itself on close; a control character
    // that XML cannot hold must not leave an unreadable file behind.
    const QString path = dir.filePath("LOG_ERROS.XML");
    // Existing content that the save on close must replace, since what is loaded back has to be a
    // complete packet.
    writeFile(path, "antigo");
    ds.first();
    ds.edit();
    // XML 1.0 forbids this character even as a numeric reference, so it cannot be escaped. It is
    // written as a space, which is why the text reads "a b" when loaded.
    ds.fieldByName("TEXTO").setValue(QString("a") + QChar(0x01) + "b");
    ds.post();
    // The name is set after the edit is posted, and close then does the writing without any call
    // to saveToFile.
    ds.setFileName(path);
    ds.close();
    EXPECT_FALSE(ds.active());
    ClientDataSet back("cdsXML_Erros");
    back.setFileName(path);
    back.open();  // with no connection, open loads the file
    EXPECT_EQ(back.recordCount(), 2);
    EXPECT_EQ(back.fieldByName("TEXTO").asString(), "a b");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"LOG_ERROS.XML"});  // no temporary left
}

// A field name that XML cannot hold, or that a row's own attributes use, is
// refused when the packet is written, since the packet would not load again;
// names that only start like them are fields as any other.
TEST(DataPacket, NamesAPacketCouldNotReadBackAreRefusedOnSave) {
    // Reserved names are refused in any case, as ROWNULLS shows, but only when the whole name
    // matches, so ROWSTATE_2 and NULLS are accepted.
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"1CAMPO", true},   {"COM ESPACO", true},  {"RowState", true},
        {"ROWNULLS", true}, {"ROWSTATE_2", false}, {"NULLS", false},
    };
    for (const auto& c : cases) {
        DataPacket packet;
        FieldDef field;
        field.name = c.name;
        field.size = 5;
        PacketRow row;
        // A modified row writes its own RowState attribute next to the field's, which is where a
        // field of the same name would collide.
        row.state = PacketRow::Modified;
        row.values = {"1"};
        // One flag for each value, telling whether the row lists that field. A modification leaves
        // out the fields it did not change, so without it the value would not count as written.
        row.present = {true};
        packet.fields = {field};
        packet.rows = {row};
        if (!c.refused) {
            // value(0) gives a default row when none was read, so an empty result fails the
            // comparison and does not index out of range.
            EXPECT_EQ(DataPacket::fromXml(packet.toXml()).rows.value(0).values, QVariantList{"1"}) << c.name;
            continue;
        }
        try {
            packet.toXml();
            // Records the failure without leaving the test, so the remaining names are still
            // checked.
            ADD_FAILURE() << c.name;
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.message(), QString("O pacote de dados não é válido: o nome de campo \"%1\" não pode ser "
                                           "gravado em XML.")
                                       .arg(c.name));
        }
    }
}
