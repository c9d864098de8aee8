#pragma once

#include "platform/xml/XmlElement.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the stored-reservation lists: the pick-up location's title, the two-line
// message of the rental's dates and confirmation number, and the stored Reservation element.
// Rows find and delete items by identity, so the lists hold the item objects themselves.
class StoredReservationItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MyReservationsPresentor")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(XmlElement xml READ xml CONSTANT)
public:
    StoredReservationItem(const QString& title, const QString& message, const XmlElement& xml,
                          QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    XmlElement xml() const { return m_xml; }

private:
    QString m_title;
    QString m_message;
    XmlElement m_xml;
};

// A list of items as a list model (role "item": the item object). Lists are shared by
// pointer: the shown list is the full list itself until a search puts a narrowed one in
// its place.
class StoredReservationList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MyReservationsPresentor")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { ItemRole = Qt::UserRole + 1, TitleRole, MessageRole };

    explicit StoredReservationList(QObject* parent = nullptr);
    StoredReservationList(const QList<StoredReservationItem*>& items, QObject* parent);

    int count() const { return int(m_items.size()); }
    QList<StoredReservationItem*> items() const;
    Q_INVOKABLE StoredReservationItem* at(int index) const;
    // The first position of the item (by identity), or -1.
    int indexOf(const StoredReservationItem* item) const;
    // Removes the item's first occurrence; false when it is not in the list.
    bool remove(const StoredReservationItem* item);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QPointer<StoredReservationItem>> m_items;
};
