#pragma once

// The application's QML module "Quorvel" has no plugin: its C++ types are registered here, so
// that the start can do it on a worker thread while Qt itself starts.
namespace QmlModule {
// Registers the module's types once; a second caller waits until they are registered.
void registerTypes();
// Starts registerTypes() on a worker thread; call registerTypes() before the first layout.
void registerInBackground();
} // namespace QmlModule
