#pragma once
// Bytes as two hexadecimal digits each: how the console helper and its
// tests hand bytes to each other in arguments and reports.

#include <cstdio>
#include <string>

inline std::string hexOf(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}
