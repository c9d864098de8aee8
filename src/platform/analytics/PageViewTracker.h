#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The page-view and event tracker, created anew for each hit with the property identifier,
// the mode and the visual-debug switch (AppTrackingUtils::createTracker uses the settings).
//
// Wire format: HTTP GET of the tracker address with the query
//   tid=<property id>&mode=<mode>&t=pageview&dp=<page name>&ts=<ms>
//   tid=<property id>&mode=<mode>&t=event&ec=<category>&ea=<action>&el=<label>&ev=<value>&ts=<ms>
class PageViewTracker : public QObject {
    Q_OBJECT
public:
    PageViewTracker(const QString& collectionUrl, const QString& propertyId, const QString& mode, bool visualDebug,
                    QObject* parent = nullptr);

    void trackPageview(const QString& pageName);
    void trackEvent(const QString& category, const QString& action, const QString& label, int value);

    QUrl pageviewUrl(const QString& pageName) const;
    QUrl eventUrl(const QString& category, const QString& action, const QString& label, int value) const;
    bool visualDebug() const { return m_visualDebug; }
    int hitsSent() const { return m_sent; }

signals:
    void hitSent(const QUrl& url);

private:
    void send(const QUrl& url);

    QString m_url;
    QString m_propertyId;
    QString m_mode;
    bool m_visualDebug;
    int m_sent = 0;
};
