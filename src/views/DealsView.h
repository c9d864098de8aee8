#pragma once

#include "platform/analytics/PageViewTracker.h"
#include "viewpresentors/PickLocationViewPresentor.h"
#include "views/QuorvelView.h"

#include <QPointer>

class DealCollection;
class DealsPresentor;
class SearchInput;
Q_MOC_INCLUDE("viewpresentors/DealCollection.h")
Q_MOC_INCLUDE("core/components/SearchInput.h")

// The first screen of the Deals tab: the brand's current deals, narrowed by a place typed
// into the search box, each opening the location picker limited to the deal's locations.
//
// Every activation records the page view "Discounts and Offers", makes a new DealsPresentor
// (`model`) that asks for the deals, and a new PickLocationViewPresentor (`locationModel`)
// holding the store's location list or asking for it. A search text of three or more
// characters keeps the deals at the locations whose name, addresses, city, state name,
// country name or description contain it (case ignored); a shorter one shows all deals.
// A tap hands the picker a LocationHolder with the deal's Locations, noReservationView true
// and the deal's Code as promoCode.
//
// The layout sets `searchBox` to its SearchInput, binds the list to `deals`, the busy group
// to `currentState` and calls showSelectedDeal(row) for a tapped row.
class DealsView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString headerText READ headerText CONSTANT)
    Q_PROPERTY(QString headerSource READ headerSource CONSTANT)
    Q_PROPERTY(DealCollection* deals READ deals NOTIFY dealsChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(SearchInput* searchBox READ searchBox WRITE setSearchBox NOTIFY searchBoxChanged)
public:
    static inline const QString TITLE = QStringLiteral("Deals");
    static inline const QString PAGE_VIEW = QStringLiteral("Discounts and Offers");
    static inline const QStringList SEARCHED_ATTRIBUTES{
        QStringLiteral("Name"),      QStringLiteral("Addr1"),       QStringLiteral("Addr2"), QStringLiteral("City"),
        QStringLiteral("StateName"), QStringLiteral("CountryName"), QStringLiteral("Descr")};

    explicit DealsView(QQuickItem* parent = nullptr);

    QString title() const { return TITLE; }
    static qreal unit();
    QString headerText() const { return QStringLiteral("Discounts and Offers"); }
    static QString headerSource();
    DealCollection* deals() const;
    QString currentState() const { return m_currentState; }
    SearchInput* searchBox() const { return m_searchBox; }
    void setSearchBox(SearchInput* box);

    // This activation's presenters (null while the screen has not been activated).
    DealsPresentor* model() const;
    PickLocationViewPresentor* locationModel() const { return m_locationModel; }
    // The tracker of the last page view.
    PageViewTracker* tracker() const { return m_tracker; }

    // The search box's text changed.
    Q_INVOKABLE void searchInput_changeHandler();
    // A row of the list was chosen.
    Q_INVOKABLE void showSelectedDeal(int row);

    // The back key does nothing on this first screen.
    void goBack() override {}

signals:
    void dealsChanged();
    void currentStateChanged();
    void searchBoxChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;

private:
    void updateCurrentState();

    QPointer<PickLocationViewPresentor> m_locationModel;
    QPointer<PageViewTracker> m_tracker;
    QPointer<SearchInput> m_searchBox;
    QMetaObject::Connection m_searchConnection;
    QString m_currentState = QStringLiteral("default");
};
