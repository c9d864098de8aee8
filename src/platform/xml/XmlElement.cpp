#include "platform/xml/XmlElement.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <deque>

namespace xml {

struct XmlNode {
    QString name;
    QList<QPair<QString, QString>> attributes;
    // The element children in order, and the whole content in order (a text item has
    // element == nullptr). Both stay in step.
    QList<XmlNode*> elements;
    struct Item {
        XmlNode* element = nullptr;
        QString text;
    };
    QList<Item> content;
    XmlNode* parent = nullptr;
};

// Owns every node of one tree. Nodes are never freed before the document, so a handle on a
// removed element stays valid (it is simply no longer in the tree).
struct XmlDocument {
    std::deque<XmlNode> nodes;
    XmlNode* newNode(const QString& name, XmlNode* parent)
    {
        nodes.emplace_back();
        XmlNode* n = &nodes.back();
        n->name = name;
        n->parent = parent;
        return n;
    }
};

struct XmlBuilder {
    static XmlElement make(std::shared_ptr<XmlDocument> doc, XmlNode* node) { return XmlElement(std::move(doc), node); }
    static XmlNode* node(const XmlElement& e) { return e.m_node; }
    static const std::shared_ptr<XmlDocument>& doc(const XmlElement& e) { return e.m_doc; }
};

namespace {

const QString kListRoot = QStringLiteral("quorvel-xml-list");

bool isWhiteSpaceOnly(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

XmlNode* copyInto(XmlDocument& doc, const XmlNode* source, XmlNode* parent)
{
    XmlNode* n = doc.newNode(source->name, parent);
    n->attributes = source->attributes;
    for (const XmlNode::Item& item : source->content) {
        if (item.element) {
            XmlNode* c = copyInto(doc, item.element, n);
            n->elements.append(c);
            n->content.append(XmlNode::Item{c, {}});
        } else {
            n->content.append(XmlNode::Item{nullptr, item.text});
        }
    }
    return n;
}

// Limits that keep a hostile or broken text from exhausting the stack or the memory. No reply
// of the service comes near them; 256 levels is also the depth that libxml2 accepts by default.
constexpr int kMaxAncestors = 256;
// Characters that entity references may add beyond the text itself, in total. Qt's own limit
// applies to one reference only, so many references to one big entity would otherwise grow
// without bound (the "quadratic blow-up").
constexpr qint64 kEntityExpansionBudget = 10'000'000;

QString errorText(const QXmlStreamReader& reader)
{
    return QStringLiteral("Malformed XML at line %1, column %2: %3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

[[noreturn]] void fail(const QXmlStreamReader& reader, const QString& what)
{
    throw XmlParseError(QStringLiteral("Malformed XML at line %1: %2").arg(reader.lineNumber()).arg(what));
}

// Every character of the text must be one that XML 1.0 allows: Qt's reader lets some through
// (a NUL in a processing instruction, a lone UTF-16 surrogate), so the whole text is checked.
void checkCharacters(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype line = 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == u'\n') {
            ++line;
            continue;
        }
        if (c == u'\t' || c == u'\r' || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        throw XmlParseError(QStringLiteral("Malformed XML at line %1: character U+%2 is not allowed")
                                .arg(line)
                                .arg(uint(c), 4, 16, QLatin1Char('0')));
    }
}

bool isNameStartChar(char32_t c)
{
    return c == U':' || (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// An XML name. Qt checks element names against the older letter tables but leaves the
// names of attributes and of the document type's declarations unchecked, so every name that
// reaches the tree passes both: the current rules here, and for a name beyond ASCII also the
// check that Qt applies to element names.
bool isXmlName(QStringView name)
{
    if (name.isEmpty())
        return false;
    bool ascii = true;
    bool first = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1)), ++i;
        if (!(first ? isNameStartChar(c) : isNameChar(c)))
            return false;
        ascii = ascii && c < 0x80;
        first = false;
    }
    if (ascii)
        return true;
    QXmlStreamReader probe(QLatin1Char('<') + name.toString() + QLatin1String("/>"));
    probe.setNamespaceProcessing(false);
    while (!probe.atEnd())
        probe.readNext();
    return !probe.hasError();
}

// Characters that may continue an entity name in a reference, for counting references.
bool isReferenceNameChar(QChar c) { return isNameChar(c.unicode()) || c.isSurrogate(); }

// The internal entities of a document type: the characters each adds when a reference to it is
// expanded (nested references included, saturating above the budget), and whether its text
// brings a '<' (which no attribute value may get from an entity).
class EntityTable {
public:
    explicit EntityTable(const QXmlStreamEntityDeclarations& declarations)
    {
        for (const QXmlStreamEntityDeclaration& d : declarations) {
            // The first declaration of a name binds it.
            if (d.systemId().isEmpty() && !m_values.contains(d.name().toString()))
                m_values.insert(d.name().toString(), d.value().toString());
        }
    }
    bool isEmpty() const { return m_values.isEmpty(); }

    // The characters added by the references to declared entities in `text`.
    qint64 expansionOf(QStringView text)
    {
        qint64 total = 0;
        forEachReference(text, [&](const QString& name) { total = saturate(total + sizeOf(name)); });
        return total;
    }

    // Whether an attribute value in `text`, or in markup that an entity referenced from its
    // content brings, refers to an entity that brings a '<'. Qt's reader misses that when the
    // '<' is literal.
    bool bringsLessThanIntoAttribute(QStringView text)
    {
        QSet<QString> pending;
        QSet<QString> scanned;
        if (scanForAttributes(text, pending))
            return true;
        while (!pending.isEmpty()) {
            const QString name = *pending.cbegin();
            pending.erase(pending.cbegin());
            if (scanned.contains(name))
                continue;
            scanned.insert(name);
            if (scanForAttributes(m_values.value(name), pending))
                return true;
        }
        return false;
    }

private:
    // Walks markup; collects the entities referenced from content into `usedInContent`.
    bool scanForAttributes(QStringView text, QSet<QString>& usedInContent)
    {
        enum { Content, Tag, Value } state = Content;
        QChar quote;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (state == Content) {
                if (c == u'&') {
                    const qsizetype end = text.indexOf(u';', i);
                    forEachReference(text.mid(i, end < 0 ? text.size() - i : end - i + 1),
                                     [&](const QString& name) { usedInContent.insert(name); });
                    continue;
                }
                if (c != u'<')
                    continue;
                const QStringView rest = text.mid(i);
                const auto skipTo = [&](QStringView end) {
                    const qsizetype at = text.indexOf(end, i);
                    i = at < 0 ? text.size() : at + end.size() - 1;
                };
                if (rest.startsWith(u"<!--"))
                    skipTo(u"-->");
                else if (rest.startsWith(u"<![CDATA["))
                    skipTo(u"]]>");
                else if (rest.startsWith(u"<?"))
                    skipTo(u"?>");
                else
                    state = Tag;
            } else if (state == Tag) {
                if (c == u'>')
                    state = Content;
                else if (c == u'"' || c == u'\'') {
                    state = Value;
                    quote = c;
                }
            } else if (c == quote) {
                state = Tag;
            } else if (c == u'&') {
                const qsizetype end = text.indexOf(quote, i);
                bool tainted = false;
                forEachReference(text.mid(i, (end < 0 ? text.size() : end) - i),
                                 [&](const QString& name) { tainted = tainted || bringsLessThan(name); });
                if (tainted)
                    return true;
                i = end < 0 ? text.size() : end - 1;
            }
        }
        return false;
    }

    template <class F>
    void forEachReference(QStringView text, F f)
    {
        qsizetype i = 0;
        while ((i = text.indexOf(u'&', i)) >= 0) {
            qsizetype j = i + 1;
            while (j < text.size() && isReferenceNameChar(text.at(j)))
                ++j;
            if (j > i + 1 && j < text.size() && text.at(j) == u';') {
                const QString name = text.mid(i + 1, j - i - 1).toString();
                if (m_values.contains(name))
                    f(name);
            }
            i = j;
        }
    }

    bool bringsLessThan(const QString& name)
    {
        const auto known = m_lessThan.constFind(name);
        if (known != m_lessThan.cend())
            return known.value();
        m_lessThan.insert(name, false); // a loop brings nothing here; the reader refuses it
        const QString value = m_values.value(name);
        bool result = value.contains(u'<');
        if (!result)
            forEachReference(value, [&](const QString& inner) { result = result || bringsLessThan(inner); });
        m_lessThan.insert(name, result);
        return result;
    }

    qint64 sizeOf(const QString& name)
    {
        const auto known = m_sizes.constFind(name);
        if (known != m_sizes.cend())
            return known.value();
        m_sizes.insert(name, 0); // a reference loop counts nothing here; the reader refuses it
        const QString value = m_values.value(name);
        const qint64 size = saturate(value.size() + expansionOf(value));
        m_sizes.insert(name, size);
        return size;
    }
    static qint64 saturate(qint64 v) { return std::min(v, kEntityExpansionBudget + 1); }

    QHash<QString, QString> m_values;
    QHash<QString, qint64> m_sizes;
    QHash<QString, bool> m_lessThan;
};

// Checks the XML declaration, which Qt's reader takes too lightly (a second `encoding` passes),
// and returns the text to read: a document declaring another 1.x version is read as version
// 1.0, as XML 1.0 asks of its processors, where Qt's reader would refuse it.
QString checkedDeclaration(const QString& text)
{
    static const QRegularExpression start(QStringLiteral(R"(^\x{FEFF}?<\?xml[ \t\r\n])"));
    static const QRegularExpression declaration(QStringLiteral(
        R"(^\x{FEFF}?<\?xml[ \t\r\n]+version[ \t\r\n]*=[ \t\r\n]*(["'])(1\.[0-9]+)\1)"
        R"(([ \t\r\n]+encoding[ \t\r\n]*=[ \t\r\n]*(["'])[A-Za-z][A-Za-z0-9._-]*\4)?)"
        R"(([ \t\r\n]+standalone[ \t\r\n]*=[ \t\r\n]*(["'])(yes|no)\6)?[ \t\r\n]*\?>)"));
    const QString head = text.left(512);
    if (!start.match(head).hasMatch())
        return text;
    const QRegularExpressionMatch m = declaration.match(head);
    if (!m.hasMatch()) {
        // Let Qt's reader name what is wrong with an unfinished or unknown version.
        if (!head.contains(QLatin1String("?>")) || !head.contains(QLatin1String("version")))
            return text;
        throw XmlParseError(QStringLiteral("Malformed XML at line 1: malformed XML declaration"));
    }
    if (m.capturedView(2) == u"1.0")
        return text;
    QString patched = text;
    patched.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("1.0"));
    return patched;
}

// Reads the elements of one document into children of `container`. `wrapped` says that the
// text is a list wrapped in one extra element, which does not count towards the depth limit.
class TreeReader {
public:
    TreeReader(const QString& text, XmlDocument& doc, XmlNode* container, bool wrapped)
        : m_text(checkedDeclaration(text)), m_reader(m_text), m_doc(doc), m_container(container),
          m_maxDepth(kMaxAncestors + 1 + (wrapped ? 1 : 0))
    {
        // Names are taken as written (prefix included): the service's replies use no
        // namespaces, and every declaration stays an attribute in its document position.
        m_reader.setNamespaceProcessing(false);
        m_reader.setEntityExpansionLimit(int(kEntityExpansionBudget));
    }

    void read()
    {
        checkCharacters(m_text);
        XmlNode* current = m_container;
        int depth = 0;
        bool sawRoot = false;
        bool sawDocType = false;
        qint64 produced = 0;
        const qint64 allowed = m_text.size() + kEntityExpansionBudget;
        while (!m_reader.atEnd()) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (current == m_container && sawRoot)
                    throw XmlParseError(QStringLiteral("Malformed XML: more than one root element"));
                if (++depth > m_maxDepth)
                    fail(m_reader, QStringLiteral("elements nested more than %1 deep").arg(kMaxAncestors + 1));
                flushText(current);
                XmlNode* n = m_doc.newNode(elementName(depth), current);
                const QXmlStreamAttributes attrs = m_reader.attributes();
                n->attributes.reserve(attrs.size());
                // Elements of a list mostly repeat the attribute names of the one before, in the
                // same order: such names are shared instead of copied, and checked only once.
                bool sameNames = attrs.size() == m_checkedNameCount;
                for (qsizetype i = 0; i < attrs.size(); ++i) {
                    const QXmlStreamAttribute& a = attrs.at(i);
                    const QStringView written = a.qualifiedName();
                    if (i >= m_attributeNames.size())
                        m_attributeNames.resize(i + 1);
                    if (m_attributeNames.at(i) != written) {
                        sameNames = false;
                        m_attributeNames[i] = written.toString();
                        if (!isXmlName(written))
                            fail(m_reader, QStringLiteral("invalid attribute name '%1'").arg(written.toString()));
                    }
                    const QString& attrName = m_attributeNames.at(i);
                    // A value equal to the last one in this place (a country, a state, a city
                    // of neighbouring entries) is shared as well.
                    const QStringView value = a.value();
                    if (i >= m_attributeValues.size())
                        m_attributeValues.resize(i + 1);
                    if (m_attributeValues.at(i) != value || m_attributeValues.at(i).isNull())
                        m_attributeValues[i] = value.toString();
                    produced += value.size();
                    n->attributes.append({attrName, m_attributeValues.at(i)});
                }
                // The same names in the same order as an element found free of duplicates.
                if (!sameNames) {
                    for (qsizetype i = 1; i < n->attributes.size(); ++i) {
                        for (qsizetype j = 0; j < i; ++j) {
                            if (n->attributes.at(j).first == n->attributes.at(i).first)
                                fail(m_reader, QStringLiteral("duplicate attribute '%1'").arg(n->attributes.at(i).first));
                        }
                    }
                    m_checkedNameCount = attrs.size();
                }
                current->elements.append(n);
                current->content.append(XmlNode::Item{n, {}});
                current = n;
                if (n->parent == m_container)
                    sawRoot = true;
                break;
            }
            case QXmlStreamReader::EndElement:
                flushText(current);
                current = current->parent;
                --depth;
                break;
            case QXmlStreamReader::Characters: {
                const QStringView t = m_reader.text();
                produced += t.size();
                if (current == m_container) {
                    if (!isWhiteSpaceOnly(t))
                        fail(m_reader, QStringLiteral("text outside the root element"));
                    break;
                }
                // Pieces of one text (split by comments, CDATA sections or entities) are joined
                // before deciding whether the text is white space only.
                m_pending += t;
                break;
            }
            case QXmlStreamReader::EntityReference:
                fail(m_reader, QStringLiteral("undeclared entity '%1'").arg(m_reader.name().toString()));
            case QXmlStreamReader::DTD:
                if (sawRoot || sawDocType)
                    fail(m_reader, QStringLiteral("a document type after the root element or a second one"));
                sawDocType = true;
                checkDocType();
                checkEntities();
                break;
            case QXmlStreamReader::ProcessingInstruction:
                // Dropped, but its target must be a name (Qt lets some through).
                if (!isXmlName(m_reader.processingInstructionTarget())
                    || m_reader.processingInstructionTarget().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
                    fail(m_reader, QStringLiteral("invalid processing instruction target"));
                break;
            default:
                break; // comments and the declaration: dropped
            }
            if (produced > allowed)
                fail(m_reader, QStringLiteral("entities and default attributes expand to more than %1 characters")
                                   .arg(kEntityExpansionBudget));
        }
        if (m_reader.hasError())
            throw XmlParseError(errorText(m_reader));
        if (!sawRoot)
            throw XmlParseError(QStringLiteral("Malformed XML: no root element"));
    }

private:
    // The element's name, checked; shared with the last element read at the same depth when
    // it is the same.
    const QString& elementName(int depth)
    {
        const QStringView written = m_reader.qualifiedName();
        if (depth >= m_elementNames.size())
            m_elementNames.resize(depth + 1);
        QString& name = m_elementNames[depth];
        if (name != written || name.isNull()) {
            if (!isXmlName(written))
                fail(m_reader, QStringLiteral("invalid element name"));
            name = written.toString();
        }
        return name;
    }

