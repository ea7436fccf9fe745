// MD5 digests.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes as 32 lowercase hexadecimal digits ("" with a log line only if
// the crypto library refuses MD5, as a FIPS-only build would).
std::string md5Hex(std::string_view bytes);

}  // namespace engine
