#pragma once

#include "viewpresentors/LocationCatalogPresentor.h"

#include <QSet>
#include <QVariantList>

// One entry of a location list screen: the title-cased value of the attribute in use, and
// the Loc element that first carried that value.
struct LocationEntry {
    QString label;
    XmlElement xml;
};

// The model of the Locations list and the location picker (and the holder of the raw list
// for the deals screen). Each time the list is set it builds one entry per distinct value of
// the attribute `nextAttribute` (the first location in list order keeps a value), limited to
// the allowed codes when `avilableLocations` is set, sorted by label code unit by code unit.
// The attribute and the allowed codes are read only while the list is being set.
class PickLocationViewPresentor : public LocationCatalogPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QString nextAttribute READ nextAttribute WRITE setNextAttribute NOTIFY nextAttributeChanged)
    // The entries for QML: a list of {label, xml}; empty before the list is set.
    Q_PROPERTY(QVariantList allLocations READ allLocationsList NOTIFY locationsLoaded)
public:
    explicit PickLocationViewPresentor(QObject* parent = nullptr);

    QString nextAttribute() const { return _nextAttribute; }
    void setNextAttribute(const QString& attribute);

    // The node list of a deal's Locations elements (each Loc child holds one code as its
    // text), or nothing for no limit. A list, even an empty one, allows exactly the codes it
    // holds, compared as whole texts.
    std::optional<QList<XmlElement>> avilableLocations() const { return _avilableLocations; }
    void setAvilableLocations(const std::optional<QList<XmlElement>>& locations);
    // The allowed codes, or nothing while there is no limit.
    std::optional<QSet<QString>> allowedCodes() const { return _allowedCodes; }

    // The entries last built, or nothing before the list is set.
    std::optional<QList<LocationEntry>> allLocations() const { return _allLocations; }
    QVariantList allLocationsList() const;

    // Label order: UTF-16 code units, no locale rules.
    static bool labelLess(const QString& a, const QString& b);

signals:
    void nextAttributeChanged();

protected:
    void buildFromLocations() override;

private:
    QString _nextAttribute = QStringLiteral("CountryName");
    std::optional<QList<XmlElement>> _avilableLocations;
    std::optional<QSet<QString>> _allowedCodes;
    std::optional<QList<LocationEntry>> _allLocations;
};
