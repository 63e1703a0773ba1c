#pragma once

#include <QString>

#include "platform/TextCodec.h"

namespace vrx {

// The kinds of value a field holds, with the QVariant type each keeps:
// String, FixedChar and Memo a QString; Integer an int; LargeInt a
// qlonglong; Numeric a vrx::Decimal at the field's scale; Float a double;
// Date a QDate; Time a QTime; DateTime a QDateTime; Blob a QByteArray;
// Boolean a bool. NULL is an invalid QVariant whatever the type.
enum class FieldType {
    String,
    FixedChar,
    Integer,
    LargeInt,
    Numeric,
    Float,
    Date,
    Time,
    DateTime,
    Memo,
    Blob,
    Boolean
};

// Data fields come from the query or the field definitions; calculated
// fields are filled by the dataset's calc callback and never written back.
enum class FieldKind { Data, Calculated };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;   // characters of a String or FixedChar
    int scale = 0;  // decimal places of a Numeric
    bool required = false;
    FieldKind kind = FieldKind::Data;
    // The table column the field was read from; only fields of the update
    // table are written by applyUpdates. Empty for in-memory datasets.
    QString origin;
    // How that column holds texts: a typed text it cannot hold is refused.
    TextEncoding encoding = TextEncoding::Windows1252;
    QString unwritable = {};  // and the characters it could not write back
    // Read from a data packet as a Unicode string ("string.uni"), whose
    // WIDTH counts bytes and so bounds no value: written back the same way,
    // so that the packet reloads with whatever it held.
    bool unicodeString = false;
};

}  // namespace vrx
