// SPDX-License-Identifier: MIT
#include "platform/StoreItemText.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace cl {
namespace {

// Turns store entries into printable ASCII strings and back. EncodeValue puts a type letter before
// the payload, and DecodeValue picks its parser by that letter. Text payloads pass through Escape
// and Unescape, with HexDigit giving Unescape each digit's value, or -1 for any other character. A
// number that does not parse to its last character, or a broken escape, yields nullopt.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string StoreItemText::Escape(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    // Read as unsigned, so a byte from 0x80 up stays positive and its high half is a valid index
    // into hex. A space is escaped too: "a b%" becomes "a%20b%25".
    for (const unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += hex[c >> 4];
            text += hex[c & 0xf];
        }
    }
    return text;
}

std::optional<std::string> StoreItemText::Unescape(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 rejects it, while "%41" passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::string StoreItemText::EncodeValue(const Store::Entry& entry) {
    switch (entry.type) {
        case Store::Entry::Type::Int:
            return "i" + std::to_string(entry.intValue);
        case Store::Entry::Type::Float: {
            // The bit pattern, so every value (a NaN included) reads back exactly.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &entry.floatValue, sizeof bits);
            char text[16];
            // to_chars writes no terminator, so the string is cut at the returned end. 1.0f gives
            // "f3f800000".
            const auto end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
            return "f" + std::string(text, end);
        }
        case Store::Entry::Type::Text:
            return "t" + Escape(entry.text);
    }
    // Reached only if type holds none of the enumerators; DecodeValue rejects the empty string.
    return {};
}

std::optional<Store::Entry> StoreItemText::DecodeValue(const std::string& key,
                                                       const std::string& value) {
    if (value.empty()) return std::nullopt;
    Store::Entry entry;
    entry.key = key;
    const char* first = value.data() + 1;
    const char* last = value.data() + value.size();
    switch (value[0]) {
        case 'i': {
            entry.type = Store::Entry::Type::Int;
            const auto [end, ec] = std::from_chars(first, last, entry.intValue);
            // Refuses a bare "i", trailing characters as in "i12x", and numbers outside int's
            // range.
            if (ec != std::errc() || end != last || first == last) return std::nullopt;
            return entry;
        }
        case 'f': {
            entry.type = Store::Entry::Type::Float;
            std::uint32_t bits = 0;
            const auto [end, ec] = std::from_chars(first, last, bits, 16);
            // More than 32 bits of pattern is out of range and refused as well.
            if (ec != std::errc() || end != last || first == last) return std::nullopt;
            std::memcpy(&entry.floatValue, &bits, sizeof bits);
            return entry;
        }
        case 't': {
            entry.type = Store::Entry::Type::Text;
            auto text = Unescape(value.substr(1));
            if (!text) return std::nullopt;
            entry.text = std::move(*text);
            return entry;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace cl
