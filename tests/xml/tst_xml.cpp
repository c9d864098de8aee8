#include "platform/xml/XmlElement.h"

#include <QtTest>

class TestXml : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(root.childAt(7).attribute(QStringLiteral("x")), QString(""));
        QVERIFY(!root.childAt(7).attribute(QStringLiteral("x")).isNull());
        QCOMPARE(root.child(QStringLiteral("Missing")).childAt(0).attributeAt(3), QString(""));
        QCOMPARE(root.child(QStringLiteral("B")).attributeAt(1), QString(""));
    }

    void editsAreShared()
    {
        XmlElement holder1;
        {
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

    void indentedOutput()
    {
        const XmlElement e = XmlElement::parse(QStringLiteral("<a><b><c x=\"1\"/></b><d>t</d></a>"));
        QCOMPARE(e.toXmlString(), QStringLiteral("<a>\n  <b>\n    <c x=\"1\"/>\n  </b>\n  <d>t</d>\n</a>"));
    }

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
        QVERIFY_THROWS_EXCEPTION(XmlParseError, XmlElement::parseList(QStringLiteral("<a/></quorvel-xml-list><b/>")));
    }

    void childrenEditing()
    {
        XmlElement root = XmlElement::parse(QStringLiteral("<R><I a=\"1\"/><I a=\"2\"/><J/></R>"));
        QCOMPARE(root.children(QStringLiteral("I")).size(), 2);
        XmlElement other = XmlElement::parse(QStringLiteral("<I a=\"3\"/>"));
        XmlElement appended = root.appendChild(other);
        QCOMPARE(root.childCount(), 4);
        QCOMPARE(appended.parent(), root);
        root.removeChild(root.childAt(0));
        QCOMPARE(root.childAt(0).attribute(QStringLiteral("a")), QStringLiteral("2"));
        QCOMPARE(root.childCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestXml)
#include "tst_xml.moc"
