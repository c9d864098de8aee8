#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The event by which a deletable row asks its screen to delete the row's item. The row
// raises it bubbling and not cancelable: the screen hears it as a bubbling event of type
// "deleteSelected" whose detail is this event.
class DeleteableItemRendererEvent {
    Q_GADGET
    QML_VALUE_TYPE(deleteableItemRendererEvent)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
    Q_PROPERTY(QVariant data READ data WRITE setData)
public:
    static inline const QString DELETE_SELECTED = QStringLiteral("deleteSelected");

    DeleteableItemRendererEvent() = default;
    explicit DeleteableItemRendererEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable)
    {
    }

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    // The row's item (for the stored-reservation lists a StoredReservationItem).
    QVariant data() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }

private:
    QString m_type;
    bool m_bubbles = false;
    bool m_cancelable = false;
    QVariant m_data;
};

Q_DECLARE_METATYPE(DeleteableItemRendererEvent)
