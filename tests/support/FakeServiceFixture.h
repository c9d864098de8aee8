#pragma once

#include "utils/FakeServiceTransport.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// What each test function of a screen or presenter test starts from: a private storage folder
// of its own, no open reservations database, an empty process-wide store and profile, no
// reported errors, and the fake rental service in place of the network.
//
//     void init() { fake = m_env.begin(); }
//     void cleanup() { m_env.end(); }
class FakeServiceFixture {
public:
    std::shared_ptr<FakeServiceTransport> begin();
    // Takes the fake service out and forgets the database, the store and the settings.
    void end();

    // A file in the storage folder.
    QString filePath(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeServiceTransport> m_fake;
};
