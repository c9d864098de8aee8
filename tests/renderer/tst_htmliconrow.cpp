// The icon list row through its real layout file, offscreen: texts, icon loading with its
// delay and cache, measuring and layout, styles, and rows recycled by a ListView.
#include "PictureServer.h"
#include "TestSupport.h"

#include "platform/content/ContentCache.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/style/StyleSheet.h"
#include "platform/xml/XmlElement.h"
#include "renderer/HTMLIconItemRenderer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Puts icon list rows into offscreen windows and checks their texts, sizes, positions and
// pictures, alone and inside a ListView. A test sets an item and fields or functions on the row,
// calls validateNow to apply them, then reads the part displays; pictures that load later are
// polled for. Rows share one static icon cache, which is emptied before every test so that delays
// and server requests do not depend on what ran earlier. Each show or showRow call replaces the
// window, which ends the life of rows and parts from the one before. This long text serves the
// tests of truncation and wrapping.
const QString kLong = QStringLiteral(
    "Weekend special: 20% off compact and midsize cars at participating airport locations, "
    "with unlimited mileage and a free additional driver");

// Gives an invalid colour when there is no item or no picture. Comparing that with a real colour
// simply fails, so the function can be polled while a load is still running.
QColor centreColor(const PictureItem* picture)
{
    const QImage image = picture ? picture->image() : QImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Expected positions are worked out from the row's own styles, so a change of paddings in the
// style sheet does not break them.
double styleNumber(HTMLIconItemRenderer* row, const char* name) { return row->numberStyle(QString::fromLatin1(name)); }

// The rows a list has made (its delegates are children of its content item).
QList<HTMLIconItemRenderer*> rowsOf(QQuickItem* list)
{
    QList<HTMLIconItemRenderer*> rows;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // Children that are not rows are passed over. Hidden rows are not filtered out here; a caller
    // that cares checks visibility and includeInLayout itself.
    for (QQuickItem* child : content->childItems())
        if (auto* row = qobject_cast<HTMLIconItemRenderer*>(child))
            rows.append(row);
    return rows;
}

} // namespace

class TestHtmlIconRow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<PictureServer> m_server;
    QTemporaryDir m_dir;
    // Declared last and so destroyed first, before the engine that made its items and the server
    // its pictures may come from.
    std::unique_ptr<QQuickWindow> m_window;

    // Shows a window holding `body` (QML inside a Window of the given size).
    QQuickWindow* show(const QByteArray& body, int width = 320, int height = 480)
    {
        // The second import has the prefix Q, which inline QML needs when it names a type such as
        // Q.MultiDensitySource.
        const QByteArray qml = "import QtQuick\nimport Quorvel as Q\nimport Quorvel.Screens\n"
                               "Window { color: \"white\"; visible: true; width: "
            + QByteArray::number(width) + "; height: " + QByteArray::number(height) + "\n" + body + "\n}\n";
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl::fromLocalFile(TestSupport::sourceDir() + "/inline.qml"));
        if (component.isError())
            qWarning() << component.errors();
        m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
        // Null means that the QML did not give a window or that it was not exposed in time;
        // showRow passes that on to its caller.
        if (!m_window || !QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

    // One row of the given width in a window.
    HTMLIconItemRenderer* showRow(int width = 300, const QByteArray& extra = {})
    {
        if (!show("HTMLIconItemRenderer { objectName: \"row\"; width: " + QByteArray::number(width) + "\n" + extra
                  + "\n}"))
            return nullptr;
        return m_window->findChild<HTMLIconItemRenderer*>("row");
    }

    // Builds the path without looking for the file, so an unused name such as "none" serves as a
    // missing picture.
    QString picturePath(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".png")); }

