#pragma once

#include "views/LocationCollection.h"
#include "views/LocationScreen.h"

#include "core/components/SearchInput.h"

#include <QPointer>

class PickLocationViewPresentor;

// What the Locations list and the location picker share: a searchable list of the location
// catalogue, titled "Locations".
//
// Activation: (the subclass's own first step) a new PickLocationViewPresentor listened to
// for locationsLoaded; the store's "locationsData" read; the subclass's allowed codes set;
// nextAttribute "Name"; the back button shown or hidden; the list set from the store, else
// requested; the search field focused. locationsLoaded replaces the shown collection with a
// new one over the entries, filtered by the search text at once. Each change of the search
// text re-applies the filter and shows `noResultsFoundLabel` when no entry passes.
// Deactivation puts the presenter's list into the store (memory only).
//
// The layout sets `searchBox` to its SearchInput, binds the list to `locations`, the label to
// `noResultsVisible`, the busy group to `currentState` ("loading" while the presenter's state
// is "loading", else "default"), the back button to `backButtonVisible`, and calls
// selectLocation(row) for a tapped row.
class LocationListView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the location list screens")
    Q_PROPERTY(QString headerText READ headerText CONSTANT)
    Q_PROPERTY(QString noResultsText READ noResultsText CONSTANT)
    Q_PROPERTY(LocationCollection* locations READ locations NOTIFY locationsChanged)
    Q_PROPERTY(bool noResultsVisible READ noResultsVisible NOTIFY noResultsVisibleChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool backButtonVisible READ backButtonVisible NOTIFY backButtonVisibleChanged)
    Q_PROPERTY(SearchInput* searchBox READ searchBox WRITE setSearchBox NOTIFY searchBoxChanged)
public:
    static inline const QString TITLE = QStringLiteral("Locations");
    static inline const QString NO_RESULTS_TEXT = QStringLiteral("No locations found");

    LocationListView(const QString& headerText, QQuickItem* parent);
    ~LocationListView() override;

    QString headerText() const { return m_headerText; }
    QString noResultsText() const { return NO_RESULTS_TEXT; }
    LocationCollection* locations() const { return m_locations; }
    bool noResultsVisible() const { return m_noResultsVisible; }
    QString currentState() const { return m_currentState; }
    bool backButtonVisible() const { return m_backButtonVisible; }
    SearchInput* searchBox() const { return m_searchBox; }
    void setSearchBox(SearchInput* box);

    // The presenter of this visit (null while the screen is not active).
    PickLocationViewPresentor* model() const;
    // The search box's text: empty while it shows its prompt.
    QString searchText() const;

    // A tap on a shown row: the subclass picks its entry when it has an element.
    Q_INVOKABLE void selectLocation(int row);

signals:
    void locationsChanged();
    void noResultsVisibleChanged();
    void currentStateChanged();
    void backButtonVisibleChanged();
    void searchBoxChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;

    // The first step of an activation (the list's page view).
    virtual void beginActivation() {}
    // The allowed locations (a deal's Locations elements), or nothing for every location.
    virtual std::optional<QList<XmlElement>> allowedLocations() const { return std::nullopt; }
    virtual bool showsBackButton() const = 0;
    // True: the search field gets the focus during activation; false: one frame later.
    virtual bool focusesSearchAtOnce() const = 0;
    // A tap on a row whose entry has an element.
    virtual void pick(const LocationEntry& entry) = 0;

private:
    void onLocationsLoaded();
    void onSearchChange();
    void updateCurrentState();
    void setNoResultsVisible(bool visible);
    void focusSearch();
    void focusSearchNextFrame();

    QString m_headerText;
    LocationCollection* m_locations = nullptr;
    QPointer<SearchInput> m_searchBox;
    // The layout's list of rows ("locationsList"), found at the first search.
    QPointer<QQuickItem> m_list;
    QMetaObject::Connection m_searchConnection;
    QMetaObject::Connection m_frameConnection;
    QString m_currentState = QStringLiteral("default");
    bool m_noResultsVisible = false;
    bool m_backButtonVisible = false;
};
