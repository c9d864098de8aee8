/*
 * Fills the location list at start-up from a cached file or from the service, and asks for the app
 * version alongside. loadAllLocations checks the file's age: a fresh file is read through
 * FileStore and arrives in onCacheRead, otherwise requestLocations asks the service. A cached list
 * that is malformed or empty goes to discardCache, which deletes the file and falls back to the
 * same request. Either successful path ends in StaticStore and the locationsStored signal.
 */
#include "core/web/StaticLoader.h"

#include "config/AppConfig.h"
#include "core/util/FileStore.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"

namespace {

// Shared by the static functions and the instance's slots; reset() replaces it as a whole.
struct State {
    std::optional<QString> version;
    bool locationsRequested = false; // never cleared: the list is asked for once per run
    FileStore* fileStore = nullptr;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

StaticLoader* StaticLoader::instance()
{
    static StaticLoader* loader = new StaticLoader;
    return loader;
}

std::optional<QString> StaticLoader::sitecoreAppVersion() { return state().version; }

FileStore* StaticLoader::fileStore() { return state().fileStore; }

bool StaticLoader::isCacheFresh(const std::optional<QDateTime>& modified, qint64 nowMs)
{
    // A file modified at 0 ms is fresh at 604799999 and stale at 604800000. A missing file has no
    // date and is never fresh.
    return modified.has_value() && modified->toMSecsSinceEpoch() + CACHE_LIFETIME_MS > nowMs;
}

bool StaticLoader::holdsLocations(const QList<XmlElement>& list)
{
    // A Locs element without a Loc child does not count; one Loc in any element is enough.
    for (const XmlElement& locs : list) {
        if (!locs.child(QStringLiteral("Loc")).isNull())
            return true;
    }
    return false;
}

void StaticLoader::loadAllLocations()
{
    StaticLoader* self = instance();
    State& s = state();

    PendingRequest* version = AuthenticationUtil::executeFunction(
        QStringLiteral("getmobileappversion"),
        ServiceValues{{QStringLiteral("brand"), AppConfig::BRAND}, {QStringLiteral("source"), AppConfig::SOURCE()}});
    onReply(version, self, [self](const ReplyEnvelope& reply) { self->onVersionReply(reply); });

    // Made on the first call only, so a repeated call does not connect the slots again and run
    // them twice per read.
    if (!s.fileStore) {
        s.fileStore = new FileStore(self);
        s.fileStore->setFileName(LOCATIONS_FILE);
        connect(s.fileStore, &FileStore::complete, self, &StaticLoader::onCacheRead);
        connect(s.fileStore, &FileStore::loadFailed, self, &StaticLoader::onCacheFailed);
    }

    if (isCacheFresh(s.fileStore->fileModfiedDate(), Device::nowMs()))
        s.fileStore->loadData();
    else
        self->requestLocations();
}

void StaticLoader::requestLocations()
{
    State& s = state();
    if (s.locationsRequested)
        return;
    // Set when the request is made, not when it succeeds, so a failed reply does not lead to
    // another request before reset().
    s.locationsRequested = true;
    PendingRequest* request = AuthenticationUtil::executeFunction(
        QStringLiteral("locations"), ServiceValues{{QStringLiteral("brand"), AppConfig::BRAND}});
    onReply(request, this, [this](const ReplyEnvelope& reply) { onLocationsReply(reply); });
}

void StaticLoader::onVersionReply(const ReplyEnvelope& reply)
{
    if (!reply.ok)
        return;
    state().version = reply.root.attribute(QStringLiteral("Version"));
    emit sitecoreAppVersionChanged();
}

void StaticLoader::onLocationsReply(const ReplyEnvelope& reply)
{
    if (!reply.ok)
        return;
    const QList<XmlElement> list = reply.root.children(QStringLiteral("Locs"));
    // A list without a single location would leave the app without locations for a week.
    if (!holdsLocations(list))
        return;
    // Memory comes first: the file write is only queued, and its failure does not touch the list
    // already in use.
    StaticStore::setLocationsData(list);
    // The store may be gone if reset() ran while the request was under way.
    if (FileStore* file = state().fileStore)
        file->storeData(XmlElement::listToXmlString(list));
    emit locationsStored();
}

void StaticLoader::onCacheRead()
{
    ErrorGuard::run([this] {
        FileStore* file = state().fileStore;
        if (!file)
            return;
        const QList<XmlElement> list = file->data();
        if (!holdsLocations(list)) {
            // Well-formed but empty (a cut write of an older version): no cache at all.
            discardCache();
            return;
        }
        StaticStore::setLocationsData(list);
        emit locationsStored();
    });
}

void StaticLoader::onCacheFailed(FileStore::Failure failure)
{
    // The parse error has been shown already; a file that can never be read is dropped and
    // the list downloaded instead of trying the same file at every start for a week.
    if (failure == FileStore::Failure::Malformed)
        ErrorGuard::run([this] { discardCache(); });
}

void StaticLoader::discardCache()
{
    // Queued before the request is made, so on the store's single worker the deletion runs ahead
    // of the write of the downloaded list and cannot remove it.
    if (FileStore* file = state().fileStore)
        file->deleteFile();
    requestLocations();
}

void StaticLoader::reset()
{
    State& s = state();
    // Waits for file work still queued and drops its outcomes, so no slot runs later against the
    // new state.
    delete s.fileStore;
    s = State{};
}
