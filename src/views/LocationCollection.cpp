/*
 * Keeps a set of location entries and shows those that pass a text filter, without ever resetting
 * the model. m_shown holds indexes into m_entries in ascending order, and row access goes through
 * it. A caller sets the filter text and then calls applyFilter, which works out the new index
 * list; setShown turns the difference from the old list into row signals.
 */
#include "views/LocationCollection.h"

#include <QVariantMap>
#include <algorithm>

LocationCollection::LocationCollection(const QList<LocationEntry>& entries, QObject* parent) : QAbstractListModel(parent)
{
    m_entries.reserve(entries.size());
    m_shown.reserve(entries.size());
    for (const LocationEntry& e : entries) {
        // The size before the append is the index the entry is about to get, so the list starts as
        // 0, 1, 2 and so on: everything is shown.
        m_shown.append(int(m_entries.size()));
        m_entries.append({e, searchTextOf(e.xml)});
    }
}

QString LocationCollection::searchTextOf(const XmlElement& loc)
{
    const QString space = QStringLiteral(" ");
    return (loc.attribute(QStringLiteral("Name")) + space + loc.attribute(QStringLiteral("Code")) + space
            + loc.attribute(QStringLiteral("CountryName")) + space + loc.attribute(QStringLiteral("ZIP")))
        .toLower();
}

// Builds the search text anew on each call, whereas applyFilter tests the texts stored by the
// constructor.
bool LocationCollection::matches(const XmlElement& loc, const QString& searchText)
{
    return searchText.isEmpty() || searchTextOf(loc).contains(searchText.toLower());
}

void LocationCollection::applyFilter()
{
    const QString needle = m_filter.toLower();
    QList<int> shown;
    if (needle.isEmpty()) {
        shown.reserve(m_entries.size());
        for (int i = 0; i < m_entries.size(); ++i)
            shown.append(i);
    } else if (m_applied && needle.contains(*m_applied)) {
        // Every entry holding the longer text holds the shorter one: a keystroke that adds to
        // the text tests only the entries shown already.
        shown.reserve(m_shown.size());
        for (int i : std::as_const(m_shown))
            if (m_entries.at(i).searchText.contains(needle))
                shown.append(i);
    } else {
        // A text that does not contain the last one can bring back hidden entries, so all are
        // tested: "den" after "denv" comes here, and so does a first non-empty filter.
        for (int i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i).searchText.contains(needle))
                shown.append(i);
    }
    // Has to name the text that m_shown results from, since the next call narrows from it.
    m_applied = needle;
    setShown(shown);
}

void LocationCollection::setShown(const QList<int>& shown)
{
    // Sizes first: Qt's comparison of two empty lists hands null pointers to memcmp.
    if (shown.size() == m_shown.size() && (shown.isEmpty() || shown == m_shown))
        return;
    const int before = count();
    // Only the rows that show another entry change: the list keeps its row items and redraws
    // those rows, then gains or loses rows at its end (a reset would make every row anew).
    const qsizetype common = std::min(m_shown.size(), shown.size());
    // Going from entries 0, 1, 2, 3 to 1, 2, 3 gives three common rows that all differ: one
    // dataChanged for rows 0 to 2, then the removal of row 3.
    for (qsizetype row = 0; row < common;) {
        if (m_shown.at(row) == shown.at(row)) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < common && m_shown.at(row) != shown.at(row)) {
            m_shown[row] = shown.at(row);
            ++row;
        }
        emit dataChanged(index(int(first)), index(int(row - 1)));
    }
    if (shown.size() > m_shown.size()) {
        // The last row is inclusive: growing from 2 rows to 5 announces rows 2 to 4. The list may
        // change only after this call.
        beginInsertRows({}, int(m_shown.size()), int(shown.size() - 1));
        m_shown = shown;
        endInsertRows();
    } else if (shown.size() < m_shown.size()) {
        beginRemoveRows({}, int(shown.size()), int(m_shown.size() - 1));
        // The common rows already match, so this just drops the tail.
        m_shown = shown;
        endRemoveRows();
    }
    if (count() != before)
        emit countChanged();
}

LocationEntry LocationCollection::entryAt(int row) const
{
    // A row out of range, such as one tapped as the list shrinks, gives an empty entry.
    if (row < 0 || row >= m_shown.size())
        return {};
    return m_entries.at(m_shown.at(row)).entry;
}

int LocationCollection::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant LocationCollection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const LocationEntry& e = m_entries.at(m_shown.at(index.row())).entry;
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return e.label;
    case XmlRole:
        return QVariant::fromValue(e.xml);
    case EntryRole:
        return QVariantMap{{QStringLiteral("label"), e.label}, {QStringLiteral("xml"), QVariant::fromValue(e.xml)}};
    default:
        return {};
    }
}

QHash<int, QByteArray> LocationCollection::roleNames() const
{
    return {{LabelRole, "label"}, {XmlRole, "xml"}, {EntryRole, "entry"}};
}
