// Test helper: asks for reservation inserts and ends the application at once, before the
// database has run them ("before-open": straight after the first getInstance; "after-open":
// as soon as the database reports that it is open).
#include "config/Settings.h"
#include "core/sql/SQLManager.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Settings::load(); // as the app starts: the settings, and what the platform takes from them
    const QStringList args = app.arguments();
    const int count = args.value(1, QStringLiteral("100")).toInt();
    const bool afterOpen = args.value(2) == QLatin1String("after-open");

    const auto addAll = [count] {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("Q%1").arg(i);
            XmlElement reservation = XmlElement::create(QStringLiteral("Reservation"));
            reservation.setAttribute(QStringLiteral("ConfirmationNumber"), code);
            SQLManager::getInstance()->addItem(ReservationRecord(reservation, code));
        }
    };
    if (!afterOpen) {
        addAll();
        return 0;
    }
    SQLManager* sql = SQLManager::getInstance();
    QObject::connect(sql, &SQLManager::isOpenChanged, &app, [&] {
        addAll();
        QCoreApplication::quit();
    });
    return app.exec();
}
