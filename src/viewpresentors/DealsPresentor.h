#pragma once

#include "viewpresentors/BaseViewPresentor.h"
#include "viewpresentors/DealCollection.h"

#include <QPointer>
#include <QStringList>
#include <optional>

// The deals of the Deals screen. loadAllDeals() sends "getdeals" (state "loading"); its
// reply gives a new DealCollection of the `Specials/Special` elements ("ok"; none otherwise),
// held as both `deals` and `relevantDeals`, with filterFunction attached but not applied,
// then state "default". A request that gets no reply leaves the state "loading".
//
// Filter: with a search text of three or more characters, a deal stays only when the text
// of one of its `Locations/Loc` elements contains one of `matchingLocCodes` (case counts).
class DealsPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(DealCollection* deals READ deals NOTIFY dealsChanged)
    Q_PROPERTY(DealCollection* relevantDeals READ relevantDeals NOTIFY dealsChanged)
public:
    explicit DealsPresentor(QObject* parent = nullptr);

    // Null until the first reply has been handled.
    DealCollection* deals() const { return m_deals; }
    DealCollection* relevantDeals() const { return m_deals; }

    // The trimmed, lower-cased search text; nothing on a new presenter.
    std::optional<QString> searchString() const { return m_searchString; }
    void setSearchString(const std::optional<QString>& text) { m_searchString = text; }
    QStringList matchingLocCodes() const { return m_matchingLocCodes; }
    void setMatchingLocCodes(const QStringList& codes) { m_matchingLocCodes = codes; }

    Q_INVOKABLE void loadAllDeals();
    bool filterFunction(const XmlElement& deal) const;

signals:
    void dealsChanged();

private:
    QPointer<DealCollection> m_deals;
    std::optional<QString> m_searchString;
    QStringList m_matchingLocCodes;
};
