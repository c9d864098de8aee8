#include "components/CustomAlertPopUp.h"

#include "app/AppConfig.h"
#include "components/PopUpManager.h"
#include "core/app/Device.h"
#include "core/util/ErrorGuard.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>

CustomAlertPopUp::CustomAlertPopUp(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setVisible(false);
}

CustomAlertPopUp* CustomAlertPopUp::create(QObject* context)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("An alert needs an object made by QML to open from"));
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/CustomAlertPopUp.qml")));
    QObject* object = component.create(engine->rootContext());
    auto* alert = qobject_cast<CustomAlertPopUp*>(object);
    if (!alert) {
        delete object;
        UncaughtErrorReporter::instance()->report(QStringLiteral("The alert cannot be built: ") + component.errorString());
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(alert, QQmlEngine::CppOwnership);
    return alert;
}

CustomAlertPopUp* CustomAlertPopUp::show(QQuickItem* owner, const QString& title, const QString& content)
{
    CustomAlertPopUp* alert = create(owner);
    if (!alert)
        return nullptr;
    alert->setTitle(title);
    alert->setContent(content);
    alert->open(owner);
    return alert;
}

void CustomAlertPopUp::attachUncaughtErrorAlert(QQuickItem* application)
{
    if (!application || application->property("_uncaughtErrorAlert").toBool())
        return;
    application->setProperty("_uncaughtErrorAlert", true);
    QPointer<QQuickItem> app = application;
    QObject::connect(UncaughtErrorReporter::instance(), &UncaughtErrorReporter::errorReported, application,
                     [app](const QString& message) {
                         // An alert that cannot be built or opened reports that as well; such a
                         // report gets no alert of its own, or it would report again without end.
                         static bool showing = false;
                         if (!app || showing)
                             return;
                         showing = true;
                         const auto done = qScopeGuard([] { showing = false; });
                         ErrorGuard::run([&] {
                             CustomAlertPopUp* alert = create(app);
                             if (!alert)
                                 return;
                             alert->setContent(message);
                             alert->setTitle(EXCEPTION_TITLE);
                             if (alert->open(app))
                                 alert->setMaximumHeight(app->height() * 0.9);
                         });
                     });
}

void CustomAlertPopUp::setTitle(const QString& title)
{
    m_title = title;
    emit textsChanged();
}

void CustomAlertPopUp::setContent(const QString& content)
{
    m_content = content;
    emit textsChanged();
}

void CustomAlertPopUp::setMsg(const QString& msg)
{
    m_msg = msg;
    emit textsChanged();
}

void CustomAlertPopUp::setOkayButtonLabel(const QString& label)
{
    m_okayLabel = label;
    emit textsChanged();
}

void CustomAlertPopUp::setCancelButtonLabel(const QString& label)
{
    setCurrentState(TWO_BUTTONS);
    m_cancelLabel = label;
    emit textsChanged();
}

void CustomAlertPopUp::setFontNumber(qreal size)
{
    m_fontNumber = size;
    emit lookChanged();
}

void CustomAlertPopUp::setTextHeigth(qreal height)
{
    m_textHeigth = height;
    emit lookChanged();
}

void CustomAlertPopUp::setMaximumHeight(qreal height)
{
    m_maximumHeight = std::max<qreal>(0, height);
    emit lookChanged();
}

void CustomAlertPopUp::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

void CustomAlertPopUp::setLinkHovered(bool over)
{
    const QString style = over ? LINK_MOUSE_OVER : LINK_MOUSE_OUT;
    if (m_msgStyle == style)
        return;
    m_msgStyle = style;
    emit msgStyleNameChanged();
}

bool CustomAlertPopUp::open(QQuickItem* owner)
{
    if (m_open || m_closing)
        return false;
    if (!PopUpManager::addPopUp(this, owner, true)) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("An alert cannot open over an item without a window"));
        deleteLater();
        return false;
    }
    // The alert's creation completes when it first goes on screen: the fixed text height
    // applies once, from then on.
    if (m_textHeigth > 0) {
        m_appliedTextHeight = m_textHeigth;
        emit lookChanged();
    }
    PopUpManager::centerPopUp(this);
    m_open = true;
    emit isOpenChanged();
    return true;
}

void CustomAlertPopUp::continue_clickHandler() { closeWith(AlertEvent::OK); }

void CustomAlertPopUp::cancel_clickHandler() { closeWith(AlertEvent::NO); }

void CustomAlertPopUp::msgClickHandler() { Device::openUrl(AppConfig::QUORVEL_MOBILE_WEB_URL()); }

void CustomAlertPopUp::closeWith(int option)
{
    if (!m_open || m_closing)
        return;
    m_closing = true;
    auto* event = new AlertEvent(AlertEvent::ALERT_CLOSED, this);
    event->setSelectedOption(option);
    // Every listener runs to its end while the alert is still open; a listener that throws
    // does not keep the alert open.
    ErrorGuard::run([&] { emit alertClosed(event); });
    PopUpManager::removePopUp(this);
    m_open = false;
    emit isOpenChanged();
    deleteLater();
}
