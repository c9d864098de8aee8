/*
 * Finds a skin image for the running density and works out its display size from its pixels and
 * the density folder in its address.
 */
#include "core/util/SkinImage.h"

#include "platform/foundation/DPIUtil.h"

#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

namespace SkinImage {

QUrl source(const QString& area, const QString& name, const QList<int>& densities)
{
    if (name.isEmpty())
        return {};
    return QUrl(DPIUtil::imageSource(area, name, densities));
}

int targetDensity() { return DPIUtil::pick<int>({160, 240, 320}, 160); }

QSizeF displaySize(const QUrl& url)
{
    if (url.isEmpty())
        return {};
    // Sizes are kept per address, failed reads included, so each address is read once.
    static QHash<QUrl, QSize> sizes;
    auto it = sizes.find(url);
    if (it == sizes.end()) {
        const QString path = url.scheme() == u"qrc" ? u':' + url.path() : url.toLocalFile();
        it = sizes.insert(url, QImageReader(path).size());
    }
    const QSize pixels = *it;
    if (!pixels.isValid())
        return {};
    static const QRegularExpression folder(QStringLiteral("/dpi(\\d+)/"));
    const QRegularExpressionMatch match = folder.match(url.path());
    const double drawnAt = match.hasMatch() ? match.captured(1).toDouble() : targetDensity();
    // A 160-pixel-wide image from /dpi320/ shown at 240 becomes 160 * 240 / 320 = 120 wide;
    // without a density folder the factor is 1.
    return QSizeF(pixels) * (targetDensity() / drawnAt);
}

} // namespace SkinImage
