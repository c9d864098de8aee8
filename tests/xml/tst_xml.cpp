#include "platform/xml/XmlElement.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QtTest>

class TestXml : public QObject {
    Q_OBJECT
private slots:
    // Attributes keep the order in which they were written, neither sorted nor hashed. Changing
    // "a" leaves it in second place, and the new attribute goes to the end, which gives z, a, m,
    // new.
    void attributeOrderSurvivesRoundTrip()
    {
        XmlElement root = XmlElement::parse(QStringLiteral("<R z=\"1\" a=\"2\" m=\"3\"><C y=\"1\" b=\"2\"/></R>"));
        root.setAttribute(QStringLiteral("a"), QStringLiteral("changed"));
        root.setAttribute(QStringLiteral("new"), QStringLiteral("4"));
        const XmlElement again = XmlElement::parse(root.toXmlString());
        QCOMPARE(again.attributeCount(), 4);
        const QStringList names{again.attributeNameAt(0), again.attributeNameAt(1), again.attributeNameAt(2),
                                again.attributeNameAt(3)};
        QCOMPARE(names, (QStringList{"z", "a", "m", "new"}));
        QCOMPARE(again.attributeAt(1), QStringLiteral("changed"));
        QCOMPARE(again.childAt(0).attributeNameAt(0), QStringLiteral("y"));
        // The two elements belong to separate documents, so isEquivalent has to compare their
        // content.
        QVERIFY(again.isEquivalent(root));
    }

