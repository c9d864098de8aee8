#include "platform/xml/XmlElement.h"

#include <QXmlStreamReader>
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

QString errorText(const QXmlStreamReader& reader)
{
    return QStringLiteral("Malformed XML at line %1, column %2: %3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

// Reads elements from the reader into children of `container` until the reader ends.
void readInto(QXmlStreamReader& reader, XmlDocument& doc, XmlNode* container, bool topLevelIsList)
{
    XmlNode* current = container;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (current == container && sawRoot && !topLevelIsList)
                throw XmlParseError(QStringLiteral("Malformed XML: more than one root element"));
            XmlNode* n = doc.newNode(reader.qualifiedName().toString(), current);
            const QXmlStreamAttributes attrs = reader.attributes();
            n->attributes.reserve(attrs.size());
            for (const QXmlStreamAttribute& a : attrs) {
                const QString attrName = a.qualifiedName().toString();
                for (const auto& existing : n->attributes) {
                    if (existing.first == attrName)
                        throw XmlParseError(QStringLiteral("Malformed XML at line %1: duplicate attribute '%2'")
                                                .arg(reader.lineNumber())
                                                .arg(attrName));
                }
                n->attributes.append({attrName, a.value().toString()});
            }
            // Namespace declarations are attributes of the document too; keep them so a
            // round trip gives the same text.
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                const QString attrName = ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                               : QStringLiteral("xmlns:") + ns.prefix().toString();
                n->attributes.append({attrName, ns.namespaceUri().toString()});
            }
            current->elements.append(n);
            current->content.append(XmlNode::Item{n, {}});
            current = n;
            if (n->parent == container)
                sawRoot = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current->parent;
            break;
        case QXmlStreamReader::Characters: {
            const QStringView t = reader.text();
            if (isWhiteSpaceOnly(t))
                break;
            if (current == container)
                throw XmlParseError(QStringLiteral("Malformed XML at line %1: text outside the root element")
                                        .arg(reader.lineNumber()));
            if (!current->content.isEmpty() && !current->content.last().element)
                current->content.last().text += t;
            else
                current->content.append(XmlNode::Item{nullptr, t.toString()});
            break;
        }
        case QXmlStreamReader::EntityReference:
            throw XmlParseError(QStringLiteral("Malformed XML at line %1: undeclared entity '%2'")
                                    .arg(reader.lineNumber())
                                    .arg(reader.name().toString()));
        case QXmlStreamReader::DTD:
            if (topLevelIsList)
                throw XmlParseError(QStringLiteral("Malformed XML: a document type inside a list"));
            break;
        default:
            break; // comments, processing instructions, the declaration: dropped
        }
    }
    if (reader.hasError())
        throw XmlParseError(errorText(reader));
    if (!topLevelIsList && !sawRoot)
        throw XmlParseError(QStringLiteral("Malformed XML: no root element"));
}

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
    QXmlStreamReader reader(text);
    readInto(reader, *doc, container, false);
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
    if (body.mid(start).startsWith(u"<?xml")) {
        const qsizetype end = body.indexOf(u"?>", start);
        if (end < 0)
            throw XmlParseError(QStringLiteral("Malformed XML: unterminated XML declaration"));
        start = end + 2;
    }
    auto doc = std::make_shared<XmlDocument>();
    XmlNode* container = doc->newNode(QString(), nullptr);
    QString wrapped;
    wrapped.reserve(body.size() - start + 2 * kListRoot.size() + 5);
    wrapped += u'<' + kListRoot + u'>';
    wrapped += body.mid(start);
    wrapped += QLatin1String("</") + kListRoot + u'>';
    QXmlStreamReader reader(wrapped);
    readInto(reader, *doc, container, false);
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
