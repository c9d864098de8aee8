#pragma once

#include <QHash>
#include <QHttpServer>
#include <QImage>
#include <QStringList>
#include <QUrl>

// A picture server of the test's own on 127.0.0.1 and a free port: serves the pictures it is
// given at /pic/<name>.png, a picture at /private/<name>.png only with the header
// "X-Picture-Key: open", and "404" for anything else. It records every path asked for.
class PictureServer {
public:
    PictureServer();
    bool isListening() const { return m_port != 0; }
    void addPicture(const QString& name, const QImage& image);
    QUrl url(const QString& path) const;
    QUrl pictureUrl(const QString& name) const { return url(QStringLiteral("/pic/") + name + QStringLiteral(".png")); }
    int hits(const QString& path) const { return int(m_requests.count(path)); }
    QStringList requests() const { return m_requests; }

    // A picture of one colour, so that tests can tell pictures apart by a pixel.
    static QImage solid(const QColor& color, const QSize& size = QSize(24, 24));

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QByteArray> m_pictures;
    QStringList m_requests;
};
