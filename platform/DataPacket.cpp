/*
 * Turns a data packet (field definitions and rows) into XML and back. Reading decodes the bytes to
 * text first, then walks the XML once from top to bottom: the fields must come before the rows,
 * because each row's attributes are checked and converted by those definitions. Whatever does not
 * fit ends the reading with a DataSetError, so the caller gets a whole packet or none. Writing
 * uses the same names and value formats, and the two directions have to be changed together.
 */
#include "platform/DataPacket.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/DataErrors.h"
#include "platform/Decimal.h"
#include "platform/FieldValue.h"
#include "platform/TextCodec.h"

namespace vrx {

namespace {

// fieldtype (and SUBTYPE) of each field type as packets write them.
struct WrittenType {
    FieldType type;
    const char* fieldType;
    const char* subType;
};
// Each field type needs its entry here: toXml() uses the entry it finds without a check, and
// parseValue() takes the type's name in its error text from it.
const WrittenType kWrittenTypes[] = {
    {FieldType::String, "string", nullptr},     {FieldType::FixedChar, "string", "FixedChar"},
    {FieldType::Integer, "i4", nullptr},        {FieldType::LargeInt, "i8", nullptr},
    {FieldType::Numeric, "fixed", nullptr},     {FieldType::Float, "r8", nullptr},
    {FieldType::Date, "date", nullptr},         {FieldType::Time, "time", nullptr},
    {FieldType::DateTime, "dateTime", nullptr}, {FieldType::Memo, "bin.hex", "Text"},
    {FieldType::Blob, "bin.hex", "Binary"},     {FieldType::Boolean, "boolean", nullptr},
};

// Becomes a String like "string" does, but the field remembers it in unicodeString: its texts are
// then not measured against WIDTH, and it is written back under this name.
const char* const kUnicodeString = "string.uni";

// Every fieldtype a packet may carry, with the field type it becomes
// before its SUBTYPE is looked at.
struct ReadType {
    const char* fieldType;
    FieldType type;
};
// More names are read than written: an "i2" field becomes an Integer and is saved as "i4". "ui4"
// needs the 64-bit type, as its largest value, 4294967295, is beyond a 32-bit int.
const ReadType kReadTypes[] = {
    {"string", FieldType::String},     {kUnicodeString, FieldType::String},
    {"i1", FieldType::Integer},        {"i2", FieldType::Integer},
    {"i4", FieldType::Integer},        {"ui1", FieldType::Integer},
    {"ui2", FieldType::Integer},       {"ui4", FieldType::LargeInt},
    {"i8", FieldType::LargeInt},       {"fixed", FieldType::Numeric},
    {"fixedFMT", FieldType::Numeric},  {"r8", FieldType::Float},
    {"date", FieldType::Date},         {"time", FieldType::Time},
    {"dateTime", FieldType::DateTime}, {"SQLdateTime", FieldType::DateTime},
    {"boolean", FieldType::Boolean},   {"bin.hex", FieldType::Blob},
};
// SUBTYPEs that turn a string into fixed text and a blob into a memo.
const char* const kFixedSubTypes[] = {"FixedChar", "FixedWideChar"};
const char* const kTextSubTypes[] = {"Text", "WideText"};

// Precision written for numerics: what an exact 64-bit decimal holds.
const int kNumericWidth = 18;

// Error texts (the user reads them through the exception handler).
const char* const kInvalidFile = "O arquivo \"%1\" não é um pacote de dados válido: %2.";
const char* const kInvalidStream = "O pacote de dados não é válido: %1.";
const char* const kMalformed = "XML malformado na linha %1 (%2)";
const char* const kEmpty = "o conteúdo está vazio";
const char* const kWrongRoot = "o elemento principal é <%1>, e não <DATAPACKET>";
const char* const kNoFields = "faltam as definições de campos (METADATA/FIELDS)";
const char* const kUnnamedField = "há um campo sem nome";
const char* const kRepeatedField = "o campo \"%1\" aparece duas vezes";
const char* const kUnknownType = "o campo \"%1\" tem o tipo \"%2\", que não é conhecido";
const char* const kBadWidth = "o campo \"%1\" tem tamanho ou decimais inválidos";
const char* const kBadValue = "o valor \"%1\" do campo \"%2\" na linha %3 não cabe no tipo %4";
const char* const kBadRowState = "a linha %1 tem o estado \"%2\", que não é válido";
const char* const kBadEncoding = "a codificação \"%1\" não é suportada";
const char* const kBadFieldName = "o nome de campo \"%1\" não pode ser gravado em XML";
const char* const kNotARow = "ROWDATA contém o elemento <%1>, que não é uma linha (ROW)";
const char* const kNotAField = "a linha %1 tem o atributo \"%2\", que não é um campo do pacote";

// A modification that empties fields names them here: an absent
// attribute means "unchanged". Packets without it load as before.
const char* const kRowNulls = "RowNulls";

// The milliseconds follow the seconds with no separator: 14:30 on 31 January 2017 is written
// "20170131T14:30:00000". packetDate() and packetTime() must go on accepting these forms.
const char* const kDateWrite = "yyyyMMdd";
const char* const kTimeWrite = "hh:mm:sszzz";
const char* const kDateTimeWrite = "yyyyMMddThh:mm:sszzz";

// Field names become attribute names of the rows, so they must be valid there. A colon is refused,
// as XML reads it as a namespace prefix. The refusal of spaces also keeps the RowNulls list, which
// is split at spaces, unambiguous.
bool isXmlName(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == '_')) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A row's own attributes; a field of that name would be read as one of them.
bool isRowAttribute(const QString& name) {
    // Case is ignored here because attribute(), which fetches both, ignores it too.
    return name.compare("RowState", Qt::CaseInsensitive) == 0 || name.compare(kRowNulls, Qt::CaseInsensitive) == 0;
}

// Rows name their fields exactly as the fields are named.
bool namesField(const DataPacket& packet, const QString& name) {
    return std::any_of(packet.fields.begin(), packet.fields.end(),
                       [&](const FieldDef& def) { return def.name == name; });
}

// Good for one packet and one call of read(), which uses up the XML stream. The helpers expect the
// stream on the element they read.
class PacketReader {
public:
    // Decoding may already fail, and invalid() then names the source, so source_ has to be set
    // before decode() runs.
    PacketReader(const QByteArray& bytes, const QString& source) : source_(source) { text_ = decode(bytes); }

