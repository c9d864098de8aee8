/*
 * Keeps the full list of entries and shows a part of it through indices: m_shown holds, for each
 * row, a position in m_entries, in the original order. Setting the filter text only stores it;
 * applyFilter rebuilds the indices inside a model reset, and the row accessors read through them.
 * Entries are fixed at construction, so a changed catalogue needs a new collection.
 */
#include "views/LocationCollection.h"

#include <QVariantMap>

LocationCollection::LocationCollection(const QList<LocationEntry>& entries, QObject* parent) : QAbstractListModel(parent)
{
    m_entries.reserve(entries.size());
    m_shown.reserve(entries.size());
    for (const LocationEntry& e : entries) {
        // Read before the append below, the size is the index the new item will get; every entry
        // starts out shown.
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

bool LocationCollection::matches(const XmlElement& loc, const QString& searchText)
{
    return searchText.isEmpty() || searchTextOf(loc).contains(searchText.toLower());
}

void LocationCollection::applyFilter()
{
    // Kept to compare after the reset: going from three matches to three different ones replaces
    // the rows without emitting countChanged.
    const int before = count();
    const QString needle = m_filter.toLower();
    beginResetModel();
    m_shown.clear();
    for (int i = 0; i < m_entries.size(); ++i)
        if (needle.isEmpty() || m_entries.at(i).searchText.contains(needle))
            m_shown.append(i);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

LocationEntry LocationCollection::entryAt(int row) const
{
    if (row < 0 || row >= m_shown.size())
        return {};
    return m_entries.at(m_shown.at(row)).entry;
}

// A flat list: a valid parent is a row, and rows have no children.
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
