/*
 * Gives a test a new temporary data folder and an installed fake transport, then undoes the
 * process-wide parts; the folder itself stays on disk until the next begin() or the fixture's
 * destruction.
 */
#include "FakeServiceFixture.h"

#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "core/user/UserProfileManager.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"

std::shared_ptr<FakeServiceTransport> FakeServiceFixture::begin()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Settings::setValue(QStringLiteral("data_dir"), m_dir->path());
    SQLManager::releaseInstance();
    StaticStore::clear();
    UserProfileManager::clearUserProfile();
    m_fake = FakeServiceTransport::install();
    UncaughtErrorReporter::instance()->clear();
    return m_fake;
}

void FakeServiceFixture::end()
{
    // The test may still hold the pointer begin() returned, so the fake is emptied explicitly as
    // well as released.
    if (m_fake)
        m_fake->clear();
    AuthenticationUtil::setTransport(nullptr);
    m_fake.reset();
    SQLManager::releaseInstance();
    StaticStore::clear();
    Settings::reset();
}

QString FakeServiceFixture::filePath(const QString& name) const { return m_dir ? m_dir->filePath(name) : QString(); }
