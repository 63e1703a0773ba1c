#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

#include "platform/FieldDef.h"

namespace vrx {

// One ROW of a data packet.
struct PacketRow {
    // The change-log state a row carries (attribute RowState); bits combine.
    enum State { Unmodified = 0, Original = 1, Deleted = 2, Inserted = 4, Modified = 8 };
    int state = Unmodified;
    QVariantList values;  // one per field, typed as the field is; NULL when absent
    // Which fields the row names: a modification lists only what changed,
    // NULLs included (attribute RowNulls).
    QVector<bool> present;
};

// The XML form in which client datasets travel as files, streams and BLOBs:
// DATAPACKET with METADATA/FIELDS/FIELD (attrname, fieldtype, WIDTH,
// DECIMALS, SUBTYPE, required) and ROWDATA/ROW, one attribute per non-NULL
// value. Packets come from outside (the court's code lists), so reading is
// lenient about the declaration, the text encoding and date forms.
struct DataPacket {
    QVector<FieldDef> fields;  // data fields only
    QVector<PacketRow> rows;

    // UTF-8 with its declaration. Dates "yyyymmdd", date-times
    // "yyyymmddThh:nn:sszzz", numerics with a '.', blobs in base64.
    QByteArray toXml() const;
    // With or without a declaration, UTF-8 or Windows-1252. `source` (a
    // file name, or empty for a stream) names the packet in error texts.
    // Throws DataSetError, in Portuguese, naming the problem: malformed XML,
    // an unknown field type, a value that does not fit its field.
    static DataPacket fromXml(const QByteArray& bytes, const QString& source = {});
};

}  // namespace vrx
