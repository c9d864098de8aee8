#pragma once

#include "platform/xml/XmlElement.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <functional>

// The deal list a screen shows: the `Special` elements of a "getdeals" reply in reply order,
// with a filter that is applied only when refresh() is called (a new collection shows every
// deal). Role "deal" gives the element itself.
class DealCollection : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DealsPresentor")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using Filter = std::function<bool(const XmlElement& deal)>;
    enum Role { DealRole = Qt::UserRole + 1 };

    explicit DealCollection(const QList<XmlElement>& deals, QObject* parent = nullptr);

    void setFilterFunction(Filter filter) { m_filter = std::move(filter); }
    // Shows the deals that pass the filter (all of them without one).
    void refresh();

    QList<XmlElement> source() const { return m_source; }
    QList<XmlElement> shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    // The shown deal of a row, or a null element.
    XmlElement at(int row) const { return m_shown.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<XmlElement> m_source;
    QList<XmlElement> m_shown;
    Filter m_filter;
};