    void flushText(XmlNode* owner)
    {
        if (m_pending.isEmpty())
            return;
        if (!isWhiteSpaceOnly(m_pending))
            owner->content.append(XmlNode::Item{nullptr, m_pending});
        // Keeps its buffer for the white space between the next elements.
        m_pending.resize(0);
    }

    void checkDocType()
    {
        bool ok = isXmlName(m_reader.dtdName());
        for (const QXmlStreamEntityDeclaration& d : m_reader.entityDeclarations())
            ok = ok && isXmlName(d.name()) && (d.notationName().isEmpty() || isXmlName(d.notationName()));
        for (const QXmlStreamNotationDeclaration& d : m_reader.notationDeclarations())
            ok = ok && isXmlName(d.name());
        if (!ok)
            fail(m_reader, QStringLiteral("invalid name in the document type"));
    }

    // Adds up, before any of it is expanded, what the references after the document type would
    // produce (a reader expanding them first could run out of memory), and looks for entities
    // that would put a '<' into an attribute value.
    void checkEntities()
    {
        EntityTable entities(m_reader.entityDeclarations());
        if (entities.isEmpty())
            return;
        const qsizetype offset = std::clamp<qsizetype>(m_reader.characterOffset(), 0, m_text.size());
        const QStringView body = QStringView(m_text).mid(offset);
        if (entities.expansionOf(body) > kEntityExpansionBudget)
            fail(m_reader, QStringLiteral("entities expand to more than %1 characters").arg(kEntityExpansionBudget));
        if (entities.bringsLessThanIntoAttribute(body))
            fail(m_reader, QStringLiteral("an attribute value gets a '<' from an entity"));
    }

