/*
 * Checks that the date wheels, the date behind them and the events of the two panels agree, across
 * densities, window sizes and locales. Most tests load a panel through ControlsHarness, set a date
 * on its dateControl() and look up the wheels by name; wheelOrder() and spinnerRules() use bare
 * DateSpinner objects without a window. shownOn() reads a wheel's model and index while
 * drawnInBand() reads the text at its middle, so together they notice a wheel whose drawing lags
 * behind its value. Density, device state, clock and locale are process-wide and are set before
 * the controls are made. cleanup() resets the density, the device type and Device, but not the
 * locale.
 */
#include "ControlsHarness.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "core/app/PopUpManager.h"
#include "core/components/DatePanel.h"
#include "core/components/DateSelector.h"
#include "core/components/DateSpinner.h"
#include "core/components/DateTimeSelector.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "utils/IcuDateFormat.h"

#include <QtTest>

// Lets the event be stored in a QVariant, which is how QSignalSpy keeps signal arguments and how
// the tests read it back with value().
Q_DECLARE_METATYPE(DateTimeSelectorEvent)

// The date spinner and the two picker panels through their QML layouts.
class TestDatePickers : public QObject {
    Q_OBJECT

    static QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    // Each wheel carries the object name "wheel_" plus the name of its column, such as
    // "wheel_hour".
    static QQuickItem* wheel(QQuickItem* root, const QString& name) { return ControlsHarness::child(root, "wheel_" + name); }
    // The text of the row a wheel shows as chosen.
    static QString shownOn(QQuickItem* root, const QString& name)
    {
        QQuickItem* w = wheel(root, name);
        if (!w)
            return QStringLiteral("<no wheel>");
        const QStringList items = w->property("model").toStringList();
        const int index = w->property("currentIndex").toInt();
        // An index outside the model, such as -1 for no choice, gives a text that no wheel holds,
        // so the comparison fails instead of reading out of bounds.
        return index >= 0 && index < items.size() ? items.at(index) : QStringLiteral("<none>");
    }

    // The text of the row drawn in a wheel's selection band (its middle).
    static QString drawnInBand(QQuickItem* root, const QString& name)
    {
        QQuickItem* w = wheel(root, name);
        // The point is converted to scene coordinates first, so the panel's place and the
        // spinner's scale are taken into account.
        return w ? WindowItems::textAt(w, w->mapToScene(QPointF(w->width() / 2, w->height() / 2)))
                 : QStringLiteral("<no wheel>");
    }

    // No wheel shows the 37 seconds and 123 milliseconds, so an equal date coming back proves that
    // they were carried along unseen.
    const QDateTime preset{QDate(2031, 3, 7), QTime(9, 0, 37, 123)};

private slots:
    void initTestCase()
    {
        qRegisterMetaType<DateTimeSelectorEvent>();
        // Set once for the whole run: a test that changes this locale has to put it back itself.
        IcuDateFormat::setDeviceLocale(QStringLiteral("en_US"));
    }
    // Runs after each data row too, when the row's harness and its window are already destroyed.
    void cleanup()
    {
        DPIUtil::dpi = 160;
        DPIUtil::deviceType.clear();
        Device::reset();
    }