    DataPacket read();

private:
    [[noreturn]] void invalid(const QString& problem) const {
        // Both texts go in with a single arg() call: a "%2" that happens to be in a file's path is
        // not taken for the place of the problem.
        throw DataSetError(source_.isEmpty() ? QString(kInvalidStream).arg(problem)
                                             : QString(kInvalidFile).arg(QDir::toNativeSeparators(source_), problem));
    }
    // readNextStartElement() returns false at the end of an element and on an error alike. Without
    // this check after a loop, broken XML would pass for the end of a list.
    void checkXml() const {
        if (xml_.hasError()) invalid(QString(kMalformed).arg(xml_.lineNumber()).arg(xml_.errorString()));
    }
    QString decode(const QByteArray& bytes) const;
    QString attribute(const QString& name) const;
    void readMetadata(DataPacket& packet);
    void readField(DataPacket& packet);
    void readRows(DataPacket& packet);
    QVariant parseValue(const QString& text, const FieldDef& def, int row) const;

    QString source_;
    QString text_;
    QXmlStreamReader xml_;
    // Set by the FIELDS element itself, not by a field in it: a packet with an empty field list is
    // accepted, one without the list is not.
    bool sawFields_ = false;
};

// The declaration, when there is one, names the encoding; otherwise the
// bytes tell (files from the older platform carry Windows-1252 unlabelled).
// The declaration is then dropped, as the text is already decoded.
QString PacketReader::decode(const QByteArray& bytes) const {
    QByteArray raw = bytes;
    // A byte order mark decides for UTF-8 over whatever the declaration names.
    const bool bom = raw.startsWith("\xEF\xBB\xBF");
    if (bom) raw.remove(0, 3);
    static const QRegularExpression declaration(R"(^\s*<\?xml[^>]*\?>)");
    static const QRegularExpression encodingName(R"(encoding\s*=\s*["']([^"']*)["'])");
    // Latin-1 gives one character for each byte, so the declaration can be searched before the
    // encoding is known.
    const QRegularExpressionMatch decl = declaration.match(QString::fromLatin1(raw.left(400)));
    TextEncoding encoding = bom ? TextEncoding::Utf8 : detectEncoding(raw);
    if (!bom && decl.hasMatch()) {
        const QRegularExpressionMatch name = encodingName.match(decl.captured());
        if (name.hasMatch()) {
            const QString e = name.captured(1).toLower();
            // Latin-1 labels are read as Windows-1252 too. The two differ only in the bytes 0x80
            // to 0x9F, which are control codes in Latin-1 and mostly printable in Windows-1252,
            // such as 0x80 for the euro sign. A declaration without an encoding leaves the
            // detected one in force.
            if (e == "utf-8" || e == "utf8")
                encoding = TextEncoding::Utf8;
            else if (e == "windows-1252" || e == "cp1252" || e == "iso-8859-1" || e == "latin1" || e == "iso8859-1")
                encoding = TextEncoding::Windows1252;
            else
                invalid(QString(kBadEncoding).arg(name.captured(1)));
        }
    }
    QString text = decodeText(raw, encoding);
    // The length was counted in bytes and is used on decoded characters. The two agree as long as
    // the declaration is plain ASCII.
    if (decl.hasMatch()) text.remove(0, decl.capturedLength());
    return text;
}

