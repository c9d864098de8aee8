#pragma once

#include "platform/xml/XmlElement.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>

// The route document that the directions screens read, made from the directions service's
// JSON reply (a Valhalla-compatible `/route` answer), so that nothing outside the client
// depends on the wire format.
//
//   <response>
//     <route>
//       <options><routeType>fastest</routeType><unit>m</unit><locale>en_US</locale>
//                <shapeFormat>raw</shapeFormat></options>
//       <distance>9.667</distance>            total, in the unit of the options
//       <time>627</time>                      seconds
//       <formattedTime>00:10:27</formattedTime>
//       <boundingBox><ul><lat/><lng/></ul><lr><lat/><lng/></lr></boundingBox>
//       <locations><location><lat/><lng/></location>...</locations>
//       <legs>
//         <leg>
//           <index/><distance/><time/><formattedTime/>
//           <maneuvers>
//             <maneuver>
//               <index/>                     running number within the leg, from 0
//               <narrative>Turn left onto Grand Avenue.</narrative>
//               <turnType/>                  the service's maneuver type
//               <streets><street/>...</streets>
//               <startPoint><lat/><lng/></startPoint>
//               <distance/><time/><formattedTime/>
//               <iconUrl>qrc:/directions/icons/dpi160/left_sm.gif</iconUrl>
//               <mapUrl>STATIC_MAP?size=225,160&zoom=15&center=..&path=..&key=..</mapUrl>  (empty without a static map)
//             </maneuver>
//           </maneuvers>
//         </leg>
//       </legs>
//       <shape>
//         <shapePoints>lat,lng,lat,lng,...</shapePoints>   (raw) or the encoded line (cmp6)
//         <legIndexes>0,5,9</legIndexes>                   first shape point of each leg, then the count
//       </shape>
//     </route>
//   </response>
//
// Icons: every maneuver has a small icon (`<name>_sm.gif`) and a large one (`<name>.gif`),
// drawn for this app and embedded per density under qrc:/directions/icons/dpiNNN/.
// Map images: a small picture of the map around the maneuver's start, with the maneuver's
// part of the route drawn, from the service's static map at 225 x 160 pixels.
namespace RouteDocument {

// The options of a directions client, which the document records.
struct Options {
    QString routeType = QStringLiteral("fastest"); // or "shortest"
    QString unit = QStringLiteral("m");            // "m" miles, "k" kilometres
    QString locale = QStringLiteral("en_US");
    QString shapeFormat = QStringLiteral("raw");   // "raw" or "cmp6"
    quint32 routeColor = 0x0000EE;                 // of the line drawn on a map
    bool operator==(const Options&) const = default;
};

// What a reply is.
enum class Kind { Route, Ambiguity, Error };

struct Conversion {
    Kind kind = Kind::Error;
    XmlElement document;   // Route: the route document; Ambiguity: <ambiguities> (see below)
    QString message;       // Error and Ambiguity: the service's text
};

// Reads a reply of the service: its HTTP status and body. A body with a `trip` that has legs
// is a route; one with `ambiguous_locations` an ambiguity (<ambiguities><location index="1">
// <candidate lat="" lng="" name=""/>...</location></ambiguities>); anything else, including a
// body that is not JSON, an error. `staticMapUrl` (the map-picture service; empty: no
// pictures) and `key` (URL-encoded text, inserted as it is) make the map-image addresses;
// `iconDensity` is the density folder of the icons (160, 240 or 320).
Conversion convert(int httpStatus, const QByteArray& body, const Options& options, const QString& staticMapUrl,
                   const QString& key, int iconDensity);

// The route document of one trip object.
XmlElement fromTrip(const QJsonObject& trip, const Options& options, const QString& staticMapUrl, const QString& key,
                    int iconDensity);

// Hours, minutes and seconds, two digits each (hours may grow beyond two): 627 -> "00:10:27".
QString formatTime(double seconds);

// The icon name of a maneuver type of the service ("left", "exit-right", "arrive", ...), and
// every icon name there is.
QString iconName(int maneuverType);
QStringList iconNames();
// qrc:/directions/icons/dpiNNN/<name>_sm.gif
QString smallIconUrl(const QString& name, int density);

// The shape points of a route document (x = latitude, y = longitude), raw or encoded.
QList<QPointF> shapePoints(const XmlElement& document);

} // namespace RouteDocument
