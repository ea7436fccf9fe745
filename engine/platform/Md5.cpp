// MD5 through OpenSSL's EVP interface.
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

// Hashes the bytes in one call and writes each digest byte as two digits, high half first, so 0x3A
// becomes "3a". A length other than 16 also counts as failure.
std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1 ||
        len != 16) {
        log("[Md5] digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (unsigned i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace engine
