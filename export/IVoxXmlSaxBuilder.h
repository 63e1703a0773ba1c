#pragma once

#include <QString>

#include "platform/Error.h"

namespace vrx {

// Encodings a document can be saved in. Ansi is the Windows code page of
// the court's machines (1252); Utf16 is little-endian.
enum class XmlEncoding { Utf8, Ansi, Utf16 };

// A writer refusing an operation, or failing to save its file.
class XmlBuilderError : public Error {
public:
    using Error::Error;
};

// Writes an XML document element by element into memory and saves it in
// one step. Every operation but save returns the writer, so calls chain.
// Held through std::shared_ptr.
class IVoxXmlSaxBuilder {
public:
    virtual ~IVoxXmlSaxBuilder() = default;

    // Sets the file's encoding and writes its declaration; call once, first.
    virtual IVoxXmlSaxBuilder& setEncoding(XmlEncoding encoding) = 0;
    // Turns on one element per line, indented with tabs by depth.
    virtual IVoxXmlSaxBuilder& indent() = 0;
    virtual IVoxXmlSaxBuilder& comment(const QString& text) = 0;
    virtual IVoxXmlSaxBuilder& beginTag(const QString& name) = 0;
    // Only directly after beginTag or another attribute of the same element.
    virtual IVoxXmlSaxBuilder& attribute(const QString& name, const QString& value) = 0;
    virtual IVoxXmlSaxBuilder& tagValue(const QString& value) = 0;
    // Closes the innermost open element, whatever the name given.
    virtual IVoxXmlSaxBuilder& endTag(const QString& name = QString()) = 0;
    // Writes the document, byte-order mark first, replacing the file.
    virtual void save() = 0;
};

}  // namespace vrx
