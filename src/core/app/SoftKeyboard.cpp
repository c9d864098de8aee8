/*
 * Holds one process-wide switch that C++ reaches through static calls and QML through the
 * singleton create returns, both ending at the same object.
 */
#include "core/app/SoftKeyboard.h"

#include <QJSEngine>
#include <QQmlEngine>

SoftKeyboard::SoftKeyboard(QObject* parent) : QObject(parent) {}

SoftKeyboard* SoftKeyboard::instance()
{
    static SoftKeyboard* keyboard = new SoftKeyboard;
    return keyboard;
}

SoftKeyboard* SoftKeyboard::create(QQmlEngine*, QJSEngine*)
{
    SoftKeyboard* keyboard = instance();
    // One object for the whole process: no engine may take and delete it.
    QJSEngine::setObjectOwnership(keyboard, QJSEngine::CppOwnership);
    return keyboard;
}

bool SoftKeyboard::resizeEnabled() { return instance()->m_resizeEnabled; }

void SoftKeyboard::setResizeEnabled(bool enabled)
{
    SoftKeyboard* keyboard = instance();
    if (keyboard->m_resizeEnabled == enabled)
        return;
    // Stored before the signal, so a listener that reads resizeEnabled back gets the new value.
    keyboard->m_resizeEnabled = enabled;
    emit keyboard->resizeEnabledChanged(enabled);
}
