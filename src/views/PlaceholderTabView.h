#pragma once

#include "views/QuorvelView.h"

// The first screen of a tab whose own first screen is not part of the app yet: it shows the
// brand logo and the tab's name (the data object's "tabName"). Like every first screen, its
// goBack does nothing. The application uses it only while no layout of the tab's real first
// screen exists (see TestTabProject::firstViewOf).
class PlaceholderTabView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tabName READ tabName NOTIFY navigationDataChanged)
    Q_PROPERTY(QString logoSource READ logoSource CONSTANT)
    Q_PROPERTY(qreal headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(qreal titleSize READ titleSize CONSTANT)
public:
    static inline const QString TAB_NAME = QStringLiteral("tabName");

    explicit PlaceholderTabView(QQuickItem* parent = nullptr);

    QString tabName() const;
    QString logoSource() const;
    qreal headerHeight() const;
    qreal titleSize() const;

    Q_INVOKABLE void goBack() override {}
};
