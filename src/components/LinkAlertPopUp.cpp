/*
 * Builds an alert panel from a QML layout, opens it modally and closes it with a chosen option.
 * createFrom makes the object, the setters store texts and sizes and signal the bindings, open
 * hands it to PopUpManager, and closeWith raises alertClosed before taking it down. A pop-up
 * serves for one opening, because closing it also schedules its deletion.
 */
#include "components/LinkAlertPopUp.h"

#include "config/AppConfig.h"
#include "core/app/PopUpManager.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

LinkAlertPopUp::LinkAlertPopUp(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setVisible(false);
}

LinkAlertPopUp* LinkAlertPopUp::createFrom(QObject* context, const QString& layout)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("An alert needs an object made by QML to open from"));
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/%1.qml").arg(layout)));
    QObject* object = component.create(engine->rootContext());
    // The cast gives null both when creation failed and when the layout's root has another type;
    // in the second case the object exists and has to be deleted.
    auto* popUp = qobject_cast<LinkAlertPopUp*>(object);
    if (!popUp) {
        delete object;
        UncaughtErrorReporter::instance()->report(QStringLiteral("The alert cannot be built: ") + component.errorString());
        return nullptr;
    }
    // Keeps QML's garbage collector from deleting the pop-up; open (on failure) and closeWith
    // schedule its deletion instead.
    QQmlEngine::setObjectOwnership(popUp, QQmlEngine::CppOwnership);
    return popUp;
}

void LinkAlertPopUp::setTitle(const QString& title)
{
    m_title = title;
    emit textsChanged();
}

void LinkAlertPopUp::setContent(const QString& content)
{
    m_content = content;
    emit textsChanged();
}

void LinkAlertPopUp::setMsg(const QString& msg)
{
    m_msg = msg;
    emit textsChanged();
}

void LinkAlertPopUp::setFontNumber(qreal size)
{
    m_fontNumber = size;
    emit lookChanged();
}

qreal LinkAlertPopUp::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

void LinkAlertPopUp::setTextHeigth(qreal height)
{
    m_textHeigth = height;
    emit lookChanged();
}

void LinkAlertPopUp::setMsgStyleName(const QString& style)
{
    if (m_msgStyle == style)
        return;
    m_msgStyle = style;
    emit msgStyleNameChanged();
}

void LinkAlertPopUp::setLinkHovered(bool over) { setMsgStyleName(over ? LINK_MOUSE_OVER : LINK_MOUSE_OUT); }

void LinkAlertPopUp::msgClickHandler() { Device::openUrl(AppConfig::QUORVEL_MOBILE_WEB_URL()); }

bool LinkAlertPopUp::open(QQuickItem* owner)
{
    if (m_open || m_closing)
        return false;
    if (!PopUpManager::addPopUp(this, owner, true)) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("An alert cannot open over an item without a window"));
        deleteLater();
        return false;
    }
    // A textHeigth of 100 at unit 1.5 is applied as 150. Setting textHeigth after this point
    // leaves the applied height as it is.
    if (m_textHeigth > 0) {
        m_appliedTextHeight = m_textHeigth * unit();
        emit lookChanged();
    }
    PopUpManager::centerPopUp(this);
    m_open = true;
    emit isOpenChanged();
    return true;
}

void LinkAlertPopUp::closeWith(int option)
{
    if (!m_open || m_closing)
        return;
    // m_open stays true while the listeners run, so this flag is what stops a listener that calls
    // closeWith again from raising a second event.
    m_closing = true;
    auto* event = new AlertEvent(AlertEvent::ALERT_CLOSED, this);
    event->setSelectedOption(option);
    // Every listener runs to its end while the pop-up is still open; a listener that throws
    // does not keep it open.
    ErrorGuard::run([&] { emit alertClosed(event); });
    PopUpManager::removePopUp(this);
    m_open = false;
    emit isOpenChanged();
    // Deferred, since the call can come from a handler of one of the pop-up's own controls.
    deleteLater();
}
