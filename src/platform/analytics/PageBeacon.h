#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The page-beacon client: one object per screen (QuorvelView::_appTracking, set up by
// AppTrackingUtils::addTracking). It sends nothing by itself. A screen either gives it a page
// name and props and switches on sendOnLoad, after which it sends one beacon with them as soon
// as the current event has been handled, or hands send() a set of variables, which go out at
// once as one beacon.
//
// Wire format: HTTP GET of the collection address with the query
//   rs=<report suite>&ns=<visitor namespace>&ch=<character set>&cc=<currency code>
//   &pageURL=<page URL>&ts=<milliseconds since the epoch>&<variables...>
// where the variables are pageName, propN, eVarN, events, products (and any other name
// given), each as name=value; a variable set to a null value is left out.
class PageBeacon : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AppTrackingUtils.addTracking")
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY variablesChanged)
    Q_PROPERTY(bool sendOnLoad READ sendOnLoad WRITE setSendOnLoad NOTIFY settingsChanged)
public:
    explicit PageBeacon(QObject* parent = nullptr);

    // Settings.
    QString account;                 // the report suite
    bool debugTracking = false;      // each beacon also goes to the debug log (category quorvel.analytics)
    bool trackLocal = false;         // send although the app is not loaded from a web address
    bool trackClickMap = false;
    QString pageURL;
    QString charSet;
    QString currencyCode;
    QString movieID;
    QString visitorNamespace;
    QString trackingServer;          // collection address of the beacons
    QString trackingServerSecure;    // collection address for secure pages (used when set)

    // Page variables.
    QString pageName() const { return m_pageName; }
    void setPageName(const QString& name);
    QString prop(int n) const { return m_props.value(n); }
    void setProp(int n, const QString& value);
    QString eVar(int n) const { return m_eVars.value(n); }
    void setEVar(int n, const QString& value);
    QString events() const { return m_events; }
    void setEvents(const QString& events);
    QString products() const { return m_products; }
    void setProducts(const QString& products);
    // pageName and prop1..prop3 from a page name "qrn-m:a:b": prop1 the prefix, prop2 the
    // first two parts, prop3 the first three.
    Q_INVOKABLE void setPage(const QString& pageName);

    // Once switched on, one beacon with the page variables goes out after the current event.
    bool sendOnLoad() const { return m_sendOnLoad; }
    void setSendOnLoad(bool on);

    // Sends one beacon now with exactly these variables (pageName, propN, eVarN, events,
    // products, ...), besides the settings.
    Q_INVOKABLE void send(const QVariantMap& variables);
    // Sends one beacon now with the page variables set on the object.
    Q_INVOKABLE void sendPage();

    // The page variables set on the object, as send() takes them.
    QVariantMap pageVariables() const;
    // The address a beacon with these variables goes to.
    QUrl beaconUrl(const QVariantMap& variables) const;
    int beaconsSent() const { return m_sent; }

signals:
    void variablesChanged();
    void settingsChanged();
    // A beacon went out to this address (for debugging and tests).
    void beaconSent(const QUrl& url);

private:
    void sendLoadBeacon();

    QString m_pageName;
    QMap<int, QString> m_props;
    QMap<int, QString> m_eVars;
    QString m_events;
    QString m_products;
    bool m_sendOnLoad = false;
    bool m_loadScheduled = false;
    int m_sent = 0;
};