// Returns an empty text both for a missing attribute and for an empty one, so it does not serve
// for field values, where the two differ; readRows() asks hasAttribute() for those.
QString PacketReader::attribute(const QString& name) const {
    for (const QXmlStreamAttribute& a : xml_.attributes())
        if (a.name().compare(name, Qt::CaseInsensitive) == 0) return a.value().toString();
    return {};
}

// Unknown elements below the root are passed over, unlike those inside ROWDATA. A packet without
// ROWDATA is valid and has no rows.
DataPacket PacketReader::read() {
    DataPacket packet;
    if (text_.trimmed().isEmpty()) invalid(kEmpty);
    xml_.addData(text_);
    if (!xml_.readNextStartElement()) {
        checkXml();
        invalid(kEmpty);
    }
    if (xml_.name() != QLatin1String("DATAPACKET")) invalid(QString(kWrongRoot).arg(xml_.name()));
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("METADATA")) {
            readMetadata(packet);
        } else if (xml_.name() == QLatin1String("ROWDATA")) {
            if (!sawFields_) invalid(kNoFields);  // rows without their fields cannot be read
            readRows(packet);
        } else {
            xml_.skipCurrentElement();
        }
    }
    while (!xml_.atEnd() && !xml_.hasError()) xml_.readNext();  // a truncated file fails here
    checkXml();
    if (!sawFields_) invalid(kNoFields);
    return packet;
}

void PacketReader::readMetadata(DataPacket& packet) {
    while (xml_.readNextStartElement()) {
        if (xml_.name() != QLatin1String("FIELDS")) {
            xml_.skipCurrentElement();
            continue;
        }
        sawFields_ = true;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("FIELD")) readField(packet);
            // readField() looks only at attributes and leaves the stream on the FIELD's start.
            // Without this step the next readNextStartElement() would meet that FIELD's end tag,
            // return false and end the list after one field.
            xml_.skipCurrentElement();
        }
    }
    checkXml();
}

