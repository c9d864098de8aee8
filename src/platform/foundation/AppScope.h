#pragma once

class QObject;

// The owner of the app-wide helpers that keep network managers (analytics, directions, map
// tiles, pictures): a child of the application object, deleted by one of the application's
// post routines, while the application object still exists. A manager's network thread
// closes its TLS connections when it ends; after the application object has gone that
// close cannot reach it (Qt prints "QObject::connect(QObject, Unknown): invalid nullptr
// parameter" and the TLS clean-up is skipped).
namespace AppScope {
// Null before the application object exists; made anew if asked for after the post routine.
QObject* owner();
}
