/*
 * Holds the index of one wheel and passes it both ways between the spinner and the visual item.
 * The spinner's choices go to the item without a callback; the user's turns are stored and then
 * reported through the callback.
 */
#include "core/components/DateSpinnerColumn.h"

#include "core/components/DateSpinner.h"

#include <QMetaMethod>

DateSpinnerColumn::DateSpinnerColumn(const QString& name, std::function<void(DateSpinnerColumn*, int)> onSelect,
                                     QObject* parent)
    : QObject(parent), m_name(name), m_onSelect(std::move(onSelect))
{
}

void DateSpinnerColumn::setItems(const QStringList& items, qreal width)
{
    if (m_items == items && m_width == width)
        return;
    m_items = items;
    m_width = width;
    emit itemsChanged();
}

void DateSpinnerColumn::show(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit currentIndexChanged();
    putOnWheel();
}

void DateSpinnerColumn::attachWheel(QQuickItem* wheel)
{
    // Applies the current index at once, since it may have been set before there was an item to
    // show it.
    m_wheel = wheel;
    putOnWheel();
}

void DateSpinnerColumn::putOnWheel()
{
    // While the user is moving the wheel, a correction is only stored, so it does not pull the
    // wheel away.
    if (!m_wheel || m_userMoving)
        return;
    m_wheel->setProperty("currentIndex", m_index);
    // Tumbler.positionViewAtIndex(index, Tumbler.Center); the mode is an enumeration of the
    // wheel's own type, passed by its type name.
    const QMetaObject* meta = m_wheel->metaObject();
    const int method = [&] {
        for (int i = 0; i < meta->methodCount(); ++i)
            if (meta->method(i).name() == "positionViewAtIndex" && meta->method(i).parameterCount() == 2)
                return i;
        return -1;
    }();
    // An item without such a method just keeps the index set above.
    if (method < 0)
        return;
    const QMetaMethod position = meta->method(method);
    int center = 1;
    const QByteArray modeType = position.parameterTypeName(1);
    position.invoke(m_wheel, Qt::DirectConnection, Q_ARG(int, m_index), QGenericArgument(modeType.constData(), &center));
}

void DateSpinnerColumn::select(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_index)
        return;
    // Stored before the callback, because the spinner reads this index there.
    m_index = index;
    emit currentIndexChanged();
    if (m_onSelect)
        m_onSelect(this, index);
}

DateSpinner* DateSpinnerColumn::spinner() const { return qobject_cast<DateSpinner*>(parent()); }

bool DateSpinnerColumn::wraps() const
{
    return m_name == u"hour" || m_name == u"minute" || m_name == u"month" || m_name == u"day";
}

void DateSpinnerColumn::wheelMoved(int index, bool moving)
{
    const bool wasMoving = m_userMoving;
    // Cleared before the final selection so a correction can reach the wheel: day 31 in April ends
    // on index 30 and is put back to 29.
    m_userMoving = moving;
    if (moving || wasMoving)
        select(index);
}
