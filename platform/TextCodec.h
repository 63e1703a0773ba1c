#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vrx {

// Character sets the module meets in its files and database connections.
// Windows-1252 is written out here because Qt's converters do not carry it
// on every build.
enum class TextEncoding { Windows1252, Utf8 };

QString decodeText(QByteArrayView bytes, TextEncoding encoding);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeText(const QString& text, TextEncoding encoding);
// The characters of `text` that `encoding` cannot hold, or that are among
// `unwritable`, each once, in order of appearance (a NUL, which a message
// cannot show, as "�"); empty when the text can be written whole.
QString unencodable(const QString& text, TextEncoding encoding, QStringView unwritable = {});

// Guesses the encoding of a text file that carries no declaration: valid
// UTF-8 with at least one multi-byte sequence (or a BOM) is UTF-8, anything
// else Windows-1252.
TextEncoding detectEncoding(const QByteArray& bytes);

}  // namespace vrx
