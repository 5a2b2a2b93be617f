#pragma once
// libcurl's process-wide set-up, shared by every transfer of platform/net (downloads, the FTP
// upload). curl_global_init is not thread-safe and must run before the first easy handle, so
// each unit that makes a handle calls EnsureCurlGlobalInit() first; the set-up runs once per
// process and is never undone (curl_global_cleanup at exit would race other static destructors).

namespace kv {

// Runs curl_global_init(CURL_GLOBAL_DEFAULT) the first time it is called; later calls do nothing.
// Returns false when libcurl could not be set up (every transfer then fails with a message).
bool EnsureCurlGlobalInit();

} // namespace kv
