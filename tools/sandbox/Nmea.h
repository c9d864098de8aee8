#pragma once

#include <QString>

struct SandboxContext;

// Writes a simulated drive as NMEA sentences ($GPRMC and $GPGGA, one pair a second): a loop
// from Orlando International Airport (MCO) to the International Drive branch and back, for
// the app's desktop device position. Times start at the moment of writing.
bool writeNmeaRoute(const SandboxContext& context, const QString& path, QString* error);

// The checksum of an NMEA sentence body (between "$" and "*"), as two upper-case hex digits.
QString nmeaChecksum(const QString& body);
