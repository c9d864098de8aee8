#include "SkinsHarness.h"
#include "components/ActionBar.h"
#include "components/ActionBarSkin.h"
#include "components/TabbedViewNavigatorTabBarSkin.h"

#include <QtTest>

using namespace SkinsTest;

// The action bar and tab bar skins: metrics and images per density (the iPad rule), the
// measuring and layout of the action bar, the title's shortening, the three-part
// background and the tab buttons' state image, through the real layouts.
class TestBarSkins : public QObject {
    Q_OBJECT

    struct Bar {
        ControlsHarness h;
        ActionBar* bar = nullptr;
        ActionBarSkin* skin = nullptr;
        TitleDisplayComponent* title = nullptr;
        // A bar `width` wide with navigation and action items of the given widths (none when
        // negative), title content when `titleContent` is set, and extra properties.
        Bar(qreal width, qreal navigation, qreal action, const QByteArray& more = {}, bool titleContent = false)
            : h(800, 200)
        {
            QByteArray qml = "ActionBar { width: " + QByteArray::number(width) + "; " + more;
            if (navigation >= 0)
                qml += "\nnavigationContent: [ Rectangle { objectName: \"nav\"; implicitWidth: " + QByteArray::number(navigation)
                    + "; implicitHeight: 30; color: \"red\" } ]";
            if (action >= 0)
                qml += "\nactionContent: [ Rectangle { objectName: \"act\"; implicitWidth: " + QByteArray::number(action)
                    + "; implicitHeight: 30; color: \"green\" } ]";
            if (titleContent)
                qml += "\ntitleContent: [ Rectangle { objectName: \"titleItem\"; implicitWidth: 50; implicitHeight: 20 } ]";
            qml += " }";
            bar = h.load<ActionBar>(qml);
            if (!bar)
                return;
            skin = qobject_cast<ActionBarSkin*>(ControlsHarness::child(bar, "skin"));
            title = qobject_cast<TitleDisplayComponent*>(ControlsHarness::child(bar, "actionBarTitle"));
            settle();
        }
        void settle()
        {
            // Two frames: the groups measure their rows, then the skin lays the bar out.
            QTest::qWait(40);
            if (skin)
                skin->layoutParts();
        }
        QQuickItem* find(const char* name) const { return ControlsHarness::child(bar, QString::fromLatin1(name)); }
    };

private slots:
    void cleanup() { resetDensity(); }

