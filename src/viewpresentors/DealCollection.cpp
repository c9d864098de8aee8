/*
 * Holds the deals as received beside the subset that views read. refresh() rebuilds the subset
 * from the full list, so a wider filter can bring hidden deals back.
 */
#include "viewpresentors/DealCollection.h"

DealCollection::DealCollection(const QList<XmlElement>& deals, QObject* parent)
    : QAbstractListModel(parent), m_source(deals), m_shown(deals)
{
}

void DealCollection::refresh()
{
    QList<XmlElement> shown;
    for (const XmlElement& deal : m_source)
        if (!m_filter || m_filter(deal))
            shown.append(deal);
    // Taken before the swap because count() reads m_shown. Three deals replaced by three others
    // reset the model without a countChanged.
    const int before = count();
    beginResetModel();
    m_shown = shown;
    endResetModel();
    if (before != count())
        emit countChanged();
}

int DealCollection::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DealCollection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != DealRole)
        return {};
    return QVariant::fromValue(m_shown.at(index.row()));
}

QHash<int, QByteArray> DealCollection::roleNames() const { return {{DealRole, "deal"}}; }