    void wellFormedness_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("one root") << "<a x=\"1\"><b/></a>" << true;
        QTest::newRow("declaration and comment") << "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><a/>" << true;
        QTest::newRow("predefined and character entities") << "<a t=\"&lt;&amp;&#233;\">&gt;&#x20AC;</a>" << true;
        QTest::newRow("declared internal entity") << "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>" << true;
        QTest::newRow("several roots") << "<a/><b/>" << false;
        QTest::newRow("text after root") << "<a/>tail" << false;
        QTest::newRow("text before root") << "head<a/>" << false;
        QTest::newRow("undeclared entity") << "<a>&nbsp;</a>" << false;
        QTest::newRow("stray ampersand") << "<a>fish & chips</a>" << false;
        QTest::newRow("duplicate attribute") << "<a x=\"1\" x=\"2\"/>" << false;
        // Elements after others with the names in the same places are checked as strictly.
        QTest::newRow("duplicate after the same names") << "<r><a x='1' y='2'/><a x='1' x='2'/></r>" << false;
        QTest::newRow("duplicate after fewer names") << "<r><a x='1' y='2'/><a x='1'/><a x='1' y='2' x='3'/></r>" << false;
        QTest::newRow("duplicate after more names") << "<r><a x='1' y='2' z='3'/><a y='1' y='2'/></r>" << false;
        QTest::newRow("names in another order") << "<r><a x='1' y='2'/><a y='1' x='2'/><a x='1' y='2'/></r>" << true;
        QTest::newRow("bad name after good ones") << "<r><a x='1'/><a x='1' \u00B7y='2'/></r>" << false;
        QTest::newRow("bad element name at a depth seen") << "<r><a/><\u00B7b/></r>" << false;
        QTest::newRow("truncated") << "<a><b x=\"1\"/>" << false;
        QTest::newRow("truncated attribute") << "<a x=\"1" << false;
        QTest::newRow("mismatched end") << "<a></b>" << false;
        QTest::newRow("empty text") << "" << false;
        QTest::newRow("only white space") << "  \n " << false;
    }
    void wellFormedness()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        bool parsed = true;
        QString message;
        try {
            XmlElement::parse(text);
        } catch (const XmlParseError& e) {
            parsed = false;
            message = e.message();
        }
        QCOMPARE(parsed, ok);
        if (!ok)
            QVERIFY2(message.startsWith(QStringLiteral("Malformed XML")), qPrintable(message));
    }

    // Names repeated from element to element keep their own values and their order.
    void repeatedNamesKeepTheirValues()
    {
        const QList<XmlElement> list = XmlElement::parseList(
            QStringLiteral("<L a='1' b='2'/>\n<L a='3' b='4'/><M a='5'/><L b='6' a='7' c='8'/><L a='9' b='10'/>"));
        QCOMPARE(list.size(), 5);
        QStringList seen;
        for (const XmlElement& e : list) {
            QString one = e.name() + u':';
            for (int i = 0; i < e.attributeCount(); ++i)
                one += e.attributeNameAt(i) + u'=' + e.attributeAt(i) + u' ';
            seen << one.trimmed();
        }
        QCOMPARE(seen, (QStringList{"L:a=1 b=2", "L:a=3 b=4", "M:a=5", "L:b=6 a=7 c=8", "L:a=9 b=10"}));
        XmlElement second = list.at(1);
        second.setAttribute(QStringLiteral("a"), QStringLiteral("x"));
        QCOMPARE(list.at(0).attribute(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(list.at(4).attribute(QStringLiteral("a")), QStringLiteral("9"));
    }

    // Child positions skip white space, comments and processing instructions: A has position 0 and
    // B position 1, although five other pieces surround them.
    void positionsCountElementsOnly()
    {
        const XmlElement root = XmlElement::parse(QStringLiteral(
            "<R>\n  <!-- note -->\n  <A/>\n  <?pi x?>\n  <B k=\"v\">t</B>\n</R>"));
        QCOMPARE(root.childCount(), 2);
        QCOMPARE(root.childAt(0).name(), QStringLiteral("A"));
        QCOMPARE(root.childAt(1).name(), QStringLiteral("B"));
        QCOMPARE(root.childAt(1).text(), QStringLiteral("t"));
        // Absent parts read as empty, never crash.
        QVERIFY(root.childAt(7).isNull());
        // This comparison holds for a null string too, since QString treats null and empty as
        // equal. The next check is what demands an empty string that is not null.
        QCOMPARE(root.childAt(7).attribute(QStringLiteral("x")), QString(""));
        QVERIFY(!root.childAt(7).attribute(QStringLiteral("x")).isNull());
        // The lookups are chained on purpose: a missing child gives an element on which further
        // calls still work, so callers need no check between the steps.
        QCOMPARE(root.child(QStringLiteral("Missing")).childAt(0).attributeAt(3), QString(""));
        QCOMPARE(root.child(QStringLiteral("B")).attributeAt(1), QString(""));
    }

    // XmlElement is a handle: copying one gives a second handle to the same element, and an edit
    // through either is seen through both. Use copy() where an independent element is needed.
    void editsAreShared()
    {
        XmlElement holder1;
        {
            // The root handle ends with this block, yet holder1 must still reach its parent
            // afterwards.
            const XmlElement root = XmlElement::parse(QStringLiteral("<R><Loc Code=\"MCO\"/></R>"));
            holder1 = root.childAt(0);
        }
        // The document lives on through the element taken from it.
        XmlElement holder2 = holder1;
        holder2.setAttribute(QStringLiteral("Code"), QStringLiteral("TPA"));
        QCOMPARE(holder1.attribute(QStringLiteral("Code")), QStringLiteral("TPA"));
        QCOMPARE(holder1.parent().name(), QStringLiteral("R"));
        // A deep copy is independent.
        XmlElement copy = holder1.copy();
        copy.setAttribute(QStringLiteral("Code"), QStringLiteral("LAX"));
        QCOMPARE(holder1.attribute(QStringLiteral("Code")), QStringLiteral("TPA"));
        QVERIFY(copy != holder1);
    }

    void escapingRoundTrips()
    {
        XmlElement e = XmlElement::create(QStringLiteral("Reservation"));
        // A line break, tab or carriage return written raw in an attribute would be read back as a
        // blank. The round trip succeeds only if the writer emits them as character references.
        const QString nasty = QStringLiteral("O'Brien & \"Sons\" <b>\nline two\ttab\r");
        e.setAttribute(QStringLiteral("LName"), nasty);
        e.appendChild(QStringLiteral("Note")).setText(QStringLiteral("a < b && c > d\n\u20AC \U0001F697"));
        const XmlElement again = XmlElement::parse(e.toXmlString());
        QCOMPARE(again.attribute(QStringLiteral("LName")), nasty);
        QCOMPARE(again.child(QStringLiteral("Note")).text(), QStringLiteral("a < b && c > d\n\u20AC \U0001F697"));
        // Characters XML cannot carry are dropped rather than written unreadably.
        e.setAttribute(QStringLiteral("Bad"), QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"));
        QCOMPARE(XmlElement::parse(e.toXmlString()).attribute(QStringLiteral("Bad")), QStringLiteral("ab"));
    }

    // Elements that hold other elements are spread over lines with two blanks per level. An
    // element with text stays on one line, because added white space would become part of its
    // text. The output has no declaration and no final line break.
    void indentedOutput()
    {
        const XmlElement e = XmlElement::parse(QStringLiteral("<a><b><c x=\"1\"/></b><d>t</d></a>"));
        QCOMPARE(e.toXmlString(), QStringLiteral("<a>\n  <b>\n    <c x=\"1\"/>\n  </b>\n  <d>t</d>\n</a>"));
    }

    // A list is a text with several roots in a row, which parse would refuse. Empty text is a list
    // of size 0 here, while parse treats it as malformed.
    void listRoundTrips()
    {
        const QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<Locs n=\"1\"><Loc Code=\"A\"/></Locs>\n<Locs n=\"2\"/>\n");
        const QList<XmlElement> list = XmlElement::parseList(text);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).attribute(QStringLiteral("n")), QStringLiteral("2"));
        const QList<XmlElement> again = XmlElement::parseList(XmlElement::listToXmlString(list));
        QCOMPARE(again.size(), 2);
        QVERIFY(again.at(0).isEquivalent(list.at(0)));
        QVERIFY(again.at(1).isEquivalent(list.at(1)));
        QCOMPARE(XmlElement::parseList(QString()).size(), 0);
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<a/>text")));
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<a><b/>")));
        // This end tag has no start tag, so it must be refused whatever its name. If the roots
        // were read inside a wrapper element of that name, the tag would close the wrapper early.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<a/></quorvel-xml-list><b/>")));
    }

    void childrenEditing()
    {
        XmlElement root = XmlElement::parse(QStringLiteral("<R><I a=\"1\"/><I a=\"2\"/><J/></R>"));
        QCOMPARE(root.children(QStringLiteral("I")).size(), 2);
        XmlElement other = XmlElement::parse(QStringLiteral("<I a=\"3\"/>"));
        // The returned element is the one that now sits under root, so further edits to the new
        // child should go through it.
        XmlElement appended = root.appendChild(other);
        QCOMPARE(root.childCount(), 4);
        QCOMPARE(appended.parent(), root);
        // Removal shifts the later children down: of the four, the one with a="2" moves to
        // position 0 and three remain.
        root.removeChild(root.childAt(0));
        QCOMPARE(root.childAt(0).attribute(QStringLiteral("a")), QStringLiteral("2"));
        QCOMPARE(root.childCount(), 3);
    }
    // White space counts as text when it belongs to a run that holds other text, even if a
    // comment, section or instruction splits that run. White space that merely separates elements
    // is dropped.
    void textAcrossCommentsAndSections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("content");
        QTest::newRow("space after a comment") << "<a>x<!--c--> </a>" << "x ";
        QTest::newRow("space in a CDATA section") << "<a>A<![CDATA[ ]]></a>" << "A ";
        QTest::newRow("space from a character reference") << "<a>x&#32;</a>" << "x ";
        QTest::newRow("space split by a processing instruction") << "<a> <?p?>y</a>" << " y";
        QTest::newRow("white space between elements") << "<a><b/> <!-- c --> <c/></a>" << "";
        // XML turns both a carriage return with line feed and a lone carriage return into one line
        // feed.
        QTest::newRow("line ends") << "<a>x\r\ny\rz</a>" << "x\ny\nz";
    }
    void textAcrossCommentsAndSections()
    {
        QFETCH(QString, text);
        QFETCH(QString, content);
        const XmlElement root = XmlElement::parse(text);
        QCOMPARE(root.text(), content);
        // Writing must not add or lose white space, or the second parse would give other text.
        QVERIFY(XmlElement::parse(root.toXmlString()).isEquivalent(root));
    }

    void attributesKeepDocumentOrder()
    {
        // Namespace declarations are attributes in their place; names keep their prefixes.
        const XmlElement root = XmlElement::parse(QStringLiteral("<p:a xmlns:p=\"u\" b=\"1\" xmlns=\"v\" p:c=\"2\"/>"));
        QCOMPARE(root.name(), QStringLiteral("p:a"));
        const QStringList names{root.attributeNameAt(0), root.attributeNameAt(1), root.attributeNameAt(2),
                                root.attributeNameAt(3)};
        // Both namespace declarations keep their places among the ordinary attributes; xmlns:p
        // comes first although the element name before it already uses the prefix.
        QCOMPARE(names, (QStringList{"xmlns:p", "b", "xmlns", "p:c"}));
        QCOMPARE(root.attribute(QStringLiteral("p:c")), QStringLiteral("2"));
        // Attribute values are normalised as XML says.
        QCOMPARE(XmlElement::parse(QStringLiteral("<a x=\"a\tb\nc\r\nd\" y=\"&#9;&#10;\"/>")).attribute(QStringLiteral("x")),
                 QStringLiteral("a b c d"));
        // Characters given by reference are exempt from this, so the tab and the line break
        // survive.
        QCOMPARE(XmlElement::parse(QStringLiteral("<a y=\"&#9;&#10;\"/>")).attribute(QStringLiteral("y")), QStringLiteral("\t\n"));
    }

    // Internal document types are honoured: their entities are expanded and their default
    // attributes filled in. The element without a kind reads "plain", while one that names its own
    // kind keeps it.
    void documentTypes()
    {
        const XmlElement root = XmlElement::parse(
            QStringLiteral("<!DOCTYPE r [<!ENTITY co \"Q &amp; Co\"><!ATTLIST i kind CDATA \"plain\">]><r>&co;<i/><i kind=\"x\"/></r>"));
        // The entity's value still contains &amp; after its declaration is read; that is resolved
        // when &co; is expanded, which gives a plain ampersand.
        QCOMPARE(root.text(), QStringLiteral("Q & Co"));
        QCOMPARE(root.childAt(0).attribute(QStringLiteral("kind")), QStringLiteral("plain"));
        QCOMPARE(root.childAt(1).attribute(QStringLiteral("kind")), QStringLiteral("x"));
        // An entity longer than Qt's default limit of 4096 characters is no bomb.
        const QString long5000(5000, u'x');
        QCOMPARE(XmlElement::parse(QStringLiteral("<!DOCTYPE a [<!ENTITY e \"%1\">]><a>&e;</a>").arg(long5000)).text(), long5000);
        QCOMPARE(XmlElement::parse(QStringLiteral("<?xml version=\"1.1\"?><a>x</a>")).text(), QStringLiteral("x"));
        // No attribute value may get a '<' from an entity, however deep; the predefined one is
        // fine.
        const QString markup = QStringLiteral("<!DOCTYPE r [<!ENTITY m \"<b>t</b>\"><!ENTITY n \"&m;\">"
                                              "<!ENTITY t \"<x a='&n;'/>\">]>");
        // In content, n leads to m and m to a b element, which is allowed. The same entity in an
        // attribute would put a '<' into the value and is refused below.
        QCOMPARE(XmlElement::parse(markup + QStringLiteral("<r>&n;</r>")).child(QStringLiteral("b")).text(), QStringLiteral("t"));
        QCOMPARE(XmlElement::parse(markup + QStringLiteral("<r a=\"&lt;\"/>")).attribute(QStringLiteral("a")), QStringLiteral("<"));
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parse(markup + QStringLiteral("<r a=\"x&n;\"/>")));
        // Here the offending attribute is not in the document itself but in the replacement text
        // of t, so the check has to follow entities used in content as well.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parse(markup + QStringLiteral("<r>&t;</r>")));
        // Inside a comment &n; is mere text, so the check must not look there.
        QCOMPARE(XmlElement::parse(markup + QStringLiteral("<r><!-- <x a='&n;'/> --></r>")).childCount(), 0);
    }

    // Texts built to exhaust the stack or the memory are refused at once.
    void limits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("257 levels") << QString("<a>").repeated(257) + QString("</a>").repeated(257) << true << "";
        QTest::newRow("258 levels") << QString("<a>").repeated(258) + QString("</a>").repeated(258) << false << "nested";
        QTest::newRow("100000 levels") << QString("<a>").repeated(100000) + QString("</a>").repeated(100000) << false
                                       << "nested";
        QString laughs = QStringLiteral("<!DOCTYPE l [<!ENTITY l0 \"lol\">");
        for (int i = 1; i <= 9; ++i)
            laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
        laughs += QStringLiteral("]><l>&l9;</l>");
        QTest::newRow("billion laughs") << laughs << false << "expand";
        QTest::newRow("many references to one big entity")
            << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"%1\">]><a>%2</a>").arg(QString(4000, u'A'), QString("&e;").repeated(20000))
            << false << "expand";
        QTest::newRow("references in attributes")
            << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"%1\">]><a x=\"%2\"/>").arg(QString(4000, u'A'), QString("&e;").repeated(20000))
            << false << "expand";
        QTest::newRow("default attributes")
            << QStringLiteral("<!DOCTYPE r [<!ATTLIST a x CDATA \"%1\">]><r>%2</r>").arg(QString(4000, u'x'), QString("<a/>").repeated(3000))
            << false << "expand";
    }
    void limits()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QElapsedTimer timer;
        timer.start();
        QString error;
        try {
            const XmlElement root = XmlElement::parse(text);
            QVERIFY(XmlElement::parse(root.toXmlString()).isEquivalent(root));
        } catch (const XmlParseError& e) {
            error = e.message();
        }
        QCOMPARE(error.isEmpty(), ok);
        QVERIFY2(error.contains(message), qPrintable(error));
        // A guard against a blow-up (which takes far longer), not a speed goal: a loaded machine meets it.
        QVERIFY2(timer.elapsed() < 2 * TestSupport::replyLimitMs(), "refusing took too long");
    }

    // Characters that XML 1.0 does not allow anywhere, although Qt's reader lets them pass.
    void forbiddenCharacters_data()
    {
        QTest::addColumn<QString>("text");
        // The surrogate is added as a QChar, since a string literal cannot hold half of a pair.
        QTest::newRow("lone high surrogate") << QString("<a>") + QChar(0xD800) + QString("</a>");
        QTest::newRow("lone low surrogate in an attribute") << QString("<a x='") + QChar(0xDC00) + QString("'/>");
        QTest::newRow("NUL in a processing instruction") << QString("<a><?p ") + QChar(0) + QString("?></a>");
        QTest::newRow("lone surrogate in a comment") << QString("<a><!--") + QChar(0xD800) + QString("--></a>");
        QTest::newRow("processing instruction target") << QStringLiteral("<a><?~x y?></a>");
        QTest::newRow("attribute name") << QStringLiteral("<a \u0300=\"1\"/>");
        QTest::newRow("document type name") << QStringLiteral("<!DOCTYPE \u0080><a/>");
        QTest::newRow("entity name") << QStringLiteral("<!DOCTYPE a [<!ENTITY \u0080 'x'>]><a/>");
    }
    void forbiddenCharacters()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parse(text));
        // Lists must apply the same character rules as single documents.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(text));
        // A surrogate pair is one character and fine.
        QCOMPARE(XmlElement::parse(QString("<a>") + QChar(0xD83D) + QChar(0xDE97) + QString("</a>")).text().size(), 2);
    }

    // A byte order mark or the declared encoding decides how the bytes are read; with neither,
    // UTF-8 applies. A null text in the second column marks bytes that are to be refused.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // the root's text, or empty when refused
        QTest::newRow("UTF-8") << QByteArray("<a>caf\xC3\xA9</a>") << QStringLiteral("caf\u00E9");
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF<a>\xE2\x82\xAC</a>") << QStringLiteral("\u20AC");
        // The length is given because every second byte is zero and the constructor would
        // otherwise stop at the first one: 2 bytes of mark and 8 units of 2 bytes make 18.
        QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE<\0a\0>\0\xAC\x20<\0/\0a\0>\0", 18) << QStringLiteral("\u20AC");
        QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF\0<\0a\0>\x20\xAC\0<\0/\0a\0>", 18) << QStringLiteral("\u20AC");
        QTest::newRow("Latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>")
                                          << QStringLiteral("\u00E9");
        // Byte 0x80 is the euro sign in windows-1252 but a control character in Latin-1, so the
        // two encodings must not be treated as one.
        QTest::newRow("windows-1252 declared") << QByteArray("<?xml version='1.0' encoding='windows-1252'?><a>\x80</a>")
                                               << QStringLiteral("\u20AC");
        QTest::newRow("Latin-1 bytes, no declaration") << QByteArray("<a>\xE9</a>") << QString();
        // After the mark and four full units one byte is left over, 11 in all.
        QTest::newRow("UTF-16LE, odd length") << QByteArray("\xFF\xFE<\0a\0/\0>\0\x01", 11) << QString();
        QTest::newRow("UTF-16LE, unpaired surrogate") << QByteArray("\xFF\xFE<\0a\0>\0\x3D\xD8<\0/\0a\0>\0", 18) << QString();
        // The label contradicts the bytes: there is no mark, and each character takes one byte.
        QTest::newRow("labelled UTF-16, is UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>") << QString();
        QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-none\"?><a/>") << QString();
        // Qt uses this name for the encoding of the machine, so accepting it would make the result
        // depend on where the program runs.
        QTest::newRow("locale encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"Locale\"?><a/>") << QString();
        QTest::newRow("ASCII with an 8-bit byte") << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>\xE9</a>")
                                                  << QString();
        // These three bytes spell U+D800 by the UTF-8 pattern, but surrogates have no valid UTF-8
        // form.
        QTest::newRow("encoded surrogate") << QByteArray("<a>\xED\xA0\x80</a>") << QString();
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QString read;
        try {
            // Decoding and parsing share one try block, so a refusal may come from either step.
            read = XmlElement::parse(XmlElement::decode(bytes)).text();
        } catch (const XmlParseError& e) {
            QVERIFY2(text.isEmpty(), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(QStringLiteral("Malformed XML")));
            return;
        }
        QCOMPARE(read, text);
    }

    void listDeclaration()
    {
        // A list may have a byte order mark and white space before its declaration.
        QCOMPARE(XmlElement::parseList(QStringLiteral("\uFEFF <?xml version='1.0'?>\n<a/><b/>")).size(), 2);
        // The target merely begins with "xml", so a declaration has to be recognised by its whole
        // name and not by its first five characters.
        QCOMPARE(XmlElement::parseList(QStringLiteral("<?xml-stylesheet href='x'?><a/>")).size(), 1);
        // The declaration is checked, not skipped.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<?xml garbage?><a/>")));
        // A document type is not accepted once a root has been read.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<a/><!DOCTYPE a>")));
    }
};

QTEST_GUILESS_MAIN(TestXml)
#include "tst_xml.moc"
