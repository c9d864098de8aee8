#pragma once

#include "platform/xml/XmlElement.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The data object handed to a screen when it is pushed. A reference object: every screen and
// every holder that has it sees the same values, so a write by one screen is read by the
// screen below it when that one is built again. A key that is absent differs from a key that
// holds the empty text.
//
// Lifetime: a data object lives while a tab stack or another data object holds it. It starts
// out owned by its QObject parent (usually the screen that made it); the first stack or data
// object that takes it takes it over, and once nobody holds it any more it is deleted from the
// event loop. So `new SearchFormData(this)` followed by a push is safe although the screen
// that made it is destroyed when it is covered.
//
// Values are QVariants: texts, numbers, booleans, QDateTime, XmlElement (shared handles, so a
// document lives as long as a value taken from it), QList<XmlElement>, QVariantList, and other
// data objects (held by reference, not copied).
class NavigationData : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NavigationData(QObject* parent = nullptr);
    ~NavigationData() override;

    // A new data object holding the entries of `values` (from QML: pushView("X", {key: v})).
    static NavigationData* fromMap(const QVariantMap& values, QObject* parent = nullptr);

    Q_INVOKABLE bool has(const QString& key) const;
    // The value, or an invalid QVariant when the key is absent.
    Q_INVOKABLE QVariant value(const QString& key) const;
    // Stores a value; an invalid QVariant removes the key. Nested data objects are held.
    Q_INVOKABLE void set(const QString& key, const QVariant& value);
    Q_INVOKABLE void remove(const QString& key);
    Q_INVOKABLE QStringList keys() const;
    Q_INVOKABLE bool isEmpty() const { return m_values.isEmpty(); }

    // Typed reads; an absent key or a value of another type reads as the empty value.
    XmlElement element(const QString& key) const;
    QList<XmlElement> elements(const QString& key) const;
    QDateTime dateTime(const QString& key) const;
    QString text(const QString& key) const;
    // True only for a stored boolean true (a text "false" or "0" is not true; see DESIGN).
    bool flag(const QString& key) const;
    int number(const QString& key, int fallback = 0) const;
    QVariantList list(const QString& key) const;
    NavigationData* object(const QString& key) const;
    template <class T>
    T* objectAs(const QString& key) const
    {
        return qobject_cast<T*>(object(key));
    }

    // Typed writes.
    void setElement(const QString& key, const XmlElement& element) { set(key, QVariant::fromValue(element)); }
    void setElements(const QString& key, const QList<XmlElement>& list) { set(key, QVariant::fromValue(list)); }
    void setObject(const QString& key, NavigationData* data);
    // Stores the text when it is not empty, else removes the key ("present only when not empty").
    void setNonEmpty(const QString& key, const QString& text);

    // Copies the listed keys that `from` has (values shared, as a push to the next step does).
    void copyKeys(const NavigationData* from, const QStringList& keys);
    // Copies every key of `from`.
    void copyAll(const NavigationData* from);

    // Holding, for the tab stacks and for nesting: a held object is deleted once the last
    // holder has released it.
    void retain();
    void release();
    int holders() const { return m_holders; }

signals:
    // A key was set, changed or removed.
    void changed(const QString& key);

private:
    void holdValue(const QVariant& value);
    void releaseValue(const QVariant& value);
    void deleteIfUnheld();

    QVariantMap m_values;
    int m_holders = 0;
};

// The data object of the location picker: the caller keeps it in its own data and reads the
// choice back from `location` when it becomes active again.
class LocationHolder : public NavigationData {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString LOCATION = QStringLiteral("location");
    static inline const QString AVAILABLE_LOCATIONS = QStringLiteral("availableLocations");
    static inline const QString NO_RESERVATION_VIEW = QStringLiteral("noReservationView");
    static inline const QString PROMO_CODE = QStringLiteral("promoCode");

    explicit LocationHolder(QObject* parent = nullptr) : NavigationData(parent) {}

    // The chosen `Loc` element (null when none was chosen).
    XmlElement location() const { return element(LOCATION); }
    void setLocation(const XmlElement& loc) { setElement(LOCATION, loc); }
    bool hasLocation() const { return !location().isNull(); }
    // A deal's locations, or absent.
    QList<XmlElement> availableLocations() const { return elements(AVAILABLE_LOCATIONS); }
    void setAvailableLocations(const QList<XmlElement>& locations) { setElements(AVAILABLE_LOCATIONS, locations); }
    // True, or absent: a pick opens the search form instead of going back.
    bool noReservationView() const { return flag(NO_RESERVATION_VIEW); }
    void setNoReservationView(bool on);
    QString promoCode() const { return text(PROMO_CODE); }
    void setPromoCode(const QString& code) { set(PROMO_CODE, code); }
};
