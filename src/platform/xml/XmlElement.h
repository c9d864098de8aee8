#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <stdexcept>

namespace xml {

// Raised for any text that is not well-formed: several roots, text outside the root,
// undeclared entities, duplicate attributes, truncated text. The message says where.
class XmlParseError : public std::runtime_error {
public:
    explicit XmlParseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct XmlDocument;
struct XmlNode;

// A handle on one element of a shared document. Copies of a handle name the same element,
// so an edit through one is seen through every other; the document lives as long as any
// handle taken from it does. A null handle reads as an element with no name, attributes or
// children, so absent parts of a reply never crash a reader.
class XmlElement {
public:
    XmlElement() = default;

    // A reply: exactly one root element. Throws XmlParseError.
    static XmlElement parse(const QString& text);
    // An XML list: any number of top-level elements (an optional XML declaration first).
    static QList<XmlElement> parseList(const QString& text);
    // The text of a document received as bytes (a reply body, a file). The encoding is found
    // as XML 1.0 says: a byte-order mark, else the declaration's `encoding`, else UTF-8. Bytes
    // that are not valid in that encoding, or an encoding that cannot be read, throw
    // XmlParseError: nothing is replaced silently.
    static QString decode(const QByteArray& bytes);
    // A new element in a document of its own.
    static XmlElement create(const QString& name);

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }
    QString name() const;

    // Attributes, kept in document order. An absent attribute reads as "".
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    int attributeCount() const;
    QString attributeNameAt(int index) const;
    QString attributeAt(int index) const;
    // Replaces the value in place when the attribute exists, otherwise appends it.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    // Child elements; positions count elements only.
    int childCount() const;
    XmlElement childAt(int index) const;
    XmlElement child(const QString& name) const;
    QList<XmlElement> children() const;
    QList<XmlElement> children(const QString& name) const;
    XmlElement parent() const;

    // Appends a deep copy of `element` as the last child and returns the copy.
    XmlElement appendChild(const XmlElement& element);
    XmlElement appendChild(const QString& name);
    void removeChild(const XmlElement& element);

    // The concatenated text of this element and its descendants.
    QString text() const;
    // Replaces every child of this element by one text.
    void setText(const QString& text);

    // A deep copy in a new document.
    XmlElement copy() const;
    // Same name, attributes (in order), texts and children, recursively.
    bool isEquivalent(const XmlElement& other) const;

    // Indented text of this element; characters that must be escaped are escaped, so
    // parsing the result gives the same tree (newlines in attributes included).
    QString toXmlString(int indent = 2) const;
    static QString listToXmlString(const QList<XmlElement>& elements, int indent = 2);

    // Identity: two handles on the same element.
    bool operator==(const XmlElement& other) const { return m_node == other.m_node; }
    bool operator!=(const XmlElement& other) const { return m_node != other.m_node; }

private:
    XmlElement(std::shared_ptr<XmlDocument> doc, XmlNode* node) : m_doc(std::move(doc)), m_node(node) {}
    friend struct XmlBuilder;

    std::shared_ptr<XmlDocument> m_doc;
    XmlNode* m_node = nullptr;
};

} // namespace xml

// Elements travel in QVariant (navigation data, signals).
Q_DECLARE_METATYPE(xml::XmlElement)

using xml::XmlElement;
using xml::XmlParseError;