    const QString m_text;
    QXmlStreamReader m_reader;
    XmlDocument& m_doc;
    XmlNode* m_container;
    const int m_maxDepth;
    QString m_pending;
    // The names last read: of the element at each depth, of the attributes at each position;
    // and the values of the attributes at each position.
    QList<QString> m_elementNames;
    QList<QString> m_attributeNames;
    QList<QString> m_attributeValues;
    // The number of attributes of the last element whose names were checked for duplicates
    // (-1 before any).
    qsizetype m_checkedNameCount = -1;
};

// XML 1.0 cannot carry these code points at all; they are dropped when writing.
bool isWritable(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

void appendEscaped(QString& out, const QString& text, bool inAttribute)
{
    out.reserve(out.size() + text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += text.at(i);
            out += text.at(++i);
            continue;
        }
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'\r': out += QLatin1String("&#13;"); break;
        case u'"':
            if (inAttribute) out += QLatin1String("&quot;"); else out += QChar(c);
            break;
        case u'\n':
            if (inAttribute) out += QLatin1String("&#10;"); else out += QChar(c);
            break;
        case u'\t':
            if (inAttribute) out += QLatin1String("&#9;"); else out += QChar(c);
            break;
        default:
            if (isWritable(c))
                out += QChar(c);
            break;
        }
    }
}

