#pragma once

#include "../controls/ControlsHarness.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"

#include <QQuickItem>
#include <QtTest>

// Helpers of the skin tests: the density of a row of a test table, and a control's state
// reached as the customer reaches it (pointer over it, pressed, or the control disabled).
namespace SkinsTest {

// A density row: 160, 240, 320, another class (120, 480), or "ipad" (an iPad at 160).
inline void useDensity(int dpi, bool iPad)
{
    DPIUtil::dpi = dpi;
    Device::setDpiClass(dpi);
    DPIUtil::deviceType = iPad ? QStringLiteral("ipad os 16") : QStringLiteral("linux");
}

inline void resetDensity()
{
    DPIUtil::dpi = 160;
    DPIUtil::deviceType.clear();
    Device::reset();
}

inline QPoint centre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Puts a button into "up", "over", "down" or "disabled". A pressed button stays pressed
// until release().
inline void enterState(ControlsHarness& h, QQuickItem* button, const QString& state)
{
    QWindow* w = h.window.get();
    button->setEnabled(state != u"disabled");
    QTest::mouseMove(w, QPoint(w->width() - 1, w->height() - 1));
    if (state == u"over") {
        QTest::mouseMove(w, centre(button));
    } else if (state == u"down") {
        QTest::mousePress(w, Qt::LeftButton, {}, centre(button));
    }
}

inline void release(ControlsHarness& h, QQuickItem* button)
{
    QTest::mouseRelease(h.window.get(), Qt::LeftButton, {}, centre(button));
}

// The C++ skin class behind a skin made from its layout file.
inline QString skinClass(const QObject* skin)
{
    if (!skin)
        return QStringLiteral("<none>");
    const QMetaObject* meta = skin->metaObject();
    while (meta && QByteArray(meta->className()).contains("_QML"))
        meta = meta->superClass();
    return meta ? QString::fromLatin1(meta->className()) : QString();
}

inline QString fileOf(const QUrl& url)
{
    const QString path = url.toString();
    const qsizetype at = path.indexOf(QLatin1String("/dpi"));
    return at < 0 ? path : path.mid(at + 1);
}

} // namespace SkinsTest
