/*
 * Builds XML by appending to one text buffer, sb, and sends it to a SaveFile in pieces. beginTag
 * leaves its ">" as the last character, and attribute and endTag go back to edit that end, so
 * descarregaSeCheio holds the buffer while FTagAbertaNoFim is set. The stack of open elements
 * decides how each one closes. setEncoding has to come before any content, because it appends the
 * declaration and the first flush already uses FEncoding for the byte-order mark.
 */
#include "export/VoxXmlSaxBuilder.h"

#include <QStringEncoder>

#include "platform/TextCodec.h"

namespace vrx {

namespace {

const QString kAtributoForaDeLugar = "Atributo de tag não pode ser escrito nesse estado, apenas após beginTag.";
const QString kSemTagAberta = "TVoxXmlSaxBuilder: Não foi possível identificar a última tag aberta.";
const QString kSemTagParaValor = "TVoxXmlSaxBuilder: Não há tag aberta para receber o valor.";

// Declaration and byte-order mark of each encoding. The ANSI declaration
// names the code page the bytes are really written in.
const struct {
    XmlEncoding encoding;
    const char* declaracao;
    QByteArray bom;
} kEncodings[] = {
    {XmlEncoding::Utf8, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", QByteArray("\xEF\xBB\xBF")},
    {XmlEncoding::Ansi, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", QByteArray()},
    {XmlEncoding::Utf16, "", QByteArray("\xFF\xFE")},
};

const auto& dadosDe(XmlEncoding encoding) {
    for (const auto& e : kEncodings)
        if (e.encoding == encoding) return e;
    // An encoding without a row takes the first one, so UTF-8 has to stay at the head of
    // kEncodings.
    return kEncodings[0];
}

// Characters markup gives a meaning to, as character references.
const struct {
    QChar caractere;
    const char* referencia;
} kReferencias[] = {{'&', "&#38;"}, {'<', "&#60;"}, {'>', "&#62;"}, {'"', "&#34;"}};

// Characters of the Basic Multilingual Plane that XML admits; pairs of
// surrogates, the planes above it, are admitted too.
bool permitidoEmXml(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

// Drops what XML forbids, a surrogate without its pair included.
QString semProibidos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            r += c;
            // Takes the second half of the pair here; met alone on the next turn, it would be
            // dropped.
            r += texto[++i];
        } else if (!c.isSurrogate() && permitidoEmXml(c.unicode())) {
            r += c;
        }
    }
    return r;
}

// Reads the source and writes to a new string, so the "&" of a reference just written is not
// escaped again.
QString comReferencias(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char* referencia = nullptr;
        for (const auto& ref : kReferencias)
            if (ref.caractere == c) referencia = ref.referencia;
        if (referencia)
            r += QLatin1String(referencia);
        else
            r += c;
    }
    return r;
}

// Whether the value goes into text as it is: most of a month's values do,
// and they are then neither scanned again nor copied.
bool semNadaATrocar(const QString& valor) {
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        // A valid surrogate pair answers false too; the slower path then keeps it, so no text is
        // lost.
        if (u == '&' || u == '<' || u == '>' || u == '"' || c.isSurrogate() || !permitidoEmXml(u)) return false;
    }
    return true;
}

QString textoDeConteudo(const QString& valor, EstiloXml estilo) {
    if (semNadaATrocar(valor)) return valor;
    QString texto = semProibidos(valor);
    // Comes before comReferencias, whose own "&" has to survive: "A&B<" becomes "AB&#60;" in the
    // journal and "A&#38;B&#60;" in a document.
    if (estilo == EstiloXml::Diario) texto.remove('&');
    return comReferencias(texto);
}

// A document declares its encoding in lower case.
QString declaracao(XmlEncoding encoding, EstiloXml estilo) {
    const QString texto = QLatin1String(dadosDe(encoding).declaracao);
    return estilo == EstiloXml::Documento && encoding == XmlEncoding::Utf8 ? texto.toLower() : texto;
}

// "--" may not stand inside a comment, nor "-" just before its end.
QString textoDeComentario(const QString& texto) {
    // One pass is not enough for longer runs: "---" first becomes "- --" and only the second pass
    // gives "- - -".
    QString r = semProibidos(texto);
    while (r.contains("--")) r.replace("--", "- -");
    if (r.endsWith('-')) r += ' ';
    return r;
}

QByteArray codificado(const QString& texto, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Ansi:
        return encodeText(texto, TextEncoding::Windows1252);
    case XmlEncoding::Utf16:
        // The encoder adds no mark of its own; descarrega writes the one in kEncodings once, ahead
        // of the first piece.
        return QStringEncoder(QStringConverter::Utf16LE).encode(texto);
    case XmlEncoding::Utf8:
        break;
    }
    return texto.toUtf8();
}

}  // namespace

TVoxXmlSaxBuilder::TVoxXmlSaxBuilder(const QString& fileName, EstiloXml estilo)
    : FFilename(fileName), FEstilo(estilo) {}

