#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>

// Per-density images of the skins (qrc:/skins/<area>/dpiNNN/<name>.png) and the size at
// which they are shown: an image taken from another density's folder (an image drawn only
// for 160 and 320 dpi, shown at 240) is scaled to the running density.
namespace SkinImage {

// The image's address for the running density (DPIUtil's rule), or an empty URL for an
// empty name.
QUrl source(const QString& area, const QString& name, const QList<int>& densities = {160, 240, 320});

// The density class the running device shows images at: 160, 240 or 320 (an iPad 320).
int targetDensity();

// The size at which the image at `url` is shown on the running device: its pixel size,
// scaled from the density of its folder to the running density. Empty when unknown.
QSizeF displaySize(const QUrl& url);

} // namespace SkinImage