private slots:
    void initTestCase()
    {
        m_engine = TestSupport::createEngine();
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<PictureServer>();
        QVERIFY(m_server->isListening());
        const QList<QPair<QString, QColor>> colors = {
            {"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}, {"yellow", Qt::yellow}, {"cyan", Qt::cyan}};
        for (const auto& [name, color] : colors) {
            // The same colours exist on the server and as files, so a test can choose between
            // counted requests and plain disk reads.
            m_server->addPicture(name, PictureServer::solid(color, QSize(32, 32)));
            QVERIFY(PictureServer::solid(color, QSize(32, 32)).save(picturePath(name)));
        }
        // Hues go up in steps of 9, from 0 to 351 for picture 39, so all forty differ. The
        // ListView test works out the same colour again from the item's index.
        for (int i = 0; i < 40; ++i)
            m_server->addPicture(QStringLiteral("n%1").arg(i), PictureServer::solid(QColor::fromHsv(i * 9, 255, 220)));
    }
    // The cache is static and outlives the windows. A picture left from an earlier test would show
    // at once and skip the delay and the request that later tests count on.
    void init() { HTMLIconItemRenderer::sharedIconCache()->removeAllEntries(); }
    void cleanup()
    {
        // The window is destroyed before the density is reset and the reported errors are cleared,
        // so nothing from a dying row reaches the next test.
        m_window.reset();
        DPIUtil::dpi = 160;
        UncaughtErrorReporter::instance()->clear();
    }

    void sharedCacheOfAHundredEntries()
    {
        ContentCache* cache = HTMLIconItemRenderer::sharedIconCache();
        QVERIFY(cache->enableCaching());
        QCOMPARE(cache->maxCacheEntries(), 100);
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        // The row uses the static cache by default, which is how a picture loaded by one row is at
        // hand for the others.
        QCOMPARE(row->iconContentLoader(), cache);
        QCOMPARE(HTMLIconItemRenderer::sharedIconCache(), cache);
    }

    void messageFunctionIsHtmlAndFieldIsLiteral()
    {
        // Wide enough that the message stays on one line, so its implicit width is the width of
        // the text itself.
        HTMLIconItemRenderer* row = showRow(600);
        QVERIFY(row);
        const QString markup = QStringLiteral("<b>Bold</b> text");
        row->setData(QVariantMap{{"m", markup}, {"plain", QStringLiteral("Bold text")}});
        row->setMessageField(QStringLiteral("m"));
        row->validateNow();
        QQuickItem* message = row->messageDisplay();
        QVERIFY(message);
        QCOMPARE(message->property("text").toString(), markup);
        QCOMPARE(message->property("textFormat").toInt(), 0); // plain text: the markup shows as it is
        const QFontMetricsF metrics(message->property("font").value<QFont>());
        // The measured width is that of the markup with its tags, which shows that the tags are
        // drawn and not interpreted. Two pixels are left for rounding.
        QVERIFY(std::abs(message->implicitWidth() - metrics.horizontalAdvance(markup)) < 2);
        const double literalWidth = message->implicitWidth();

        // The message field is still set here, and the function takes precedence over it.
        row->setMessageFunction([](const QVariant& item) { return item.toMap().value("m").toString(); });
        row->validateNow();
        // Changing from field to function keeps the same text item and alters its format, so
        // pointers to it stay valid.
        QCOMPARE(row->messageDisplay(), message);
        QCOMPARE(message->property("textFormat").toInt(), 1); // rich text
        const double boldWidth = message->implicitWidth();
        // The same words without tags give a width to compare the bold one with.
        row->setMessageFunction([](const QVariant& item) { return item.toMap().value("plain").toString(); });
        row->validateNow();
        const double plainWidth = message->implicitWidth();
        // "Bold" drawn in bold is wider than drawn plain; the literal markup is wider still.
        QVERIFY2(boldWidth > plainWidth + 1, qPrintable(QStringLiteral("%1 vs %2").arg(boldWidth).arg(plainWidth)));
        QVERIFY(literalWidth > boldWidth + 10);
        QCOMPARE(row->messageText(), QStringLiteral("Bold text"));
    }

    void functionsFromQml()
    {
        HTMLIconItemRenderer* row = showRow(300, "data: ({ name: 'Compact', deal: 'Save <i>now</i>' })\n"
                                                 "labelFunction: function(item) { return item.name + ' car' }\n"
                                                 "messageFunction: function(item) { return item.deal }\n"
                                                 "decorator: Q.MultiDensitySource {\n"
                                                 "    source160dpi: 'qrc:/skins/renderer/dpi160/rowArrow.png'\n"
                                                 "    source240dpi: 'qrc:/skins/renderer/dpi240/rowArrow.png'\n"
                                                 "    source320dpi: 'qrc:/skins/renderer/dpi320/rowArrow.png' }\n");
        QVERIFY(row);
        // The decorator is loaded asynchronously, so its size is polled. At density 160 the set
        // picks the first picture, which is 12 by 20.
        QTRY_COMPARE(row->decoratorDisplay()->size(), QSizeF(12, 20));
        QCOMPARE(row->labelText(), QStringLiteral("Compact car"));
        QCOMPARE(row->messageText(), QStringLiteral("Save <i>now</i>"));
        QCOMPARE(row->messageDisplay()->property("textFormat").toInt(), 1);
        // A function that throws reaches the uncaught-error reporter and gives no text.
        QQmlComponent thrower(m_engine.get());
        // A small object carries the throwing function, because a function value has to come from
        // a running engine.
        thrower.setData("import QtQuick\nQtObject { property var f: function(item) { throw new Error('no label') } }",
                        QUrl());
        std::unique_ptr<QObject> holder(thrower.create());
        row->setLabelFunction(holder->property("f").value<QJSValue>());
        // The label function is called during validation, so the error has been reported by the
        // time this returns.
        row->validateNow();
        QCOMPARE(row->labelText(), QString());
        QVERIFY(!UncaughtErrorReporter::instance()->reported().isEmpty());
        QVERIFY(UncaughtErrorReporter::instance()->reported().last().contains("no label"));
    }

    void truncatedLabelRegainsItsTextInAWiderRow()
    {
        HTMLIconItemRenderer* row = showRow(150);
        QVERIFY(row);
        row->setData(QVariantMap{{"name", kLong}});
        row->setLabelField(QStringLiteral("name"));
        row->validateNow();
        QQuickItem* label = row->labelDisplay();
        QVERIFY(label);
        const QString narrow = label->property("text").toString();
        // The text item itself holds the shortened text, ending in the ellipsis character U+2026.
        QVERIFY2(narrow.endsWith(QChar(0x2026)), qPrintable(narrow));
        QVERIFY(narrow.size() < kLong.size());
        QVERIFY(label->implicitWidth() <= label->width());
        // labelText still gives the whole label although the display shows less. Each new width
        // has to cut from this full text.
        QCOMPARE(row->labelText(), kLong);

        row->setWidth(300);
        row->validateNow();
        const QString wider = label->property("text").toString();
        QVERIFY(wider.endsWith(QChar(0x2026)));
        // Cutting again from the text already shortened could not give a longer result, so this
        // proves that the row starts from the full label.
        QVERIFY2(wider.size() > narrow.size(), qPrintable(wider));

        row->setWidth(2000);
        row->validateNow();
        QCOMPARE(label->property("text").toString(), kLong);
        // The row measures the full label, not what was shown last.
        QCOMPARE(row->implicitWidth(), label->implicitWidth() + styleNumber(row, "paddingLeft") + styleNumber(row, "paddingRight"));
    }

    void messageWrappingMoreAtTheRealWidthGrowsTheRow()
    {
        // As in a list, the row is created with its item: the message is first measured at
        // the start width of 320. At 200 it wraps to more lines, and the row measures again
        // and grows to hold it.
        HTMLIconItemRenderer* row = showRow(200, "data: ({ name: 'Deal', m: '" + kLong.toUtf8() + "' })\n"
                                                 "labelField: 'name'; messageField: 'm'\n");
        QVERIFY(row);
        QQuickItem* message = row->messageDisplay();
        QVERIFY(message);
        // The row has measured again with its real width and no longer relies on the start width.
        QCOMPARE(row->oldUnscaledWidth(), 200.0);
        QCOMPARE(message->width(), 200 - styleNumber(row, "paddingLeft") - styleNumber(row, "paddingRight"));
        QCOMPARE(message->height(), message->implicitHeight());
        // The row ends exactly one bottom padding below the wrapped message, so no line is cut
        // off.
        QCOMPARE(row->height(), message->y() + message->height() + styleNumber(row, "paddingBottom"));
        // Saved as a number, because the next showRow destroys this row and its message.
        const double narrowHeight = row->height();

        // The same row at the start width needs fewer lines.
        HTMLIconItemRenderer* wide = showRow(320);
        wide->setData(QVariantMap{{"name", "Deal"}, {"m", kLong}});
        wide->setLabelField(QStringLiteral("name"));
        wide->setMessageField(QStringLiteral("m"));
        wide->validateNow();
        // The margin of 5 makes the difference more than a matter of rounding.
        QVERIFY(narrowHeight > wide->height() + 5);
    }

    // A picture wider than the message's room is drawn at the room's width, in proportion;
    // narrower pictures, pictures without a width and the text around them stay as written.
    void widePicturesFitTheMessage()
    {
        HTMLIconItemRenderer* row = showRow(200);
        QVERIFY(row);
        // The markup mixes the cases: a width inside the alt text that must not be taken for the
        // attribute, single quotes, height before width, values without quotes and a picture
        // without a size.
        const QString html = QStringLiteral("<p><img src=\"a.png\" alt=\"width=900\" width=\"300\" height=\"100\"/></p>"
                                            "<img height='40' width='400'> <img width=50 height=20><img src=\"b.png\"> text");
        row->setData(QVariantMap{{"m", html}});
        row->setMessageFunction([](const QVariant& item) { return item.toMap().value("m").toString(); });
        row->validateNow();
        QQuickItem* message = row->messageDisplay();
        QVERIFY(message);
        const int room = int(std::floor(message->width()));
        // The room has to lie between 50 and 200: then the picture 50 wide stays as it is and
        // those of 300 and 400 have to shrink.
        QVERIFY(room > 50 && room < 200);
        const QString shown = message->property("text").toString();
        // Height follows width in proportion. With a room of 180, 300 by 100 becomes 180 by 60,
        // and 400 by 40 becomes 180 by 18. Quotes, attribute order and the other tags come back
        // unchanged.
        QCOMPARE(shown, QStringLiteral("<p><img src=\"a.png\" alt=\"width=900\" width=\"%1\" height=\"%2\"/></p>"
                                       "<img height='%3' width='%1'> <img width=50 height=20><img src=\"b.png\"> text")
                            .arg(room)
                            .arg(std::lround(100.0 * room / 300))
                            .arg(std::lround(40.0 * room / 400)));
        // The sizes are changed in the displayed text alone; messageText returns the markup as the
        // item gave it.
        QCOMPARE(row->messageText(), html);
        QVERIFY(message->x() + message->width() <= row->width());
    }

    // The pictures of an HTML message are scaled by the density as its text is: a written
    // size, or without one the picture's own size once loaded, is the 160-dpi size.
    void picturesFollowTheDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("scale");
        QTest::newRow("160") << 160 << 1.0;
        QTest::newRow("240") << 240 << 1.5;
        QTest::newRow("320") << 320 << 2.0;
    }
    void picturesFollowTheDensity()
    {
        QFETCH(int, dpi);
        QFETCH(double, scale);
        // Set before the row is created, so its styles and pictures start out at this density.
        DPIUtil::dpi = dpi;
        QCOMPARE(HTMLIconItemRenderer::pictureScale(), scale);
        // Wide enough that the largest picture, 100 doubled to 200, is not also shrunk to fit the
        // message.
        HTMLIconItemRenderer* row = showRow(640);
        QVERIFY(row);
        m_server->addPicture("own", PictureServer::solid(Qt::magenta, QSize(32, 32)));
        // This picture is 10 by 10, unlike the sizes written in the markup, so a result based on
        // the loaded size would be noticed.
        m_server->addPicture("written", PictureServer::solid(Qt::darkCyan, QSize(10, 10)));
        const QString own = m_server->pictureUrl("own").toString();
        const QString written = m_server->pictureUrl("written").toString();
        const QString html = QStringLiteral("<img src=\"%1\"> <img src=\"%2\" width=\"100\" height=\"40\">"
                                            "<img src='%2' height='30'> text")
                                 .arg(own, written);
        row->setData(QVariantMap{{"m", html}});
        row->setMessageFunction([](const QVariant& item) { return item.toMap().value("m").toString(); });
        row->validateNow();
        QQuickItem* message = row->messageDisplay();
        QVERIFY(message);
        const auto n = [scale](double size) { return QString::number(std::lround(size * scale)); };
        // At scale 1 the tag stays as it was. Otherwise a width and a height are added from the
        // picture's own 32 pixels, 48 at density 240 and 64 at 320.
        const QString ownSized = scale == 1 ? QStringLiteral("<img src=\"%1\">").arg(own)
                                            : QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\">").arg(own, n(32));
        // An attribute that is missing is not added when the other one is written: height 30
        // becomes 45 at density 240 and no width appears.
        const QString expected = ownSized
            + QStringLiteral(" <img src=\"%1\" width=\"%2\" height=\"%3\"><img src='%1' height='%4'> text")
                  .arg(written, n(100), n(40), n(30));
        // The picture's own size is known once it has loaded.
        QTRY_COMPARE(message->property("text").toString(), expected);
        QCOMPARE(row->messageText(), html);
        // The tallest picture is 40 before scaling, so message and row must be at least that high
        // once scaled.
        QVERIFY(message->implicitHeight() >= 40 * scale);
        QVERIFY(row->height() >= 40 * scale);
    }

    void bottomAlignmentKeepsTheDecoratorCentred()
    {
        // The fixed height leaves free space in the row; in a row just as high as its content, top
        // and bottom alignment could look the same.
        HTMLIconItemRenderer* row = showRow(300, "height: 120");
        QVERIFY(row);
        row->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("bottom"));
        row->setData(QVariantMap{{"name", "Compact"}, {"m", "Two doors"}});
        row->setLabelField(QStringLiteral("name"));
        row->setMessageField(QStringLiteral("m"));
        // An embedded image needs no loading, so the icon has its size right after validateNow.
        row->setIconFunction([](const QVariant&) { return QVariant(PictureServer::solid(Qt::red, QSize(20, 20))); });
        row->setDecorator(PictureServer::solid(Qt::blue, QSize(10, 30)));
        row->validateNow();
        const double bottom = 120 - styleNumber(row, "paddingBottom");
        const double top = styleNumber(row, "paddingTop");
        QCOMPARE(row->iconDisplay()->y() + row->iconDisplay()->height(), bottom);
        QCOMPARE(row->messageDisplay()->y() + row->messageDisplay()->height(), bottom);
        // The label and message move down as one block, with the vertical gap between them.
        QCOMPARE(row->labelDisplay()->y() + row->labelDisplay()->height() + styleNumber(row, "verticalGap"),
                 row->messageDisplay()->y());
        // The decorator is centred between the paddings, rounded to whole pixels. With paddings of
        // 10, the free space is 100 less 30, half of it is 35, and the decorator starts at 45.
        QCOMPARE(row->decoratorDisplay()->y(), top + std::round((bottom - top - 30) / 2));
        QCOMPARE(row->decoratorDisplay()->x() + 10, 300 - styleNumber(row, "paddingRight"));

        row->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("top"));
        row->validateNow();
        QCOMPARE(row->iconDisplay()->y(), top);
        QCOMPARE(row->labelDisplay()->y(), top);
        // The decorator's place is the same as before, so verticalAlign moves the icon and the
        // texts but not the decorator.
        QCOMPARE(row->decoratorDisplay()->y(), top + std::round((bottom - top - 30) / 2));
    }

    void onlyOneTextHasNoVerticalGap_data()
    {
        QTest::addColumn<bool>("label");
        QTest::newRow("label only") << true;
        QTest::newRow("message only") << false;
    }
    void onlyOneTextHasNoVerticalGap()
    {
        QFETCH(bool, label);
        HTMLIconItemRenderer* row = showRow(300);
        QVERIFY(row);
        // A gap this large would clearly show in the row's height if it were added for a single
        // text.
        row->setStyle(QStringLiteral("verticalGap"), 25);
        row->setData(QVariantMap{{"t", "Compact"}});
        if (label)
            row->setLabelField(QStringLiteral("t"));
        else
            row->setMessageField(QStringLiteral("t"));
        row->validateNow();
        QQuickItem* shown = label ? row->labelDisplay() : row->messageDisplay();
        QVERIFY(shown);
        // A text with neither field, function nor label has no display at all, so nothing
        // invisible takes up room.
        QVERIFY(!(label ? row->messageDisplay() : row->labelDisplay()));
        QCOMPARE(row->height(), shown->height() + styleNumber(row, "paddingTop") + styleNumber(row, "paddingBottom"));
        QCOMPARE(shown->y(), styleNumber(row, "paddingTop"));
    }

    void newItemBeforeTheDelayNeverShowsTheEarlierIcon()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        // A long delay leaves time to change the item while the first load is still waiting.
        row->setStyle(QStringLiteral("iconDelay"), 300);
        row->setIconField(QStringLiteral("icon"));
        row->setIconWidth(32);
        row->setIconHeight(32);
        QList<QColor> shown;
        PictureItem* watched = nullptr;
        // The icon display is made during validation, so it cannot be watched before then. Each
        // time the parts change, a display not yet watched is connected; comparing with watched
        // prevents a second connection.
        connect(row, &HTMLIconItemRenderer::partsChanged, this, [&] {
            if (row->iconDisplay() && row->iconDisplay() != watched) {
                watched = row->iconDisplay();
                connect(watched, &PictureItem::pictureChanged, this, [&] { shown.append(centreColor(watched)); });
            }
        });
        row->setData(QVariantMap{{"icon", m_server->pictureUrl("red")}});
        row->validateNow();
        QVERIFY(row->iconLoadWaiting());
        // Well within the delay of 300, so the red picture has not been asked for when its item is
        // replaced.
        QTest::qWait(100);
        row->setData(QVariantMap{{"icon", m_server->pictureUrl("green")}});
        row->validateNow();
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::green));
        // Runs past the time at which the first delay would have ended, so a timer left over from
        // the red item would show itself here.
        QTest::qWait(400);
        // The earlier address was not even requested: the load was dropped while it waited, not
        // thrown away after arriving.
        QCOMPARE(m_server->hits("/pic/red.png"), 0);
        QVERIFY(!shown.contains(QColor(Qt::red)));
        QCOMPARE(centreColor(row->iconDisplay()), QColor(Qt::green));
    }

    void rowTakenOutOfTheLayoutLoadsNothing()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setStyle(QStringLiteral("iconDelay"), 100);
        row->setIconField(QStringLiteral("icon"));
        row->setData(QVariantMap{{"icon", m_server->pictureUrl("yellow")}});
        row->validateNow();
        // Taking the row out of the layout during the delay drops the waiting load. The pause that
        // follows is three times the delay, so a timer still running would have fired.
        row->setIncludeInLayout(false);
        QTest::qWait(300);
        QCOMPARE(m_server->hits("/pic/yellow.png"), 0);
        QVERIFY(!row->iconDisplay()->hasPicture());
        // Back in the layout, the row reads its icon again.
        row->setIncludeInLayout(true);
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::yellow));
    }

    void delayIsFixedAtTheFirstTimer()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setStyle(QStringLiteral("iconDelay"), 50);
        row->setIconField(QStringLiteral("icon"));
        row->setData(QVariantMap{{"icon", picturePath("cyan")}});
        row->validateNow();
        // The interval is taken from the style when the row first needs its timer.
        QCOMPARE(row->iconDelayInterval(), 50);
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::cyan));
        // Had this new value been taken up, the blue picture would need a minute and miss the
        // limit below.
        row->setStyle(QStringLiteral("iconDelay"), 60000);
        row->setData(QVariantMap{{"icon", picturePath("blue")}});
        row->validateNow();
        QCOMPARE(row->iconDelayInterval(), 50);
        QTRY_COMPARE_WITH_TIMEOUT(centreColor(row->iconDisplay()), QColor(Qt::blue), 3000 * TestSupport::timeScale());
    }

    void cachedIconShowsAtOnce()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setIconField(QStringLiteral("icon"));
        row->setIconPlaceholder(PictureServer::solid(Qt::gray));
        row->setData(QVariantMap{{"icon", m_server->pictureUrl("blue")}});
        row->validateNow();
        // Not cached: the placeholder waits out the delay.
        QVERIFY(row->iconLoadWaiting());
        // While a picture is being waited for, the placeholder is what the icon displays.
        QCOMPARE(centreColor(row->iconDisplay()), QColor(Qt::gray));
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::blue));
        // Taken once the blue picture is in the cache; an unchanged count at the end proves that
        // showing it again asked the server for nothing.
        const int hits = m_server->hits("/pic/blue.png");

        row->setData(QVariantMap{{"icon", picturePath("red")}});
        row->validateNow();
        QCOMPARE(centreColor(row->iconDisplay()), QColor(Qt::gray)); // the old picture never stays
        // The red picture is still waiting out its delay here. The new item replaces it, and being
        // cached it needs no delay of its own.
        row->setData(QVariantMap{{"icon", m_server->pictureUrl("blue")}});
        row->validateNow();
        QVERIFY(!row->iconLoadWaiting());
        QCOMPARE(centreColor(row->iconDisplay()), QColor(Qt::blue));
        QCOMPARE(m_server->hits("/pic/blue.png"), hits);
    }

    void failedLoadShowsThePlaceholder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("missing file, placeholder") << picturePath("none") << true;
        QTest::newRow("missing file, no placeholder") << picturePath("none") << false;
        QTest::newRow("404, placeholder") << m_server->pictureUrl("none").toString() << true;
        QTest::newRow("404, no placeholder") << m_server->pictureUrl("none").toString() << false;
        // A scheme that is refused must end in the placeholder just as a failed read does.
        QTest::newRow("not allowed, placeholder") << QStringLiteral("ftp://127.0.0.1/a.png") << true;
    }
    void failedLoadShowsThePlaceholder()
    {
        QFETCH(QString, source);
        QFETCH(bool, placeholder);
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        // Without a delay the failure comes quickly; the delay has tests of its own.
        row->setStyle(QStringLiteral("iconDelay"), 0);
        row->setIconField(QStringLiteral("icon"));
        if (placeholder)
            row->setIconPlaceholder(QStringLiteral("qrc:/skins/renderer/dpi160/iconPlaceholder.png"));
        // A picture first, so that a failure must clear it.
        row->setData(QVariantMap{{"icon", picturePath("green")}});
        row->validateNow();
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::green));
        // Attached once the green picture is showing, so it counts just the changes that the
        // failing source causes.
        QSignalSpy changes(row->iconDisplay(), &PictureItem::pictureChanged);
        row->setData(QVariantMap{{"icon", source}});
        row->validateNow();
        // Wait until the failed load is over: no load pending and the picture settled.
        QTRY_VERIFY(changes.count() > 0 && !row->iconLoadWaiting());
        // Leaves time for the failure to arrive before the final state is judged.
        QTest::qWait(200);
        if (placeholder)
            QTRY_COMPARE(centreColor(row->iconDisplay()), QColor("#eceff2"));
        else
            QVERIFY(!row->iconDisplay()->hasPicture());
    }

    void picturesOfEveryKind()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setIconField(QStringLiteral("icon"));
        // An embedded picture shows at once, without the delay.
        row->setData(QVariantMap{{"icon", PictureServer::solid(Qt::magenta)}});
        row->validateNow();
        QCOMPARE(centreColor(row->iconDisplay()), QColor(Qt::magenta));
        QVERIFY(!row->iconLoadWaiting());
        // The icon's own size counts while iconWidth and iconHeight are unset.
        QCOMPARE(row->iconDisplay()->size(), QSizeF(24, 24));

        // A request with headers.
        m_server->addPicture("secret", PictureServer::solid(Qt::darkGreen));
        // The row is made the request's parent, so the request lives as long as the row that reads
        // it.
        auto* request = new UrlRequest(m_server->url("/private/secret.png"), row);
        request->setRequestHeaders({{"X-Picture-Key", "open"}});
        row->setData(QVariantMap{{"icon", QVariant::fromValue<QObject*>(request)}});
        row->validateNow();
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::darkGreen));

        // A per-density set picks the picture of the device's density.
        DPIUtil::dpi = 240;
        auto* set = new MultiDensitySource(row);
        set->setSource160dpi(picturePath("red"));
        set->setSource240dpi(picturePath("yellow"));
        set->setSource320dpi(picturePath("blue"));
        row->setData(QVariantMap{{"icon", QVariant::fromValue<QObject*>(set)}});
        row->validateNow();
        QTRY_COMPARE(centreColor(row->iconDisplay()), QColor(Qt::yellow));
    }

    void iconSizeAndModes()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setIconField(QStringLiteral("icon"));
        row->setData(QVariantMap{{"icon", PictureServer::solid(Qt::red, QSize(40, 20))}});
        row->setIconWidth(30);
        row->validateNow();
        // With one size set, the other still comes from the picture and is not scaled along: 30 by
        // 20, not 30 by 15.
        QCOMPARE(row->iconDisplay()->size(), QSizeF(30, 20));
        const double minHeight = 20 + styleNumber(row, "paddingTop") + styleNumber(row, "paddingBottom");
        QCOMPARE(row->measuredMinHeight(), minHeight);
        row->setIconHeight(50);
        row->validateNow();
        QCOMPARE(row->iconDisplay()->size(), QSizeF(30, 50));
        // The icon grew from 20 to 50, so the row grows by the same 30.
        QCOMPARE(row->height(), minHeight + 30);
        // Fill and scale modes go to the icon at once.
        row->setIconScaleMode(QStringLiteral("letterbox"));
        QCOMPARE(row->iconDisplay()->scaleMode(), QStringLiteral("letterbox"));
        const PictureItem::Placement fitted = PictureItem::place({40, 20}, {30, 50}, "scale", "letterbox");
        // Letterbox takes the smaller factor: 30/40 is 0.75 and 50/20 is 2.5, so 40 by 20 becomes
        // 30 by 15. The 35 left over in height is halved, which puts it at 17.5.
        QCOMPARE(fitted.target, QRectF(0, 17.5, 30, 15));
        const PictureItem::Placement zoomed = PictureItem::place({40, 20}, {30, 50}, "scale", "zoom");
        QCOMPARE(zoomed.target, QRectF(0, 0, 30, 50));
        // Zoom takes the larger factor, 2.5, so the box shows 30/2.5 = 12 source pixels across.
        // They come from the middle: (40 - 12) / 2 = 14.
        QCOMPARE(zoomed.sourceRect, QRectF(14, 0, 12, 20));
        const PictureItem::Placement clipped = PictureItem::place({40, 20}, {30, 50}, "clip", "stretch");
        // Clip draws at the picture's own size: its width is cut to the 30 of the box and its
        // height of 20 leaves the rest empty.
        QCOMPARE(clipped.target, QRectF(0, 0, 30, 20));
        row->setIconFillMode(QStringLiteral("repeat"));
        QCOMPARE(row->iconDisplay()->fillMode(), QStringLiteral("repeat"));
        // Once reset, the width follows the picture again, back to 40.
        row->resetIconWidth();
        row->validateNow();
        QCOMPARE(row->iconDisplay()->width(), 40.0);
    }

    void partsComeAndGo()
    {
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->validateNow();
        // An empty row makes no displays; they are created as something needs them, which is why
        // callers test these pointers for null.
        QVERIFY(!row->labelDisplay() && !row->messageDisplay() && !row->iconDisplay() && !row->decoratorDisplay());
        // The list's label makes a label while no label field is set.
        row->setLabel(QStringLiteral("From the list"));
        row->validateNow();
        QVERIFY(row->labelDisplay());
        QCOMPARE(row->labelText(), QStringLiteral("From the list"));
        // A label field wins; a missing member gives empty text but keeps the display.
        row->setData(QVariantMap{{"name", "Compact"}});
        row->setLabelField(QStringLiteral("nothing"));
        row->validateNow();
        QVERIFY(row->labelDisplay());
        QCOMPARE(row->labelText(), QString());
        // Both sources of the label have to go before its display does; with either still set the
        // display would remain.
        row->setLabelField(QString());
        row->setLabel(QString());
        row->validateNow();
        QVERIFY(!row->labelDisplay());

        row->setMessageField(QStringLiteral("name"));
        row->setIconField(QStringLiteral("icon"));
        row->setDecorator(QStringLiteral("qrc:/skins/renderer/dpi160/rowArrow.png"));
        row->validateNow();
        QVERIFY(row->messageDisplay() && row->iconDisplay() && row->decoratorDisplay());
        QCOMPARE(row->messageText(), QStringLiteral("Compact"));
        // The decorator's picture arrives later and the row makes room for it.
        QTRY_COMPARE(row->decoratorDisplay()->size(), QSizeF(12, 20));
        // The decorator stands against the right padding, its width of 12 taken from the loaded
        // picture.
        QCOMPARE(row->decoratorDisplay()->x(), 300 - styleNumber(row, "paddingRight") - 12);

        row->setMessageField(QString());
        row->setIconField(QString());
        // An invalid variant is how a decorator is removed.
        row->setDecorator(QVariant());
        row->validateNow();
        QVERIFY(!row->labelDisplay() && !row->messageDisplay() && !row->iconDisplay() && !row->decoratorDisplay());
        // With every part gone, the height falls back to the two paddings, so removed parts leave
        // no space behind.
        QCOMPARE(row->height(), styleNumber(row, "paddingTop") + styleNumber(row, "paddingBottom"));
    }

    void itemKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("map") << 0;
        QTest::newRow("object") << 1;
        QTest::newRow("xml element") << 2;
    }
    void itemKinds()
    {
        QFETCH(int, kind);
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        QObject object;
        // A dynamic property is enough for a field to be read from an object; it need not be
        // declared in its class.
        object.setProperty("Name", QStringLiteral("Midsize"));
        XmlElement element = XmlElement::parse(QStringLiteral("<Deal Name=\"Midsize\"/>"));
        row->setData(kind == 0 ? QVariant(QVariantMap{{"Name", "Midsize"}})
                     : kind == 1 ? QVariant::fromValue<QObject*>(&object)
                                 : QVariant::fromValue(element));
        row->setLabelField(QStringLiteral("Name"));
        // A member the item does not have gives empty text for each of the three kinds, and no
        // error.
        row->setMessageField(QStringLiteral("Missing"));
        row->validateNow();
        QCOMPARE(row->labelText(), QStringLiteral("Midsize"));
        QCOMPARE(row->messageText(), QString());
    }

    void messageStyleClass()
    {
        // Style classes are registered for the whole process, so the test removes its own again at
        // the end.
        StyleSheet::declare(QStringLiteral("bigRedMessage"), {{"fontSize", 30}, {"color", "#ff0000"}});
        // A list gives one size for each density; at 160 the first, 9, is used.
        StyleSheet::declare(QStringLiteral("smallMessage"), {{"fontSize", QVariantList{9, 12, 18}}});
        HTMLIconItemRenderer* row = showRow();
        QVERIFY(row);
        row->setData(QVariantMap{{"m", "Message"}, {"name", "Label"}});
        row->setLabelField(QStringLiteral("name"));
        row->setMessageField(QStringLiteral("m"));
        row->setStyle(QStringLiteral("messageStyleName"), QStringLiteral("bigRedMessage"));
        row->validateNow();
        QQuickItem* message = row->messageDisplay();
        QCOMPARE(message->property("font").value<QFont>().pixelSize(), 30);
        QCOMPARE(message->property("color").value<QColor>(), QColor("#ff0000"));
        // Styles the class does not set come from the row: the label's weight, here.
        QCOMPARE(message->property("font").value<QFont>().bold(), true);
        // The message class leaves the label's size as it was.
        QCOMPARE(row->labelDisplay()->property("font").value<QFont>().pixelSize(), 16);

        // A class for the whole row, naming another message class; sizes per density.
        StyleSheet::declare(QStringLiteral("dealRow"), {{"messageStyleName", "smallMessage"}, {"paddingLeft", 3}});
        // A style set on the row itself outranks the one its class brings, so it has to be cleared
        // before the class can name another message style.
        row->clearStyle(QStringLiteral("messageStyleName"));
        row->setStyleName(QStringLiteral("dealRow"));
        row->validateNow();
        QCOMPARE(message->property("font").value<QFont>().pixelSize(), 9);
        QCOMPARE(message->x(), 3.0);
        // A class that does not exist leaves the one taken before.
        row->setStyle(QStringLiteral("messageStyleName"), QStringLiteral("noSuchClass"));
        row->validateNow();
        QCOMPARE(message->property("font").value<QFont>().pixelSize(), 9);
        StyleSheet::remove(QStringLiteral("bigRedMessage"));
        StyleSheet::remove(QStringLiteral("smallMessage"));
        StyleSheet::remove(QStringLiteral("dealRow"));
    }

    void recycledRowsShowTheirOwnIcons()
    {
        // A long list scrolled fast, its rows reused for other items: once it settles every
        // row shows its own item's picture.
        QVariantList items;
        for (int i = 0; i < 40; ++i)
            items.append(QVariantMap{{"name", QStringLiteral("Location %1").arg(i)},
                                     {"icon", m_server->pictureUrl(QStringLiteral("n%1").arg(i)).toString()},
                                     {"index", i}});
        // Rows are reused for other items, and the icon delay of 800 is longer than the whole
        // scrolling below.
        QQuickWindow* window = show("ListView { objectName: \"list\"; anchors.fill: parent; reuseItems: true\n"
                                    "  delegate: HTMLIconItemRenderer { required property var modelData\n"
                                    "    data: modelData; labelField: \"name\"; iconField: \"icon\"\n"
                                    "    iconWidth: 24; iconHeight: 24; styles: ({ iconDelay: 800 }) } }",
                                    320, 240);
        QVERIFY(window);
        auto* list = window->findChild<QQuickItem*>("list");
        list->setProperty("model", items);
        // Twelve steps of 30 ms and the final pause of 50 make about 410 ms, well below the delay,
        // so a row that is scrolled past should drop its load before it starts.
        for (int step = 0; step < 12; ++step) {
            // The steps jump by 7 and wrap at 36, giving 0, 7, 14, 21, 28, 35, 6 and so on, so
            // rows change items often and in both directions. Mode 0 puts the item at the top.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, (step * 7) % 36), Q_ARG(int, 0));
            QTest::qWait(30);
        }
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 0));
        QTest::qWait(50);
        const auto rows = rowsOf(list);
        QVERIFY(rows.size() >= 4);
        const auto ownIcons = [&] {
            for (HTMLIconItemRenderer* row : rows) {
                // Rows kept for reuse, or out of the layout, may still hold an older item and are
                // not judged.
                if (!row->isVisible() || !row->includeInLayout() || !row->iconDisplay())
                    continue;
                // The index is read from the item the row holds now, so the expected colour
                // follows the row through reuse.
                const int i = row->data().toMap().value("index").toInt();
                // Compared by rgb value, because a colour built from HSV does not equal the same
                // colour read from a pixel when compared as QColor.
                if (centreColor(row->iconDisplay()).rgb() != QColor::fromHsv(i * 9, 255, 220).rgb())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ownIcons(), 5000 * TestSupport::timeScale());
        // Rows scrolled past before their delay ended never fetched their icons: only the
        // rows standing at the end did.
        const QStringList fetched = m_server->requests().filter(QRegularExpression("^/pic/n\\d+\\.png$"));
        const auto standing = std::count_if(rows.begin(), rows.end(), [](auto* row) { return row->includeInLayout(); });
        // More addresses than standing rows would mean that a row had fetched an icon for an item
        // it no longer shows.
        QVERIFY2(fetched.size() <= standing, qPrintable(fetched.join(' ')));
    }

    void screenshots_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("160") << 160.0;
        QTest::newRow("320") << 320.0;
    }
    void screenshots()
    {
        QFETCH(double, dpi);
        DPIUtil::dpi = dpi;
        // Sizes in the window and the icon are multiplied by this, so both screenshots show the
        // same layout at 1 and 2 times the size.
        const int scale = int(dpi / 160);
        // The items cover the awkward cases: a label too long for the row, an empty label, an
        // empty message, a missing picture and a message with paragraphs and a list.
        QVariantList items = {
            QVariantMap{{"name", "Compact"}, {"m", "<b>20% off</b> this weekend"}, {"icon", picturePath("red")}},
            QVariantMap{{"name", "Weekend deals at every airport location in the United States and Canada"},
                        {"m", "Save up to <b>25%</b> on midsize and full-size cars when you book three days ahead. "
                              "Unlimited mileage included; taxes &amp; fees extra."},
                        {"icon", picturePath("blue")}},
            QVariantMap{{"name", "Short"}, {"m", ""}, {"icon", picturePath("none")}},
            QVariantMap{{"name", ""}, {"m", "A message without a label, which wraps onto a second line at this width."},
                        {"icon", picturePath("green")}},
            QVariantMap{{"name", "One-way rentals"},
                        {"m", "<p>Drop off at a different location.</p><ul><li>No drop fee in state</li>"
                              "<li>Book online</li></ul>"},
                        {"icon", picturePath("yellow")}},
        };
        const QByteArray placeholder = "qrc:/skins/renderer/dpi" + QByteArray::number(int(dpi)) + "/iconPlaceholder.png";
        const QByteArray arrow = "qrc:/skins/renderer/dpi" + QByteArray::number(int(dpi)) + "/rowArrow.png";
        QQuickWindow* window = show("ListView { objectName: \"list\"; anchors.fill: parent\n"
                                    "  delegate: HTMLIconItemRenderer { required property var modelData\n"
                                    "    data: modelData; labelField: \"name\"; messageFunction: item => item.m\n"
                                    "    iconField: \"icon\"; iconWidth: " + QByteArray::number(48 * scale)
                                        + "; iconHeight: " + QByteArray::number(48 * scale) + "\n"
                                    "    iconPlaceholder: \"" + placeholder + "\"; decorator: \"" + arrow + "\" } }",
                                    320 * scale, 480 * scale);
        QVERIFY(window);
        auto* list = window->findChild<QQuickItem*>("list");
        list->setProperty("model", items);
        // The pointer rests below the rows, so that no row shows the hovered look.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() - 2));
        // Every row has its pictures: the icon or, for the missing file, the placeholder.
        const auto pictured = [&] {
            const auto shown = rowsOf(list);
            return shown.size() == items.size() && std::all_of(shown.begin(), shown.end(), [](HTMLIconItemRenderer* row) {
                       return row->decoratorDisplay()->hasPicture() && row->iconDisplay()->hasPicture();
                   });
        };
        QTRY_VERIFY_WITH_TIMEOUT(pictured(), TestSupport::replyLimitMs());
        // Read again after the wait, so the checks run on the rows that exist now.
        const auto rows = rowsOf(list);
        QCOMPARE(rows.size(), items.size());
        for (HTMLIconItemRenderer* row : rows) {
            // Everything the customer reads lies inside the row, clear of icon and decorator.
            const double bottom = row->height() - row->numberStyle("paddingBottom") + 0.5;
            for (QQuickItem* text : {row->labelDisplay(), row->messageDisplay()}) {
                // Empty texts have no height and nothing to read, so their position does not
                // matter.
                if (!text || text->height() == 0)
                    continue;
                // Half a pixel is allowed for positions that are rounded.
                QVERIFY(text->y() >= row->numberStyle("paddingTop") - 0.5);
                QVERIFY2(text->y() + text->height() <= bottom, qPrintable(row->labelText()));
                QVERIFY(text->x() >= row->iconDisplay()->x() + row->iconDisplay()->width());
                QVERIFY(text->x() + text->width() <= row->decoratorDisplay()->x());
                // A label has to fit its width because it is cut to fit. A message wraps, and its
                // implicit width may be that of the unwrapped text, so it is exempt.
                QVERIFY(text->implicitWidth() <= text->width() + 0.5 || text == row->messageDisplay());
            }
            QVERIFY(row->decoratorDisplay()->hasPicture());
            QVERIFY(row->iconDisplay()->hasPicture()); // the picture or, for the missing file, the placeholder
        }
        // Falls back to the system's temporary folder when the variable is not set, so the test
        // also runs outside a build.
        const QString folder = qEnvironmentVariable("QUORVEL_BUILD_DIR", QDir::tempPath()) + "/screenshots";
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/htmliconrow-%1.png").arg(int(dpi));
        // A failed save fails the test, so the path logged next belongs to a file that was
        // written.
        QVERIFY(window->grabWindow().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
};

QTEST_MAIN(TestHtmlIconRow)
#include "tst_htmliconrow.moc"
