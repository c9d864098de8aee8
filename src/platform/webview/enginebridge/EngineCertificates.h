#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>

// What the web view reads of the browser engine's certificate error, and how it answers it,
// through the engine's own declaration of QWebEngineCertificateError. Built as a small library
// of its own against the engine's headers (libquorvel_enginecertificates.so), loaded with the
// first web view, when the engine is loaded already: the app itself is not linked to the
// engine, whose loading would come with its start.
//
// `error` is the address of the QWebEngineCertificateError that the engine's view hands to its
// certificateError signal.
struct EngineCertificateFault {
    int type = 0;
    bool overridable = false;
    QUrl url;
    QList<QSslCertificate> chain;
};

extern "C" {
// Fills `fault` from the error.
using ReadEngineCertificateFault = void (*)(const void* error, EngineCertificateFault* fault);
// Accepts (true) or rejects (false) the certificate, on the spot.
using AnswerEngineCertificateFault = void (*)(void* error, bool accept);
}

// The library's file name and its two functions.
#define QUORVEL_ENGINE_CERTIFICATES_LIBRARY "libquorvel_enginecertificates.so"
#define QUORVEL_READ_ENGINE_CERTIFICATE_FAULT "quorvelReadEngineCertificateFault"
#define QUORVEL_ANSWER_ENGINE_CERTIFICATE_FAULT "quorvelAnswerEngineCertificateFault"
