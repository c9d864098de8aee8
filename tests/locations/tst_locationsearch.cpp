// The search rule of the location lists and the filterable collection it drives.

#include "views/LocationCollection.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The attribute text goes into the element unescaped, so callers must pass well-formed, quoted XML
// attributes.
XmlElement loc(const QString& attributes) { return XmlElement::parse(QStringLiteral("<Loc %1/>").arg(attributes)); }

// Reads through count() and entryAt(), so the result holds the rows left by the current filter, in
// row order, and not the whole collection.
QStringList shownLabels(const LocationCollection& c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.entryAt(i).label;
    return out;
}

} // namespace

// Checks the static rule first, then the collection against that rule, so later tests can use
// matches() as the reference for what a filter has to show.
class TestLocationSearch : public QObject {
    Q_OBJECT

private slots:
    // The rows treat the searched text as name, code, country and ZIP in that order, lower-cased
    // and joined by single spaces: "denver intl airport den united states 80249". A text passes
    // when it occurs anywhere in it, which is why one may run across two fields.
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
        QTest::newRow("a single space") << " " << true;
        // Matches at the join before the code, as in "airport den". The next row fails because the
        // name starts the joined text and has no space before it.
        QTest::newRow("leading space counts") << " den" << true;
        QTest::newRow("space before the name does not") << " denver" << false;
        QTest::newRow("trailing space after the zip does not") << "80249 " << false;
        QTest::newRow("city is not searched") << "colorado" << false;
        QTest::newRow("state is not searched") << "co " << false;
        QTest::newRow("absent") << "zzz" << false;
    }
    // Puts each text through both matches() and a collection of one entry, so the static rule and
    // the filter cannot come to differ unnoticed.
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
        // The "x" is the lower-cased name; the three spaces are the joins before the empty code,
        // country and ZIP. So three spaces are found below and four are not.
        QCOMPARE(LocationCollection::searchTextOf(bare), QStringLiteral("x   "));
        QVERIFY(LocationCollection::matches(bare, "x "));
        QVERIFY(LocationCollection::matches(bare, "   "));
        QVERIFY(!LocationCollection::matches(bare, "    "));
    }

    // Only the entry's own location is searched, not later ones of the same name.
    void collectionFilters()
    {
        // Two entries share a country and one differs, so "canada" leaves one row and "UNITED"
        // two, the latter also showing that the filter ignores case.
        const QList<LocationEntry> entries = {
            {"Boston Logan", loc(R"(Code="BOS" Name="BOSTON LOGAN" CountryName="UNITED STATES" ZIP="02128")")},
            {"Denver Intl Airport", loc(R"(Code="DEN" Name="DENVER INTL AIRPORT" CountryName="UNITED STATES" ZIP="80249")")},
            {"Toronto", loc(R"(Code="YYZ" Name="TORONTO" CountryName="CANADA" ZIP="L5P 1B2")")},
        };
        LocationCollection c(entries);
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.totalCount(), 3);
        QCOMPARE(c.rowCount(), 3);
        // Created after the first counts are read, so it records only what filtering causes: going
        // from three rows to one must announce a single change.
        QSignalSpy counts(&c, &LocationCollection::countChanged);

        c.setFilterText("canada");
        c.applyFilter();
        QCOMPARE(shownLabels(c), QStringList{"Toronto"});
        QCOMPARE(counts.count(), 1);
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
        // With no rows left, asking for row 0 must still be harmless: entryAt() gives an entry
        // with null xml and data() an invalid variant.
        QVERIFY(c.entryAt(0).xml.isNull());
        QVERIFY(!c.data(c.index(0), LocationCollection::LabelRole).isValid());
        c.setFilterText("");
        c.applyFilter();
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.roleNames().value(LocationCollection::EntryRole), QByteArray("entry"));
    }

    // A list that follows the collection's signals alone (as a list view does, keeping its
    // rows) shows what the collection shows after every keystroke; rows that keep their
    // entry are not announced, and typing on or deleting gives what the rule gives.
    void keystrokesChangeOnlyTheRowsThatChange_data()
    {
        QTest::addColumn<QStringList>("texts");
        // Against the ten names below, the row counts run 10, 5, 5, 3, 1, 5, 10, 10. The "s" keeps
        // all of them because it occurs in "united states".
        QTest::newRow("typing on, then deleting") << QStringList{"s", "sa", "san", "san ", "san d", "san", "s", ""};
        QTest::newRow("a text that is not a longer one") << QStringList{"den", "dex", "ex", "bos", "o", "on", "zzz", "o"};
        // One space matches every entry through the joins; two in a row match none, since no
        // attribute here is empty.
        QTest::newRow("case and spaces") << QStringList{"S", "Sa", "SA", " ", "  ", "a ", "A T"};
    }
    void keystrokesChangeOnlyTheRowsThatChange()
    {
        QFETCH(QStringList, texts);
        QList<LocationEntry> entries;
        const char* const names[] = {"SAN DIEGO", "DENVER INTL AIRPORT", "SANTA MONICA", "BOSTON LOGAN", "SAN JOSE",
                                     "TORONTO", "SAN ANTONIO", "DENTON", "AUSTIN", "SANDPOINT"};
        for (int i = 0; i < 10; ++i)
            entries.append({QString::fromLatin1(names[i]),
                            loc(QStringLiteral(R"(Code="C%1" Name="%2" CountryName="UNITED STATES" ZIP="%3")")
                                    .arg(i)
                                    .arg(QString::fromLatin1(names[i]))
                                    .arg(10000 + i))});
        LocationCollection c(entries);
        QAbstractItemModelTester tester(&c, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Starts as a copy of the rows and from here on is changed only by the handlers below, so
        // a missing or wrong signal leaves it different from the collection.
        QStringList mirror = shownLabels(c);
        QSet<int> announced;
        connect(&c, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex& from, const QModelIndex& to) {
            // The label is read while the signal is being handled, so the model must already hold
            // the new entry when it announces the row.
            for (int row = from.row(); row <= to.row(); ++row) {
                announced.insert(row);
                mirror[row] = c.data(c.index(row), LocationCollection::LabelRole).toString();
            }
        });
        connect(&c, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                mirror.insert(row, c.data(c.index(row), LocationCollection::LabelRole).toString());
        });
        connect(&c, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex&, int first, int last) {
            mirror.remove(first, last - first + 1);
        });
        // A reset would make a view drop all its rows, so none may occur over the whole sequence.
        QSignalSpy resets(&c, &QAbstractItemModel::modelReset);
        for (const QString& text : std::as_const(texts)) {
            const QStringList before = shownLabels(c);
            announced.clear();
            c.setFilterText(text);
            c.applyFilter();
            QStringList expected;
            for (const LocationEntry& e : std::as_const(entries))
                if (LocationCollection::matches(e.xml, text))
                    expected << e.label;
            QCOMPARE(shownLabels(c), expected);
            QCOMPARE(mirror, expected);
            // Only rows present both before and after are compared; the rest are insertions or
            // removals. Going from "san" to "san ", row 0 stays SAN DIEGO and must be silent, rows
            // 1 and 2 become SAN JOSE and SAN ANTONIO and must be announced, and two rows go.
            // Labels are unique here, so they can stand for the entries.
            for (int row = 0; row < std::min(before.size(), expected.size()); ++row)
                QCOMPARE(announced.contains(row), before.at(row) != expected.at(row));
        }
        QCOMPARE(resets.count(), 0);
    }
};

QTEST_MAIN(TestLocationSearch)
#include "tst_locationsearch.moc"
