/*
 * Holds stored reservations as list-model rows that point at shared item objects. The list keeps
 * guarded pointers and does not own the items through them: removing a row leaves the item alive,
 * and an item destroyed elsewhere turns its row into a null entry that still counts. The bounds
 * check that data relies on is in at, and indexOf finds the row that remove deletes.
 */
#include "viewpresentors/StoredReservationItem.h"

StoredReservationItem::StoredReservationItem(const QString& title, const QString& message, const XmlElement& xml,
                                             QObject* parent)
    : QObject(parent), m_title(title), m_message(message), m_xml(xml)
{
}

StoredReservationList::StoredReservationList(QObject* parent) : QAbstractListModel(parent) {}

StoredReservationList::StoredReservationList(const QList<StoredReservationItem*>& items, QObject* parent)
    : QAbstractListModel(parent)
{
    for (StoredReservationItem* item : items)
        m_items.append(item);
}

QList<StoredReservationItem*> StoredReservationList::items() const
{
    QList<StoredReservationItem*> out;
    out.reserve(m_items.size());
    for (const auto& item : m_items)
        out.append(item.data());
    return out;
}

StoredReservationItem* StoredReservationList::at(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).data() : nullptr;
}

int StoredReservationList::indexOf(const StoredReservationItem* item) const
{
    // Without this test a null argument would match a row whose item has been destroyed.
    if (!item)
        return -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).data() == item)
            return i;
    return -1;
}

bool StoredReservationList::remove(const StoredReservationItem* item)
{
    const int index = indexOf(item);
    if (index < 0)
        return false;
    // The model contract wants the change between the begin and end calls, so attached views stay
    // in step; countChanged follows once the new count is readable.
    beginRemoveRows(QModelIndex(), index, index);
    m_items.removeAt(index);
    endRemoveRows();
    emit countChanged();
    return true;
}

int StoredReservationList::rowCount(const QModelIndex& parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant StoredReservationList::data(const QModelIndex& index, int role) const
{
    StoredReservationItem* item = index.isValid() ? at(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case TitleRole:
    case Qt::DisplayRole:
        return item->title();
    case MessageRole:
        return item->message();
    default:
        return {};
    }
}

QHash<int, QByteArray> StoredReservationList::roleNames() const
{
    return {{ItemRole, "item"}, {TitleRole, "title"}, {MessageRole, "message"}};
}
