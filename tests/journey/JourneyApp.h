#pragma once

// The whole application against the sandbox, as the journey tests drive it: the libcurl
// client counting what the application sends and the outcomes it has handled, the app started
// and stopped, and the alerts on screen.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "components/CustomAlertPopUp.h"
#include "core/app/PopUpManager.h"
#include "core/app/ViewNavigator.h"
#include "core/sql/SQLManager.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/PendingRequest.h"
#include "utils/AuthenticationUtil.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

class CountingTransport : public ServiceTransport {
public:
    void send(const ServiceRequest& request, PendingRequest* pending) override
    {
        sent << request.functionName;
        // Connected after the application's own handlers, so counted once they have run.
        auto count = [outcomes = outcomes, function = request.functionName] { outcomes->append(function); };
        QObject::connect(pending, &PendingRequest::completed, pending, count);
        QObject::connect(pending, &PendingRequest::failed, pending, count);
        inner->send(request, pending);
    }
    int count(const QString& function) const { return int(sent.count(function)); }
    int handled(const QString& function) const { return int(outcomes->count(function)); }
    QStringList sent;
    std::shared_ptr<QStringList> outcomes = std::make_shared<QStringList>();
    std::shared_ptr<CurlTransport> inner = std::make_shared<CurlTransport>();
};

// The limit of a wait for the sandbox: the time given (longer under the sanitizers), and never
// less than what a loaded machine needs for a round trip.
inline int timeout(int ms) { return std::max(int(ms * TestSupport::timeScale()), TestSupport::replyLimitMs()); }

class JourneyApp : public QObject {
protected:
    SandboxProcess m_sandbox;
    QTemporaryDir m_data;
    std::shared_ptr<CountingTransport> m_transport;
    std::unique_ptr<SandboxApp> m_run;
    QQuickWindow* m_window = nullptr;
    ViewNavigator* m_home = nullptr;

    void startApp()
    {
        m_transport = std::make_shared<CountingTransport>();
        AuthenticationUtil::setTransport(m_transport);
        m_run = std::make_unique<SandboxApp>();
        QVERIFY(m_run->start());
        m_window = m_run->window.get();
        m_home = m_run->app->navigatorAt(0);
        WindowItems::settle(m_window, 50);
    }
    void stopApp()
    {
        m_run.reset();
        AuthenticationUtil::setTransport(nullptr);
        m_transport.reset();
        SQLManager::releaseInstance();
    }

    // The sandbox's copy of a reservation it holds, stored on the device as the app keeps it.
    XmlElement storeFromSandbox(const QString& number, const QString& lastName)
    {
        const XmlElement reservation =
            m_sandbox.call("get", {{"brand", "Quorvel"}, {"confirmation_number", number}, {"last_name", lastName}})
                .xml()
                .child("Reservation");
        auto added = std::make_shared<int>(0);
        SQLManager::getInstance()->addItem(ReservationRecord(reservation, number), [added](bool ok) { *added = ok ? 1 : -1; });
        [&] { QTRY_COMPARE_WITH_TIMEOUT(*added, 1, TestSupport::replyLimitMs()); }();
        return reservation;
    }

    QList<CustomAlertPopUp*> alerts() const
    {
        QList<CustomAlertPopUp*> out;
        for (QQuickItem* popUp : PopUpManager::popUps(m_window))
            if (auto* alert = qobject_cast<CustomAlertPopUp*>(popUp))
                out << alert;
        return out;
    }
    QString alertTexts() const
    {
        QStringList out;
        for (CustomAlertPopUp* a : alerts())
            out << a->property("title").toString() + QStringLiteral(": ") + a->property("content").toString()
                       + a->property("msg").toString();
        return out.join(u'\n');
    }
    void closeAlerts()
    {
        for (CustomAlertPopUp* a : alerts())
            a->continue_clickHandler();
        WindowItems::settle(m_window, 50);
    }
};
