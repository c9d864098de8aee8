// The service transport when libcurl cannot be loaded: every request fails with the reason
// instead of the app failing to start or a request waiting for good. A process of its own,
// since the library is loaded once per process.
#include "platform/http/CurlLibrary.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/PendingRequest.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

class TestCurlMissing : public QObject {
    Q_OBJECT
private slots:
    void requestsFailWithTheReason()
    {
        CurlLibrary::setFileName(QStringLiteral("/nonexistent/libcurl.so.4"));
        QVERIFY(!CurlLibrary::get());
        QVERIFY2(CurlLibrary::loadError().startsWith("libcurl could not be loaded"), qPrintable(CurlLibrary::loadError()));

        CurlTransport transport;
        for (const char* url : {"http://127.0.0.1:9/RESTService.svc/?function=locations", "https://example.invalid/?function=book"}) {
            auto* pending = new PendingRequest("locations", "function=locations");
            QSignalSpy failed(pending, &PendingRequest::failed);
            QSignalSpy completed(pending, &PendingRequest::completed);
            ServiceRequest request;
            request.url = url;
            request.functionName = "locations";
            transport.send(request, pending);
            QCOMPARE(failed.size(), 0); // never before the call has returned
            QVERIFY(failed.wait(TestSupport::replyLimitMs()));
            QCOMPARE(completed.size(), 0);
            const QString reason = failed.first().first().toString();
            QVERIFY2(reason.startsWith("The service cannot be reached: libcurl could not be loaded"), qPrintable(reason));
        }
        QCOMPARE(transport.inFlight(), 0);
        // Nor does asking for the system's certificates fail.
        QCOMPARE(CurlTransport::systemCertificatesFile(), QString());
    }
};

QTEST_GUILESS_MAIN(TestCurlMissing)
#include "tst_curlmissing.moc"
