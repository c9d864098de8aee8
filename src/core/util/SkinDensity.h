#pragma once

#include <QString>
#include <QUrl>

// The density rules of the frame and spinner skins, which read the density class that the
// application reports (Device::dpiClass), never DPIUtil::dpi, which stays 160 until the
// application has initialised. 240 and 320 have values of their own; every other class takes
// the 160 values.
namespace SkinDensity {

// The bars' rule: an iPad (DPIUtil::isIPad) takes the 320 values, whatever its density.
int barDensity();
// The spinner frame's rule: the application's class alone, no iPad rule.
int containerDensity();

// The entry of a 160/240/320 triple for a density from the functions above.
double pick(int density, double at160, double at240, double at320);

// qrc:/skins/<area>/dpi<density>/<name>.png
QUrl image(const QString& area, const QString& name, int density);

} // namespace SkinDensity
