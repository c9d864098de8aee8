#pragma once

#include "viewpresentors/LocationCatalogPresentor.h"

// The location list of the stored-reservation screens, for look-ups by location code. It
// builds nothing from the list; both look-ups search it in list order and stop at the first
// Loc whose Code attribute equals the code exactly (an element without Code matches no code,
// not even the empty one). Neither starts a request: call them after locationsLoaded.
class LocationViewPresentor : public LocationCatalogPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
public:
    explicit LocationViewPresentor(QObject* parent = nullptr);

    // The Name of the matching location, unchanged; the empty text when none matches or no
    // list has been set.
    Q_INVOKABLE QString getLocationNameByCode(const QString& code) const;
    // An independent deep copy of the matching location; a null element when none matches
    // or no list has been set.
    XmlElement getLocationByCode(const QString& code) const;

private:
    XmlElement find(const QString& code) const;
};