    void confirmReportsThePreset()
    {
        ControlsHarness h;
        auto* panel = h.load<DateTimeSelector>("DateTimeSelector { width: 320 }");
        QVERIFY(panel && panel->dateControl());
        panel->dateControl()->setSelectedDate(preset);
        // The wheels show it.
        QCOMPARE(shownOn(panel, "date"), QStringLiteral("Fri, Mar 7"));
        QCOMPARE(shownOn(panel, "hour"), QStringLiteral("9"));
        QCOMPARE(shownOn(panel, "minute"), QStringLiteral("00"));
        QCOMPARE(shownOn(panel, "ampm"), QStringLiteral("AM"));
        // Fitting happens after loading and changes the layout, so the button's position may be
        // computed only once it is finished.
        QTRY_VERIFY(panel->isFitted());

        QSignalSpy done(panel, &DatePanel::done);
        QSignalSpy cancel(panel, &DatePanel::cancel);
        // Lets any remaining movement of the panel end before its position is noted; otherwise
        // docking could be mistaken for an effect of the click.
        QTest::qWait(50);
        const qreal yBefore = panel->y();
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(h.child(panel, "doneButton")));
        QCOMPARE(done.count(), 1);
        // The first index picks the emission, the second its argument.
        const auto event = done.at(0).at(0).value<DateTimeSelectorEvent>();
        QCOMPARE(event.type(), QStringLiteral("done"));
        QCOMPARE(event.selectedDate(), preset);
        QVERIFY(!event.bubbles() && !event.cancelable());
        QCOMPARE(cancel.count(), 0);
        // The panel stays until the screen removes it.
        QVERIFY(panel->isVisible());
        // Confirming neither hides nor moves the panel.
        QCOMPARE(panel->y(), yBefore);
    }

    void cancelCarriesNoDate()
    {
        ControlsHarness h;
        auto* panel = h.load<DateTimeSelector>("DateTimeSelector { width: 320 }");
        panel->dateControl()->setSelectedDate(preset);
        QSignalSpy done(panel, &DatePanel::done);
        QSignalSpy cancel(panel, &DatePanel::cancel);
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(h.child(panel, "cancelButton")));
        QCOMPARE(cancel.count(), 1);
        const auto event = cancel.at(0).at(0).value<DateTimeSelectorEvent>();
        QCOMPARE(event.type(), QStringLiteral("cancel"));
        // The event of a cancel holds an invalid date, so a receiver can't take it for a choice.
        QVERIFY(!event.selectedDate().isValid());
        QCOMPARE(done.count(), 0);
        QVERIFY(panel->isVisible());
        // Cancelling does not undo anything in the spinner; it keeps the date it had.
        QCOMPARE(panel->dateControl()->selectedDate(), preset);
    }

    void turningAWheel()
    {
        ControlsHarness h(320, 480);
        auto* panel = h.load<DateTimeSelector>("DateTimeSelector { width: 320 }");
        DateSpinner* spinner = panel->dateControl();
        spinner->setSelectedDate(preset);
        QTRY_VERIFY(panel->isFitted());
        QTest::qWait(100);
        // Drag the hour wheel up by two rows, as a finger would.
        QQuickItem* hours = wheel(panel, "hour");
        const QPoint start = centre(hours);
        // The row height is in the spinner's unscaled units while the mouse moves in window
        // pixels: a row of 40 at scale 1.5 is 60 pixels, so two rows need a drag of 120.
        const qreal row = spinner->rowHeight() * panel->spinnerScale();
        QTest::mousePress(h.window.get(), Qt::LeftButton, {}, start);
        // Ten small timed steps make a drag that the wheel can follow; one jump would not resemble
        // a finger.
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(h.window.get(), start - QPoint(0, int(i * row * 2 / 10)), 16);
        }
        QTest::mouseRelease(h.window.get(), Qt::LeftButton, {}, start - QPoint(0, int(row * 2)), 16);
        // The wheel may run on after the release, so its index is read only when it has come to
        // rest. The limit grows with the time scale for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(!hours->property("moving").toBool(), 5000 * TestSupport::timeScale());
        const int hourIndex = hours->property("currentIndex").toInt();
        // Index 9 is the preset's hour. Only a change is required, not an exact row, since the run
        // after the release can carry the wheel further.
        QVERIFY2(hourIndex != 9, "the wheel did not turn");
        // The date follows the wheel; the other wheels' fields and the seconds stay.
        const QDateTime now = spinner->selectedDate();
        // Index and hour are equal here because the preset is in the morning and row 0, written
        // 12, stands for hour 0.
        QCOMPARE(now.time().hour(), hourIndex);
        QCOMPARE(now.date(), preset.date());
        QCOMPARE(now.time().minute(), 0);
        QCOMPARE(now.time().second(), 37);
        QSignalSpy done(panel, &DatePanel::done);
        // Called directly this time: the event must carry the date as the wheel left it, not the
        // preset.
        panel->doneHandler();
        QCOMPARE(done.at(0).at(0).value<DateTimeSelectorEvent>().selectedDate(), now);
    }

    // Every wheel shows, in its selection band, the value it holds, on every form: phones of
    // each density and the tablet (768 x 1024 at 160 dpi with an iPad text, whose texts take
    // the 320-dpi size while the frame keeps the 160-dpi rows). As the search form does, a panel
    // made outside the window is opened as a pop-up and given its date in one go, each time
    // with another value than it showed last.
    void wheelsShowTheirValues_data()
    {
        // The helper also declares the columns, so the rows added here must keep to its order:
        // density, system text, window size.
        TestSupport::addDeviceForms();
        QTest::newRow("windows 768 wide") << 160 << "Windows 10" << QSize(768, 1024);
        QTest::newRow("iPad at 320") << 320 << "iPad OS 17" << QSize(1536, 2048);
    }
    void wheelsShowTheirValues()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, size);
        // All of this comes before the harness and the panels, which are built for the device
        // described here.
        Device::setDpiClass(dpi);
        Device::setOsText(os);
        DPIUtil::deviceType = os.toLower();
        DPIUtil::dpi = dpi;
        ControlsHarness h(size.width(), size.height());
        Device::setAppWindow(h.window.get());
        // The panels are made in an afternoon, two days before the first value.
        const QDateTime madeAt(QDate(2031, 3, 5), QTime(15, 20));
        // The clock function captures the time by copy because it stays installed after this
        // test's local variables are gone.
        Device::setClock([madeAt] { return madeAt.toMSecsSinceEpoch(); });
        // Made from their layouts outside the window, hidden, as the screens make them.
        auto make = [&h, &size](const char* layout) {
            QQmlComponent component(h.engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/%1.qml").arg(layout)));
            auto* panel = qobject_cast<DatePanel*>(component.create());
            if (panel) {
                // This parent only takes ownership, so the panel is deleted with the window; it
                // does not place the panel in the visual tree.
                panel->setParent(h.window.get());
                panel->setVisible(false);
                panel->setWidth(size.width());
            }
            return panel;
        };
        DatePanel* timed = make("DateTimeSelector");
        DatePanel* dated = make("DateSelector");
        QVERIFY(timed && dated);
        // Closes the panel, opens it again and sets the date right after opening, without a pause
        // between the two. On the first call the panel is not open yet, so removing it must be
        // harmless then.
        auto showWith = [&h](DatePanel* panel, const QDateTime& date) {
            PopUpManager::removePopUp(panel);
            QTest::qWait(20);
            QVERIFY(PopUpManager::addPopUp(panel, h.window->contentItem(), true));
            panel->dateControl()->setSelectedDate(date);
            QTest::qWait(50);
            // Checked without polling: 50 ms after opening, the panel has to be fitted.
            QVERIFY(panel->isFitted());
        };
        // Each value differs from the one before on every wheel (now included, which the
        // panels were made with: its half of the day, its date).
        const QList<std::pair<QDateTime, QStringList>> times{
            {QDateTime(QDate(2031, 3, 7), QTime(9, 0)), {"Fri, Mar 7", "9", "00", "AM"}},
            {QDateTime(QDate(2031, 3, 8), QTime(22, 45)), {"Sat, Mar 8", "10", "45", "PM"}},
            {QDateTime(QDate(2031, 3, 9), QTime(0, 5)), {"Sun, Mar 9", "12", "05", "AM"}},
        };
        // Same order as the texts in each entry above, since the loop pairs them by index.
        const QStringList timeWheels{"date", "hour", "minute", "ampm"};
        for (const auto& [date, texts] : times) {
            showWith(timed, date);
            for (int i = 0; i < timeWheels.size(); ++i) {
                QCOMPARE(shownOn(timed, timeWheels.at(i)), texts.at(i));
                QCOMPARE(drawnInBand(timed, timeWheels.at(i)), texts.at(i));
            }
            // Done takes what the band shows.
            QSignalSpy done(timed, &DatePanel::done);
            timed->doneHandler();
            // The spy is new in each round, so its first entry belongs to this date. The dates
            // have no seconds, so the whole value can be compared.
            QCOMPARE(done.at(0).at(0).value<DateTimeSelectorEvent>().selectedDate(), date);
        }
        // Taken while the panel is still open, and for one row only.
        if (os.startsWith(QLatin1String("iPad")) && dpi == 160)
            h.screenshot(QStringLiteral("datetimeselector-ipad"));
        // The first panel must be gone before the other one opens, so that only one is shown at a
        // time.
        PopUpManager::removePopUp(timed);

        // Month, day and year all change from entry to entry, with jumps in both directions and
        // days at the ends of a month.
        const QList<std::pair<QDate, QStringList>> dates{
            {QDate(1984, 11, 30), {"Nov", "30", "1984"}},
            {QDate(2040, 1, 1), {"Jan", "1", "2040"}},
            {QDate(1999, 12, 31), {"Dec", "31", "1999"}},
        };
        const QStringList dateWheels{"month", "day", "year"};
        for (const auto& [date, texts] : dates) {
            // The time of day has no wheel in this panel; noon is just a filler.
            showWith(dated, QDateTime(date, QTime(12, 0)));
            for (int i = 0; i < dateWheels.size(); ++i) {
                QCOMPARE(shownOn(dated, dateWheels.at(i)), texts.at(i));
                QCOMPARE(drawnInBand(dated, dateWheels.at(i)), texts.at(i));
            }
        }
    }

    void fittingAndDocking_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("160 phone") << 160 << 320 << 480;
        QTest::newRow("wide") << 160 << 650 << 800;
        QTest::newRow("240 phone") << 240 << 480 << 800;
        QTest::newRow("320 phone") << 320 << 640 << 960;
    }
    void fittingAndDocking()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(int, height);
        DPIUtil::dpi = dpi;
        ControlsHarness h(width, height);
        auto* panel = h.load<DateTimeSelector>(QStringLiteral("DateTimeSelector { width: %1 }").arg(width).toUtf8());
        DateSpinner* spinner = panel->dateControl();
        QTRY_VERIFY(panel->isFitted());
        // 25 pixels stay free on each side, hence the 50: a spinner 300 wide in a window of 320 is
        // scaled by 270 / 300 = 0.9.
        const qreal factor = (width - 50) / spinner->implicitWidth();
        QCOMPARE(panel->spinnerScale(), factor);
        QCOMPARE(spinner->scale(), factor);
        // 25 free on each side, proportions kept.
        const QRectF drawn = spinner->mapRectToItem(panel, QRectF(0, 0, spinner->width(), spinner->height()));
        // Just over half a pixel is allowed on each side, for a position rounded to whole pixels.
        QVERIFY2(qAbs(drawn.left() - 25) < 0.51 && qAbs(drawn.right() - (width - 25)) < 0.51, qPrintable(QString::number(drawn.left())));
        QVERIFY(qAbs(drawn.height() - spinner->implicitHeight() * factor) < 0.01);
        // Docked at the application's bottom edge, its height holding the scaled spinner.
        QTRY_COMPARE(panel->y() + panel->height(), qreal(height));
        // The height must use the scaled spinner; scaling an item does not change its own height
        // property, so the factor has to be applied explicitly.
        QVERIFY(qAbs(panel->height() - (panel->barHeight() + spinner->implicitHeight() * factor)) < 0.01);
        if (dpi == 160 && width == 320)
            h.screenshot(QStringLiteral("datetimeselector-160"));
    }

    // Only the first showing fits and docks the panel. A later one leaves alone what the screen
    // has changed meanwhile.
    void secondShowingKeepsScaleAndPlace()
    {
        ControlsHarness h(320, 480);
        auto* panel = h.load<DateTimeSelector>("DateTimeSelector { width: 320 }");
        QTRY_VERIFY(panel->isFitted());
        QTRY_COMPARE(panel->y() + panel->height(), 480.0);
        const qreal scale = panel->spinnerScale();
        panel->setVisible(false);
        // A new fit would use 300 - 50 = 250 in place of 270 and give a smaller scale, so the
        // unchanged scale shows that none took place.
        panel->setWidth(300);
        panel->setY(12);
        panel->setVisible(true);
        // Leaves time for a late docking, which would move the panel away from 12.
        QTest::qWait(50);
        QCOMPARE(panel->spinnerScale(), scale);
        QCOMPARE(panel->y(), 12.0);
    }

    void dockingUnderAnOffsetParent()
    {
        ControlsHarness h(320, 480);
        QQuickItem* holder = h.load("Item { objectName: \"holder\"; y: 100; width: 320; height: 200\n"
                                    "DateTimeSelector { objectName: \"panel\"; width: 320 } }");
        // findChild() searches the object tree, which holds the panel because it is declared
        // inside the holder.
        auto* panel = holder->findChild<DateTimeSelector*>("panel");
        QTRY_VERIFY(panel->isFitted());
        // The panel's y is relative to its holder, so the bottom edge is compared in the scene: a
        // panel 300 high needs y = 80, as 100 + 80 + 300 = 480.
        QTRY_COMPARE(panel->mapToScene(QPointF(0, panel->height())).y(), 480.0);
    }

    void dateSelector()
    {
        ControlsHarness h(320, 480);
        auto* panel = h.load<DateSelector>("DateSelector { y: 40; width: 320 }");
        QVERIFY(panel && panel->dateControl());
        QCOMPARE(panel->dateControl()->displayMode(), DateSpinner::Date);
        panel->dateControl()->setSelectedDate(QDateTime(QDate(1984, 11, 30), QTime(0, 0)));
        QCOMPARE(shownOn(panel, "month"), QStringLiteral("Nov"));
        QCOMPARE(shownOn(panel, "day"), QStringLiteral("30"));
        QCOMPARE(shownOn(panel, "year"), QStringLiteral("1984"));
        QTRY_VERIFY(panel->isFitted());
        // The same fitting rule as for the panel with a time.
        QCOMPARE(panel->spinnerScale(), (320 - 50) / panel->dateControl()->implicitWidth());
        QSignalSpy done(panel, &DatePanel::done);
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(h.child(panel, "doneButton")));
        QCOMPARE(done.at(0).at(0).value<DateTimeSelectorEvent>().selectedDate().date(), QDate(1984, 11, 30));
        // The panel still answers after Done, so Cancel can be tried on the same one.
        QSignalSpy cancel(panel, &DatePanel::cancel);
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(h.child(panel, "cancelButton")));
        QCOMPARE(cancel.count(), 1);
        // Placed by its screen: it does not dock.
        QTest::qWait(50);
        // 40 is the y given in the layout above; the wait before it would have let a docking
        // happen.
        QCOMPARE(panel->y(), 40.0);
        h.screenshot(QStringLiteral("dateselector-160"));
    }

    // Whatever the device's locale, the wheels write dates in the app's English form, as the
    // booking screens around them do: "Fri, Mar 7", a 12-hour clock with AM/PM, a "Today" row,
    // month before day.
    void wheelsFollowTheAppsDates_data()
    {
        QTest::addColumn<QString>("deviceLocale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("ja_JP") << "ja_JP";
    }
    void wheelsFollowTheAppsDates()
    {
        QFETCH(QString, deviceLocale);
        IcuDateFormat::setDeviceLocale(deviceLocale);
        // A default-constructed QLocale holds the current default, so it must be made before the
        // default is changed.
        const QLocale systemLocale;
        QLocale::setDefault(QLocale(deviceLocale));
        // Runs on every way out, also when a failed check returns early. It is needed because
        // cleanup() does not touch the locales.
        const auto restore = qScopeGuard([&] {
            IcuDateFormat::setDeviceLocale(QStringLiteral("en_US"));
            QLocale::setDefault(systemLocale);
        });
        ControlsHarness h(320, 480);
        // The device's today, two days before the preset.
        const QDate today(2031, 3, 5);
        // Installed before the panel is made, so the date wheel is built around this day.
        Device::setClock([today] { return QDateTime(today, QTime(8, 10)).toMSecsSinceEpoch(); });
        auto* timed = h.load<DateTimeSelector>("DateTimeSelector { width: 320 }");
        QVERIFY(timed && timed->dateControl());
        timed->dateControl()->setSelectedDate(preset);
        QTRY_VERIFY(timed->isFitted());
        QCOMPARE(shownOn(timed, "date"), QStringLiteral("Fri, Mar 7"));
        QCOMPARE(shownOn(timed, "hour"), QStringLiteral("9"));
        QCOMPARE(shownOn(timed, "minute"), QStringLiteral("00"));
        QCOMPARE(shownOn(timed, "ampm"), QStringLiteral("AM"));
        // Twelve rows for every device locale, even de_DE, for which a spinner given that locale
        // itself has 24.
        QCOMPARE(timed->dateControl()->column("hour")->items().size(), 12);
        QTRY_COMPARE(drawnInBand(timed, "date"), QStringLiteral("Fri, Mar 7"));
        QTRY_COMPARE(drawnInBand(timed, "ampm"), QStringLiteral("AM"));
        h.screenshot(QStringLiteral("datetimeselector-device-%1").arg(deviceLocale));
        // The row of the device's today is named "Today".
        timed->dateControl()->setSelectedDate(QDateTime(today, QTime(14, 30)));
        QCOMPARE(shownOn(timed, "date"), QStringLiteral("Today"));
        QCOMPARE(shownOn(timed, "hour"), QStringLiteral("2"));
        QCOMPARE(shownOn(timed, "ampm"), QStringLiteral("PM"));

        auto* dated = h.load<DateSelector>("DateSelector { width: 320 }");
        QVERIFY(dated && dated->dateControl());
        dated->dateControl()->setSelectedDate(preset);
        QStringList names;
        for (QObject* c : dated->dateControl()->columns())
            names << c->property("name").toString();
        // The columns are listed from left to right as month, day, year, also on a Japanese or
        // German device.
        QCOMPARE(names, (QStringList{"month", "day", "year"}));
        QCOMPARE(shownOn(dated, "month"), QStringLiteral("Mar"));
        QCOMPARE(shownOn(dated, "day"), QStringLiteral("7"));
        QCOMPARE(shownOn(dated, "year"), QStringLiteral("2031"));
    }

    void wheelOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("dateWheels");
        QTest::addColumn<bool>("ampm");
        QTest::newRow("en_US") << "en_US" << QStringList{"month", "day", "year"} << true;
        QTest::newRow("de_DE") << "de_DE" << QStringList{"day", "month", "year"} << false;
        QTest::newRow("ja_JP") << "ja_JP" << QStringList{"year", "month", "day"} << false;
    }
    // A spinner given a locale directly follows it, unlike the panels above, which keep the
    // English form on any device.
    void wheelOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, dateWheels);
        QFETCH(bool, ampm);
        DateSpinner spinner;
        spinner.setLocale(locale);
        QStringList names;
        for (QObject* c : spinner.columns())
            names << c->property("name").toString();
        QCOMPARE(names, dateWheels);
        spinner.setDisplayMode(DateSpinner::DateAndTime);
        // column() gives null for a wheel that the locale does not use, so its presence is
        // compared with the expected flag.
        QCOMPARE(spinner.column("ampm") != nullptr, ampm);
        QCOMPARE(spinner.column("hour")->items().size(), ampm ? 12 : 24);
    }

    void spinnerRules()
    {
        DateSpinner spinner;
        spinner.setSelectedDate(QDateTime(QDate(2030, 1, 31), QTime(10, 15)));
        // February has no 31st: the last day shows and is taken.
        spinner.column("month")->select(1);
        QCOMPARE(spinner.selectedDate().date(), QDate(2030, 2, 28));
        QCOMPARE(spinner.column("day")->currentIndex(), 27);
        QCOMPARE(spinner.selectedDate().time(), QTime(10, 15));

        // Range limits.
        spinner.setMinDate(QDateTime(QDate(2030, 2, 10), QTime(0, 0)));
        // Row 2 is 3 February, before the minimum, so the date is pulled up to the 10th.
        spinner.column("day")->select(2);
        QCOMPARE(spinner.selectedDate().date(), QDate(2030, 2, 10));
        spinner.setMaxDate(QDateTime(QDate(2030, 6, 1), QTime(0, 0)));
        // Row 9 is October, past the maximum, so the date falls back to 1 June, day included.
        spinner.column("month")->select(9);
        QCOMPARE(spinner.selectedDate().date(), QDate(2030, 6, 1));

        // Date and time: 12-hour wheels and minute steps.
        DateSpinner timed;
        timed.setDisplayMode(DateSpinner::DateAndTime);
        timed.setSelectedDate(QDateTime(QDate(2030, 5, 5), QTime(23, 40, 5)));
        // 23:40 is 11 PM: row 11 of a wheel that starts with 12, and row 1 of AM/PM.
        QCOMPARE(timed.column("hour")->currentIndex(), 11);
        QCOMPARE(timed.column("ampm")->currentIndex(), 1);
        // Switching to AM takes off twelve hours and keeps the rest: 23:40:05 becomes 11:40:05.
        timed.column("ampm")->select(0);
        QCOMPARE(timed.selectedDate().time(), QTime(11, 40, 5));
        // Row 0 is written 12, which in the morning means hour 0.
        timed.column("hour")->select(0);
        QCOMPARE(timed.selectedDate().time(), QTime(0, 40, 5));
        timed.setMinuteStepSize(15);
        QCOMPARE(timed.column("minute")->items(), (QStringList{"00", "15", "30", "45"}));
        // Minutes go down to the step below, not to the nearest one: 40 becomes 30 although 45 is
        // closer. In the same way 8:59 becomes 8:45 and never reaches the next hour.
        QCOMPARE(timed.selectedDate().time(), QTime(0, 30, 5));
        timed.setSelectedDate(QDateTime(QDate(2030, 5, 5), QTime(8, 59)));
        QCOMPARE(timed.selectedDate().time(), QTime(8, 45));

        // Today (by the device's clock, here a minute before midnight) is named; a date far
        // outside the usual range widens it.
        const QDate today(2030, 4, 20);
        // The late hour checks that "Today" depends on the calendar day and not on the time left
        // in it.
        Device::setClock([today] { return QDateTime(today, QTime(23, 59)).toMSecsSinceEpoch(); });
        DateSpinner fresh;
        fresh.setDisplayMode(DateSpinner::DateAndTime);
        // No date has been set yet, so a new spinner stands on the clock's day.
        QCOMPARE(fresh.column("date")->items().at(fresh.column("date")->currentIndex()), QStringLiteral("Today"));
        fresh.setSelectedDate(QDateTime(today.addDays(1), QTime(9, 0)));
        QCOMPARE(fresh.column("date")->items().at(fresh.column("date")->currentIndex()), QStringLiteral("Sun, Apr 21"));
        fresh.setSelectedDate(QDateTime(today, QTime(9, 0)));
        QCOMPARE(fresh.column("date")->items().at(fresh.column("date")->currentIndex()), QStringLiteral("Today"));
        const QDateTime far(today.addYears(10), QTime(9, 0));
        fresh.setSelectedDate(far);
        // The date is kept as given instead of being cut to the end of the wheel's rows.
        QCOMPARE(fresh.selectedDate(), far);
        // The expected text is formatted from the date itself, so the test also covers the row's
        // position in the widened list.
        QCOMPARE(fresh.column("date")->items().at(fresh.column("date")->currentIndex()),
                 IcuDateFormat::format(far, IcuDateFormat::bestPattern("MMMEd")));
    }

    void densityLooks_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void densityLooks()
    {
        QFETCH(int, dpi);
        DPIUtil::dpi = dpi;
        // The window keeps the shape of a 320 x 480 phone at 160 dpi: 480 x 720 at 240 and 640 x
        // 960 at 320.
        const int w = dpi * 2, hgt = dpi * 3;
        ControlsHarness h(w, hgt);
        auto* panel = h.load<DateTimeSelector>(QStringLiteral("DateTimeSelector { width: %1 }").arg(w).toUtf8());
        panel->dateControl()->setSelectedDate(preset);
        // Docking also marks the end of the layout work, so the scale can be read after it without
        // another wait.
        QTRY_COMPARE(panel->y() + panel->height(), qreal(hgt));
        // Scaled to a phone of this density, the spinner is drawn near its own size.
        QVERIFY(panel->spinnerScale() > 0.8 && panel->spinnerScale() < 1.6);
        h.screenshot(QStringLiteral("datetimeselector-%1").arg(dpi));
    }
};

// One process runs the whole class in turn, which is why the shared settings have to be put back
// between tests.
QTEST_MAIN(TestDatePickers)
#include "tst_datepickers.moc"
