/*
 * Tells the customer how a change to a reservation ended once its own screen can no longer do so.
 * The sender takes an anchor with anchorOf while its screen is still in the item tree, and passes
 * it to one of the outcome functions when the reply comes. A success rereads the stored lists
 * before its alert opens, and a modification first renews the matching data objects on the tab
 * stacks; a failure just opens the alert. Nothing is kept between calls.
 */
#include "views/LateOutcome.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/ReservationDetailsData.h"
#include "core/app/ViewNavigator.h"
#include "core/sql/SQLManager.h"
#include "viewpresentors/CommonReservationPresentor.h"
#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>

namespace LateOutcome {

namespace {

const QString kConfirmationNumber = QStringLiteral("ConfirmationNumber");

// The tab stacks under the application's item, whether they hang in its item tree or its
// object tree.
void collectNavigators(QQuickItem* item, QSet<ViewNavigator*>& out)
{
    // The walk does not go below a navigator it has found.
    if (auto* nav = qobject_cast<ViewNavigator*>(item)) {
        out.insert(nav);
        return;
    }
    for (QQuickItem* child : item->childItems())
        collectNavigators(child, out);
}

} // namespace

QString modifyTitle(const QString& confirmationNumber)
{
    return QStringLiteral("Modification of reservation %1").arg(confirmationNumber);
}

QString cancelTitle(const QString& confirmationNumber)
{
    return QStringLiteral("Cancellation of reservation %1").arg(confirmationNumber);
}

QQuickItem* anchorOf(QObject* object)
{
    QQuickItem* anchor = nullptr;
    // The climb goes on past items without an engine, and a later match replaces an earlier one,
    // so the top-most match is left. The result is null when `object` is no item.
    for (auto* item = qobject_cast<QQuickItem*>(object); item; item = item->parentItem())
        if (qmlEngine(item))
            anchor = item;
    return anchor;
}

void tell(const QPointer<QQuickItem>& anchor, const QString& title, const QString& text)
{
    // An item that is in no window counts as gone too.
    if (anchor && anchor->window())
        CustomAlertPopUp::show(anchor, title, text);
}

void rereadStoredLists() { SQLManager::getInstance()->getReservations(); }

void modified(const QPointer<QQuickItem>& anchor, const XmlElement& reservation)
{
    const QString number = reservation.attribute(kConfirmationNumber);
    // An empty number could equal the missing attribute of a data object that holds no numbered
    // reservation.
    if (anchor && !number.isEmpty()) {
        // A set, because the item walk and findChildren can both find the same navigator.
        QSet<ViewNavigator*> navigators;
        collectNavigators(anchor, navigators);
        for (ViewNavigator* nav : anchor->findChildren<ViewNavigator*>())
            navigators.insert(nav);
        const XmlElement stored = reservation.copy();
        for (ViewNavigator* nav : std::as_const(navigators))
            for (int i = 0; i < nav->length(); ++i)
                if (auto* data = qobject_cast<ReservationDetailsData*>(nav->dataAt(i));
                    data && data->reservation().attribute(kConfirmationNumber) == number)
                    data->setReservation(stored);
    }
    // Outside the anchor check, so the lists are reread even without an anchor.
    rereadStoredLists();
    tell(anchor, modifyTitle(number), CommonReservationPresentor::MODIFIED_MESSAGE);
}

void cancelled(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber)
{
    rereadStoredLists();
    tell(anchor, cancelTitle(confirmationNumber), ModifyReservationDetailsViewPresentor::CANCELLED_MESSAGE);
}

void modifyFailed(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& message)
{
    tell(anchor, modifyTitle(confirmationNumber), message);
}

void cancelFailed(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& message)
{
    tell(anchor, cancelTitle(confirmationNumber), message);
}

} // namespace LateOutcome
