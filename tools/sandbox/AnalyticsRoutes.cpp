// The two page-analytics endpoints: every hit is recorded, in memory and as one JSON line
// in <data-dir>/analytics-hits.jsonl, and GET /analytics/hits lists them for tests.

#include "Routes.h"
#include "SandboxContext.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrlQuery>
#include <memory>

namespace {

// A transparent 1x1 GIF, the usual answer to a tracking pixel.
const QByteArray kPixel = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

// Keeps the hits in memory and mirrors them in a file with one JSON object per line. The
// constructor reads that file back, so hits recorded before a restart are listed again.
class HitLog {
public:
    explicit HitLog(QString path) : m_path(std::move(path))
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        while (!f.atEnd()) {
            const QJsonDocument d = QJsonDocument::fromJson(f.readLine());
            // A line that is not a JSON object, such as one cut off in mid-write, is skipped and
            // the lines after it are still read.
            if (d.isObject())
                m_hits.append(d.object());
        }
    }

    void add(const QJsonObject& hit)
    {
        // The hit enters memory first, so it is listed even when the file cannot be opened.
        m_hits.append(hit);
        QFile f(m_path);
        // Compact JSON escapes line breaks inside strings, so the added one reliably ends the
        // record.
        if (f.open(QIODevice::Append))
            f.write(QJsonDocument(hit).toJson(QJsonDocument::Compact) + '\n');
    }

    qsizetype clear()
    {
        const qsizetype n = m_hits.size();
        m_hits = QJsonArray();
        QFile f(m_path);
        // Opening with truncation is what empties the file; nothing needs to be written.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.close();
        return n;
    }

    const QJsonArray& hits() const { return m_hits; }

private:
    QString m_path;
    QJsonArray m_hits;
};

// Records the query in three forms, since each loses something different. For a=1&a=2 the object
// "query" keeps just the last value, 2, while "pairs" holds both in their order and "rawQuery"
// retains the percent escapes.
QJsonObject hitOf(const QHttpServerRequest& request)
{
    const QUrl url = request.url();
    QJsonObject params;
    QJsonArray pairs;
    // Values decoded from their UTF-8 percent escapes; a "+" stays a "+".
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        params.insert(item.first, item.second);
        pairs.append(QJsonArray{item.first, item.second});
    }
    QJsonObject hit;
    hit.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    // The enum key is spelled "Get" or "Post", hence the change to upper case.
    hit.insert(QStringLiteral("method"), QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()))).toUpper());
    hit.insert(QStringLiteral("path"), url.path());
    hit.insert(QStringLiteral("query"), params);
    hit.insert(QStringLiteral("pairs"), pairs);
    hit.insert(QStringLiteral("rawQuery"), url.query(QUrl::FullyEncoded));
    return hit;
}

} // namespace

void registerAnalyticsRoutes(QHttpServer& server, SandboxContext& context)
{
    // The handlers capture this pointer by value, so they work on one log, which lives as long as
    // any of them does.
    auto log = std::make_shared<HitLog>(context.dataPath(QStringLiteral("analytics-hits.jsonl")));
    for (const char* path : {"/analytics/track", "/analytics/beacon"}) {
        server.route(QString::fromLatin1(path), QHttpServerRequest::Method::Get | QHttpServerRequest::Method::Post,
                     [log](const QHttpServerRequest& request) {
                         // The hit is built from the URL alone, also for a POST; a request body is
                         // not recorded.
                         log->add(hitOf(request));
                         return QHttpServerResponse("image/gif", kPixel);
                     });
    }
    server.route(QStringLiteral("/analytics/hits"), QHttpServerRequest::Method::Get, [log](const QHttpServerRequest& request) {
        // The list is copied before a possible clear, so a request with clear=1 still returns the
        // hits that it removes.
        const QJsonArray hits = log->hits();
        if (QUrlQuery(request.url()).queryItemValue(QStringLiteral("clear")) == QLatin1String("1"))
            log->clear();
        return QHttpServerResponse("application/json", QJsonDocument(hits).toJson(QJsonDocument::Compact));
    });
    server.route(QStringLiteral("/analytics/hits"), QHttpServerRequest::Method::Delete, [log] {
        // clear returns the number of hits held before it emptied the log, and that number is the
        // answer.
        const qsizetype n = log->clear();
        return QHttpServerResponse("application/json",
                                   QJsonDocument(QJsonObject{{QStringLiteral("cleared"), qint64(n)}}).toJson(QJsonDocument::Compact));
    });
}
