/*
 * Turns a function name and its values into one signed request and hands it to the transport.
 * executeFunction supplies the root; executeRemoteFunction builds the query, signs it, puts the
 * signature in a header and passes the sending to RequestGate. The calls share one transport,
 * created on first need.
 */
#include "utils/AuthenticationUtil.h"

#include "config/AppConfig.h"
#include "config/Settings.h"
#include "platform/foundation/RequestGate.h"
#include "platform/http/CurlTransport.h"

#include <QCoreApplication>

namespace {

// A function-local static is built at first use, so the slot is ready even for a caller that runs
// during static initialisation.
std::shared_ptr<ServiceTransport>& transportSlot()
{
    static std::shared_ptr<ServiceTransport> slot;
    return slot;
}

// The transport's worker stops while Qt still runs, not during static destruction.
void releaseTransport() { transportSlot().reset(); }

} // namespace

PendingRequest* AuthenticationUtil::executeFunction(const QString& functionName, const ServiceValues& values)
{
    return executeRemoteFunction(serviceRoot(), functionName, values);
}

QString AuthenticationUtil::switchedRoot(bool production)
{
    const QString host = Settings::value(production ? QStringLiteral("service_host_production")
                                                    : QStringLiteral("service_host_staging"));
    return QStringLiteral("https://") + host + QStringLiteral("/RESTService.svc/");
}

QString AuthenticationUtil::serviceRoot()
{
    const QString root = Settings::value(QStringLiteral("service_root"));
    // A configured root is used as it stands, with no scheme, host or closing slash added.
    return root.isEmpty() ? switchedRoot(USE_PRODUCTION_SERVICES) : root;
}

void AuthenticationUtil::setTransport(std::shared_ptr<ServiceTransport> transport)
{
    transportSlot() = std::move(transport);
}

std::shared_ptr<ServiceTransport> AuthenticationUtil::transport()
{
    std::shared_ptr<ServiceTransport>& slot = transportSlot();
    // Also entered after setTransport(nullptr), which empties the slot. The flag keeps the
    // clean-up from being registered twice when a client is made again; while there is no
    // application object, registration waits for a later creation.
    if (!slot) {
        static bool routineAdded = false;
        if (!routineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(releaseTransport);
            routineAdded = true;
        }
        slot = std::make_shared<CurlTransport>();
    }
    return slot;
}

QString AuthenticationUtil::queryFor(const QString& functionName, const ServiceValues& values)
{
    return ServiceQuery::buildQuery(functionName, values, functionName != AppConfig::platePassCsFuntionName);
}

PendingRequest* AuthenticationUtil::executeRemoteFunction(const QString& root, const QString& functionName,
                                                          const ServiceValues& values)
{
    // The same text is signed and sent, so changing it between the two would leave a signature
    // that no longer matches.
    const QString query = queryFor(functionName, values);
    const QString signature = getAuthorizationHeader(signingSecret(), query);

    ServiceRequest request;
    request.url = root.toUtf8() + '?' + query.toUtf8();
    request.functionName = functionName;
    request.query = query;
    request.headers.append({PLOV_HEADER_NAME.toLatin1(), getAuthorizationHeaderValue(accessKeyId, signature).toUtf8()});

    // Made before the gate runs, since the lambda hands it to the transport. The lambda holds its
    // own copy of the request and so does not depend on this function's locals.
    auto* pending = new PendingRequest(functionName, query);
    // The transport (and its library) is taken when the request really goes out.
    RequestGate::run(pending, [request, pending] { transport()->send(request, pending); });
    return pending;
}

QString AuthenticationUtil::getAuthorizationHeader(const QString& secret, const QString& query)
{
    return ServiceQuery::sign(secret, query);
}

QString AuthenticationUtil::getAuthorizationHeaderValue(const QString& accessKeyId, const QString& signature)
{
    return accessKeyId + u':' + signature;
}

QString AuthenticationUtil::signingSecret() { return Settings::value(QStringLiteral("signing_secret")); }