bool hasText(const XmlNode* n)
{
    for (const auto& item : n->content)
        if (!item.element)
            return true;
    return false;
}

void write(QString& out, const XmlNode* n, int indent, int depth, bool pretty)
{
    if (pretty)
        out += QString(indent * depth, u' ');
    out += u'<';
    out += n->name;
    for (const auto& a : n->attributes) {
        out += u' ';
        out += a.first;
        out += QLatin1String("=\"");
        appendEscaped(out, a.second, true);
        out += u'"';
    }
    if (n->content.isEmpty()) {
        out += QLatin1String("/>");
    } else if (hasText(n) || !pretty) {
        // Mixed content is written without indentation, so no white space is added to it.
        out += u'>';
        for (const auto& item : n->content) {
            if (item.element)
                write(out, item.element, indent, 0, false);
            else
                appendEscaped(out, item.text, false);
        }
        out += QLatin1String("</") + n->name + u'>';
    } else {
        out += u'>';
        for (const auto& item : n->content) {
            out += u'\n';
            write(out, item.element, indent, depth + 1, true);
        }
        out += u'\n';
        out += QString(indent * depth, u' ');
        out += QLatin1String("</") + n->name + u'>';
    }
}

void collectText(const XmlNode* n, QString& out)
{
    for (const auto& item : n->content) {
        if (item.element)
            collectText(item.element, out);
        else
            out += item.text;
    }
}

