// The XML model: parse, parseList, decode and serialising. Besides crashes, hangs and
// sanitizer findings it stops on any tree that does not survive "serialise and parse again".
#include "FuzzSupport.h"

#include <cstring>

namespace {

QString describe(const XmlElement& a, const XmlElement& b)
{
    return QStringLiteral("first:\n%1\nagain:\n%2").arg(a.toXmlString(), b.toXmlString());
}

void checkRoundTrip(const XmlElement& root)
{
    for (int indent : {2, 0}) {
        const QString text = root.toXmlString(indent);
        XmlElement again;
        try {
            again = XmlElement::parse(text);
        } catch (const XmlParseError& e) {
            FuzzSupport::fail("serialised tree does not parse", e.message() + u'\n' + text);
        }
        FUZZ_CHECK(again.isEquivalent(root), describe(root, again));
        FUZZ_CHECK(again.toXmlString(indent) == text, describe(root, again));
    }
    const XmlElement copy = root.copy();
    FUZZ_CHECK(copy.isEquivalent(root), describe(root, copy));
    FUZZ_CHECK(copy != root, QString());
}

// Walks the tree through the reading API, as the app's readers do.
void walk(const XmlElement& e, int depth)
{
    FUZZ_CHECK(depth < 1000, QStringLiteral("tree deeper than the parser allows"));
    for (int i = 0; i < e.attributeCount(); ++i)
        FUZZ_CHECK(e.attribute(e.attributeNameAt(i)) == e.attributeAt(i) || e.attributeNameAt(i).isEmpty(),
                   QStringLiteral("attribute %1 reads differently by name and by position").arg(i));
    FUZZ_CHECK(!e.attributeAt(e.attributeCount()).isNull(), QString());
    const int count = e.childCount();
    FUZZ_CHECK(e.children().size() == count, QString());
    for (int i = 0; i < count; ++i) {
        const XmlElement child = e.childAt(i);
        FUZZ_CHECK(child.parent() == e, QString());
        walk(child, depth + 1);
    }
    FUZZ_CHECK(e.childAt(count).isNull(), QString());
    (void)e.text();
}

void checkList(const QString& text, const std::optional<XmlElement>& single)
{
    QList<XmlElement> list;
    try {
        list = XmlElement::parseList(text);
    } catch (const XmlParseError&) {
        // A document type is allowed in a document but not in a list.
        if (single)
            FUZZ_CHECK(text.contains(QLatin1String("<!DOCTYPE")), QStringLiteral("a document is no list:\n") + text);
        return;
    }
    if (single) {
        FUZZ_CHECK(list.size() == 1, QStringLiteral("a document read as a list of %1").arg(list.size()));
        FUZZ_CHECK(list.first().isEquivalent(*single), describe(*single, list.first()));
    }
    const QString written = XmlElement::listToXmlString(list);
    QList<XmlElement> again;
    try {
        again = XmlElement::parseList(written);
    } catch (const XmlParseError& e) {
        FuzzSupport::fail("serialised list does not parse", e.message() + u'\n' + written);
    }
    FUZZ_CHECK(again.size() == list.size(), written);
    for (qsizetype i = 0; i < list.size(); ++i)
        FUZZ_CHECK(again.at(i).isEquivalent(list.at(i)), describe(list.at(i), again.at(i)));
}

void checkText(const QString& text)
{
    const std::optional<XmlElement> root = FuzzSupport::strictParse(text);
    if (root) {
        walk(*root, 0);
        checkRoundTrip(*root);
    }
    checkList(text, root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    // As the app receives it: bytes decoded by the rules of XML.
    try {
        checkText(XmlElement::decode(bytes));
    } catch (const XmlParseError&) {
    }
    // Text that no decoder made: replacement characters, and every UTF-16 unit the bytes
    // spell, lone surrogates included.
    checkText(QString::fromUtf8(bytes));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    checkText(units);
    return 0;
}
