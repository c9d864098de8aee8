/*
 * Sends signed service calls as empty POSTs through libcurl and settles each PendingRequest with
 * the result. send() checks the address, keeps the request under a number and queues a Job; the
 * worker thread turns the Job into a Transfer, drives it on the multi handle and posts the outcome
 * back by a queued call to finished(), which looks the number up again. The two threads share the
 * job queue under its mutex, the stop flag and the atomic limits. PendingRequest objects are never
 * touched by the worker.
 */
#include "platform/http/CurlTransport.h"

#include "platform/http/CurlLibrary.h"
#include "platform/http/PendingRequest.h"
#include "platform/http/ReplyLimit.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

QString& systemCertificatesOverride()
{
    static QString path;
    return path;
}

QString& trustedCertificateFile()
{
    static QString path;
    return path;
}

// Seconds. Atomic because start() reads them on the worker thread; a transfer already started
// keeps the values it was given.
std::atomic<int> connectLimitSeconds{30};
std::atomic<int> silentLimitSeconds{60};

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("[::1]")
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// The scheme and host of an address, read without letting QUrl rewrite what is sent.
bool schemeAndHost(const QByteArray& url, QString* scheme, QString* host)
{
    const qsizetype sep = url.indexOf("://");
    if (sep <= 0)
        return false;
    // The authority ends at the first '/', '?' or '#'. QUrl parses only up to there, so nothing in
    // the path or query can affect the result.
    qsizetype end = sep + 3;
    while (end < url.size() && url.at(end) != '/' && url.at(end) != '?' && url.at(end) != '#')
        ++end;
    *scheme = QString::fromLatin1(url.left(sep)).toLower();
    *host = QUrl(QString::fromUtf8(url.left(end))).host();
    return !host->isEmpty();
}

} // namespace

struct CurlTransport::Worker {
    struct Job {
        quint64 id;
        QByteArray url;
        QList<QByteArray> headerLines;
        QByteArray caBlob;
        bool changesData = false;
    };
    // libcurl holds raw pointers to this object, its error buffer and its certificate blob, so it
    // stays at one heap address until its easy handle is cleaned up.
    struct Transfer {
        quint64 id;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        QByteArray url;
        QByteArray caBlob;
        QByteArray body;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    Worker(CurlTransport* owner, const CurlLibrary* lib) : owner(owner), lib(lib)
    {
        multi = lib->multi_init();
        // Started in the body because stop, mutex, incoming and transfers are declared after
        // thread and must be constructed before run() uses them.
        thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        // The flag goes first: a wakeup sent before it could let the loop see stop unset and poll
        // again for up to a second.
        stop = true;
        lib->multi_wakeup(multi);
        thread.join();
        // After the join this thread alone uses the map. Nothing is reported for these transfers
        // or for jobs still queued; ~CurlTransport fails their requests.
        for (auto& [easy, t] : transfers) {
            lib->multi_remove_handle(multi, easy);
            lib->easy_cleanup(easy);
            lib->slist_free_all(t->headers);
        }
        transfers.clear();
        lib->multi_cleanup(multi);
    }

    void enqueue(Job job)
    {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        // Callable from another thread, and it also ends the next poll if none is running, so a
        // job pushed just after run() emptied the queue does not wait out the timeout.
        lib->multi_wakeup(multi);
    }

    // Takes the reply's bytes up to the limit; refusing the bytes beyond it ends the transfer.
    static size_t onData(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The body never exceeds the limit, so the difference is not negative. With 16777000 of
        // 16777216 bytes held, a chunk of 216 is taken and one of 217 refused.
        if (bytes > size_t(ReplyLimit::MAX_REPLY_BYTES - t->body.size())) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, qsizetype(bytes));
        return bytes;
    }