bool equivalent(const XmlNode* a, const XmlNode* b)
{
    if (a->name != b->name || a->attributes != b->attributes || a->content.size() != b->content.size())
        return false;
    for (qsizetype i = 0; i < a->content.size(); ++i) {
        const auto& x = a->content.at(i);
        const auto& y = b->content.at(i);
        if ((x.element == nullptr) != (y.element == nullptr))
            return false;
        if (x.element ? !equivalent(x.element, y.element) : x.text != y.text)
            return false;
    }
    return true;
}

} // namespace

XmlElement XmlElement::parse(const QString& text)
{
    auto doc = std::make_shared<XmlDocument>();
    XmlNode* container = doc->newNode(QString(), nullptr);
    TreeReader(text, *doc, container, false).read();
    XmlNode* root = container->elements.first();
    root->parent = nullptr;
    return XmlElement(doc, root);
}

QList<XmlElement> XmlElement::parseList(const QString& text)
{
    QStringView body(text);
    if (body.startsWith(u'\uFEFF'))
        body = body.mid(1);
    qsizetype start = 0;
    while (start < body.size() && isWhiteSpaceOnly(body.mid(start, 1)))
        ++start;
    // The declaration stays in front of the wrapping element, so the reader checks it.
    QStringView declaration;
    const QStringView rest = body.mid(start);
    if (rest.startsWith(u"<?xml") && rest.size() > 5 && isWhiteSpaceOnly(rest.mid(5, 1))) {
        const qsizetype end = rest.indexOf(u"?>");
        if (end < 0)
            throw XmlParseError(QStringLiteral("Malformed XML: unterminated XML declaration"));
        declaration = rest.first(end + 2);
        start += end + 2;
    }
    auto doc = std::make_shared<XmlDocument>();
    XmlNode* container = doc->newNode(QString(), nullptr);
    QString wrapped;
    wrapped.reserve(body.size() - start + declaration.size() + 2 * kListRoot.size() + 5);
    wrapped += declaration;
    wrapped += u'<' + kListRoot + u'>';
    wrapped += body.mid(start);
    wrapped += QLatin1String("</") + kListRoot + u'>';
    TreeReader(wrapped, *doc, container, true).read();
    XmlNode* wrapper = container->elements.first();
    if (hasText(wrapper))
        throw XmlParseError(QStringLiteral("Malformed XML: text outside the list's elements"));
    QList<XmlElement> result;
    result.reserve(wrapper->elements.size());
    for (XmlNode* n : wrapper->elements) {
        n->parent = nullptr;
        result.append(XmlElement(doc, n));
    }
    return result;
}

