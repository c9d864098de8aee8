// Well-formedness of the XML model against libxml2 (the parser behind xmllint): both must
// accept or both refuse the same bytes. For an accepted document without a document type,
// the model's serialised tree, read by libxml2 again, must also hold the same elements,
// attributes and texts as libxml2 read from the input. The known and intended differences are
// told apart in `allowedDifference`; anything else stops the run.
// Links: quorvel_base LibXml2::LibXml2
#include "FuzzSupport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace {

struct LibXmlResult {
    xmlDocPtr doc = nullptr;
    int error = 0;
    bool externalSubsetOrParameterEntities = false;
    bool namespaceWellFormed = true;
};

LibXmlResult readWithLibXml(const QByteArray& bytes)
{
    LibXmlResult r;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    r.doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), "input.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    r.error = ctxt->lastError.code;
    r.externalSubsetOrParameterEntities = ctxt->hasExternalSubset || ctxt->hasPErefs;
    r.namespaceWellFormed = ctxt->nsWellFormed;
    xmlFreeParserCtxt(ctxt);
    return r;
}

// libxml2's UTF-8 strings, taken as they are: QString::fromUtf8 would drop a leading U+FEFF.
QString fromXml(const xmlChar* s)
{
    if (!s)
        return QString();
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(reinterpret_cast<const char*>(s)));
}

QString qualifiedName(const xmlChar* name, xmlNsPtr ns)
{
    return ns && ns->prefix ? fromXml(ns->prefix) + u':' + fromXml(name) : fromXml(name);
}

bool isSpaceOnly(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

// A plain rendering of what the model keeps of an element: its name, namespace declarations
// and attributes in order, and its content with texts joined across comments, processing
// instructions and CDATA sections and white-space-only texts left out.
void shape(xmlNodePtr node, QString& out)
{
    out += u'<' + qualifiedName(node->name, node->ns);
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
        out += QLatin1String(" xmlns:") + fromXml(ns->prefix) + QLatin1String("=[") + fromXml(ns->href) + u']';
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
        out += u' ' + qualifiedName(a->name, a->ns) + QLatin1String("=[") + fromXml(value) + u']';
        xmlFree(value);
    }
    out += u'>';
    QString pending;
    auto flush = [&] {
        if (!isSpaceOnly(pending))
            out += QLatin1String("{") + pending + u'}';
        pending.clear();
    };
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            pending += fromXml(c->content);
        } else if (c->type == XML_ELEMENT_NODE) {
            flush();
            shape(c, out);
        }
    }
    flush();
    out += QLatin1String("</>");
}

