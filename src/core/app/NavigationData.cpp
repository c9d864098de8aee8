/*
 * Keeps a keyed map of QVariants and counts the holders of the data objects nested in it. Writes
 * go through set and remove, which retain a nested object on the way in, release it on the way out
 * and emit changed once the map has its new state. Lifetime rests on m_holders: the first retain
 * detaches an object from its parent, and the last release queues a deletion that checks the count
 * again.
 */
#include "core/app/NavigationData.h"

#include <QJSValue>
#include <QQmlEngine>

namespace {

NavigationData* heldObject(const QVariant& value)
{
    // The flag accepts a pointer to any QObject subclass; the cast below then gives null for
    // objects that are not data objects, so those are stored but never counted.
    if (!value.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<NavigationData*>(value.value<QObject*>());
}

} // namespace

NavigationData::NavigationData(QObject* parent) : QObject(parent)
{
    // Data objects handed to QML stay ours: the QML collector must never delete one.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

NavigationData::~NavigationData()
{
    // Nested objects are released, not deleted: one that another holder still has lives on.
    for (const QVariant& v : std::as_const(m_values))
        releaseValue(v);
}

NavigationData* NavigationData::fromMap(const QVariantMap& values, QObject* parent)
{
    // Starts with no holders. With a null parent somebody must retain it, since only a release
    // queues the deletion.
    auto* data = new NavigationData(parent);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        data->set(it.key(), it.value());
    return data;
}

bool NavigationData::has(const QString& key) const { return m_values.contains(key); }

QVariant NavigationData::value(const QString& key) const { return m_values.value(key); }

void NavigationData::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // QML hands objects over wrapped; unwrap so that typed reads work.
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    const auto it = m_values.constFind(key);
    // The types are compared too because QVariant equality crosses numeric types: replacing int 1
    // by double 1.0 must count as a change.
    if (it != m_values.constEnd() && it.value().metaType() == v.metaType() && it.value() == v)
        return;
    // The new value is held before the old one is released, so an object present in both goes from
    // 1 to 2 and back instead of touching zero.
    holdValue(v);
    if (it != m_values.constEnd())
        releaseValue(it.value());
    m_values.insert(key, v);
    emit changed(key);
}

void NavigationData::remove(const QString& key)
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return;
    // The copy outlives the erase, which invalidates the iterator, so the nested object can still
    // be released afterwards.
    const QVariant old = it.value();
    m_values.erase(it);
    releaseValue(old);
    emit changed(key);
}

QStringList NavigationData::keys() const { return m_values.keys(); }

XmlElement NavigationData::element(const QString& key) const
{
    const QVariant v = m_values.value(key);
    return v.metaType() == QMetaType::fromType<XmlElement>() ? v.value<XmlElement>() : XmlElement();
}

QList<XmlElement> NavigationData::elements(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.metaType() == QMetaType::fromType<QList<XmlElement>>())
        return v.value<QList<XmlElement>>();
    // A single stored element reads as a list of one.
    if (v.metaType() == QMetaType::fromType<XmlElement>())
        return {v.value<XmlElement>()};
    return {};
}

QDateTime NavigationData::dateTime(const QString& key) const
{
    const QVariant v = m_values.value(key);
    return v.metaType() == QMetaType::fromType<QDateTime>() ? v.toDateTime() : QDateTime();
}

QString NavigationData::text(const QString& key) const
{
    const QVariant v = m_values.value(key);
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

bool NavigationData::flag(const QString& key) const
{
    const QVariant v = m_values.value(key);
    return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

int NavigationData::number(const QString& key, int fallback) const
{
    const QVariant v = m_values.value(key);
    bool ok = false;
    const int n = v.toInt(&ok);
    // Other numeric types convert, so a stored true reads as 1, but the text "7" gives the
    // fallback although toInt can parse it.
    return ok && v.metaType() != QMetaType::fromType<QString>() ? n : fallback;
}

QVariantList NavigationData::list(const QString& key) const
{
    const QVariant v = m_values.value(key);
    return v.metaType() == QMetaType::fromType<QVariantList>() ? v.toList() : QVariantList();
}

NavigationData* NavigationData::object(const QString& key) const { return heldObject(m_values.value(key)); }

void NavigationData::setObject(const QString& key, NavigationData* data)
{
    if (data)
        set(key, QVariant::fromValue(static_cast<QObject*>(data)));
    else
        remove(key);
}

void NavigationData::setNonEmpty(const QString& key, const QString& text)
{
    if (text.isEmpty())
        remove(key);
    else
        set(key, text);
}

void NavigationData::copyKeys(const NavigationData* from, const QStringList& keys)
{
    if (!from)
        return;
    // A key that the source lacks keeps its present value here. A copied nested object is shared
    // and gains one more holder.
    for (const QString& key : keys)
        if (from->has(key))
            set(key, from->value(key));
}

void NavigationData::copyAll(const NavigationData* from)
{
    if (from)
        copyKeys(from, from->keys());
}

void NavigationData::retain()
{
    if (m_holders++ == 0 && parent())
        setParent(nullptr); // from now on its holders keep it, not the object that made it
}

void NavigationData::release()
{
    if (m_holders > 0 && --m_holders == 0) {
        // Deleted from the event loop, so that a caller still using it in this call is safe
        // and a pop followed by a push of the same object keeps it.
        QMetaObject::invokeMethod(this, &NavigationData::deleteIfUnheld, Qt::QueuedConnection);
    }
}

void NavigationData::deleteIfUnheld()
{
    // The count may have changed since the call was queued: a release to 0 followed by a retain to
    // 1 leaves the object alive.
    if (m_holders == 0 && !parent())
        delete this;
}

void NavigationData::holdValue(const QVariant& value)
{
    if (NavigationData* d = heldObject(value)) {
        // An object stored in itself is not counted, or its count could not reach zero.
        // releaseValue skips the same case to keep the pairs even.
        if (d == this)
            return;
        d->retain();
    }
}

void NavigationData::releaseValue(const QVariant& value)
{
    if (NavigationData* d = heldObject(value); d && d != this)
        d->release();
}

void LocationHolder::setNoReservationView(bool on)
{
    if (on)
        set(NO_RESERVATION_VIEW, true);
    else
        remove(NO_RESERVATION_VIEW);
}
