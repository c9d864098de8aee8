#pragma once

#include "platform/http/PendingRequest.h"
#include "platform/http/ServiceQuery.h"
#include "platform/http/ServiceTransport.h"

#include <QString>
#include <memory>

// The one gateway to the rental web service. executeFunction builds the query of one service
// function from the named values as they are at the moment of the call, signs it with
// HMAC-SHA1, starts a POST with no body and the signature header, and returns the pending
// request at once. The caller attaches its handlers to it (see onReply in ReplyEnvelope.h).
// No state is kept between calls: no queue, retry, cache or time-out.
class AuthenticationUtil {
public:
    static inline const QString PLOV_HEADER_NAME = QStringLiteral("PLOV-Authorization");
    static inline QString accessKeyId = QStringLiteral("SorvanIPhone");
    static constexpr bool USE_PRODUCTION_SERVICES = true;

    static PendingRequest* executeFunction(const QString& functionName, const ServiceValues& values = {});

    // The setting service_root when it is set, else "https://", the production or staging
    // host (by USE_PRODUCTION_SERVICES) and "/RESTService.svc/".
    static QString serviceRoot();
    // The root chosen by the switch alone, for either value of it.
    static QString switchedRoot(bool production);

    // Tests replace the transport; nullptr restores the libcurl client.
    static void setTransport(std::shared_ptr<ServiceTransport> transport);
    static std::shared_ptr<ServiceTransport> transport();

    // The query text a call sends: values escaped, except for the content function
    // (AppConfig::platePassCsFuntionName), whose values travel as they are.
    static QString queryFor(const QString& functionName, const ServiceValues& values);

protected:
    static PendingRequest* executeRemoteFunction(const QString& root, const QString& functionName,
                                                 const ServiceValues& values);
    // HMAC-SHA1 of the query's UTF-8 bytes under the secret's UTF-8 bytes: 40 upper-case
    // hexadecimal digits.
    static QString getAuthorizationHeader(const QString& secret, const QString& query);
    // accessKeyId ":" signature.
    static QString getAuthorizationHeaderValue(const QString& accessKeyId, const QString& signature);

private:
    // The signing secret (setting signing_secret); it never leaves this class except as a key.
    static QString signingSecret();
};
