/*
 * Builds the app's alert, fills in its texts and button state, and turns a button tap into
 * closeWith with OK or NO. It also ties the uncaught-error reporter to such alerts: new reports
 * through a connection, earlier ones through a loop over the same lambda.
 */
#include "components/CustomAlertPopUp.h"

#include "platform/foundation/ErrorGuard.h"

#include <QPointer>
#include <QScopeGuard>

CustomAlertPopUp::CustomAlertPopUp(QQuickItem* parent) : LinkAlertPopUp(parent) {}

CustomAlertPopUp* CustomAlertPopUp::create(QObject* context) { return createAs<CustomAlertPopUp>(context); }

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
    // The mark is a dynamic property of the item itself; without it a second call would connect
    // again and each error would be handled twice.
    if (!application || application->property("_uncaughtErrorAlert").toBool())
        return;
    application->setProperty("_uncaughtErrorAlert", true);
    QPointer<QQuickItem> app = application;
    // The connection keeps its own copy of this lambda, but the static flag inside is shared by
    // all copies, so the direct calls in the loop below obey it too.
    const auto showAlert = [app](const QString& message) {
        // An alert that cannot be built or opened reports that as well; such a
        // report gets no alert of its own, or it would report again without end.
        static bool showing = false;
        if (!app || showing)
            return;
        showing = true;
        // Lowers the flag however the lambda is left; if it stayed up, no later error would get an
        // alert.
        const auto done = qScopeGuard([] { showing = false; });
        ErrorGuard::run([&] {
            CustomAlertPopUp* alert = create(app);
            if (!alert)
                return;
            alert->setContent(message);
            alert->setTitle(EXCEPTION_TITLE);
            // The limit is computed once, from the height at opening: 800 gives 720.
            if (alert->open(app))
                alert->setMaximumHeight(app->height() * 0.9);
        });
    };
    UncaughtErrorReporter* reporter = UncaughtErrorReporter::instance();
    QObject::connect(reporter, &UncaughtErrorReporter::errorReported, application, showAlert);
    // What was reported before the alert listened (a damaged location cache read at start)
    // shows now, each once.
    for (const QString& earlier : reporter->showFrom(application))
        showAlert(earlier);
}

void CustomAlertPopUp::setOkayButtonLabel(const QString& label)
{
    m_okayLabel = label;
    emit labelsChanged();
}

void CustomAlertPopUp::setCancelButtonLabel(const QString& label)
{
    setCurrentState(TWO_BUTTONS);
    m_cancelLabel = label;
    emit labelsChanged();
}

void CustomAlertPopUp::setMaximumHeight(qreal height)
{
    // A negative height becomes 0, which means no limit.
    m_maximumHeight = std::max<qreal>(0, height);
    emit maximumHeightChanged();
}

void CustomAlertPopUp::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

void CustomAlertPopUp::continue_clickHandler() { closeWith(AlertEvent::OK); }

void CustomAlertPopUp::cancel_clickHandler() { closeWith(AlertEvent::NO); }
