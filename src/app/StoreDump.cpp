// SPDX-License-Identifier: MIT
#include "app/StoreDump.hpp"

#include <charconv>
#include <string>
#include <system_error>

#include "platform/SqliteStore.hpp"

namespace cl {

namespace {

// Escaped so that each entry stays on one line with exactly two tabs, no stored byte can move
// the cursor or send a terminal an escape sequence, and the escaping can be undone unambiguously.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    escaped += "\\x";
                    escaped += kHex[byte >> 4];
                    escaped += kHex[byte & 0xf];
                } else {
                    escaped += ch;  // UTF-8 passes through as it is
                }
        }
    }
    return escaped;
}

std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

int RunStoreDump(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(SqliteStore::FilePath(dataDir), ec);
    if (!exists) {
        if (!ec) return 0;
        err << "chromalift: cannot look for the store in " << dataDir.string() << " ("
            << ec.message() << ")\n";
        return 1;
    }
    const auto store = SqliteStore::OpenReadOnly(dataDir, err);
    if (store == nullptr) return 1;  // OpenReadOnly has said why
    for (const Store::Entry& e : store->Entries()) {
        out << Escaped(e.key) << '\t';
        switch (e.type) {
            case Store::Entry::Type::Int:
                out << "int\t" << e.intValue;
                break;
            case Store::Entry::Type::Float:
                out << "float\t" << FloatText(e.floatValue);
                break;
            case Store::Entry::Type::Text:
                out << "text\t" << Escaped(e.text);
                break;
        }
        out << '\n';
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace cl
