#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application-wide switch of resizing for the soft keyboard: while it is on, the
// application shrinks to the area the open keyboard leaves free; while it is off, the
// keyboard covers the lower part of the screen. The application shell switches it on at
// start and follows `resizeEnabledChanged`; the search box switches it off while its input
// has the focus.
class SoftKeyboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool resizeEnabled READ resizeEnabled WRITE setResizeEnabled NOTIFY resizeEnabledChanged)
public:
    static SoftKeyboard* instance();
    static SoftKeyboard* create(class QQmlEngine*, class QJSEngine*);

    // On until switched off.
    static bool resizeEnabled();
    static void setResizeEnabled(bool enabled);

signals:
    void resizeEnabledChanged(bool enabled);

private:
    explicit SoftKeyboard(QObject* parent = nullptr);
    bool m_resizeEnabled = true;
};
