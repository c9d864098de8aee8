#pragma once

#include "viewpresentors/PickLocationViewPresentor.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>
#include <QtQml/qqmlregistration.h>

// The shown list of the location screens: a filterable collection over a presenter's
// entries. The filter is the search rule: an entry passes when the search text is empty, or
// when the lower-cased text (not trimmed) occurs in the entry's search text, which is its
// location's Name, Code, CountryName and ZIP joined by single spaces and lower-cased. Each
// entry's search text is made once, so a keystroke costs one substring test per entry.
//
// Roles: "label" (text), "xml" (the Loc element) and "entry" ({label, xml}, a list row's data).
class LocationCollection : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the location screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { LabelRole = Qt::UserRole + 1, XmlRole, EntryRole };

    explicit LocationCollection(const QList<LocationEntry>& entries = {}, QObject* parent = nullptr);

    // The lower-cased search text of a location.
    static QString searchTextOf(const XmlElement& loc);
    // The search rule for one location.
    static bool matches(const XmlElement& loc, const QString& searchText);

    // The text the filter tests; applyFilter makes it take effect.
    QString filterText() const { return m_filter; }
    void setFilterText(const QString& text) { m_filter = text; }
    // Re-applies the filter to every entry. Rows that keep their entry are left as they are;
    // the others announce a change of data, and rows gained or lost go at the end.
    void applyFilter();

    // Shown entries (those that pass the filter) and all entries.
    int count() const { return int(m_shown.size()); }
    int totalCount() const { return int(m_entries.size()); }
    LocationEntry entryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Item {
        LocationEntry entry;
        QString searchText;
    };
    void setShown(const QList<int>& shown);

    QList<Item> m_entries;
    QList<int> m_shown;
    QString m_filter;
    // The lower-cased text of the last filter applied; none before the first.
    std::optional<QString> m_applied;
};
