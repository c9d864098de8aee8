#pragma once

#include <QString>

#include <curl/curl.h>

// libcurl, loaded when the first service request is made rather than when the app starts:
// the library and the ~25 it needs (TLS, HTTP/2, LDAP, SSH, ...) cost the start about 5 MB
// and several milliseconds, and the first frame needs none of them. The functions the
// transport calls are taken from libcurl.so.4 once; the names differ from libcurl's own so
// that curl.h's checking macros of the same names stay out of the way.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // The library, loaded and initialised at the first call (thread-safe); null when it cannot
    // be loaded or lacks a function, with the reason in loadError().
    static const CurlLibrary* get();
    static QString loadError();
    // The file to load instead of libcurl.so.4; only before the first get() (tests).
    static void setFileName(const QString& fileName);
};