    void start(Job job)
    {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->url = std::move(job.url);
        t->caBlob = std::move(job.caBlob);
        t->easy = lib->easy_init();
        CURL* e = t->easy;
        lib->easy_setopt(e, CURLOPT_URL, t->url.constData());
        // Without this libcurl would collapse "/./" and "/../" in the path and send another
        // address than the one signed.
        lib->easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
        lib->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        lib->easy_setopt(e, CURLOPT_POST, 1L);
        lib->easy_setopt(e, CURLOPT_POSTFIELDS, "");
        lib->easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
        lib->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        lib->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        lib->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A stalled connection fails instead of waiting for good: under one byte a second for
        // the silent limit (waiting for the reply counts) ends the transfer.
        lib->easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(connectLimitSeconds.load()));
        lib->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(silentLimitSeconds.load()));
        // A reply that announces more than the limit is refused before its body.
        lib->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(ReplyLimit::MAX_REPLY_BYTES));
        if (job.changesData) {
            // libcurl sends a request again by itself when it went out on a reused connection
            // that died before any reply byte (and, over HTTP/2, on a refused stream). A call
            // that changes data must reach the service once per tap, so it gets a connection
            // of its own, closed after it, over HTTP/1.1: none of those resends can happen.
            lib->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            lib->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
            lib->easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        }
        if (!t->caBlob.isEmpty()) {
            // NOCOPY leaves the bytes in t->caBlob, which outlives the handle; libcurl copies the
            // small struct itself, so that may be a local.
            curl_blob blob{const_cast<char*>(t->caBlob.constData()), size_t(t->caBlob.size()), CURL_BLOB_NOCOPY};
            lib->easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        // No body, so no content type; "Expect:" is never needed for an empty body.
        t->headers = lib->slist_append(t->headers, "Content-Type:");
        for (const QByteArray& line : job.headerLines)
            t->headers = lib->slist_append(t->headers, line.constData());
        lib->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        lib->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onData);
        lib->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        lib->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        lib->easy_setopt(e, CURLOPT_PRIVATE, t.get());
        const CURLMcode rc = lib->multi_add_handle(multi, e);
        if (rc != CURLM_OK) {
            // The handle never got into the multi, so nothing was sent and done() will not see it:
            // it is reported as unsent and freed here.
            report(t->id, false, QByteArray(lib->multi_strerror(rc)), true);
            lib->easy_cleanup(e);
            lib->slist_free_all(t->headers);
            return;
        }
        transfers.emplace(e, std::move(t));
    }

    void done(CURL* easy, CURLcode result)
    {
        auto it = transfers.find(easy);
        if (it == transfers.end())
            return;
        Transfer* t = it->second.get();
        long status = 0;
        lib->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Checked first: a chunk refused by onData() reaches here as a plain write error, which
        // would hide the real reason.
        if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            report(t->id, false, ReplyLimit::tooLargeReason().toUtf8());
        } else if (result != CURLE_OK) {
            QString reason = QString::fromUtf8(lib->easy_strerror(result));
            if (t->errorBuffer[0])
                reason += QLatin1String(": ") + QString::fromUtf8(t->errorBuffer).trimmed();
            report(t->id, false, reason.toUtf8(), leftNothing(easy, result));
        } else if (status < 200 || status > 299) {
            // Redirects are not followed, so a 302 ends here, while a 204 counts as success.
            report(t->id, false, QStringLiteral("HTTP status %1").arg(status).toUtf8());
        } else {
            report(t->id, true, t->body);
        }
        // The handle leaves the multi before it is cleaned up, and the list and the Transfer go
        // last because the handle points into both.
        lib->multi_remove_handle(multi, easy);
        lib->easy_cleanup(easy);
        lib->slist_free_all(t->headers);
        transfers.erase(it);
    }

    // The reply body, or the failure reason as UTF-8 (`unsent`: nothing of the request left).
    void report(quint64 id, bool ok, const QByteArray& bytes, bool unsent = false)
    {
        // Called on the worker thread. The lambda owns copies of its values and runs on the
        // owner's thread; Qt drops it if the owner is destroyed first.
        CurlTransport* o = owner;
        QMetaObject::invokeMethod(
            o, [o, id, ok, bytes, unsent] { o->finished(id, ok, bytes, unsent); }, Qt::QueuedConnection);
    }

    // Whether a failed transfer ended before any byte of its request was sent: it never got
    // a connection (name, connect, TLS handshake or certificate failures, or the connect
    // limit), and libcurl counts no request bytes. Every other failure may have reached the
    // service, which may have acted on it.
    bool leftNothing(CURL* easy, CURLcode result) const
    {
        switch (result) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        // Raised by the connect limit and by the silent limit alike, so the request byte count
        // below has to decide.
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            break;
        default:
            return false;
        }
        long requestBytes = -1;
        return lib->easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes) == CURLE_OK && requestBytes == 0;
    }

    void run()
    {
        while (!stop) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex);
                // Swapping empties the queue in one step, so the lock is not held while start()
                // sets transfers up.
                jobs.swap(incoming);
            }
            for (Job& job : jobs)
                start(std::move(job));
            int running = 0;
            lib->multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = lib->multi_info_read(multi, &queued)) {
                // done() removes the handle, which makes msg invalid, so both values are passed by
                // copy and msg is not used afterwards.
                if (msg->msg == CURLMSG_DONE)
                    done(msg->easy_handle, msg->data.result);
            }
            if (stop)
                break;
            lib->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    CurlTransport* owner;
    const CurlLibrary* lib;
    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::deque<Job> incoming;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers; // worker thread only
};

CurlTransport::CurlTransport(QObject* parent) : QObject(parent)
{
    // Without the library every request fails with the reason (see send).
    if (const CurlLibrary* lib = CurlLibrary::get())
        m_worker = std::make_unique<Worker>(this, lib);
}

CurlTransport::~CurlTransport()
{
    // The worker goes first, so nothing new is posted while the rest are failed. fail() only
    // queues its signal, so no handler can change m_pending during the loop.
    m_worker.reset();
    for (const QPointer<PendingRequest>& p : std::as_const(m_pending)) {
        if (p)
            p->fail(QStringLiteral("The connection was closed"));
    }
}

