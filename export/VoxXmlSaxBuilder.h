#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "export/IVoxXmlSaxBuilder.h"
#include "platform/SaveFile.h"

namespace vrx {

// How the text of a file is written. The journal's own: "&" is dropped
// from text and the declaration names "UTF-8". A document's, as the
// registries and commitments files have always been written: "&" stays,
// as a character reference, and the declaration names "utf-8".
enum class EstiloXml { Diario, Documento };

// One open element of the writer.
struct TVoxXmlSaxBuilderTagStackItem {
    explicit TVoxXmlSaxBuilderTagStackItem(const QString& name) : FName(name) {}

    QString FName;
    bool FComConteudo = false;  // a child element, text or comment was written
    bool FTagValue = false;     // that content is text
};

// The streaming writer of the journal file. Closing an element or adding
// an attribute edits only the end of a text buffer, which goes to a
// temporary file beside the file in pieces, whenever no opening tag ends
// it; save() writes the rest and puts the temporary file in the file's
// place. A writer destroyed before save() leaves the old file, or none;
// so does a write the disk did not take whole, which throws.
// A month's file of a large city never stands whole in memory.
//
// Text and attribute values are escaped so that the file always parses:
// "&" is dropped from the journal's text (its file never carried it),
// while "<", ">", double quotes (and "&" elsewhere) become character
// references, and characters XML forbids are left out.
class TVoxXmlSaxBuilder : public IVoxXmlSaxBuilder {
public:
    explicit TVoxXmlSaxBuilder(const QString& fileName, EstiloXml estilo = EstiloXml::Diario);

    IVoxXmlSaxBuilder& setEncoding(XmlEncoding encoding) override;
    IVoxXmlSaxBuilder& indent() override;
    IVoxXmlSaxBuilder& comment(const QString& text) override;
    IVoxXmlSaxBuilder& beginTag(const QString& name) override;
    IVoxXmlSaxBuilder& attribute(const QString& name, const QString& value) override;
    IVoxXmlSaxBuilder& tagValue(const QString& value) override;
    IVoxXmlSaxBuilder& endTag(const QString& name = QString()) override;
    void save() override;
    // The file's writes and flush go on beside the screen.
    void gravaAoLado(BesideScreen& aoLado);
    // Writes the rest and flushes the file, which keeps its temporary name
    // until the caller places it.
    std::unique_ptr<SaveFile> conclui();

private:
    bool indentado() const { return FIndentStack.has_value(); }
    // Writes the buffer out once it is large and may no longer change.
    void descarregaSeCheio();
    void descarrega();
    [[noreturn]] static void falhaAoGravar(const SaveFile& arquivo);

    QString sb;
    std::unique_ptr<SaveFile> FArquivo;  // opened by the first write
    BesideScreen* FAoLado = nullptr;     // where the file's writes wait for the disk
    QString FFilename;
    XmlEncoding FEncoding = XmlEncoding::Utf8;
    EstiloXml FEstilo;
    QList<TVoxXmlSaxBuilderTagStackItem> FTagStack;
    std::optional<QString> FIndentStack;  // one tab per level, once indent() was called
    // The buffer ends with the opening tag of the innermost element, so an
    // attribute may still go into it.
    bool FTagAbertaNoFim = false;
};

}  // namespace vrx
