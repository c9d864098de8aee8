/*
 * Two functions with C linkage, found by their plain names at run time, turn an untyped address
 * back into the engine's certificate error, one to copy its details out and one to pass the
 * verdict in.
 */
#include "EngineCertificates.h"

#include <QtWebEngineCore/QWebEngineCertificateError>
#include <type_traits>

extern "C" {

Q_DECL_EXPORT void quorvelReadEngineCertificateFault(const void* error, EngineCertificateFault* fault)
{
    // Nothing checks this cast: the address must be that of a live QWebEngineCertificateError.
    const auto* e = static_cast<const QWebEngineCertificateError*>(error);
    // The enum crosses as a plain number, so the receiver needs no engine type.
    fault->type = int(e->type());
    fault->overridable = e->isOverridable();
    fault->url = e->url();
    fault->chain = e->certificateChain();
}

Q_DECL_EXPORT void quorvelAnswerEngineCertificateFault(void* error, bool accept)
{
    auto* e = static_cast<QWebEngineCertificateError*>(error);
    if (accept)
        e->acceptCertificate();
    else
        e->rejectCertificate();
}

} // extern "C"

// The two functions have the types the web view takes them as.
static_assert(std::is_same_v<decltype(&quorvelReadEngineCertificateFault), ReadEngineCertificateFault>);
// A lookup by name cannot notice a changed signature, so a mismatch has to stop the build here.
static_assert(std::is_same_v<decltype(&quorvelAnswerEngineCertificateFault), AnswerEngineCertificateFault>);
