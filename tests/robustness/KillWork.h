#pragma once

// What the kill tests' child writes, so that the test can tell a whole write from a cut one.

#include "platform/xml/XmlElement.h"

#include <QString>

namespace KillWork {

// A cache text of one Locs element holding `count` locations coded <tag>0, <tag>1, ...
inline QString cacheText(QChar tag, int count)
{
    QString text = QStringLiteral("<Locs>\n");
    text.reserve(count * 170);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("  <Loc Code=\"%1%2\" Name=\"Location %2 &amp; Caf\u00e9\" City=\"Somewhere\" "
                               "Addr1=\"%2 Long Road\" Lat=\"28.4\" Long=\"-81.3\" Descr=\"&lt;b&gt;\u65e5\u672c\"/>\n")
                    .arg(tag)
                    .arg(i);
    return text + QStringLiteral("</Locs>\n");
}

inline QString code(int n) { return QStringLiteral("K%1").arg(n, 6, 10, QLatin1Char('0')); }

// Reservation number n in its version 1 (as added) or 2 (as updated); a few kilobytes, with
// text that needs escaping.
inline XmlElement reservation(int n, int version)
{
    XmlElement r = XmlElement::create(QStringLiteral("Reservation"));
    r.setAttribute(QStringLiteral("ConfirmationNumber"), code(n));
    r.setAttribute(QStringLiteral("Version"), QString::number(version));
    r.setAttribute(QStringLiteral("LName"), QStringLiteral("O'Brien & \"Sons\" <%1>").arg(n));
    XmlElement charges = r.appendChild(QStringLiteral("Charges"));
    for (int i = 0; i < 20 + n % 30; ++i) {
        XmlElement c = charges.appendChild(QStringLiteral("Charge"));
        c.setAttribute(QStringLiteral("Descr"), QStringLiteral("Charge %1 of reservation %2, version %3").arg(i).arg(n).arg(version));
        c.setAttribute(QStringLiteral("Amount"), QString::number(i * 1.25 + n, 'f', 2));
    }
    r.appendChild(QStringLiteral("Incrementals"));
    return r;
}

} // namespace KillWork
