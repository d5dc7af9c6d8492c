/*
 * Turns text into its MD5 digest, written as 32 uppercase hexadecimal digits with the high half of
 * each byte first, so 10 becomes "0A".
 */
#include "platform/digest.h"

#include <openssl/evp.h>

namespace platform {

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

}  // namespace platform