namespace {

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of `encoding` in an XML declaration at the start of ASCII-compatible bytes; an
// absent declaration or pseudo-attribute gives a null array.
QByteArray declaredEncoding(QByteArrayView text)
{
    // A declaration is short; only the start of a big text is copied to look at it.
    const QByteArray bytes = text.first(std::min<qsizetype>(text.size(), 1024)).toByteArray();
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !isAsciiSpace(bytes.at(5)))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray decl = bytes.mid(0, end < 0 ? bytes.size() : end);
    qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < decl.size() && isAsciiSpace(decl.at(at)))
        ++at;
    if (at >= decl.size() || decl.at(at) != '=')
        return {};
    ++at;
    while (at < decl.size() && isAsciiSpace(decl.at(at)))
        ++at;
    if (at >= decl.size() || (decl.at(at) != '"' && decl.at(at) != '\''))
        return {};
    const char quote = decl.at(at);
    const qsizetype close = decl.indexOf(quote, at + 1);
    if (close < 0)
        return {};
    return decl.mid(at + 1, close - at - 1);
}

bool isEncodingName(const QByteArray& name)
{
    if (name.isEmpty() || !std::isalpha(static_cast<unsigned char>(name.at(0))))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

// The decoder is taken by reference: a moved ICU-backed QStringDecoder stops reporting errors.
QString decodeStrictly(QStringDecoder&& decoder, QByteArrayView bytes, const QByteArray& label)
{
    // Qt's UTF-16 decoders turn a last odd byte into a replacement character without an error.
    if (label == "UTF-16" && bytes.size() % 2 != 0)
        throw XmlParseError(QStringLiteral("Malformed XML: the text is not valid UTF-16"));
    QString text = decoder(bytes);
    bool valid = !decoder.hasError();
    // Nor do they take an unpaired surrogate for an error.
    for (qsizetype i = 0; valid && label == "UTF-16" && i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            valid = false;
    }
    if (!valid)
        throw XmlParseError(QStringLiteral("Malformed XML: the text is not valid %1").arg(QString::fromLatin1(label)));
    if (text.startsWith(u'\uFEFF'))
        throw XmlParseError(QStringLiteral("Malformed XML: a second byte-order mark"));
    return text;
}

} // namespace