QByteArray CurlTransport::wireUrl(const QByteArray& url)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(url.size());
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // '%' is left out of the test, so escapes already present stay single: a blank becomes
        // "%20", and "%20" stays "%20".
        if (c <= 0x20 || c == 0x7F || c >= 0x80 || c == '#') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

bool CurlTransport::changesData(const QString& functionName)
{
    // Exact, case-sensitive names. A function not listed here may go out on a reused connection,
    // where libcurl may resend it.
    return functionName == QLatin1String("book") || functionName == QLatin1String("modify")
        || functionName == QLatin1String("cancel") || functionName == QLatin1String("optinoptout");
}

void CurlTransport::setSystemCertificatesFile(const QString& path) { systemCertificatesOverride() = path; }

void CurlTransport::setTrustedCertificateFile(const QString& path) { trustedCertificateFile() = path; }

void CurlTransport::setStallLimits(int connectSeconds, int silentSeconds)
{
    connectLimitSeconds = connectSeconds;
    silentLimitSeconds = silentSeconds;
}

QString CurlTransport::systemCertificatesFile()
{
    if (!systemCertificatesOverride().isEmpty())
        return systemCertificatesOverride();
    // Worked out once per process and kept, even when empty because the library or its bundle path
    // is missing.
    static const QString builtIn = [] {
        QString path;
        const CurlLibrary* lib = CurlLibrary::get();
        if (CURL* e = lib ? lib->easy_init() : nullptr) {
            char* cainfo = nullptr;
            // cainfo points to memory libcurl owns, so it is copied before the handle is cleaned
            // up.
            if (lib->easy_getinfo(e, CURLINFO_CAINFO, &cainfo) == CURLE_OK && cainfo)
                path = QString::fromLocal8Bit(cainfo);
            lib->easy_cleanup(e);
        }
        return path;
    }();
    return builtIn;
}

// libcurl takes its certificates either from its bundle or from a blob, not both, so an
// added certificate goes into a blob together with the system's bundle.
QByteArray CurlTransport::trustedCertificates(QString* error)
{
    const QString path = trustedCertificateFile();
    if (path.isEmpty() && systemCertificatesOverride().isEmpty())
        return {}; // libcurl's own bundle
    const QString systemPath = systemCertificatesFile();
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.exists() ? info.size() : -1;
    // The joined bytes are reused until a path changes or the added file gets a new time or size.
    // Empty data also forces a read, so a failed attempt is tried again on the next request.
    if (path != m_certPath || systemPath != m_systemPath || modified != m_certModified || size != m_certSize
        || m_certData.isEmpty()) {
        m_certPath = path;
        m_systemPath = systemPath;
        m_certModified = modified;
        m_certSize = size;
        m_certData.clear();
        QByteArray added;
        if (!path.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || (added = file.readAll()).isEmpty()) {
                *error = QStringLiteral("The trusted certificate %1 could not be read").arg(path);
                return {};
            }
        }
        QFile system(systemPath);
        // The newline keeps a bundle without a final line end from running into the added file's
        // first line.
        if (!systemPath.isEmpty() && system.open(QIODevice::ReadOnly))
            m_certData = system.readAll() + '\n';
        m_certData += added;
    }
    return m_certData;
}

void CurlTransport::send(const ServiceRequest& request, PendingRequest* pending)
{
    if (!pending)
        return;
    QString scheme, host;
    if (!schemeAndHost(request.url, &scheme, &host)) {
        pending->failUnsent(QStringLiteral("The service address is not valid"));
        return;
    }
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(host))) {
        pending->failUnsent(QStringLiteral("The service address must use HTTPS (plain HTTP only to a loopback host)"));
        return;
    }
    if (!m_worker) {
        pending->failUnsent(QStringLiteral("The service cannot be reached: ") + CurlLibrary::loadError());
        return;
    }
    Worker::Job job;
    job.id = m_nextId++;
    job.url = wireUrl(request.url);
    job.changesData = changesData(request.functionName);
    for (const auto& h : request.headers)
        job.headerLines.append(h.first + ": " + h.second);
    if (scheme == QLatin1String("https")) {
        QString error;
        job.caBlob = trustedCertificates(&error);
        if (!error.isEmpty()) {
            pending->failUnsent(error);
            return;
        }
    }
    // Entered before the hand-over, so the outcome finds its entry; the QPointer turns null if the
    // caller deletes the request meanwhile.
    m_pending.insert(job.id, pending);
    m_worker->enqueue(std::move(job));
}

void CurlTransport::finished(quint64 id, bool ok, const QByteArray& bodyOrReason, bool unsent)
{
    // take() drops the entry first, so inFlight() no longer counts this request when its handlers
    // run.
    const QPointer<PendingRequest> p = m_pending.take(id);
    if (!p)
        return;
    if (ok)
        p->completeBody(bodyOrReason);
    else if (unsent)
        p->failUnsent(QString::fromUtf8(bodyOrReason));
    else
        p->fail(QString::fromUtf8(bodyOrReason));
}
