/*
 * Takes two label texts out of a data value and places them, with one signal for the texts and
 * another for the positions.
 */
#include "components/PictureIcon.h"

#include <QJSValue>
#include <QVariantMap>

PictureIcon::PictureIcon(QQuickItem* parent) : IconLabelDisplay(QStringLiteral("picture_icon"), parent) {}

// Reads one member of a JavaScript object, a variant map or a QObject, tried in that order; a
// missing or null member, or data of another kind, gives an empty string.
static QString memberText(const QVariant& data, const char* name)
{
    QVariant value;
    if (data.canConvert<QJSValue>() && data.value<QJSValue>().isObject())
        value = data.value<QJSValue>().property(QLatin1String(name)).toVariant();
    else if (data.metaType().id() == QMetaType::QVariantMap)
        value = data.toMap().value(QLatin1String(name));
    else if (QObject* object = data.value<QObject*>())
        value = object->property(name);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

void PictureIcon::commitData(const QVariant& data)
{
    m_left = memberText(data, "left");
    m_right = memberText(data, "right");
    emit textsChanged();
}

void PictureIcon::layoutContents(qreal width, qreal height)
{
    const qreal y = (height - textHeight()) / 2;
    m_leftPos = QPointF(0, y);
    m_rightPos = QPointF(width / 2, y);
    emit positionsChanged();
}
