#pragma once

#include "renderer/DeleteableItemRendererEvent.h"
#include "viewpresentors/MyReservationsPresentor.h"
#include "views/QuorvelView.h"

#include <QPointer>

// What the two stored-reservation lists share. Each activation makes a new
// MyReservationsPresentor and loads the stored rows, so the list is built anew (unfiltered)
// every time the screen is shown; deactivation calls the presenter's cleanUp.
//
// A tap on a row opens ReservationDetailsView with a ReservationDetailsData holding the row's
// reservation (and isModifying on the modify/cancel list); a row's "deleteSelected" removes
// its item from the shown and the full list and the reservation from the device (no request,
// no question); the add button opens AddExistingReservationView.
//
// The layout binds the list to `reservations`, the busy indicator to `currentState`
// ("loading" or "default"), the empty-list label to `emptyTextVisible` / `emptyText`, and
// calls openReservation(row), addReservation() and goBack().
class StoredReservationsListView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the stored-reservation lists")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(StoredReservationList* reservations READ reservations NOTIFY reservationsChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool emptyTextVisible READ emptyTextVisible NOTIFY emptyTextChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)
public:
    static inline const QString NO_RESERVATIONS_TEXT = QStringLiteral("You have no reservations on this device yet.");
    static inline const QString NO_MATCH_TEXT = QStringLiteral("No reservations found");

    StoredReservationsListView(const QString& title, QQuickItem* parent);

    QString title() const { return m_title; }
    static qreal unit();
    // The shown list (null until the presenter built one).
    StoredReservationList* reservations() const;
    QString currentState() const;
    bool emptyTextVisible() const;
    QString emptyText() const;

    // The presenter of this visit (null while the screen is not shown).
    MyReservationsPresentor* model() const { return presenterAs<MyReservationsPresentor>(); }

    Q_INVOKABLE void addReservation();
    // Opens the reservation of the shown row.
    Q_INVOKABLE void openReservation(int row);
    // What a row's Delete button asks for: the item leaves both lists and the device.
    void deleteSelected(const DeleteableItemRendererEvent& event);

signals:
    void reservationsChanged();
    void currentStateChanged();
    void emptyTextChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onDeactivate() override;

    // True on the modify/cancel list: the details open in that mode.
    virtual bool opensForModifying() const { return false; }
    // Just before a row opens (the modify/cancel list's page view).
    virtual void beforeOpening() {}
    // A search is narrowing the shown list.
    virtual bool isSearching() const { return false; }

private:
    void onBubbled(const QString& type, const QVariant& detail);

    QString m_title;
};

// The plain list of the reservations stored on the device.
class MyReservationsView : public StoredReservationsListView {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString TITLE = QStringLiteral("My Reservations");
    explicit MyReservationsView(QQuickItem* parent = nullptr);
};
