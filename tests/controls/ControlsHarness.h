#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

// Loads controls through their real QML layouts into an offscreen window.
class ControlsHarness {
public:
    explicit ControlsHarness(int width = 320, int height = 480) : engine(TestSupport::createEngine())
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(width, height);
        window->setColor(Qt::white);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the test window was not exposed");
    }
    ~ControlsHarness()
    {
        qDeleteAll(m_items);
        window.reset();
    }

    // Builds `qml` (imports of both modules are added) as a child of the window's content.
    template <class T = QQuickItem>
    T* load(const QByteArray& qml)
    {
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nimport Quorvel.Screens\nimport Quorvel as Q\n" + qml, QUrl("qrc:/test/inline.qml"));
        QObject* object = component.create();
        if (!object) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            delete object;
            return nullptr;
        }
        item->setParentItem(window->contentItem());
        m_items.append(item);
        return qobject_cast<T*>(item);
    }

    // An item of the visual tree below `root` by its object name (items that a Repeater made
    // included, which the object tree does not hold).
    static QQuickItem* child(QQuickItem* root, const QString& objectName)
    {
        for (QQuickItem* item : root->childItems()) {
            if (item->objectName() == objectName)
                return item;
            if (QQuickItem* found = child(item, objectName))
                return found;
        }
        return nullptr;
    }

    // Saves a grab of the window as <build>/screenshots/controls/<name>.png and returns it.
    QImage screenshot(const QString& name)
    {
        QTest::qWait(50);
        const QImage image = window->grabWindow();
        const QString dir = qEnvironmentVariable("QUORVEL_BUILD_DIR") + QStringLiteral("/screenshots/controls");
        QDir().mkpath(dir);
        image.save(dir + u'/' + name + QStringLiteral(".png"));
        return image;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

private:
    QList<QQuickItem*> m_items;
};
