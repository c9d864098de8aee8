#pragma once

#include "views/LocationScreen.h"

class SearchFormData;
class ViewNavigator;

// Stands in for the search form until it is part of the app: it names the pick-up location
// that its SearchFormData's `pickUpLocation` holder carries (and a promotion code from a
// deal). goBack pops.
class SearchFormStandInView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pickupText READ pickupText NOTIFY textsChanged)
    Q_PROPERTY(QString promoText READ promoText NOTIFY textsChanged)
public:
    static inline const QString SEARCH_FORM = QStringLiteral("NewReservationView");

    explicit SearchFormStandInView(QQuickItem* parent = nullptr);

    // Pushes the search form (NewReservationView, or this stand-in while it does not exist).
    static void open(ViewNavigator* navigator, SearchFormData* data);

    QString pickupText() const { return m_pickup; }
    QString promoText() const { return m_promo; }

signals:
    void textsChanged();

protected:
    void onActivate() override;

private:
    QString m_pickup;
    QString m_promo;
};
