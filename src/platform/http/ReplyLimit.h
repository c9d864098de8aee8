#pragma once

#include <QString>

// The most bytes the app takes in one reply of any of its web clients (the rental service,
// directions, map tiles, pictures, analytics). The largest real replies (the location list, a
// long route with its maneuvers) are a few megabytes; a reply far beyond that is a fault at the
// other end, and taking it in would hold the customer for many seconds and hundreds of
// megabytes. Such a reply is refused as soon as its announced length or the bytes received
// pass the limit, and its client takes the path of a transport failure.
namespace ReplyLimit {

inline constexpr qint64 MAX_REPLY_BYTES = 16 * 1024 * 1024;

// The reason given for a reply refused by `maximumBytes` (never shown to the customer).
inline QString tooLargeReason(qint64 maximumBytes = MAX_REPLY_BYTES)
{
    return maximumBytes % (1024 * 1024) == 0 ? QStringLiteral("The reply is larger than %1 MiB").arg(maximumBytes / (1024 * 1024))
                                             : QStringLiteral("The reply is larger than %1 bytes").arg(maximumBytes);
}

} // namespace ReplyLimit
