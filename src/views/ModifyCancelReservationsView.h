#pragma once

#include "core/components/SearchInput.h"
#include "views/StoredReservationsListView.h"

#include <QPointer>

// The stored reservations with a search box that narrows the list by confirmation number or
// last name: the entry for modifying or cancelling a reservation, whose details open in
// that mode. Its page beacon goes once per screen object; every row opened records the page
// view "Customer Details"; every change of the search text sends the "Reservations" /
// "Search" event with the trimmed, lower-cased text.
//
// Search: a text of 2 or more characters shows, in list order, the items whose
// ConfirmationNumber or LName, in lower case, contains it (nothing changes while no list is
// built); a shorter text shows the whole list again.
class ModifyCancelReservationsView : public StoredReservationsListView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchInput* searchBox READ searchBox WRITE setSearchBox NOTIFY searchBoxChanged)
public:
    static inline const QString TITLE = QStringLiteral("Modify/Cancel");
    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:modify:search");
    static inline const QString OPEN_PAGE_VIEW = QStringLiteral("Customer Details");

    explicit ModifyCancelReservationsView(QQuickItem* parent = nullptr);

    SearchInput* searchBox() const { return m_searchBox; }
    void setSearchBox(SearchInput* box);

    // The search for a text as typed (the search box's change calls it with its text).
    void search(const QString& typed);
    // The items of `all` whose number or last name, lower-cased, contains `needle`.
    static QList<StoredReservationItem*> matching(const QList<StoredReservationItem*>& all, const QString& needle);

signals:
    void searchBoxChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;
    bool opensForModifying() const override { return true; }
    void beforeOpening() override;
    bool isSearching() const override;

private:
    QPointer<SearchInput> m_searchBox;
    QMetaObject::Connection m_searchConnection;
    // The search text that narrows the shown list; empty while none does.
    QString m_narrowing;
};