QString XmlElement::decode(const QByteArray& bytes)
{
    using Enc = QStringConverter::Encoding;
    // The mark is taken off here; the decoders keep a U+FEFF that follows it, which is no
    // second mark but a character before the root, refused below.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    // A byte-order mark decides; a declaration after it is not consulted, except that a
    // UTF-8 text cannot call itself UTF-16.
    if (bytes.startsWith("\xFE\xFF"))
        return decodeStrictly(QStringDecoder(Enc::Utf16BE, flags), QByteArrayView(bytes).sliced(2), "UTF-16");
    if (bytes.startsWith("\xFF\xFE"))
        return decodeStrictly(QStringDecoder(Enc::Utf16LE, flags), QByteArrayView(bytes).sliced(2), "UTF-16");
    // UTF-16 without a mark, recognised by its declaration's first two characters.
    if (bytes.startsWith(QByteArrayView("\0<\0?", 4)))
        return decodeStrictly(QStringDecoder(Enc::Utf16BE, flags), bytes, "UTF-16");
    if (bytes.startsWith(QByteArrayView("<\0?\0", 4)))
        return decodeStrictly(QStringDecoder(Enc::Utf16LE, flags), bytes, "UTF-16");
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = QByteArrayView(bytes).sliced(utf8Mark ? 3 : 0);
    const QByteArray name = declaredEncoding(body);
    if (!name.isNull() && !isEncodingName(name))
        throw XmlParseError(QStringLiteral("Malformed XML: invalid encoding name in the XML declaration"));
    const QByteArray upper = name.toUpper();
    if (upper.startsWith("UTF-16") || upper.startsWith("UTF16") || upper == "UCS-2")
        throw XmlParseError(QStringLiteral("Malformed XML: the text is labelled UTF-16 but is not"));
    if (name.isNull() || utf8Mark || upper == "UTF-8" || upper == "UTF8")
        return decodeStrictly(QStringDecoder(Enc::Utf8, flags), body, "UTF-8");
    // Qt's names for the locale's encoding are no encodings of a document.
    QStringDecoder decoder(name.constData(), flags);
    if (upper == "SYSTEM" || upper == "LOCALE" || !decoder.isValid())
        throw XmlParseError(QStringLiteral("Malformed XML: unsupported encoding %1").arg(QString::fromLatin1(name)));
    return decodeStrictly(std::move(decoder), body, name);
}

XmlElement XmlElement::create(const QString& name)
{
    auto doc = std::make_shared<XmlDocument>();
    return XmlElement(doc, doc->newNode(name, nullptr));
}

QString XmlElement::name() const { return m_node ? m_node->name : QString(); }

QString XmlElement::attribute(const QString& name) const
{
    if (m_node) {
        for (const auto& a : m_node->attributes)
            if (a.first == name)
                return a.second;
    }
    return QStringLiteral(""); // never a null QString: absent reads as the empty text
}

bool XmlElement::hasAttribute(const QString& name) const
{
    if (m_node) {
        for (const auto& a : m_node->attributes)
            if (a.first == name)
                return true;
    }
    return false;
}

int XmlElement::attributeCount() const { return m_node ? int(m_node->attributes.size()) : 0; }

