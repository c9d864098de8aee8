#include "app/QmlModule.h"

#include <mutex>

// Generated from the module's QML_ELEMENT declarations.
void qml_register_types_Quorvel();

namespace QmlModule {

void registerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] { qml_register_types_Quorvel(); });
}

} // namespace QmlModule
