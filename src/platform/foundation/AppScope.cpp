#include "platform/foundation/AppScope.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<QObject>& slot()
{
    static QPointer<QObject> owner;
    return owner;
}

void release() { delete slot().data(); }

} // namespace

QObject* AppScope::owner()
{
    QPointer<QObject>& owner = slot();
    if (!owner && QCoreApplication::instance()) {
        owner = new QObject(QCoreApplication::instance());
        owner->setObjectName(QStringLiteral("appScope"));
        // Once per owner made: each application object runs its post routines once.
        qAddPostRoutine(release);
    }
    return owner;
}
