#pragma once

#include <QString>

// The version check's rule and texts, shared by the application's start-up check and the
// search form's check when it is shown.
namespace AppVersionCheck {
// The last two characters (the whole text when shorter) read as a number; blanks around are
// ignored, "" reads 0, ".9" reads 0.9, anything that is no number is not-a-number.
double versionNumber(const QString& version);
// True when the app's number is smaller than the service's (never with a not-a-number).
bool isOutdated(const QString& appVersion, const QString& serviceVersion);
// The application's version number (setting app_version).
QString appVersion();
QString outdatedVersionText();
// The application's own alerts: a text size (at 160 dpi; the alert scales it by the density)
// that keeps the whole timeout message, phone numbers included, on a phone's screen.
qreal alertTextSize();
} // namespace AppVersionCheck
