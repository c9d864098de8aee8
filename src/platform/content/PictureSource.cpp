/*
 * Reduces the many forms a picture source can take to one PictureSource value. from() sorts a
 * variant by its type and sends addresses through external(), which builds the cache key and
 * checks the scheme; plain text first passes through addressFromText(). An address that may not be
 * fetched still yields an External source, with the reason in addressError for the loader to
 * report.
 */
#include "platform/content/PictureSource.h"

#include "platform/foundation/DPIUtil.h"

#include <QDir>
#include <QPixmap>

void UrlRequest::setUrl(const QUrl& url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit changed();
}

void UrlRequest::setRequestHeaders(const QVariantMap& headers)
{
    if (m_headers == headers)
        return;
    m_headers = headers;
    emit changed();
}

QVariant MultiDensitySource::sourceForDevice() const
{
    // Entries are passed in ascending density: 160, 240, 320.
    return DPIUtil::getSourceValue({m_sources[0], m_sources[1], m_sources[2]});
}

void MultiDensitySource::set(int index, const QVariant& value)
{
    if (m_sources[index] == value)
        return;
    m_sources[index] = value;
    emit changed();
}

bool PictureSource::operator==(const PictureSource& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Embedded:
        // Copies of one QImage share a cache key, so this compares identity, not pixels: the same
        // file decoded twice gives unequal sources.
        return image.cacheKey() == other.image.cacheKey();
    case Kind::External:
        return key == other.key;
    }
    return false;
}

QUrl PictureSource::addressFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // ":/img/a.png" becomes "qrc:/img/a.png".
    if (trimmed.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + trimmed);
    const QUrl url(trimmed);
    // A single letter before the colon is a drive letter, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    // Reached by relative paths, resolved against the current directory, and by drive paths:
    // "C:/pics/a.png" parses with the one-letter scheme "c" and so fails the test above.
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(trimmed));
}

namespace {

PictureSource external(const QUrl& url, const QVariantMap& headers)
{
    PictureSource s;
    s.kind = PictureSource::Kind::External;
    s.url = url;
    s.headers = headers;
    s.key = url.toString(QUrl::FullyEncoded);
    // Headers are part of the key, so one address requested with different headers gets separate
    // entries. The map iterates in key order, which makes equal headers give equal keys whatever
    // order they were set in.
    for (auto it = headers.begin(); it != headers.end(); ++it)
        s.key += u'\n' + it.key() + u':' + it.value().toString();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isEmpty())
        s.addressError = QStringLiteral("invalid picture address");
    else if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")
             && scheme != QLatin1String("qrc"))
        s.addressError = QStringLiteral("picture address scheme not allowed: ") + scheme;
    return s;
}

} // namespace

PictureSource PictureSource::from(const QVariant& value)
{
    PictureSource s;
    if (!value.isValid() || value.isNull())
        return s;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QImage>() || type == QMetaType::fromType<QPixmap>()) {
        s.image = type == QMetaType::fromType<QImage>() ? value.value<QImage>() : value.value<QPixmap>().toImage();
        // A null picture leaves the kind at None, so it counts as no source.
        if (!s.image.isNull())
            s.kind = Kind::Embedded;
        return s;
    }
    if (type == QMetaType::fromType<QUrl>()) {
        const QUrl url = value.toUrl();
        if (url.isEmpty())
            return s;
        // A relative QUrl has no scheme, so it is read like text and becomes a local file address.
        return url.isRelative() ? external(addressFromText(url.toString()), {}) : external(url, {});
    }
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        QObject* object = value.value<QObject*>();
        if (auto* request = qobject_cast<UrlRequest*>(object))
            return request->url().isEmpty() ? s : external(request->url(), request->requestHeaders());
        // The chosen entry may itself be any kind of source, so it goes through from() again.
        if (auto* multi = qobject_cast<MultiDensitySource*>(object))
            return from(multi->sourceForDevice());
        return s;
    }
    if (type == QMetaType::fromType<QString>() || type == QMetaType::fromType<QByteArray>()) {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return s;
        return external(addressFromText(text), {});
    }
    return s;
}
