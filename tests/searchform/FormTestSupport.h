#pragma once

// Helpers of the form screen tests: a private folder for the profile, a fixed clock and
// locale, a recorder of analytics hits on loopback, and a probe that takes the place of the
// screens a form opens.

#include "HitRecorder.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/PopUpManager.h"
#include "platform/foundation/Device.h"
#include "platform/xml/XmlElement.h"
#include "utils/IcuDateFormat.h"

#include <QDateTime>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace FormTest {

// Sends the layouts of the named screens to the probe screen.
class ProbeInterceptor : public QQmlAbstractUrlInterceptor {
public:
    explicit ProbeInterceptor(QStringList screens) : m_screens(std::move(screens)) {}
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type != QmlFile)
            return url;
        for (const QString& s : m_screens)
            if (url.toString().endsWith(QStringLiteral("/Screens/%1.qml").arg(s)))
                return QUrl::fromLocalFile(QStringLiteral(QUORVEL_FORM_TEST_DIR "/qml/ScreenProbe.qml"));
        return url;
    }

private:
    QStringList m_screens;
};

// The surroundings of one test: the profile in a private folder of its own, the clock at
// `now`, the device locale en_US, analytics hits to the recorder.
class Environment {
public:
    explicit Environment(const QDateTime& now = QDateTime(QDate(2026, 3, 2), QTime(14, 37, 12, 345)))
        : m_now(now.toMSecsSinceEpoch())
    {
        Settings::setValue("data_dir", m_dir.path() + "/private");
        Settings::setValue("analytics_tracker_url", recorder.url("/analytics/track"));
        Settings::setValue("analytics_beacon_url", recorder.url("/analytics/beacon"));
        IcuDateFormat::setDeviceLocale("en_US");
    }
    ~Environment()
    {
        recorder.drain();
        Settings::reset();
        IcuDateFormat::setDeviceLocale(QString());
        Device::reset();
    }
    // Device seams that a ScreenHarness resets when it is made are set again here.
    void applyClock() const
    {
        const qint64 now = m_now;
        Device::setClock([now] { return now; });
    }
    qint64 now() const { return m_now; }

    HitRecorder recorder;

private:
    QTemporaryDir m_dir;
    qint64 m_now;
};

inline XmlElement loc(const QString& code, const QString& name)
{
    XmlElement e = XmlElement::create("Loc");
    e.setAttribute("Code", code);
    e.setAttribute("Name", name);
    return e;
}

// The open alerts of the harness's window.
inline QList<CustomAlertPopUp*> openAlerts(const ScreenHarness& h)
{
    QList<CustomAlertPopUp*> out;
    for (QQuickItem* item : PopUpManager::popUps(h.window()))
        if (auto* alert = qobject_cast<CustomAlertPopUp*>(item))
            out << alert;
    return out;
}

inline QString textOf(const ScreenHarness& h, const QString& objectName)
{
    QObject* o = h.find(objectName);
    return o ? o->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

} // namespace FormTest