void TVoxXmlSaxBuilder::descarregaSeCheio() {
    // Counted in UTF-16 units of the buffer, not in bytes of the file.
    constexpr qsizetype kPedaco = 1 << 16;
    if (sb.size() >= kPedaco && !FTagAbertaNoFim) descarrega();
}

void TVoxXmlSaxBuilder::descarrega() {
    if (!FArquivo) {
        FArquivo = std::make_unique<SaveFile>(FFilename);
        if (FAoLado) FArquivo->writeBeside(*FAoLado);
        if (!FArquivo->open() || !FArquivo->write(dadosDe(FEncoding).bom)) falhaAoGravar(*FArquivo);
    }
    if (!FArquivo->write(codificado(sb, FEncoding))) falhaAoGravar(*FArquivo);
    // Reached only after a successful write, since falhaAoGravar throws.
    sb.truncate(0);
}

void TVoxXmlSaxBuilder::falhaAoGravar(const SaveFile& arquivo) { throw XmlBuilderError(arquivo.errorMessage()); }

IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::setEncoding(XmlEncoding encoding) {
    FEncoding = encoding;
    sb += declaracao(encoding, FEstilo);
    return *this;
}

IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::indent() {
    // An empty string, unlike no value, turns indentation on at depth zero.
    FIndentStack = QString();
    return *this;
}

IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::comment(const QString& text) {
    // Inside an element a comment is content: the element can no longer
    // take attributes nor close in the self-closing form.
    if (!FTagStack.isEmpty()) FTagStack.last().FComConteudo = true;
    sb += "\r\n<!--" + textoDeComentario(text) + "-->";
    FTagAbertaNoFim = false;
    descarregaSeCheio();
    return *this;
}

// A child adds one tab before its own tag, so the root has none, its child one and a grandchild
// two.
IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::beginTag(const QString& name) {
    if (indentado()) sb += u"\r\n";
    if (!FTagStack.isEmpty()) {
        FTagStack.last().FComConteudo = true;
        if (indentado()) {
            *FIndentStack += '\t';
            sb += *FIndentStack;
        }
    }
    sb += u'<';
    // The name goes in unescaped, so the caller has to pass a valid XML name.
    sb += name;
    sb += u'>';
    FTagStack.append(TVoxXmlSaxBuilderTagStackItem(name));
    FTagAbertaNoFim = true;
    return *this;
}

IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::attribute(const QString& name, const QString& value) {
    if (!FTagAbertaNoFim) throw XmlBuilderError(kAtributoForaDeLugar);
    // Takes off the final ">", which is put back after the new attribute; this is why several
    // attributes can follow one another.
    sb.chop(1);
    // Unlike the journal's text, an attribute keeps "&" as a reference in both styles.
    sb += " " + name + "=\"" + comReferencias(semProibidos(value)) + "\">";
    return *this;
}

IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::tagValue(const QString& value) {
    if (FTagStack.isEmpty()) throw XmlBuilderError(kSemTagParaValor);
    sb += textoDeConteudo(value, FEstilo);
    // An empty value counts as content too, so the element gets a full closing tag.
    FTagStack.last().FComConteudo = true;
    // Makes endTag close on the same line; a line break and tabs there would become part of the
    // value.
    FTagStack.last().FTagValue = true;
    FTagAbertaNoFim = false;
    descarregaSeCheio();
    return *this;
}

// The name passed in is ignored: what closes is the innermost open element.
IVoxXmlSaxBuilder& TVoxXmlSaxBuilder::endTag(const QString&) {
    if (FTagStack.isEmpty()) throw XmlBuilderError(kSemTagAberta);
    const TVoxXmlSaxBuilderTagStackItem item = FTagStack.takeLast();
    if (item.FComConteudo) {
        if (!item.FTagValue && indentado()) {
            sb += u"\r\n";
            sb += *FIndentStack;
        }
        sb += u"</";
        sb += item.FName;
        sb += u'>';
    } else {
        // Without content the buffer still ends with the opening tag, so the slash goes just
        // before its ">".
        sb.insert(sb.size() - 1, '/');
    }
    // Done after the closing tag is written, which needs the element's own depth; the root has no
    // tab to give back.
    if (indentado() && !FIndentStack->isEmpty()) FIndentStack->chop(1);
    FTagAbertaNoFim = false;
    descarregaSeCheio();
    return *this;
}

void TVoxXmlSaxBuilder::gravaAoLado(BesideScreen& aoLado) { FAoLado = &aoLado; }

// descarrega runs even on an empty buffer, so FArquivo exists when finish is called. Call this
// once, at the end: the file is moved out, and later output would open it anew.
std::unique_ptr<SaveFile> TVoxXmlSaxBuilder::conclui() {
    descarrega();
    if (!FArquivo->finish()) falhaAoGravar(*FArquivo);
    return std::move(FArquivo);
}

void TVoxXmlSaxBuilder::save() {
    const std::unique_ptr<SaveFile> arquivo = conclui();
    if (!arquivo->replace()) falhaAoGravar(*arquivo);
}

}  // namespace vrx
