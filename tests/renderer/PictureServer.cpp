/*
 * Keeps encoded PNGs in memory and serves them over local HTTP. The constructor registers three
 * routes and starts listening; addPicture() stores bytes under a name that the handlers look up on
 * each request, so pictures can still be added later. The handlers log the path before deciding on
 * the answer, so refused requests count as hits too.
 */
#include "PictureServer.h"

#include <QBuffer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

PictureServer::PictureServer()
{
    m_server.route(QStringLiteral("/pic/<arg>"), [this](const QString& file, const QHttpServerRequest& request) {
        m_requests.append(request.url().path());
        const QString name = file.endsWith(QLatin1String(".png")) ? file.chopped(4) : file;
        if (!m_pictures.contains(name))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), m_pictures.value(name));
    });
    m_server.route(QStringLiteral("/private/<arg>"), [this](const QString& file, const QHttpServerRequest& request) {
        m_requests.append(request.url().path());
        const QString name = file.endsWith(QLatin1String(".png")) ? file.chopped(4) : file;
        // A wrong or absent key and an unknown name give the same 403, whereas the open route
        // answers 404.
        if (request.value(QByteArrayLiteral("X-Picture-Key")) != "open" || !m_pictures.contains(name))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::Forbidden);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), m_pictures.value(name));
    });
    m_server.route(QStringLiteral("/text/<arg>"), [this](const QString&, const QHttpServerRequest& request) {
        m_requests.append(request.url().path());
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("not a picture"));
    });
    // Port 0 lets the system choose a free one. The result is used by url(), and isListening()
    // takes 0 as failure.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

void PictureServer::addPicture(const QString& name, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_pictures.insert(name, bytes);
}

QUrl PictureServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

QImage PictureServer::solid(const QColor& color, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