QString XmlElement::attributeNameAt(int index) const
{
    if (!m_node || index < 0 || index >= m_node->attributes.size())
        return QStringLiteral("");
    return m_node->attributes.at(index).first;
}

QString XmlElement::attributeAt(int index) const
{
    if (!m_node || index < 0 || index >= m_node->attributes.size())
        return QStringLiteral("");
    return m_node->attributes.at(index).second;
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    if (!m_node)
        return;
    for (auto& a : m_node->attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    m_node->attributes.append({name, value});
}

void XmlElement::removeAttribute(const QString& name)
{
    if (!m_node)
        return;
    m_node->attributes.removeIf([&](const auto& a) { return a.first == name; });
}

int XmlElement::childCount() const { return m_node ? int(m_node->elements.size()) : 0; }

XmlElement XmlElement::childAt(int index) const
{
    if (!m_node || index < 0 || index >= m_node->elements.size())
        return {};
    return XmlElement(m_doc, m_node->elements.at(index));
}

XmlElement XmlElement::child(const QString& name) const
{
    if (m_node) {
        for (XmlNode* c : m_node->elements)
            if (c->name == name)
                return XmlElement(m_doc, c);
    }
    return {};
}

QList<XmlElement> XmlElement::children() const
{
    QList<XmlElement> out;
    if (m_node) {
        out.reserve(m_node->elements.size());
        for (XmlNode* c : m_node->elements)
            out.append(XmlElement(m_doc, c));
    }
    return out;
}

QList<XmlElement> XmlElement::children(const QString& name) const
{
    QList<XmlElement> out;
    if (m_node) {
        for (XmlNode* c : m_node->elements)
            if (c->name == name)
                out.append(XmlElement(m_doc, c));
    }
    return out;
}

XmlElement XmlElement::parent() const
{
    if (!m_node || !m_node->parent)
        return {};
    return XmlElement(m_doc, m_node->parent);
}

XmlElement XmlElement::appendChild(const XmlElement& element)
{
    if (!m_node || element.isNull())
        return {};
    XmlNode* c = copyInto(*m_doc, element.m_node, m_node);
    m_node->elements.append(c);
    m_node->content.append(XmlNode::Item{c, {}});
    return XmlElement(m_doc, c);
}

XmlElement XmlElement::appendChild(const QString& name)
{
    if (!m_node)
        return {};
    XmlNode* c = m_doc->newNode(name, m_node);
    m_node->elements.append(c);
    m_node->content.append(XmlNode::Item{c, {}});
    return XmlElement(m_doc, c);
}

void XmlElement::removeChild(const XmlElement& element)
{
    if (!m_node || element.isNull() || element.m_node->parent != m_node)
        return;
    m_node->elements.removeOne(element.m_node);
    m_node->content.removeIf([&](const XmlNode::Item& item) { return item.element == element.m_node; });
    element.m_node->parent = nullptr;
}

QString XmlElement::text() const
{
    QString out = QStringLiteral("");
    if (m_node)
        collectText(m_node, out);
    return out;
}

void XmlElement::setText(const QString& text)
{
    if (!m_node)
        return;
    for (XmlNode* c : m_node->elements)
        c->parent = nullptr;
    m_node->elements.clear();
    m_node->content.clear();
    if (!text.isEmpty())
        m_node->content.append(XmlNode::Item{nullptr, text});
}

XmlElement XmlElement::copy() const
{
    if (!m_node)
        return {};
    auto doc = std::make_shared<XmlDocument>();
    return XmlElement(doc, copyInto(*doc, m_node, nullptr));
}

bool XmlElement::isEquivalent(const XmlElement& other) const
{
    if (isNull() || other.isNull())
        return isNull() == other.isNull();
    return equivalent(m_node, other.m_node);
}

QString XmlElement::toXmlString(int indent) const
{
    QString out;
    if (m_node)
        write(out, m_node, indent, 0, true);
    return out;
}

QString XmlElement::listToXmlString(const QList<XmlElement>& elements, int indent)
{
    QString out;
    for (const XmlElement& e : elements) {
        if (e.isNull())
            continue;
        if (!out.isEmpty())
            out += u'\n';
        write(out, e.m_node, indent, 0, true);
    }
    return out;
}

} // namespace xml
