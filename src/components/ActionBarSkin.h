#pragma once

#include "components/ActionBar.h"

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The action bar's title text: the title field and, one unit above it and beneath it in the
// drawing order, its shadow in the bar's shadow colour and alpha. It always measures the
// full title; laid out narrower, both fields show the same title shortened with an ellipsis.
// Layout: the title part of ActionBarSkin.qml.
class TitleDisplayComponent : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // What both fields show: the title, shortened to the component's width.
    Q_PROPERTY(QString shownText READ shownText NOTIFY shownTextChanged)
    Q_PROPERTY(bool isTruncated READ isTruncated NOTIFY shownTextChanged)
    Q_PROPERTY(qreal realTextHeight READ realTextHeight NOTIFY fontChanged)
public:
    explicit TitleDisplayComponent(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QString shownText() const { return m_shown; }
    bool isTruncated() const { return m_shown != m_text; }
    // The measured height of the title's text plus 1.
    qreal realTextHeight() const;

signals:
    void textChanged();
    void fontChanged();
    void shownTextChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void measure();
    void shorten();

    QString m_text;
    QString m_shown;
    QFont m_font;
};

// The skin of the action bar: a background of three images (left end, repeated middle,
// right end), and the parts the bar fills: `navigationGroup`, `titleGroup`, `actionGroup`
// (rows the layout provides) and `titleDisplay`. It measures the bar and lays the parts out
// (see layoutParts). Its metrics are fixed when it is created, by the density the
// application reports, an iPad taking the 320 values; the images are picked again whenever
// the bar is drawn at a new size. Layout: ActionBarSkin.qml.
class ActionBarSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionBar* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QQuickItem* navigationGroup MEMBER m_navigationGroup WRITE setNavigationGroup NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem* titleGroup MEMBER m_titleGroup WRITE setTitleGroup NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem* actionGroup MEMBER m_actionGroup WRITE setActionGroup NOTIFY partsChanged)
    Q_PROPERTY(TitleDisplayComponent* titleDisplay MEMBER m_titleDisplay WRITE setTitleDisplay NOTIFY partsChanged)
    Q_PROPERTY(qreal layoutContentGroupHeight READ layoutContentGroupHeight CONSTANT)
    Q_PROPERTY(qreal layoutTitleGroupHorizontalPadding READ layoutTitleGroupHorizontalPadding CONSTANT)
    Q_PROPERTY(qreal leftPartWidth READ leftPartWidth CONSTANT)
    Q_PROPERTY(qreal rightPartWidth READ rightPartWidth CONSTANT)
    Q_PROPERTY(QUrl leftImage READ leftImage NOTIFY backgroundChanged)
    Q_PROPERTY(QUrl middleImage READ middleImage NOTIFY backgroundChanged)
    Q_PROPERTY(QUrl rightImage READ rightImage NOTIFY backgroundChanged)
    Q_PROPERTY(bool navigationShown READ navigationShown NOTIFY flagsChanged)
    Q_PROPERTY(bool titleContentShown READ titleContentShown NOTIFY flagsChanged)
    Q_PROPERTY(bool actionShown READ actionShown NOTIFY flagsChanged)
public:
    explicit ActionBarSkin(QQuickItem* parent = nullptr);

    ActionBar* host() const { return m_host; }
    void setHost(ActionBar* host);
    void setNavigationGroup(QQuickItem* group);
    void setTitleGroup(QQuickItem* group);
    void setActionGroup(QQuickItem* group);
    void setTitleDisplay(TitleDisplayComponent* display);

    qreal layoutContentGroupHeight() const { return m_contentHeight; }
    // The content height of the bar's table at the application's density: 48, 72, 97 (an
    // iPad 97), the height of a bar without paddings whose content is no higher.
    static qreal contentHeight();
    qreal layoutTitleGroupHorizontalPadding() const { return m_titlePadding; }
    qreal leftPartWidth() const { return m_leftWidth; }
    qreal rightPartWidth() const { return m_rightWidth; }
    QUrl leftImage() const;
    QUrl middleImage() const;
    QUrl rightImage() const;
    bool navigationShown() const { return m_navigationShown; }
    bool titleContentShown() const { return m_titleContentShown; }
    bool actionShown() const { return m_actionShown; }

    // Sets the three flags from a state name of the bar (case-sensitive: "titleContent",
    // "Navigation", "Action") and measures and lays out again.
    void setSkinState(const QString& state);
    // The size the bar asks for.
    QSizeF measuredSize() const;
    // Places the parts for the skin's current size.
    void layoutParts();

signals:
    void hostChanged();
    void partsChanged();
    void backgroundChanged();
    void flagsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void adopt();
    void adoptInto(const QList<QQuickItem*>& items, QQuickItem* group);
    void watchGroup(QQuickItem* group);
    void invalidate();
    static QSizeF preferred(const QQuickItem* item);

    QPointer<ActionBar> m_host;
    QPointer<QQuickItem> m_navigationGroup, m_titleGroup, m_actionGroup;
    QPointer<TitleDisplayComponent> m_titleDisplay;
    qreal m_contentHeight, m_titlePadding, m_leftWidth, m_rightWidth;
    bool m_navigationShown = false, m_titleContentShown = false, m_actionShown = false;
    QList<QMetaObject::Connection> m_hostConnections;
};
