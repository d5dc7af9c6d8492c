// Digests of texts.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The MD5 digest of `text` as 32 upper-case hexadecimal digits.
std::string md5Hex(std::string_view text);

}  // namespace platform
