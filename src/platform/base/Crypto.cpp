/*
 * Wraps OpenSSL to derive a key from a password and to compare two texts without revealing where
 * they differ.
 */
#include "platform/base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace qinglan {

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, int keyBytes) {
    std::vector<uint8_t> key(keyBytes);
    const int derived = PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                               reinterpret_cast<const unsigned char*>(salt.data()),
                                               static_cast<int>(salt.size()), iterations, keyBytes, key.data());
    // OpenSSL reports success as 1; throwing keeps a caller from using a key that was never filled
    // in.
    if (derived != 1) throw std::runtime_error("the key derivation failed");
    return key;
}

bool EqualInConstantTime(std::string_view a, std::string_view b) {
    // Sizes are compared first, since CRYPTO_memcmp reads the same number of bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qinglan