    // Metrics and images by the density the application reports; an iPad takes the 320 ones.
    void densities_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("iPad");
        QTest::addColumn<int>("utilDpi"); // what DPIUtil::dpi says: never consulted
        QTest::addColumn<qreal>("contentHeight");
        QTest::addColumn<qreal>("titlePadding");
        QTest::addColumn<qreal>("endWidth");
        QTest::addColumn<int>("folder");
        QTest::addColumn<qreal>("tabInset");
        QTest::newRow("160") << 160 << false << 160 << 48.0 << 13.0 << 7.0 << 160 << 6.0;
        QTest::newRow("240") << 240 << false << 240 << 72.0 << 20.0 << 10.0 << 240 << 12.0;
        QTest::newRow("320") << 320 << false << 320 << 97.0 << 26.0 << 14.0 << 320 << 12.0;
        QTest::newRow("120 takes 160") << 120 << false << 120 << 48.0 << 13.0 << 7.0 << 160 << 6.0;
        QTest::newRow("480 takes 160") << 480 << false << 480 << 48.0 << 13.0 << 7.0 << 160 << 6.0;
        QTest::newRow("iPad at 160") << 160 << true << 160 << 97.0 << 26.0 << 14.0 << 320 << 12.0;
        QTest::newRow("iPad at 240") << 240 << true << 240 << 97.0 << 26.0 << 14.0 << 320 << 12.0;
        QTest::newRow("application 320 before DPIUtil is set") << 320 << false << 160 << 97.0 << 26.0 << 14.0 << 320 << 12.0;
        QTest::newRow("application 160, DPIUtil 320") << 160 << false << 320 << 48.0 << 13.0 << 7.0 << 160 << 6.0;
    }
    void densities()
    {
        QFETCH(int, dpi);
        QFETCH(bool, iPad);
        QFETCH(int, utilDpi);
        QFETCH(qreal, contentHeight);
        QFETCH(qreal, titlePadding);
        QFETCH(qreal, endWidth);
        QFETCH(int, folder);
        QFETCH(qreal, tabInset);
        useDensity(dpi, iPad);
        DPIUtil::dpi = utilDpi;
        Bar b(300, -1, -1, "title: \"Home\"");
        QVERIFY(b.skin);
        QCOMPARE(b.skin->layoutContentGroupHeight(), contentHeight);
        QCOMPARE(b.skin->layoutTitleGroupHorizontalPadding(), titlePadding);
        QCOMPARE(b.skin->leftPartWidth(), endWidth);
        QCOMPARE(b.skin->rightPartWidth(), endWidth);
        const QString dir = QStringLiteral("dpi%1/").arg(folder);
        QCOMPARE(fileOf(b.skin->leftImage()), dir + "ActionBarLeftBg.png");
        QCOMPARE(fileOf(b.skin->middleImage()), dir + "ActionBarMiddleBg.png");
        QCOMPARE(fileOf(b.skin->rightImage()), dir + "ActionBarRightBg.png");
        QVERIFY(b.skin->leftImage().toString().startsWith(QLatin1String("qrc:/skins/actionbar/")));
        // The bar is never lower than the content height (no vertical padding here).
        QCOMPARE(b.bar->height(), contentHeight);
        QCOMPARE(b.find("titleGroup")->property("leftPadding").toReal(), titlePadding);
        // Every image loads at its size.
        for (const char* part : {"leftBackground", "middleBackground", "rightBackground"}) {
            QQuickItem* image = b.find(part)->childItems().first();
            QCOMPARE(image->property("status").toInt(), 1);
        }

        ControlsHarness t;
        auto* tabSkin = t.load<TabbedViewNavigatorTabBarTabSkin>("TabbedViewNavigatorTabBarTabSkin { width: 64; height: 100; selected: true }");
        QVERIFY(tabSkin);
        QCOMPARE(tabSkin->topInset(), tabInset);
        QCOMPARE(fileOf(tabSkin->stateImage()), dir + "NavBarButtonSelected.png");
        QVERIFY(tabSkin->stateImage().toString().startsWith(QLatin1String("qrc:/skins/tabbar/")));
        auto* barSkin = t.load<TabbedViewNavigatorTabBarSkin>("TabbedViewNavigatorTabBarSkin { width: 320; height: 65 }");
        QCOMPARE(barSkin->leftPartWidth(), endWidth);
        QCOMPARE(fileOf(barSkin->middleImage()), dir + "ActionBarMiddleBg.png");
        QVERIFY(barSkin->middleImage().toString().startsWith(QLatin1String("qrc:/skins/tabbar/")));
    }

    // The flags follow the state name, tested case-sensitively for contained text.
    void stateFlags_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("titleContent");
        QTest::addColumn<bool>("navigation");
        QTest::addColumn<bool>("action");
        QTest::newRow("title") << "title" << false << false << false;
        QTest::newRow("titleWithNavigation") << "titleWithNavigation" << false << true << false;
        QTest::newRow("titleWithAction") << "titleWithAction" << false << false << true;
        QTest::newRow("titleContentWithActionAndNavigation") << "titleContentWithActionAndNavigation" << true << true << true;
        QTest::newRow("lower case names nothing") << "titlecontentwithnavigationandaction" << false << false << false;
    }
    void stateFlags()
    {
        QFETCH(QString, state);
        QFETCH(bool, titleContent);
        QFETCH(bool, navigation);
        QFETCH(bool, action);
        ActionBarSkin skin;
        skin.setSkinState(state);
        QCOMPARE(skin.titleContentShown(), titleContent);
        QCOMPARE(skin.navigationShown(), navigation);
        QCOMPARE(skin.actionShown(), action);
    }

    // The bar names its state from the content it holds.
    void barState_data()
    {
        QTest::addColumn<qreal>("navigation");
        QTest::addColumn<qreal>("action");
        QTest::addColumn<bool>("titleContent");
        QTest::addColumn<QString>("state");
        QTest::newRow("title alone") << -1.0 << -1.0 << false << "title";
        QTest::newRow("navigation") << 40.0 << -1.0 << false << "titleWithNavigation";
        QTest::newRow("action") << -1.0 << 40.0 << false << "titleWithAction";
        QTest::newRow("both") << 40.0 << 40.0 << false << "titleWithActionAndNavigation";
        QTest::newRow("title content and both") << 40.0 << 40.0 << true << "titleContentWithActionAndNavigation";
    }
    void barState()
    {
        QFETCH(qreal, navigation);
        QFETCH(qreal, action);
        QFETCH(bool, titleContent);
        QFETCH(QString, state);
        Bar b(320, navigation, action, {}, titleContent);
        QCOMPARE(b.bar->skinState(), state);
        QCOMPARE(b.skin->navigationShown(), navigation >= 0);
        QCOMPARE(b.skin->actionShown(), action >= 0);
        QCOMPARE(b.skin->titleContentShown(), titleContent);
    }

    // Placing the title text: x, width, and whether it is shown, for the cases of the layout.
    void titleLayout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("navigation");
        QTest::addColumn<qreal>("action");
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expectX");     // an expression of W, n, a, w (title's own width), pl, pr, tl, tr
        QTest::addColumn<QString>("expectWidth");
        QTest::newRow("centred, fits") << 320.0 << 60.0 << 60.0 << "center" << "Home" << "round((W-w)/2)" << "w";
        // "Reservations" is 140 wide in the bar's default title font.
        QTest::newRow("centred, moved right out of navigation") << 400.0 << 170.0 << 20.0 << "center" << "Reservations" << "n+tl" << "w";
        QTest::newRow("centred, moved right, then narrowed by action") << 320.0 << 130.0 << 40.0 << "center" << "Reservations"
                                                                      << "n+tl" << "w-(n+tl+w+tr-(W-a-pr))";
        QTest::newRow("centred, moved left out of action") << 400.0 << 20.0 << 170.0 << "center" << "Reservations" << "W-a-pr-tr-w" << "w";
        QTest::newRow("centred, moved left, raised to navigation, narrowed") << 320.0 << 20.0 << 130.0 << "center" << "Reservations"
                                                                            << "n+tl" << "w-(n+tl+w+tr-(W-a-pr))";
        QTest::newRow("centred, into both") << 240.0 << 60.0 << 60.0 << "center" << "A very long title for this screen"
                                            << "n+tl" << "W-n-a-tl-tr";
        QTest::newRow("left aligned") << 320.0 << 60.0 << 60.0 << "left" << "Home" << "pl+n+tl" << "W-n-a-pl-pr-tl-tr";
        QTest::newRow("no room after title paddings") << 320.0 << 140.0 << 140.0 << "center" << "Home" << "0" << "0";
    }
    void titleLayout()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, navigation);
        QFETCH(qreal, action);
        QFETCH(QString, align);
        QFETCH(QString, title);
        QFETCH(QString, expectX);
        QFETCH(QString, expectWidth);
        const qreal pl = 8, pr = 10, tl = 12, tr = 14;
        Bar b(width, navigation, action,
              QStringLiteral("title: \"%1\"; titleAlign: \"%2\"; paddingLeft: %3; paddingRight: %4; titleLayoutPaddingLeft: %5; "
                             "titleLayoutPaddingRight: %6; paddingTop: 3; paddingBottom: 5")
                  .arg(title, align).arg(pl).arg(pr).arg(tl).arg(tr)
                  .toUtf8());
        QVERIFY(b.title);
        const qreal w = b.title->implicitWidth();
        if (title == u"Reservations")
            QCOMPARE(w, 140.0);
        QJSEngine js;
        const QString vars = QStringLiteral("var W=%1,n=%2,a=%3,w=%4,pl=%5,pr=%6,tl=%7,tr=%8,round=Math.round;")
                                 .arg(width).arg(navigation).arg(action).arg(w).arg(pl).arg(pr).arg(tl).arg(tr);
        const qreal x = js.evaluate(vars + expectX).toNumber();
        const qreal tw = std::max(0.0, js.evaluate(vars + expectWidth).toNumber());
        QVERIFY(b.title->isVisible());
        QCOMPARE(b.title->x(), x);
        QCOMPARE(b.title->width(), tw);
        // Height: the text's own plus 1; top from the measured height, centred in the group.
        QCOMPARE(b.title->height(), b.title->realTextHeight());
        const qreal G = b.bar->height() - 3 - 5;
        QCOMPARE(b.title->y(), std::round((G - b.title->implicitHeight()) / 2) + 3);
        QVERIFY(!b.find("titleGroup")->isVisible());
        // The groups sit at the paddings.
        QCOMPARE(b.find("navigationGroup")->position(), QPointF(pl, 3));
        QCOMPARE(b.find("navigationGroup")->size(), QSizeF(navigation, G));
        QCOMPARE(b.find("actionGroup")->x(), width - action - pr);
        // The items are centred vertically in their groups.
        QCOMPARE(b.find("nav")->y(), (G - 30) / 2);
    }

    // Navigation and action as wide as the bar less its side paddings: no title at all.
    void noRoomForTitle_data()
    {
        QTest::addColumn<bool>("titleContent");
        QTest::newRow("title text") << false;
        QTest::newRow("title content") << true;
    }
    void noRoomForTitle()
    {
        QFETCH(bool, titleContent);
        Bar b(300, 140, 144, "title: \"Home\"; paddingLeft: 8; paddingRight: 8", titleContent);
        QVERIFY(!b.title->isVisible());
        QVERIFY(!b.find("titleGroup")->isVisible());
    }

    // Title content spans the bar less its side paddings, beneath the other groups.
    void titleContentSpansTheBar()
    {
        Bar b(320, 60, 70, "title: \"Home\"; paddingLeft: 8; paddingRight: 12", true);
        QQuickItem* group = b.find("titleGroup");
        QVERIFY(group->isVisible());
        QVERIFY(!b.title->isVisible());
        QCOMPARE(group->x(), 10.0);
        QCOMPARE(group->width(), 300.0);
        QVERIFY(group->z() <= b.find("navigationGroup")->z());
        QVERIFY(b.skin->childItems().indexOf(group) < b.skin->childItems().indexOf(b.find("navigationGroup")));
    }

    // A long title is shortened with an ellipsis; the shadow repeats it; the bar still
    // measures the full title.
    void longTitle()
    {
        const QString full = QStringLiteral("Modify or Cancel a Reservation You Made Earlier");
        Bar b(200, 40, -1, "title: \"" + full.toUtf8() + "\"; paddingLeft: 8; paddingRight: 8");
        QVERIFY(b.title->isTruncated());
        QCOMPARE(b.title->text(), full);
        const QString shown = b.find("titleField")->property("text").toString();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.size() < full.size());
        QCOMPARE(b.find("titleShadow")->property("text").toString(), shown);
        QCOMPARE(b.find("titleShadow")->y(), -1.0);
        QCOMPARE(b.find("titleShadow")->property("opacity").toReal(), b.bar->textShadowAlpha());
        QCOMPARE(b.find("titleShadow")->property("color").value<QColor>(), b.bar->textShadowColor());
        QVERIFY(b.skin->childItems().size() > 0);
        // The shadow lies beneath the title field.
        const QList<QQuickItem*> fields = b.title->childItems();
        QVERIFY(fields.indexOf(b.find("titleShadow")) < fields.indexOf(b.find("titleField")));
        QCOMPARE(b.bar->implicitWidth(), 8 + 40 + b.bar->titleLayoutPaddingLeft() + b.title->implicitWidth() + b.bar->titleLayoutPaddingRight() + 8);
        // Wide enough again: the full title.
        b.bar->setWidth(800);
        b.settle();
        QVERIFY(!b.title->isTruncated());
        QCOMPARE(b.find("titleField")->property("text").toString(), full);
    }

    // Measuring: the paddings, both groups (shown or not), and the title.
    void measuring()
    {
        Bar b(320, 40, 50, "title: \"Home\"; paddingLeft: 8; paddingRight: 10; paddingTop: 2; paddingBottom: 4; titleLayoutPaddingLeft: 3; titleLayoutPaddingRight: 5");
        QCOMPARE(b.bar->implicitWidth(), 8 + 40 + 3 + 5 + b.title->implicitWidth() + 50 + 10);
        QCOMPARE(b.bar->implicitHeight(), 2 + 48 + 4);
        // A taller action item raises the bar.
        b.find("act")->setImplicitHeight(60);
        b.settle();
        QCOMPARE(b.bar->implicitHeight(), 2 + 60 + 4);
    }

    // The background's three parts; nothing at width 0.
    void background_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void background()
    {
        QFETCH(int, dpi);
        useDensity(dpi, false);
        Bar b(300, -1, -1, "title: \"Home\"");
        const qreal e = b.skin->leftPartWidth();
        QQuickItem* left = b.find("leftBackground");
        QQuickItem* middle = b.find("middleBackground");
        QQuickItem* right = b.find("rightBackground");
        QCOMPARE(QRectF(left->position(), left->size()), QRectF(0, 0, e, b.bar->height()));
        QCOMPARE(QRectF(middle->position(), middle->size()), QRectF(e, 0, 300 - 2 * e, b.bar->height()));
        QCOMPARE(QRectF(right->position(), right->size()), QRectF(300 - e, 0, e, b.bar->height()));
        // The middle's tiles are anchored at the bar's origin, not at the end of the left part.
        QCOMPARE(middle->childItems().first()->x(), -e);
        QCOMPARE(middle->childItems().first()->property("fillMode").toInt(), 3); // Image.Tile
        // The images are not scaled: each shows at its own pixel size, clipped to its part.
        for (QQuickItem* part : {left, right}) {
            QQuickItem* image = part->childItems().first();
            const QImage pixels(QLatin1Char(':') + image->property("source").toUrl().path());
            QCOMPARE(image->width(), qreal(pixels.width()));
            QCOMPARE(image->height(), qreal(pixels.height()));
            QVERIFY(pixels.width() >= e && pixels.height() >= b.skin->layoutContentGroupHeight());
            QVERIFY(part->clip());
        }
        QVERIFY(b.find("background")->isVisible());
        b.bar->setWidth(0);
        b.settle();
        QVERIFY(!b.find("background")->isVisible());
    }

    // The tab button: the selected image while selected or pressed, placed below the inset;
    // none otherwise.
    void tabButton_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("image");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("selected") << true << false << true;
        QTest::newRow("pressed") << false << true << true;
        QTest::newRow("both") << true << true << true;
    }
    void tabButton()
    {
        QFETCH(bool, selected);
        QFETCH(bool, pressed);
        QFETCH(bool, image);
        useDensity(240, false);
        ControlsHarness h;
        auto* skin = h.load<TabbedViewNavigatorTabBarTabSkin>(
            QStringLiteral("TabbedViewNavigatorTabBarTabSkin { width: 96; height: 100; selected: %1; pressed: %2 }")
                .arg(selected ? "true" : "false", pressed ? "true" : "false").toUtf8());
        QQuickItem* stateImage = ControlsHarness::child(skin, "tabStateImage");
        QCOMPARE(stateImage->isVisible(), image);
        QCOMPARE(skin->stateImage().isEmpty(), !image);
        if (image) {
            QCOMPARE(QRectF(stateImage->position(), stateImage->size()), QRectF(0, 12, 96, 88));
            QCOMPARE(stateImage->property("status").toInt(), 1);
        }
        // A clear background over the whole tab.
        QQuickItem* background = ControlsHarness::child(skin, "tabBackground");
        QCOMPARE(background->size(), QSizeF(96, 100));
        QCOMPARE(background->property("color").value<QColor>().alpha(), 0);
    }

    // The tab bar skin makes one button per tab, all with the tab skin, and the tapped tab
    // becomes the selected one.
    void tabBar()
    {
        ControlsHarness h;
        // A stand-in for the application's tab bar: three tabs and the selection.
        QQuickItem* bar = h.load("TabbedViewNavigatorTabBarSkin { width: 320; height: 65\n"
                                 "bar: Item { property QtObject app: QtObject { property int selectedIndex: 0\n"
                                 "  property var tabs: [{name: \"home\", label: \"Home\", icon: \"\"}, {name: \"deals\", label: \"Deals\", icon: \"\"},"
                                 "                      {name: \"profile\", label: \"My Profile\", icon: \"\"}]\n"
                                 "  function selectTab(i) { selectedIndex = i } } } }");
        QVERIFY(bar);
        QQuickItem* tabs = ControlsHarness::child(bar, "buttonGroup");
        QVERIFY(tabs);
        for (const char* name : {"tab_home", "tab_deals", "tab_profile"}) {
            QQuickItem* tab = ControlsHarness::child(bar, QString::fromLatin1(name));
            QVERIFY(tab);
            QCOMPARE(skinClass(ControlsHarness::child(tab, "tabSkin")), QStringLiteral("TabbedViewNavigatorTabBarTabSkin"));
            QCOMPARE(tab->width(), 320.0 / 3);
        }
        auto shownImage = [&](const char* name) {
            return ControlsHarness::child(ControlsHarness::child(bar, QString::fromLatin1(name)), "tabStateImage")->isVisible();
        };
        QVERIFY(shownImage("tab_home"));
        QVERIFY(!shownImage("tab_deals"));
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(ControlsHarness::child(bar, "tab_deals")));
        QTRY_VERIFY(shownImage("tab_deals"));
        QVERIFY(!shownImage("tab_home"));
    }
};

QTEST_MAIN(TestBarSkins)
#include "tst_barskins.moc"
