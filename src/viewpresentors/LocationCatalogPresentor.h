#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/BaseViewPresentor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What every location presenter shares: the location list (the Locs elements of a
// "locations" reply, as StaticStore keeps them under "locationsData"), the "locations"
// request that fills it, and the title-casing of location texts.
//
// Every caller follows one order: create the presenter, connect locationsLoaded, set what the
// subclass reads while the list is set, then setLocationsData(*StaticStore::locationsData())
// when the store holds a list, else loadAllLocations(). locationsLoaded is emitted inside
// setLocationsData, so a caller that finds the list in the store has its entries at once.
// The presenter never writes the store; the screens do when they are left.
class LocationCatalogPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(bool hasLocationsData READ hasLocationsData NOTIFY locationsLoaded)
public:
    // Kept lower-case by toTitleCase inside a text of several words.
    static inline const QStringList SPECIAL_WORDS{QStringLiteral("and"), QStringLiteral("an"), QStringLiteral("a"),
                                                  QStringLiteral("the")};

    explicit LocationCatalogPresentor(QObject* parent = nullptr);

    // The list last set (the same list object, shared), or nothing before any.
    std::optional<QList<XmlElement>> locationsData() const { return _locationsData; }
    bool hasLocationsData() const { return _locationsData.has_value(); }
    // Keeps the list, lets the subclass build from it, then emits locationsLoaded.
    void setLocationsData(const QList<XmlElement>& locs);

    // Sends "locations" with the one value `brand`. State "loading" until a reply arrives,
    // then "default"; a reply with status "ok" sets the list to its Locs elements (an empty
    // list when it has none). A transport failure changes nothing more; a reply that is not
    // XML goes to the uncaught-error report and the state stays "loading".
    Q_INVOKABLE void loadAllLocations();

    // The Loc elements of a list of Locs elements, in list order.
    static QList<XmlElement> locElements(const QList<XmlElement>& locs);

    // Lower-cases the text; a text without a space gets only its first character upper-cased;
    // otherwise each word between single spaces does, except SPECIAL_WORDS (lower-case, also
    // first) and "us" (upper-case). Spaces stay where they are, empty words stay empty.
    Q_INVOKABLE static QString toTitleCase(const QString& text);
    // The first character upper-cased, the rest unchanged.
    Q_INVOKABLE static QString toTitleCaseWord(const QString& word);

signals:
    // The list was set (from the store or a reply). Not bubbling; carries no data.
    void locationsLoaded();

protected:
    // Called by setLocationsData after the list is kept and before locationsLoaded.
    virtual void buildFromLocations() {}

private:
    std::optional<QList<XmlElement>> _locationsData;
};