void PacketReader::readField(DataPacket& packet) {
    FieldDef def;
    def.name = attribute("attrname");
    if (def.name.isEmpty()) invalid(kUnnamedField);
    // Such a field would load and only fail when the packet is saved again.
    if (!isXmlName(def.name) || isRowAttribute(def.name)) invalid(QString(kBadFieldName).arg(def.name));
    // Names that differ only in case count as repeated: the RowNulls list is matched without
    // regard to case and could not tell them apart.
    for (const FieldDef& other : packet.fields)
        if (other.name.compare(def.name, Qt::CaseInsensitive) == 0) invalid(QString(kRepeatedField).arg(def.name));
    const QString fieldType = attribute("fieldtype");
    const QString subType = attribute("SUBTYPE");
    const ReadType* known = nullptr;
    for (const ReadType& t : kReadTypes)
        if (fieldType.compare(t.fieldType, Qt::CaseInsensitive) == 0) known = &t;
    if (!known) invalid(QString(kUnknownType).arg(def.name, fieldType));
    // SUBTYPE refines only strings and blobs: "bin.hex" with "Text" becomes a Memo, and with
    // "Binary" or an unknown subtype it stays a Blob.
    def.type = known->type;
    if (def.type == FieldType::String)
        for (const char* s : kFixedSubTypes)
            if (subType.compare(s, Qt::CaseInsensitive) == 0) def.type = FieldType::FixedChar;
    if (def.type == FieldType::Blob)
        for (const char* s : kTextSubTypes)
            if (subType.compare(s, Qt::CaseInsensitive) == 0) def.type = FieldType::Memo;
    // A missing WIDTH gives size 0, which means no limit. WIDTH is read for text fields only, so
    // the one toXml() writes for numerics has no effect here. A number that does not parse, or is
    // negative, is refused.
    bool okWidth = true, okScale = true;
    const QString width = attribute("WIDTH"), decimals = attribute("DECIMALS");
    if (def.type == FieldType::String || def.type == FieldType::FixedChar)
        def.size = width.isEmpty() ? 0 : width.toInt(&okWidth);
    if (def.type == FieldType::Numeric && !decimals.isEmpty()) def.scale = decimals.toInt(&okScale);
    if (!okWidth || !okScale || def.size < 0 || def.scale < 0 || def.scale > Decimal::kMaxScale)
        invalid(QString(kBadWidth).arg(def.name));
    def.required = attribute("required").compare("true", Qt::CaseInsensitive) == 0;
    def.unicodeString = fieldType.compare(kUnicodeString, Qt::CaseInsensitive) == 0;
    packet.fields.append(def);
}

void PacketReader::readRows(DataPacket& packet) {
    // A damaged list must not lose rows unnoticed: whatever is not a row
    // or a field's value is refused, not skipped.
    while (xml_.readNextStartElement()) {
        if (xml_.name() != QLatin1String("ROW")) invalid(QString(kNotARow).arg(xml_.name()));
        // Counts from 1 for the error texts. It is the row's place in the file, as no row is ever
        // skipped.
        const int number = packet.rows.size() + 1;
        PacketRow row;
        const QString state = attribute("RowState");
        if (!state.isEmpty()) {
            bool ok = false;
            // The state is kept as a number and only negative ones are refused. Without the
            // attribute the row keeps the state a new PacketRow has.
            row.state = state.toInt(&ok);
            if (!ok || row.state < 0) invalid(QString(kBadRowState).arg(number).arg(state));
        }
        const QXmlStreamAttributes attributes = xml_.attributes();
        for (const QXmlStreamAttribute& a : attributes)
            if (!isRowAttribute(a.name().toString()) && !namesField(packet, a.name().toString()))
                invalid(QString(kNotAField).arg(number).arg(a.name()));
        // Takes the row apart into two lists parallel to packet.fields. With fields A, B and C, a
        // row with A="1" and RowNulls="B" gets present true, true, false and values 1, null, null:
        // B was emptied, C is not mentioned. An attribute that is there gives the value even if
        // RowNulls names its field.
        const QStringList nulls = attribute(kRowNulls).split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < packet.fields.size(); ++i) {
            const FieldDef& def = packet.fields[i];
            const bool present = attributes.hasAttribute(def.name);
            row.present.append(present || nulls.contains(def.name, Qt::CaseInsensitive));
            row.values.append(present ? parseValue(attributes.value(def.name).toString(), def, number) : QVariant());
        }
        packet.rows.append(row);
        // Moves past the row's end tag, and must come after the attributes are read, as they
        // belong to the element the stream is on.
        xml_.skipCurrentElement();
    }
    checkXml();
}

