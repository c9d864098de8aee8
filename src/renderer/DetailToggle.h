#pragma once

#include <QString>
#include <functional>

class QQuickItem;

// The fold-out toggles of the booking screens and their list rows raise the bubbling
// "disableSelection" before they change their state and "enableSelection" one frame later,
// so that a list around them can ignore the tap that opened a panel.
namespace DetailToggle {

inline const QString DISABLE_SELECTION = QStringLiteral("disableSelection");
inline const QString ENABLE_SELECTION = QStringLiteral("enableSelection");

// Raises "disableSelection" from `item` (through its screen, or the screen itself), calls
// `change`, and after the next frame of the item's window (after the current event when it
// is in no window) raises "enableSelection", while the item still exists. `raised` (when
// given) is told each event too, for the item's own signals.
void run(QQuickItem* item, const std::function<void()>& change,
         const std::function<void(const QString&)>& raised = {});

} // namespace DetailToggle
