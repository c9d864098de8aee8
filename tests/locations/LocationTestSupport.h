#pragma once

// Helpers of the location screen tests: the fixture list, the rows a list shows, typing into
// the search box, and a position source the test moves.

#include "ScreenHarness.h"
#include "TestPositionSource.h"
#include "TestSupport.h"
#include "platform/xml/XmlElement.h"
#include "renderer/LocationItemRenderer.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QQuickItem>
#include <QtTest>
#include <algorithm>

namespace LocationTest {

inline QString fixtureReply()
{
    QFile f(TestSupport::sourceDir() + QStringLiteral("/fixtures/locations.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture locations.xml is missing");
    return QString::fromUtf8(f.readAll());
}

inline QList<XmlElement> fixtureList() { return XmlElement::parse(fixtureReply()).children(QStringLiteral("Locs")); }

inline XmlElement fixtureLoc(const QString& code)
{
    for (const XmlElement& loc : fixtureList().first().children(QStringLiteral("Loc")))
        if (loc.attribute(QStringLiteral("Code")) == code)
            return loc;
    return {};
}

// The rows of the location list that are in view, top to bottom.
inline QList<LocationItemRenderer*> rows(const ScreenHarness& h)
{
    QList<LocationItemRenderer*> out;
    auto* list = h.find<QQuickItem>(QStringLiteral("locationsList"));
    if (!list)
        return out;
    const auto* flick = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* child : flick->childItems())
        if (auto* row = qobject_cast<LocationItemRenderer*>(child); row && row->isVisible()
            && row->y() + row->height() > list->property("contentY").toReal()
            && row->y() < list->property("contentY").toReal() + list->height())
            out.append(row);
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return out;
}

inline QStringList rowLabels(const ScreenHarness& h)
{
    QStringList out;
    for (LocationItemRenderer* row : rows(h))
        out << row->labelText();
    return out;
}

inline int listCount(const ScreenHarness& h)
{
    auto* list = h.find<QQuickItem>(QStringLiteral("locationsList"));
    return list ? list->property("count").toInt() : -1;
}

inline bool tapRow(ScreenHarness& h, const QString& label)
{
    h.settle();
    for (LocationItemRenderer* row : rows(h))
        if (row->labelText() == label)
            return h.tap(row);
    return false;
}

inline bool shown(const ScreenHarness& h, const QString& objectName) { return !h.findAll(objectName).isEmpty(); }

// Types into the item that has the focus (the search field), one key at a time.
inline void type(ScreenHarness& h, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(h.window(), c.toLatin1());
    h.settle();
}

inline void clearSearch(ScreenHarness& h)
{
    QTest::keyClick(h.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.window(), Qt::Key_Backspace);
    h.settle();
}

// A position source that the test moves.
using FakePositionSource = TestPositionSource;

} // namespace LocationTest