QString shapeOf(xmlDocPtr doc)
{
    QString out;
    shape(xmlDocGetRootElement(doc), out);
    return out;
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Encodings besides the two every XML processor reads (and the two Latin ones both read the
// same way) come from different converters (ICU here, iconv there), which disagree on details.
bool declaresOtherEncoding(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(200).toLower();
    const qsizetype at = head.indexOf("encoding");
    if (!head.startsWith("<?xml") || at < 0)
        return false;
    for (const char* known : {"utf-8", "utf8", "utf-16", "iso-8859-1", "us-ascii"}) {
        if (head.indexOf(QByteArray("\"") + known + '"', at) > 0 || head.indexOf(QByteArray("'") + known + '\'', at) > 0)
            return false;
    }
    return true;
}

// Where the two may rightly differ.
bool allowedDifference(bool oursOk, const QString& ourError, const LibXmlResult& lib, const QByteArray& bytes);
bool allowedDifference(bool oursOk, const QString& ourError, const LibXmlResult& lib, const QByteArray& bytes)
{
    if (declaresOtherEncoding(bytes))
        return true;
    if (oursOk) {
        // libxml2 2.9 refuses some documents with nested entity references that expand to a
        // few thousand characters as "entity reference loops"; the model refuses real loops
        // and bounds expansion by size instead.
        // A fragment ('#') in a system identifier is an error that XML 1.0 lets a processor
        // ignore; libxml2 stops on it, or drops the declaration and then misses the entity.
        static const QRegularExpression fragment(QStringLiteral(R"((SYSTEM|PUBLIC)[^>]*["'][^"']*#)"));
        const bool fragmentInSystemId = fragment.match(QString::fromLatin1(bytes)).hasMatch();
        return lib.error == XML_ERR_ENTITY_LOOP || lib.error == XML_ERR_URI_FRAGMENT
            || (fragmentInSystemId && lib.error == XML_ERR_UNDECLARED_ENTITY);
    }
    // libxml2 stops at a NUL character and takes what came before; XML 1.0 has no such
    // character at all.
    if (ourError.contains(QLatin1String("U+0000")))
        return true;
    if (bytes.contains('\0')) {
        const QByteArray prefix = bytes.left(bytes.indexOf('\0'));
        QString prefixError;
        try {
            XmlElement::parse(XmlElement::decode(prefix));
            return true;
        } catch (const XmlParseError& e) {
            prefixError = e.message();
        }
        const LibXmlResult libPrefix = readWithLibXml(prefix);
        const bool allowed = libPrefix.doc && allowedDifference(false, prefixError, libPrefix, prefix);
        xmlFreeDoc(libPrefix.doc);
        if (allowed)
            return true;
    }
    // libxml2 drops a last odd byte of a UTF-16 text, and stops at an unpaired surrogate after
    // the root as at the end of the text.
    if (ourError.contains(QLatin1String("not valid UTF-16")))
        return true;
    // libxml2 warns about a version that is not "1." and digits ("1.", "1.x") and reads on;
    // XML 1.0 allows no other form. Every form it allows the model reads.
    if (ourError.contains(QLatin1String("Unsupported XML version")) && lib.error == XML_WAR_UNKNOWN_VERSION)
        return true;
    // Qt's tokenizer reads names as namespace names (one colon at most, not first or last, no
    // colon before a character that cannot start a name), and names beyond ASCII against the
    // older edition's letter tables; libxml2 reports such names only as namespace errors.
    const bool nameError = ourError.contains(QLatin1String("Invalid XML name")) || ourError.contains(QLatin1String("':'"))
        || ourError.contains(QLatin1String("invalid ")) || ourError.contains(QLatin1String("is an invalid processing instruction name"));
    if (nameError && (!lib.namespaceWellFormed || !isAscii(bytes)))
        return true;
    // A reference to an entity that an external subset might declare: libxml2 lets it pass,
    // the model refuses text it cannot expand.
    if (ourError.contains(QLatin1String("undeclared entity")) && lib.externalSubsetOrParameterEntities)
        return true;
    // Qt reads a document type's declarations more strictly than XML 1.0 in places (a system
    // literal holding '<', for one). The service sends no document types; refusing one that is
    // well-formed loses nothing, so only the other direction counts there.
    if (lib.doc && lib.doc->intSubset)
        return true;
    // Both bound entity expansion, by different measures.
    if (ourError.contains(QLatin1String("entities expand")) || ourError.contains(QLatin1String("Entity expands")))
        return true;
    return false;
}

} // namespace

static void quiet(void*, const char*, ...) {}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xmlInitParser();
    // Encoding errors are reported through the generic handler despite XML_PARSE_NOERROR.
    xmlSetGenericErrorFunc(nullptr, quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    std::optional<XmlElement> ours;
    QString ourError;
    try {
        ours = XmlElement::parse(XmlElement::decode(bytes));
    } catch (const XmlParseError& e) {
        ourError = e.message();
    }
    const LibXmlResult lib = readWithLibXml(bytes);
    const bool libOk = lib.doc != nullptr;
    if (ours.has_value() != libOk && !allowedDifference(ours.has_value(), ourError, lib, bytes))
        FuzzSupport::fail(ours ? "the model accepts what libxml2 refuses" : "the model refuses what libxml2 accepts",
                          QStringLiteral("model: %1\nlibxml2 error %2").arg(ours ? QStringLiteral("ok") : ourError).arg(lib.error));
    if (ours && libOk && !lib.doc->intSubset && !lib.doc->extSubset) {
        const QByteArray written = ours->toXmlString(0).toUtf8();
        const LibXmlResult again = readWithLibXml(written);
        if (!again.doc)
            FuzzSupport::fail("libxml2 refuses the model's serialised tree", QString::fromUtf8(written));
        const QString expected = shapeOf(lib.doc);
        const QString actual = shapeOf(again.doc);
        xmlFreeDoc(again.doc);
        if (expected != actual)
            FuzzSupport::fail("the model reads the document differently",
                              QStringLiteral("libxml2: %1\nmodel:   %2").arg(expected, actual));
    }
    xmlFreeDoc(lib.doc);
    return 0;
}
