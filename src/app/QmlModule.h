#pragma once

// The application's QML module "Quorvel" has no plugin: its C++ types are registered here, on
// the GUI thread, before the first layout is read.
namespace QmlModule {
// Registers the module's types once.
void registerTypes();
} // namespace QmlModule
