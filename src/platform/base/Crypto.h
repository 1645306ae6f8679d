// Key derivation and comparison for passwords.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qinglan {

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, int keyBytes);

// Takes the same time wherever two texts of one length differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace qinglan
