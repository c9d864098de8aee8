#include "platform/http/CurlLibrary.h"

#include <QLibrary>

namespace {

QString& fileNameOverride()
{
    static QString name;
    return name;
}

struct Loaded {
    CurlLibrary api{};
    bool ok = false;
    QString error;
};

template <class F>
bool take(QLibrary& library, const char* name, F* slot, QString* missing)
{
    *slot = reinterpret_cast<F>(library.resolve(name));
    if (!*slot && missing->isEmpty())
        *missing = QString::fromLatin1(name);
    return *slot != nullptr;
}

Loaded load()
{
    Loaded l;
    // Never unloaded: the transport's worker may use it until the application ends.
    static QLibrary library;
    if (fileNameOverride().isEmpty())
        library.setFileNameAndVersion(QStringLiteral("curl"), 4);
    else
        library.setFileName(fileNameOverride());
    if (!library.load()) {
        l.error = QStringLiteral("libcurl could not be loaded (%1)").arg(library.errorString());
        return l;
    }
    QString missing;
    CurlLibrary& a = l.api;
    take(library, "curl_global_init", &a.global_init, &missing);
    take(library, "curl_easy_init", &a.easy_init, &missing);
    take(library, "curl_easy_setopt", &a.easy_setopt, &missing);
    take(library, "curl_easy_getinfo", &a.easy_getinfo, &missing);
    take(library, "curl_easy_cleanup", &a.easy_cleanup, &missing);
    take(library, "curl_easy_strerror", &a.easy_strerror, &missing);
    take(library, "curl_slist_append", &a.slist_append, &missing);
    take(library, "curl_slist_free_all", &a.slist_free_all, &missing);
    take(library, "curl_multi_init", &a.multi_init, &missing);
    take(library, "curl_multi_add_handle", &a.multi_add_handle, &missing);
    take(library, "curl_multi_remove_handle", &a.multi_remove_handle, &missing);
    take(library, "curl_multi_perform", &a.multi_perform, &missing);
    take(library, "curl_multi_info_read", &a.multi_info_read, &missing);
    take(library, "curl_multi_poll", &a.multi_poll, &missing);
    take(library, "curl_multi_wakeup", &a.multi_wakeup, &missing);
    take(library, "curl_multi_strerror", &a.multi_strerror, &missing);
    take(library, "curl_multi_cleanup", &a.multi_cleanup, &missing);
    if (!missing.isEmpty()) {
        l.error = QStringLiteral("libcurl could not be loaded (%1 lacks %2)").arg(library.fileName(), missing);
        return l;
    }
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = QStringLiteral("libcurl could not be initialised");
        return l;
    }
    l.ok = true;
    return l;
}

const Loaded& loaded()
{
    static const Loaded l = load();
    return l;
}

} // namespace

const CurlLibrary* CurlLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

QString CurlLibrary::loadError() { return loaded().error; }

void CurlLibrary::setFileName(const QString& fileName) { fileNameOverride() = fileName; }
