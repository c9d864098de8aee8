#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A request for a picture by address, with the request headers to send along.
class UrlRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY changed)
    Q_PROPERTY(QVariantMap requestHeaders READ requestHeaders WRITE setRequestHeaders NOTIFY changed)
public:
    explicit UrlRequest(QObject* parent = nullptr) : QObject(parent) {}
    UrlRequest(const QUrl& url, QObject* parent = nullptr) : QObject(parent), m_url(url) {}
    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    QVariantMap requestHeaders() const { return m_headers; }
    void setRequestHeaders(const QVariantMap& headers);

signals:
    void changed();

private:
    QUrl m_url;
    QVariantMap m_headers;
};

// One picture per density class; the device's density picks which one is used (an iPad
// takes the 320 picture). Each entry is itself any picture source.
class MultiDensitySource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant source160dpi READ source160dpi WRITE setSource160dpi NOTIFY changed)
    Q_PROPERTY(QVariant source240dpi READ source240dpi WRITE setSource240dpi NOTIFY changed)
    Q_PROPERTY(QVariant source320dpi READ source320dpi WRITE setSource320dpi NOTIFY changed)
public:
    explicit MultiDensitySource(QObject* parent = nullptr) : QObject(parent) {}
    QVariant source160dpi() const { return m_sources[0]; }
    QVariant source240dpi() const { return m_sources[1]; }
    QVariant source320dpi() const { return m_sources[2]; }
    void setSource160dpi(const QVariant& v) { set(0, v); }
    void setSource240dpi(const QVariant& v) { set(1, v); }
    void setSource320dpi(const QVariant& v) { set(2, v); }
    // The entry for the running device.
    QVariant sourceForDevice() const;

signals:
    void changed();

private:
    void set(int index, const QVariant& value);
    QVariant m_sources[3];
};

// A picture source reduced to what loading needs: nothing, an embedded picture shown as it
// is, or an external address (text or request) that is fetched and cached under `key`.
struct PictureSource {
    enum class Kind { None, Embedded, External };
    Kind kind = Kind::None;
    QImage image;                // Embedded
    QUrl url;                    // External
    QVariantMap headers;         // External, from a request
    QString key;                 // External: the cache key (address, then headers)
    QString addressError;        // External: why the address cannot be fetched, if so

    bool isNone() const { return kind == Kind::None; }
    bool isExternal() const { return kind == Kind::External; }
    bool operator==(const PictureSource& other) const;

    // Reads any source value: text or QUrl (an address), UrlRequest, QImage or QPixmap
    // (embedded), MultiDensitySource (its entry for the device), or nothing.
    static PictureSource from(const QVariant& value);
    // The address of a text source: a URL with a scheme, a ":/" resource path, or a
    // local file path. Only http, https, file and qrc addresses are fetched.
    static QUrl addressFromText(const QString& text);
};
