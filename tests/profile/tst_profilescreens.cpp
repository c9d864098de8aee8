// My Profile and profile editing through their real layouts: what the labels show, the
// saving on every way of leaving the edit screen, and the brand's pages.

#include "../searchform/FormTestSupport.h"
#include "WindowItems.h"

#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/user/UserProfileManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/EditMyProfileView.h"
#include "views/MyProfileView.h"

#include <QtTest>

using namespace FormTest;

namespace {

// Checks My Profile and its edit screen by writing a profile through UserProfileManager, opening
// the screens in a harness and comparing labels, inputs and the stored map afterwards. The Screens
// helper carries the harness through each test: open() pushes My Profile at index 0 and edit()
// taps through to the edit screen at index 1. A test that needs a stored profile must save it
// after creating its Environment and before opening the screen. Saving is tested by leaving the
// edit screen and loading the profile again, not by calling a save method.
const QString kWebView = QStringLiteral("CustomWebView");

// The members' order matters: h is built first because the constructor body registers probe with
// its engine. Members are destroyed in reverse, probe before h, so the destructor body takes the
// interceptor off first; otherwise the engine would be left holding a pointer to a destroyed
// object.
struct Screens {
    explicit Screens(const ScreenHarness::Options& o = {}) : h(o), probe({kWebView}) { h.engine()->addUrlInterceptor(&probe); }
    ~Screens() { h.engine()->removeUrlInterceptor(&probe); }

    MyProfileView* open() { return h.push<MyProfileView>(); }
    // The result of the tap is dropped, so a failure to open shows only in the returned pointer.
    // Tests that go on to use the pointer check it first.
    EditMyProfileView* edit()
    {
        h.tap("editButton");
        h.settle();
        return h.active<EditMyProfileView>();
    }
    CustomTextInput* input(const QString& name) const { return h.find<CustomTextInput>(name); }
    // Focus is taken before the edit, as it would be for a customer, so typing into one field also
    // moves the focus out of the field typed into before.
    void type(const QString& name, const QString& text)
    {
        input(name)->forceActiveFocus();
        input(name)->userEdit(text);
    }
    bool shown(const QString& name) const { return !h.findAll(name).isEmpty(); }

    ScreenHarness h;
    ProbeInterceptor probe;
};

} // namespace

class TestProfileScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { UncaughtErrorReporter::instance()->clear(); }
    void cleanup() { QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty()); }

    // No stored profile: the labels keep their texts, the note shows; one page view per
    // activation; the back key does nothing.
    void emptyProfile()
    {
        Environment env;
        Screens s;
        MyProfileView* view = s.open();
        QCOMPARE(textOf(s.h, "fullname"), MyProfileView::NO_NAME);
        QCOMPARE(textOf(s.h, "email"), MyProfileView::NO_EMAIL);
        QCOMPARE(textOf(s.h, "phone"), MyProfileView::NO_PHONE);
        QCOMPARE(textOf(s.h, "velmora"), MyProfileView::NO_VELMORA);
        QVERIFY(s.shown("note"));
        QVERIFY(view->tracker());
        // The recorder is drained before its lists are read, so that hits still on their way are
        // counted.
        QVERIFY(env.recorder.drain());
        QCOMPARE(env.recorder.pageViews(), QStringList{"My Profile"});
        QVERIFY(env.recorder.beaconPages().isEmpty());
        s.h.saveScreenshot("profile-empty-160");
        view->goBack();
        s.h.settle();
        // My Profile is the only screen on the navigator, so going back has nowhere to lead and
        // the same object must stay active.
        QVERIFY(s.h.active<MyProfileView>() == view);
    }

    // Each row pairs a stored profile with the four label texts and the note. The joining space
    // belongs to the first name: "Ana" alone gives "Ana " with the space kept, while "Lee" alone
    // has none in front. The note is hidden only in the row where sendEmails is true; a profile
    // without that key shows it, as one with false does.
    void labels_data()
    {
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QString>("fullname");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("velmora");
        QTest::addColumn<bool>("note");
        QTest::newRow("first name only") << QVariantMap{{"firstname", "Ana"}} << "Ana " << MyProfileView::NO_EMAIL
                                         << MyProfileView::NO_PHONE << MyProfileView::NO_VELMORA << true;
        QTest::newRow("last name only") << QVariantMap{{"lastname", "Lee"}} << "Lee" << MyProfileView::NO_EMAIL
                                        << MyProfileView::NO_PHONE << MyProfileView::NO_VELMORA << true;
        QTest::newRow("everything") << QVariantMap{{"firstname", "Ana"}, {"lastname", "Lee"}, {"email", "ana@example.com"},
                                                   {"phone", "555-0100"}, {"velmora", "V123"}, {"sendEmails", true}}
                                    << "Ana Lee" << "ana@example.com" << "555-0100" << "Velmora: V123" << false;
        QTest::newRow("empty fields are not set")
            << QVariantMap{{"firstname", ""}, {"email", ""}, {"velmora", ""}, {"sendEmails", false}} << MyProfileView::NO_NAME
            << MyProfileView::NO_EMAIL << MyProfileView::NO_PHONE << MyProfileView::NO_VELMORA << true;
        QTest::newRow("loyalty number only") << QVariantMap{{"velmora", "L777"}} << MyProfileView::NO_NAME
                                             << MyProfileView::NO_EMAIL << MyProfileView::NO_PHONE << "Velmora: L777" << true;
    }
    void labels()
    {
        QFETCH(QVariantMap, profile);
        QFETCH(QString, fullname);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, velmora);
        QFETCH(bool, note);
        Environment env;
        // Saved before the screen is opened, so the first activation already finds this profile.
        UserProfileManager::saveUserProfile(profile);
        Screens s;
        s.open();
        QCOMPARE(textOf(s.h, "fullname"), fullname);
        QCOMPARE(textOf(s.h, "email"), email);
        QCOMPARE(textOf(s.h, "phone"), phone);
        QCOMPARE(textOf(s.h, "velmora"), velmora);
        QCOMPARE(s.shown("note"), note);
        if (QByteArray(QTest::currentDataTag()) == "everything")
            s.h.saveScreenshot("profile-full-160");
    }

    // The hidden note takes no room: the button moves up.
    void hiddenNoteTakesNoRoom()
    {
        Environment env;
        qreal withNote = 0;
        {
            // The inner block destroys the first set of screens before the profile is saved, so
            // the second measurement comes from a newly built layout.
            Screens s;
            s.open();
            withNote = s.h.find<QQuickItem>("editButton")->y();
        }
        UserProfileManager::saveUserProfile({{"sendEmails", true}});
        Screens s;
        s.open();
        QVERIFY(s.h.find<QQuickItem>("editButton")->y() < withNote);
    }

    // The edit screen gets the loaded copy, saves what was typed when its button pops it, and
    // My Profile shows it at once; an emptied input keeps the old value; velmora is kept.
    void editAndSave()
    {
        Environment env;
        // The e-mail address is left out on purpose: its input must start empty with the prompt
        // showing, and the address typed later must be added as a new key.
        UserProfileManager::saveUserProfile(
            {{"firstname", "Ana"}, {"lastname", "Lee"}, {"phone", "555-0100"}, {"velmora", "V123"}, {"sendEmails", true}});
        Screens s;
        s.open();
        EditMyProfileView* edit = s.edit();
        QVERIFY(edit);
        QCOMPARE(s.h.navigator()->dataAt(1)->keys(), QStringList{"profile"});
        QCOMPARE(s.h.navigator()->dataAt(1)->value("profile").toMap(), UserProfileManager::loadUserProfile());
        QCOMPARE(textOf(s.h, "firstname"), QStringLiteral("Ana"));
        QCOMPARE(textOf(s.h, "lastname"), QStringLiteral("Lee"));
        QCOMPARE(textOf(s.h, "phone"), QStringLiteral("555-0100"));
        QCOMPARE(textOf(s.h, "email"), QString());
        QVERIFY(s.input("email")->showingPrompt());
        QVERIFY(edit->sendEmails());
        QVERIFY(s.h.find<QQuickItem>("checkBox")->property("selected").toBool());
        s.h.saveScreenshot("profile-edit-ticked-160");

        s.type("email", "ana@example.com");
        // Emptying the phone must not erase the stored 555-0100. The box behaves differently:
        // unticking it below has to replace the stored true with false.
        s.type("phone", "");
        s.type("lastname", "Lee-Park");
        QVERIFY(s.h.tap("checkBox"));
        QVERIFY(!edit->sendEmails());
        QVERIFY(s.h.tap("saveButton"));
        s.h.settle();
        QVERIFY(s.h.active<MyProfileView>());
        // The whole map is compared, so a lost or an extra key fails as well as a wrong value. The
        // parentheses around the map keep the preprocessor from splitting it at its commas.
        QCOMPARE(UserProfileManager::loadUserProfile(),
                 (QVariantMap{{"firstname", "Ana"}, {"lastname", "Lee-Park"}, {"email", "ana@example.com"},
                              {"phone", "555-0100"}, {"velmora", "V123"}, {"sendEmails", false}}));
        QCOMPARE(textOf(s.h, "fullname"), QStringLiteral("Ana Lee-Park"));
        QCOMPARE(textOf(s.h, "email"), QStringLiteral("ana@example.com"));
        QCOMPARE(textOf(s.h, "phone"), QStringLiteral("555-0100"));
        QCOMPARE(textOf(s.h, "velmora"), QStringLiteral("Velmora: V123"));
        QVERIFY(s.shown("note"));
        QVERIFY(env.recorder.drain());
        // The edit screen records no page view of its own.
        QCOMPARE(env.recorder.pageViews(), (QStringList{"My Profile", "My Profile"}));
    }

    // Each field of the edit screen shows its label above it, and a field the customer empties
    // shows its prompt again once left.
    void editFieldsShowLabelsAndPrompts_data() { ScreenHarness::addPhoneDensities(); }
    // Works in two passes. The first checks every label while the fields are still filled; the
    // second empties the fields one after another and checks each as soon as the focus has moved
    // on.
    void editFieldsShowLabelsAndPrompts()
    {
        QFETCH(int, dpi);
        Environment env;
        UserProfileManager::saveUserProfile(
            {{"firstname", "Ana"}, {"lastname", "Lee"}, {"email", "ana@example.com"}, {"phone", "555-0100"}});
        Screens s(ScreenHarness::phone(dpi));
        s.open();
        QVERIFY(s.edit());
        const QList<std::pair<QString, QString>> fields{
            {"firstname", "First name"}, {"lastname", "Last name"}, {"email", "E-mail address"}, {"phone", "Phone number"}};
        for (const auto& [name, caption] : fields) {
            auto* label = s.h.find<QQuickItem>(name + "Label");
            QVERIFY2(label && WindowItems::isShown(label), qPrintable(name));
            QCOMPARE(label->property("text").toString(), caption);
            QVERIFY(!label->property("truncated").toBool());
            // Above its field, not over it.
            CustomTextInput* input = s.input(name);
            // Both edges are mapped to scene coordinates, so they compare correctly even if label
            // and input have different parents. Half a pixel of slack allows for fractional
            // positions.
            QVERIFY(label->mapToScene(QPointF(0, label->height())).y() <= input->mapToScene(QPointF(0, 0)).y() + 0.5);
        }
        s.h.saveScreenshot(QStringLiteral("profile-edit-labels-%1").arg(dpi));
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const QString& name = fields.at(f).first;
            CustomTextInput* input = s.input(name);
            // Emptied as a customer does: a tap into the field, the text removed with the
            // keyboard, then a tap on the next field.
            QVERIFY(s.h.tap(input));
            for (int i = 0; i < 20; ++i) {
                QTest::keyClick(s.h.window(), Qt::Key_End);
                QTest::keyClick(s.h.window(), Qt::Key_Backspace);
            }
            // The index wraps round, so the last field, phone, is left by tapping firstname again.
            QVERIFY(s.h.tap(s.input(fields.at((f + 1) % fields.size()).first)));
            s.h.settle();
            QVERIFY2(!input->hasActiveFocus(), qPrintable(name));
            QCOMPARE(input->text(), QString());
            QVERIFY2(input->showingPrompt(), qPrintable(name));
            // What is drawn: the prompt, and no text of the field's own.
            QQuickItem* prompt = nullptr;
            // Searches all descendants by object name. If none matches, prompt stays null and the
            // check after the loop fails with the field's name.
            for (QQuickItem* item : input->findChildren<QQuickItem*>())
                if (item->objectName() == u"promptDisplay")
                    prompt = item;
            QVERIFY2(prompt && WindowItems::isShown(prompt), qPrintable(name));
            QCOMPARE(prompt->property("text").toString(), input->promptText());
            QQuickItem* field = input->findChild<QQuickItem*>("textField");
            QVERIFY(field);
            // Three outcomes are accepted: the inner field is hidden, it is empty, or it holds the
            // prompt text itself. What must not happen is that a visible field still shows the old
            // value.
            QVERIFY(!WindowItems::isShown(field) || field->property("text").toString().isEmpty()
                    || field->property("text").toString() == input->promptText());
        }
        s.h.saveScreenshot(QStringLiteral("profile-edit-emptied-%1").arg(dpi));
    }

    // Leaving by the back key or by another tab saves as the button does; the label beside
    // the box flips it.
    void everyWayOfLeavingSaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back key") << "back";
        QTest::newRow("back button") << "backButton";
        QTest::newRow("another tab") << "tab";
    }
    // The profile is empty at the start, so sendEmails begins as false and one tap on the label
    // must make it true. Each row then leaves the edit screen in its own way and expects the same
    // stored map.
    void everyWayOfLeavingSaves()
    {
        QFETCH(QString, how);
        Environment env;
        Screens s;
        s.open();
        EditMyProfileView* edit = s.edit();
        QVERIFY(edit);
        QVERIFY(!edit->sendEmails());
        s.type("firstname", "Bo");
        QVERIFY(s.h.tap("checkBoxLabel"));
        QVERIFY(edit->sendEmails());
        if (how == "back")
            edit->goBack();
        else if (how == "backButton")
            QVERIFY(s.h.tap("backButton"));
        else
            s.h.navigator()->setActive(false);
        s.h.settle();
        // Last name, e-mail and phone were neither stored nor typed, and they must not appear as
        // empty entries.
        QCOMPARE(UserProfileManager::loadUserProfile(), (QVariantMap{{"firstname", "Bo"}, {"sendEmails", true}}));
        if (how != "tab")
            return;
        // Back on the tab: the same inputs, and leaving again saves again.
        s.h.navigator()->setActive(true);
        s.h.settle();
        QCOMPARE(textOf(s.h, "firstname"), QStringLiteral("Bo"));
        s.type("phone", "555-0199");
        // There is no settle() after this call, so the profile must already be stored when
        // setActive(false) returns.
        s.h.navigator()->setActive(false);
        QCOMPARE(UserProfileManager::loadUserProfile(),
                 (QVariantMap{{"firstname", "Bo"}, {"phone", "555-0199"}, {"sendEmails", true}}));
    }

    // The brand's pages: inside the application from My Profile, in the system browser from
    // the edit screen.
    void socialPages()
    {
        Environment env;
        QStringList opened;
        Screens s;
        // Replaces the opener with one that only notes the address, so the list tells whether a
        // page was sent out of the application, and in which order.
        Device::setUrlOpener([&opened](const QString& url) { opened << url; });
        s.open();
        QVERIFY(s.h.tap("twitterGroup"));
        QCOMPARE(s.h.navigator()->viewNameAt(1), kWebView);
        QCOMPARE(s.h.navigator()->dataAt(1)->keys(), QStringList{"urlToOpen"});
        QCOMPARE(s.h.navigator()->dataAt(1)->text("urlToOpen"), AppConfig::TWITTER_URL());
        s.h.activeView()->goBack();
        s.h.settle();
        QVERIFY(s.h.tap("facebookGroup"));
        QCOMPARE(s.h.navigator()->dataAt(1)->text("urlToOpen"), AppConfig::FACEBOOK_URL());
        s.h.activeView()->goBack();
        s.h.settle();
        // Both taps on My Profile were answered with a pushed screen, so the opener must not have
        // been used yet.
        QVERIFY(opened.isEmpty());

        s.edit();
        QVERIFY(s.h.tap("twitterGroup"));
        QVERIFY(s.h.tap("facebookGroup"));
        QCOMPARE(opened, (QStringList{AppConfig::TWITTER_URL(), AppConfig::FACEBOOK_URL()}));
        // Still My Profile and the edit screen: the two taps pushed nothing.
        QCOMPARE(s.h.navigator()->length(), 2);
        // The comparisons above would also pass if both addresses were empty or the same, so this
        // line and the next rule that out.
        QVERIFY(!AppConfig::TWITTER_URL().isEmpty());
        QVERIFY(AppConfig::TWITTER_URL() != AppConfig::FACEBOOK_URL());
    }

    void icons_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("320") << 320;
    }
    void icons()
    {
        QFETCH(int, dpi);
        Environment env;
        UserProfileManager::saveUserProfile({{"firstname", "Ana"}, {"lastname", "Lee"}, {"email", "ana@example.com"},
                                             {"phone", "555-0100"}, {"velmora", "V123"}});
        ScreenHarness::Options o;
        o.dpi = dpi;
        // Scales a 320 by 480 screen with the density: 160 gives 320 by 480 and 320 gives 640 by
        // 960. Multiplying before dividing keeps the integer arithmetic exact.
        o.size = QSize(320 * dpi / 160, 480 * dpi / 160);
        Screens s(o);
        MyProfileView* view = s.open();
        const QString folder = QStringLiteral("/dpi%1/").arg(dpi);
        QVERIFY(view->twitterIcon().contains(folder + "twitter_icon.png"));
        QVERIFY(view->facebookIcon().contains(folder + "facebook_icon.png"));
        QVERIFY(view->titleBackground().contains(folder + "title_bg.png"));
        for (const QString& name : QStringList{"twitterGroupIcon", "facebookGroupIcon", "titleBackground"}) {
            auto* image = s.h.find<QQuickItem>(name);
            // Status 1 is Image.Ready in Qt Quick. The path checks above show that the right
            // density folder was chosen; this one shows that the picture really loaded from it.
            QVERIFY2(image && image->property("status").toInt() == 1, qPrintable(name));
        }
        s.h.saveScreenshot(QStringLiteral("profile-%1").arg(dpi));
        s.edit();
        s.h.saveScreenshot(QStringLiteral("profile-edit-%1").arg(dpi));
    }
};

QTEST_MAIN(TestProfileScreens)
#include "tst_profilescreens.moc"
