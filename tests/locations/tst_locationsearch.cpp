// The search rule of the location lists and the filterable collection it drives.

#include "views/LocationCollection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The attribute text goes into the element as it stands, so it must already be valid XML.
XmlElement loc(const QString& attributes) { return XmlElement::parse(QStringLiteral("<Loc %1/>").arg(attributes)); }

// Walks count(), which covers the entries that pass the filter and not the whole collection, in
// the order the rows are shown.
QStringList shownLabels(const LocationCollection& c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.entryAt(i).label;
    return out;
}

} // namespace

// Checks the rule twice: as a static function on one element, then through a collection, where a
// new text is set first and put into effect by applyFilter().
class TestLocationSearch : public QObject {
    Q_OBJECT

private slots:
    // The texts are looked up in "denver intl airport den united states 80249", the four fields in
    // lower case with one space between them.
    void rule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        // Name "DENVER INTL AIRPORT", Code "DEN", CountryName "UNITED STATES", ZIP "80249".
        QTest::newRow("empty passes") << "" << true;
        QTest::newRow("code") << "DEN" << true;
        QTest::newRow("any case") << "dEn" << true;
        QTest::newRow("inside the name") << "intl air" << true;
        QTest::newRow("country") << "united" << true;
        QTest::newRow("zip") << "8024" << true;
        QTest::newRow("across name and code") << "airport den" << true;
        QTest::newRow("across code and country") << "den united" << true;
        QTest::newRow("across country and zip") << "states 80249" << true;
        // The typed text is not trimmed: a lone space matches a joining space.
        QTest::newRow("a single space") << " " << true;
        // Matches the space between "airport" and "den".
        QTest::newRow("leading space counts") << " den" << true;
        // "denver" stands at the very start of the searched text, with no space before it.
        QTest::newRow("space before the name does not") << " denver" << false;
        // The postal code ends the searched text, so no space follows it.
        QTest::newRow("trailing space after the zip does not") << "80249 " << false;
        QTest::newRow("city is not searched") << "colorado" << false;
        QTest::newRow("state is not searched") << "co " << false;
        QTest::newRow("absent") << "zzz" << false;
    }
    // The static rule and the collection must agree on the same text, so a row that passes leaves
    // a count of 1 and one that fails leaves 0.
    void rule()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        const XmlElement denver = loc(R"(Code="DEN" Name="DENVER INTL AIRPORT" City="DENVER" StateName="COLORADO" )"
                                      R"(State="CO" CountryName="UNITED STATES" ZIP="80249")");
        QCOMPARE(LocationCollection::matches(denver, text), passes);
        LocationCollection c({{"Denver", denver}});
        c.setFilterText(text);
        c.applyFilter();
        QCOMPARE(c.count(), passes ? 1 : 0);
    }

    // Absent attributes read as empty texts, so the joining spaces remain.
    void absentAttributes()
    {
        const XmlElement bare = loc(R"(Name="X")");
        // Four fields have three joining spaces: "x", then three spaces around the empty code,
        // country and postal code. Three spaces in a row are therefore found below, and four are
        // not.
        QCOMPARE(LocationCollection::searchTextOf(bare), QStringLiteral("x   "));
        QVERIFY(LocationCollection::matches(bare, "x "));
        QVERIFY(LocationCollection::matches(bare, "   "));
        QVERIFY(!LocationCollection::matches(bare, "    "));
    }

    // Only the entry's own location is searched, not later ones of the same name.
    void collectionFilters()
    {
        const QList<LocationEntry> entries = {
            {"Boston Logan", loc(R"(Code="BOS" Name="BOSTON LOGAN" CountryName="UNITED STATES" ZIP="02128")")},
            {"Denver Intl Airport", loc(R"(Code="DEN" Name="DENVER INTL AIRPORT" CountryName="UNITED STATES" ZIP="80249")")},
            {"Toronto", loc(R"(Code="YYZ" Name="TORONTO" CountryName="CANADA" ZIP="L5P 1B2")")},
        };
        LocationCollection c(entries);
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.totalCount(), 3);
        QCOMPARE(c.rowCount(), 3);
        // The spies are made after the collection is filled, so they record what filtering does
        // and not the setup.
        QSignalSpy counts(&c, &LocationCollection::countChanged);
        QSignalSpy resets(&c, &QAbstractItemModel::modelReset);

        c.setFilterText("canada");
        c.applyFilter();
        QCOMPARE(shownLabels(c), QStringList{"Toronto"});
        // Going from 3 rows to 1 is announced by one reset and one change of count, not row by
        // row.
        QCOMPARE(counts.count(), 1);
        QCOMPARE(resets.count(), 1);
        // Rows are numbered among the shown entries: row 0 is now Toronto, which is entries[2] in
        // the full list.
        QCOMPARE(c.data(c.index(0), LocationCollection::XmlRole).value<XmlElement>().attribute("Code"), QStringLiteral("YYZ"));
        const QVariantMap entry = c.data(c.index(0), LocationCollection::EntryRole).toMap();
        QCOMPARE(entry.value("label").toString(), QStringLiteral("Toronto"));
        QVERIFY(entry.value("xml").value<XmlElement>() == entries[2].xml);

        c.setFilterText("UNITED");
        c.applyFilter();
        QCOMPARE(shownLabels(c), (QStringList{"Boston Logan", "Denver Intl Airport"}));
        c.setFilterText("nowhere");
        c.applyFilter();
        QCOMPARE(c.count(), 0);
        // With nothing shown, row 0 is out of range: entryAt() gives an entry with a null element,
        // and data() an invalid value.
        QVERIFY(c.entryAt(0).xml.isNull());
        QVERIFY(!c.data(c.index(0), LocationCollection::LabelRole).isValid());
        // Filtering hides entries without dropping them, so an empty text brings back the three.
        c.setFilterText("");
        c.applyFilter();
        QCOMPARE(c.count(), 3);
        // QML delegates reach a role by its name, so this text is part of the interface.
        QCOMPARE(c.roleNames().value(LocationCollection::EntryRole), QByteArray("entry"));
    }
};

QTEST_MAIN(TestLocationSearch)
#include "tst_locationsearch.moc"
