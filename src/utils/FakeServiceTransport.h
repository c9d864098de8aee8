#pragma once

#include "platform/http/ServiceTransport.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class PendingRequest;

// The outcome a fake transport gives one request.
struct FakeOutcome {
    // Unsent: a failure before the request left the device (the service was not reached).
    // Body: reply bytes, decoded as the real transport's are.
    enum class Kind { Reply, Failure, Unsent, NoAnswer, Body };
    Kind kind = Kind::NoAnswer;
    QString text; // the reply text, or the failure reason
    QByteArray bytes;

    static FakeOutcome reply(const QString& replyText) { return {Kind::Reply, replyText, {}}; }
    static FakeOutcome failure(const QString& reason = QStringLiteral("transport failure")) { return {Kind::Failure, reason, {}}; }
    static FakeOutcome unsent(const QString& reason = QStringLiteral("connection refused")) { return {Kind::Unsent, reason, {}}; }
    static FakeOutcome noAnswer() { return {Kind::NoAnswer, {}, {}}; }
    static FakeOutcome body(const QByteArray& replyBytes) { return {Kind::Body, {}, replyBytes}; }
};

// A transport for unit tests: records every request (address, function, signed query,
// headers) and answers with scripted outcomes. Answers are delivered from the event loop,
// never inside send(). A function without a script gets no answer (it is held).
//
//   auto fake = FakeServiceTransport::install();      // AuthenticationUtil now uses it
//   fake->reply("locations", "<r status=\"ok\"><Locs/></r>");
//   ... run the code under test, QTRY_... ...
//   QCOMPARE(fake->lastValues().value("brand"), "Quorvel");
//   AuthenticationUtil::setTransport(nullptr);          // back to the real client
class FakeServiceTransport : public ServiceTransport {
public:
    using Handler = std::function<std::optional<FakeOutcome>(const ServiceRequest&)>;

    FakeServiceTransport() = default;
    // Held requests that never got an answer are deleted.
    ~FakeServiceTransport() override;

    // Makes a fake and sets it as AuthenticationUtil's transport.
    static std::shared_ptr<FakeServiceTransport> install();

    void send(const ServiceRequest& request, PendingRequest* pending) override;

    // Every request sent, in order.
    QList<ServiceRequest> requests() const { return m_requests; }
    ServiceRequest lastRequest() const { return m_requests.isEmpty() ? ServiceRequest{} : m_requests.last(); }
    // The requests of one function, in order, and how many there were.
    QList<ServiceRequest> requests(const QString& functionName) const;
    int count(const QString& functionName) const { return int(requests(functionName).size()); }

    // The decoded values of a query, key -> value, without the "function" key.
    static QMap<QString, QString> valuesOf(const ServiceRequest& request);
    QMap<QString, QString> lastValues() const { return valuesOf(lastRequest()); }

    // Scripts: every later call of the function gets this outcome, until changed.
    void reply(const QString& functionName, const QString& replyText);
    void fail(const QString& functionName, const QString& reason = QStringLiteral("transport failure"));
    void failUnsent(const QString& functionName, const QString& reason = QStringLiteral("connection refused"));
    void hold(const QString& functionName);
    // Decides before the scripts; returning nothing falls back to them.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Held requests (of one function, or of all when the name is empty) still waiting.
    int heldCount(const QString& functionName = {}) const;
    // Settles the oldest held request of the function (any function when the name is empty).
    // False when none is held.
    bool deliverHeld(const QString& functionName, const QString& replyText);
    bool failHeld(const QString& functionName, const QString& reason = QStringLiteral("transport failure"));

    // Forgets requests, scripts, the handler and held requests (which are deleted).
    void clear();

private:
    struct Held {
        QString functionName;
        QPointer<PendingRequest> pending;
    };
    QPointer<PendingRequest> takeHeld(const QString& functionName);
    bool settleHeld(const QString& functionName, const FakeOutcome& outcome);
    void dropHeld();

    QList<ServiceRequest> m_requests;
    QHash<QString, FakeOutcome> m_scripts;
    Handler m_handler;
    QList<Held> m_held;
};
