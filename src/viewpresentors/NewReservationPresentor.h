#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/BaseViewPresentor.h"

#include <QList>
#include <QVariantList>

// The search form's model: the chosen pick-up and return locations.
class NewReservationPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(XmlElement pickupLocation READ pickupLocation WRITE setPickupLocation NOTIFY pickupLocationChanged)
    Q_PROPERTY(XmlElement returnLocation READ returnLocation WRITE setReturnLocation NOTIFY returnLocationChanged)
    Q_PROPERTY(QList<XmlElement> listOfVehicles READ listOfVehicles NOTIFY listOfVehiclesChanged)
public:
    explicit NewReservationPresentor(QObject* parent = nullptr);

    // `Loc` elements, null while none is chosen.
    XmlElement pickupLocation() const { return _pickupLocation; }
    void setPickupLocation(const XmlElement& location);
    XmlElement returnLocation() const { return _returnLocation; }
    void setReturnLocation(const XmlElement& location);
    QList<XmlElement> listOfVehicles() const { return _listOfVehicles; }

    // A collection that nothing reads or writes.
    QVariantList options;

    // Sends "vehicles" (every vehicle of a location); no screen calls it. The list is emptied
    // at once, and a successful reply fills it; after any reply the state is "default".
    void loadAllVehicles(const QString& pickupCode);

signals:
    void pickupLocationChanged();
    void returnLocationChanged();
    void listOfVehiclesChanged();

private:
    void setListOfVehicles(const QList<XmlElement>& vehicles);

    XmlElement _pickupLocation;
    XmlElement _returnLocation;
    QList<XmlElement> _listOfVehicles;
};
