// SPDX-License-Identifier: MIT
// StoreItemText: a store entry as plain text, for backings that keep only strings (the browser's
// localStorage). A key or a text becomes printable ASCII, bytes outside it and '%' as %XX, so any
// byte string survives the browser's UTF-16 strings; a value is marked with its type: "i" and the
// decimal int, "f" and the float's 32-bit pattern in hexadecimal (every value, a NaN included,
// reads back exactly), "t" and the escaped text.
#pragma once

#include <optional>
#include <string>

#include "platform/Store.hpp"

namespace cl {
namespace StoreItemText {

std::string Escape(const std::string& bytes);
// nullopt for a '%' not followed by two hexadecimal digits.
std::optional<std::string> Unescape(const std::string& text);

std::string EncodeValue(const Store::Entry& entry);
// The entry for key from its stored value; nullopt for a value that is not one of the forms above.
std::optional<Store::Entry> DecodeValue(const std::string& key, const std::string& value);

}  // namespace StoreItemText
}  // namespace cl
