/*
 * Checks how a user profile is saved, reloaded, replaced and erased through UserProfileManager,
 * and how the KeyValueRecord files beneath it treat damaged bytes, extra keys and unsuitable
 * names. Each test gets its own temporary data folder: init() enters it in Settings and cleanup()
 * takes it away again. The error reporter is shared by the process and is emptied first, so a
 * count of reports belongs to the running test. Tests with a _data() method run once for each row,
 * with init() and cleanup() around every row.
 */
#include "config/Settings.h"
#include "core/user/UserProfileManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/records/KeyValueRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

class TestProfile : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        Settings::setValue("data_dir", m_dir->path() + "/private");
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        // The setting goes first, so that data_dir does not name a deleted folder. Deleting a
        // QTemporaryDir removes the folder with its contents.
        Settings::reset();
        delete m_dir;
        m_dir = nullptr;
    }

    void nothingStoredGivesAnEmptyProfile()
    {
        QVERIFY(UserProfileManager::loadUserProfile().isEmpty());
        // Checked after the load, so this also shows that reading a missing profile does not
        // create a record.
        QVERIFY(!KeyValueRecord::exists(UserProfileManager::RECORD_NAME));
    }

    void savedProfileComesBackEqualButDistinct()
    {
        const QVariantMap profile{{UserProfileManager::FIRSTNAME, QStringLiteral("Ann")},
                                  {UserProfileManager::EMAIL, QStringLiteral("ann@example.com")},
                                  {UserProfileManager::SEND_EMAILS, true}};
        UserProfileManager::saveUserProfile(profile);
        QVariantMap loaded = UserProfileManager::loadUserProfile();
        QCOMPARE(loaded, profile);

        // Editing the copy changes nothing stored.
        loaded.insert(UserProfileManager::FIRSTNAME, "Changed");
        QCOMPARE(UserProfileManager::loadUserProfile(), profile);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void typesSurviveAReload()
    {
        // Each value is one that a loose text format could change: "0" could return as a number,
        // the empty string could be dropped, false could become 0 or a text, and the last name
        // mixes an apostrophe, markup characters and a non-ASCII letter.
        const QVariantMap profile{
            {UserProfileManager::FIRSTNAME, QStringLiteral("Ann-Marie")},
            {UserProfileManager::LASTNAME, QStringLiteral("O'Neil & S\u00f6hne <x>")},
            {UserProfileManager::EMAIL, QStringLiteral("ann@example.com")},
            {UserProfileManager::PHONE, QStringLiteral("0")},
            {UserProfileManager::VELMORA, QStringLiteral("")},
            {UserProfileManager::SEND_EMAILS, false},
        };
        UserProfileManager::saveUserProfile(profile);
        QVERIFY(QFile::exists(KeyValueRecord::filePath(UserProfileManager::RECORD_NAME)));

        const QVariantMap loaded = UserProfileManager::loadUserProfile();
        QCOMPARE(loaded, profile);
        // QVariant can treat numbers of different types as equal, so a false that came back as 0
        // could pass the map comparison. The type is therefore checked on its own.
        const QVariant sendEmails = loaded.value(UserProfileManager::SEND_EMAILS);
        QCOMPARE(sendEmails.typeId(), int(QMetaType::Bool));
        QCOMPARE(sendEmails.toBool(), false);
        const QVariant velmora = loaded.value(UserProfileManager::VELMORA);
        // A missing key would also give an empty toString(), so presence and type are checked
        // before the text.
        QVERIFY(loaded.contains(UserProfileManager::VELMORA));
        QCOMPARE(velmora.typeId(), int(QMetaType::QString));
        QCOMPARE(velmora.toString(), QString());
        QCOMPARE(loaded.value(UserProfileManager::PHONE).typeId(), int(QMetaType::QString));

        // A later save replaces the profile, keeping a true as true.
        UserProfileManager::saveUserProfile({{UserProfileManager::SEND_EMAILS, true}});
        const QVariantMap replaced = UserProfileManager::loadUserProfile();
        // A save does not merge: of the six keys stored before, just the flag is left.
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.value(UserProfileManager::SEND_EMAILS), QVariant(true));
    }

    // The last known e-mail-specials choice after a series of saves: "profile:F" saves a
    // profile whose sendEmails is F ("-" without it), "booking:F" records a booking's choice.
    void lastEmailSpecialsChoice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("choice");
        QTest::newRow("nothing stored") << QStringList{} << false;
        QTest::newRow("profile without the flag") << QStringList{"profile:-"} << false;
        QTest::newRow("profile subscribed") << QStringList{"profile:true"} << true;
        QTest::newRow("booking subscribed") << QStringList{"booking:true"} << true;
        QTest::newRow("booking after the profile") << QStringList{"profile:true", "booking:false"} << false;
        // Here the second "profile:true" repeats the flag of the profile before it, so it counts
        // as no new choice and the booking's false stands.
        QTest::newRow("profile saved unchanged after a booking")
            << QStringList{"profile:true", "booking:false", "profile:true"} << false;
        // A first profile saved with false is not an untick, since no earlier profile had the flag
        // set. The booking's true therefore survives it, and the profile without the flag as well.
        QTest::newRow("profile left unticked after a subscribing booking")
            << QStringList{"booking:true", "profile:false", "profile:-"} << true;
        QTest::newRow("profile ticked after a booking") << QStringList{"booking:false", "profile:true"} << true;
        // In this row the profile's flag really goes from true to false, so it overrides the
        // booking made in between.
        QTest::newRow("profile unticked after a booking")
            << QStringList{"profile:true", "booking:true", "profile:false"} << false;
    }
    void lastEmailSpecialsChoice()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, choice);
        for (const QString& step : steps) {
            const QString value = step.section(':', 1);
            if (step.startsWith("booking:")) {
                UserProfileManager::saveEmailSpecialsChoice(value == "true");
            } else {
                QVariantMap profile{{UserProfileManager::FIRSTNAME, "Ann"}};
                // "-" leaves the key out altogether, which is a different case from storing false.
                if (value != "-")
                    profile.insert(UserProfileManager::SEND_EMAILS, value == "true");
                UserProfileManager::saveUserProfile(profile);
            }
        }
        QCOMPARE(UserProfileManager::lastEmailSpecialsChoice(), choice);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void clearErasesTheRecordOnly()
    {
        UserProfileManager::saveUserProfile({{UserProfileManager::FIRSTNAME, "Ann"}});
        // A second record, stored next to the profile, shows that clearing does not reach beyond
        // the profile's own file.
        KeyValueRecord::save("privacyPolicyAcceptedValue", {{"privacyPolicyAcceptedValue", "yes"}});
        UserProfileManager::clearUserProfile();
        QVERIFY(UserProfileManager::loadUserProfile().isEmpty());
        QVERIFY(!QFile::exists(KeyValueRecord::filePath(UserProfileManager::RECORD_NAME)));
        QCOMPARE(KeyValueRecord::load("privacyPolicyAcceptedValue").value("privacyPolicyAcceptedValue").toString(),
                 QStringLiteral("yes"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void recordsAreSeparateAndKeepEveryKey()
    {
        KeyValueRecord::save("privacyPolicySiteCoreVersion", {{"privacyPolicySiteCoreVersion", "7"}});
        UserProfileManager::saveUserProfile({{UserProfileManager::VELMORA, "V1"}});
        // The profile is one entry, under PROFILE_KEY, in a record that may hold others. "other"
        // is added beside it by hand, and the next profile save must change V1 to V2 while 42
        // stays.
        QVariantMap record = KeyValueRecord::load(UserProfileManager::RECORD_NAME);
        record.insert("other", 42);
        KeyValueRecord::save(UserProfileManager::RECORD_NAME, record);
        UserProfileManager::saveUserProfile({{UserProfileManager::VELMORA, "V2"}});
        record = KeyValueRecord::load(UserProfileManager::RECORD_NAME);
        QCOMPARE(record.value("other"), QVariant(42));
        QCOMPARE(record.value(UserProfileManager::PROFILE_KEY).toMap().value(UserProfileManager::VELMORA).toString(),
                 QStringLiteral("V2"));
        QCOMPARE(KeyValueRecord::load("privacyPolicySiteCoreVersion").value("privacyPolicySiteCoreVersion").toString(),
                 QStringLiteral("7"));
    }

    void damagedRecordReadsEmptyAndIsReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("foreign text") << QByteArray("firstname=Ann\n");
        QByteArray truncated;
        {
            KeyValueRecord::save("probe", {{"profile", QVariantMap{{"firstname", "A long enough name"}}}});
            QFile f(KeyValueRecord::filePath("probe"));
            if (f.open(QIODevice::ReadOnly))
                truncated = f.readAll();
            // Taken from a record that save() really wrote, so the beginning is genuine and just
            // the last five bytes are missing.
            truncated.chop(5);
        }
        QTest::newRow("truncated") << truncated;
    }
    void damagedRecordReadsEmptyAndIsReported()
    {
        QFETCH(QByteArray, bytes);
        QFile f(KeyValueRecord::filePath(UserProfileManager::RECORD_NAME));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out what QFile still buffers; the load below opens the file by itself.
        f.close();
        QVERIFY(UserProfileManager::loadUserProfile().isEmpty());
        // To the caller a damaged record looks like one never stored. The single report is what
        // tells the two apart.
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        // Saving again repairs it.
        UserProfileManager::saveUserProfile({{UserProfileManager::FIRSTNAME, "Ann"}});
        QCOMPARE(UserProfileManager::loadUserProfile().value(UserProfileManager::FIRSTNAME).toString(),
                 QStringLiteral("Ann"));
    }

    void recordNamesCannotLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../outside";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("hidden") << ".hidden";
        QTest::newRow("empty") << "";
    }
    void recordNamesCannotLeaveTheFolder()
    {
        QFETCH(QString, name);
        // A refused name must throw and leave nothing behind; the file looked for below belongs to
        // the "parent" row.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, KeyValueRecord::save(name, {{"k", "v"}}));
        QVERIFY(!QFile::exists(m_dir->path() + "/private/outside.record"));
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
