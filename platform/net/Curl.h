#pragma once
// libcurl for every transfer of platform/net (downloads, the FTP upload). The library is loaded
// when the first transfer is set up, not when a program starts: libcurl brings a dozen libraries
// of its own (TLS, LDAP, Kerberos, SSH) whose loading every start would pay, and only transfers
// use them. curl_global_init is not thread-safe and must run before the first easy handle, so
// each unit that makes a handle calls EnsureCurlGlobalInit() first; the set-up runs once per
// process and is never undone (curl_global_cleanup at exit would race other static destructors).
#include <curl/curl.h>

namespace kv {

// The libcurl functions platform/net calls, with libcurl's own signatures.
struct CurlFunctions {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL *(*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL *handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL *handle) = nullptr;
    CURLcode (*easy_getinfo)(CURL *handle, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL *handle) = nullptr;
    const char *(*easy_strerror)(CURLcode code) = nullptr;
    curl_slist *(*slist_append)(curl_slist *list, const char *text) = nullptr;
    void (*slist_free_all)(curl_slist *list) = nullptr;
};

// Loads libcurl and runs curl_global_init(CURL_GLOBAL_DEFAULT) the first time it is called;
// later calls do nothing. Returns false when libcurl could not be loaded or set up (every
// transfer then fails with a message).
bool EnsureCurlGlobalInit();

// libcurl's functions; to be called only after EnsureCurlGlobalInit() returned true.
const CurlFunctions &Curl();

} // namespace kv
