// Test helper: writes a large location list into a file of the private storage (the
// setting data_dir) through FileStore, again and again, until it is killed.
#include "config/Settings.h"
#include "core/util/FileStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Settings::load(); // as the app starts: the settings, and what the platform takes from them
    const QStringList args = app.arguments();
    const QString fileName = args.value(1, QStringLiteral("locations.xml"));
    const int count = args.value(2, QStringLiteral("20000")).toInt();

    QString text = QStringLiteral("<Locs>\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("  <Loc Code=\"N%1\" Name=\"New location %1\" City=\"Somewhere\" Addr1=\"%1 Long Road\" "
                               "Lat=\"28.4\" Long=\"-81.3\" Descr=\"A description that makes the file longer\"/>\n")
                    .arg(i);
    text += QStringLiteral("</Locs>\n");

    FileStore store;
    store.setFileName(fileName);
    QObject::connect(&store, &FileStore::stored, &store, [&](bool) { store.storeData(text); });
    store.storeData(text);
    std::printf("writing\n");
    std::fflush(stdout);
    return app.exec();
}
