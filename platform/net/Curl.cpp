#include "Curl.h"

#include <dlfcn.h>

namespace kv {

namespace {

CurlFunctions g_curl;

template <typename F>
bool resolve(void *library, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// libcurl's functions from the library; the library stays loaded for the process.
bool loadCurl()
{
    void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    return resolve(library, "curl_global_init", g_curl.global_init) && resolve(library, "curl_easy_init", g_curl.easy_init)
        && resolve(library, "curl_easy_setopt", g_curl.easy_setopt) && resolve(library, "curl_easy_perform", g_curl.easy_perform)
        && resolve(library, "curl_easy_getinfo", g_curl.easy_getinfo) && resolve(library, "curl_easy_cleanup", g_curl.easy_cleanup)
        && resolve(library, "curl_easy_strerror", g_curl.easy_strerror) && resolve(library, "curl_slist_append", g_curl.slist_append)
        && resolve(library, "curl_slist_free_all", g_curl.slist_free_all);
}

} // namespace

bool EnsureCurlGlobalInit()
{
    // A function-local static is initialised exactly once, also when two threads arrive together.
    static const bool ok = loadCurl() && g_curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

const CurlFunctions &Curl()
{
    return g_curl;
}

} // namespace kv
