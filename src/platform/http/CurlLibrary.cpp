/*
 * Fills a table of libcurl's functions on first use and initialises the library once. get() and
 * loadError() both go through one static result, so whichever is called first triggers the load,
 * and a failure is kept as well: there is no second attempt.
 */
#include "platform/http/CurlLibrary.h"

#include "platform/foundation/RuntimeLibrary.h"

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

Loaded load()
{
    Loaded l;
    RuntimeLibrary library(QStringLiteral("libcurl"), QStringLiteral("curl"), 4, fileNameOverride());
    CurlLibrary& a = l.api;
    // A missing function does not stop the sequence; its slot is null and the error is checked
    // once, after the last one. global_init must not be called before that check.
    library.take("curl_global_init", &a.global_init);
    library.take("curl_easy_init", &a.easy_init);
    library.take("curl_easy_setopt", &a.easy_setopt);
    library.take("curl_easy_getinfo", &a.easy_getinfo);
    library.take("curl_easy_cleanup", &a.easy_cleanup);
    library.take("curl_easy_strerror", &a.easy_strerror);
    library.take("curl_slist_append", &a.slist_append);
    library.take("curl_slist_free_all", &a.slist_free_all);
    library.take("curl_multi_init", &a.multi_init);
    library.take("curl_multi_add_handle", &a.multi_add_handle);
    library.take("curl_multi_remove_handle", &a.multi_remove_handle);
    library.take("curl_multi_perform", &a.multi_perform);
    library.take("curl_multi_info_read", &a.multi_info_read);
    library.take("curl_multi_poll", &a.multi_poll);
    library.take("curl_multi_wakeup", &a.multi_wakeup);
    library.take("curl_multi_strerror", &a.multi_strerror);
    library.take("curl_multi_cleanup", &a.multi_cleanup);
    l.error = library.error();
    if (!l.error.isEmpty())
        return l;
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = QStringLiteral("libcurl could not be initialised");
        return l;
    }
    l.ok = true;
    return l;
}

const Loaded& loaded()
{
    // The language runs this initialiser once even when several threads arrive together; the
    // others wait for it.
    static const Loaded l = load();
    return l;
}

} // namespace

const CurlLibrary* CurlLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

QString CurlLibrary::loadError() { return loaded().error; }

// Read only during the load, so a name set after that has no effect.
void CurlLibrary::setFileName(const QString& fileName) { fileNameOverride() = fileName; }