QDate packetDate(const QString& text) {
    // Takes "20170131" and "2017-01-31". A day that does not exist, as in "20170231", matches the
    // form but gives an invalid QDate, which callers test for.
    static const QRegularExpression form(R"(^(\d{4})-?(\d{2})-?(\d{2})$)");
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

// "hh:nn:ss" with the milliseconds glued on ("14:30:00000") or after a dot.
QTime packetTime(const QString& text) {
    // "14:30:00000" splits into 14, 30, 00 and 000. Seconds and milliseconds may both be missing:
    // "14:30" is 14:30:00.
    static const QRegularExpression form(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?(?:[.,]?(\d{1,3}))?$)");
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return {};
    const QString ms = m.captured(4);
    // The digits are a fraction of a second, so they are filled up on the right: ".5" becomes
    // "500", half a second, and not 5 milliseconds.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 ms.isEmpty() ? 0 : ms.leftJustified(3, '0').toInt());
}

// Date and time are parted by "T" or a space. A date alone means midnight, but a time that is
// there and invalid makes the whole value invalid.
QDateTime packetDateTime(const QString& text) {
    const qsizetype gap = text.indexOf(QRegularExpression("[T ]"));
    const QDate date = packetDate(gap < 0 ? text : text.left(gap));
    const QTime time = gap < 0 ? QTime(0, 0) : packetTime(text.mid(gap + 1));
    return date.isValid() && time.isValid() ? storedDateTime(date, time) : QDateTime();
}

QVariant PacketReader::parseValue(const QString& raw, const FieldDef& def, int row) const {
    // Spaces are part of a text but only padding around other values. An empty attribute is an
    // empty text in a text field, while integers, floats, dates, times and booleans refuse it:
    // null is told by leaving the attribute out.
    const QString text =
        def.type == FieldType::String || def.type == FieldType::FixedChar || def.type == FieldType::Memo
            ? raw
            : raw.trimmed();
    bool ok = true;
    QVariant value;
    switch (def.type) {
    case FieldType::String:
    case FieldType::FixedChar:
        // Too long a text is refused, not cut: size 5 does not take six characters. Size 0 sets no
        // limit.
        ok = def.size == 0 || text.size() <= def.size || def.unicodeString;
        value = text;
        break;
    case FieldType::Memo:
        value = text;
        break;
    case FieldType::Integer: {
        // Parsed with 64 bits and then held against the int range, so 2147483648 is refused. The
        // narrowed value assigned below is not used in that case, as the check after the switch
        // throws first.
        const qlonglong n = text.toLongLong(&ok);
        ok = ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        value = int(n);
        break;
    }
    case FieldType::LargeInt:
        value = qlonglong(text.toLongLong(&ok));
        break;
    case FieldType::Numeric: {
        Decimal d;
        ok = Decimal::tryParse(text, &d);
        if (ok) {
            try {
                // The value must be the same at the field's scale: with two decimals, 1.239 has no
                // equal and is refused rather than rounded. An overflow while rescaling is turned
                // into the same refusal, which names field and row.
                const Decimal scaled = d.rescaled(def.scale);
                ok = scaled == d;
                value = QVariant::fromValue(scaled);
            } catch (const std::overflow_error&) {
                ok = false;
            }
        }
        break;
    }
    case FieldType::Float: {
        QString t = text;
        // A decimal comma is taken as a point: "1,5" is 1.5. Thousands separators do not pass:
        // "1.234,5" becomes "1.234.5", which is no number.
        value = t.replace(',', '.').toDouble(&ok);
        break;
    }
    case FieldType::Date: {
        // A time after "T" is dropped without being looked at: "20170131T14:30:00000" gives the
        // date alone.
        const qsizetype t = text.indexOf('T');
        const QDate d = packetDate(t < 0 ? text : text.left(t));
        ok = d.isValid();
        value = d;
        break;
    }
    case FieldType::Time: {
        const QTime t = packetTime(text);
        ok = t.isValid();
        value = t;
        break;
    }
    case FieldType::DateTime: {
        const QDateTime d = packetDateTime(text);
        ok = d.isValid();
        value = d;
        break;
    }
    case FieldType::Boolean: {
        const QString t = text.toUpper();
        ok = t == "TRUE" || t == "FALSE" || t == "1" || t == "0";
        value = t == "TRUE" || t == "1";
        break;
    }
    case FieldType::Blob: {
        // The content is Base64, although the field type is called "bin.hex", and packetText()
        // writes it so. A character outside that alphabet fails the value instead of being
        // skipped.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(decoded);
        value = *decoded;
        break;
    }
    }
    // The cases above only report through ok, and the one refusal is here. The type named is the
    // one packets are written with: "i4" for an Integer field, even if the packet declared "i2".
    // Long values are quoted up to 60 characters.
    if (!ok) {
        const char* typeName = "";
        for (const WrittenType& t : kWrittenTypes)
            if (t.type == def.type) typeName = t.fieldType;
        invalid(QString(kBadValue).arg(raw.left(60), def.name).arg(row).arg(typeName));
    }
    return value;
}

// XML 1.0 holds no control characters but tab and line breaks.
QString xmlSafe(const QString& text) {
    QString out = text;
    // Replaced one for one, not removed, so the text keeps its length. The character itself is
    // lost: it reads back as a space.
    for (QChar& c : out)
        if (c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
    return out;
}

// Expects a value that is not null; toXml() leaves nulls out before it gets here. Each form has to
// be one that parseValue() accepts for the same type.
QString packetText(const QVariant& value, FieldType type) {
    switch (type) {
    case FieldType::Numeric:
        return value.value<Decimal>().toString();
    case FieldType::Float:
        // The fewest digits that read back as the same double: 0.1 is written "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date:
        return value.toDate().toString(kDateWrite);
    case FieldType::Time:
        return value.toTime().toString(kTimeWrite);
    case FieldType::DateTime:
        return value.toDateTime().toString(kDateTimeWrite);
    case FieldType::Boolean:
        return value.toBool() ? "TRUE" : "FALSE";
    case FieldType::Blob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return xmlSafe(value.toString());
    }
}

}  // namespace

QByteArray DataPacket::toXml() const {
    // Checked before anything is written, with the rules readField() applies, so that no packet is
    // saved under names that could not be loaded again.
    for (const FieldDef& def : fields)
        if (!isXmlName(def.name) || isRowAttribute(def.name))
            throw DataSetError(QString(kInvalidStream).arg(QString(kBadFieldName).arg(def.name)));
    QByteArray out;
    // The writer produces UTF-8 and says so in the declaration, from which decode() takes the
    // encoding when the packet is read.
    QXmlStreamWriter w(&out);
    w.writeStartDocument("1.0", true);
    w.writeStartElement("DATAPACKET");
    w.writeAttribute("Version", "2.0");
    w.writeStartElement("METADATA");
    w.writeStartElement("FIELDS");
    for (const FieldDef& def : fields) {
        const WrittenType* t = nullptr;
        for (const WrittenType& candidate : kWrittenTypes)
            if (candidate.type == def.type) t = &candidate;
        // The attributes written next go into this element until another one starts; it needs no
        // writeEndElement().
        w.writeEmptyElement("FIELD");
        w.writeAttribute("attrname", def.name);
        w.writeAttribute("fieldtype", def.unicodeString ? kUnicodeString : t->fieldType);
        if (def.type == FieldType::Numeric) {
            w.writeAttribute("DECIMALS", QString::number(def.scale));
            w.writeAttribute("WIDTH", QString::number(kNumericWidth));
        }
        if (def.required) w.writeAttribute("required", "true");
        if (t->subType) w.writeAttribute("SUBTYPE", t->subType);
        // Size 0 is written as no WIDTH at all, which readField() turns back into 0.
        if ((def.type == FieldType::String || def.type == FieldType::FixedChar) && def.size > 0)
            w.writeAttribute("WIDTH", QString::number(def.size));
    }
    w.writeEndElement();  // FIELDS
    w.writeEmptyElement("PARAMS");
    w.writeEndElement();  // METADATA
    w.writeStartElement("ROWDATA");
    for (const PacketRow& row : rows) {
        w.writeEmptyElement("ROW");
        if (row.state != PacketRow::Unmodified) w.writeAttribute("RowState", QString::number(row.state));
        QStringList nulls;
        for (int i = 0; i < fields.size(); ++i) {
            // Both lists may be shorter than the fields: a missing value counts as null, a missing
            // present mark as present. A row filled with values alone is therefore written in
            // full.
            const QVariant& v = row.values.value(i);
            if (!row.present.value(i, true)) continue;
            // Only a modified row has to name its nulls, since there a missing attribute would say
            // "unchanged". In rows of other states a null is simply left out, and comes back as
            // null with its present mark false.
            if (!v.isNull())
                w.writeAttribute(fields[i].name, packetText(v, fields[i].type));
            else if (row.state == PacketRow::Modified)
                nulls << fields[i].name;
        }
        if (!nulls.isEmpty()) w.writeAttribute(kRowNulls, nulls.join(' '));
    }
    // Also closes ROWDATA and DATAPACKET, which are still open here.
    w.writeEndDocument();
    return out;
}

// The source only names the file in error texts and is not opened; when it is empty, the texts
// speak of the packet alone.
DataPacket DataPacket::fromXml(const QByteArray& bytes, const QString& source) {
    return PacketReader(bytes, source).read();
}

}  // namespace vrx
