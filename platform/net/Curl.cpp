#include "Curl.h"

#include <curl/curl.h>

namespace kv {

bool EnsureCurlGlobalInit()
{
    // A function-local static is initialised exactly once, also when two threads arrive together.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

} // namespace kv
