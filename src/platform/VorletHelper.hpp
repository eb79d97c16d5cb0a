// SPDX-License-Identifier: MIT
// VorletHelper: the store's codec for 64-bit floats (the store holds only 32-bit floats): kept as
// text in the 17-significant-digit general format, so every value reads back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cl {

class Store;

class VorletHelper {
  public:
    static void StoreSetDouble(Store& store, const std::string& key, double value);
    // The stored number, or defaultValue when the key is absent, holds "-", or does not parse.
    static double StoreGetDouble(Store& store, const std::string& key, double defaultValue);

    // 20 -> "20", 0.1 -> "0.10000000000000001", 1e17 -> "1E+17", 0.00001 ->
    // "1.0000000000000001E-05": 17 significant digits, trailing zeros dropped, scientific form
    // below 1e-4 and from 1e17 on.
    static std::string FormatG17(double value);
    // A culture-independent decimal number (optional sign, "." point, optional exponent), the
    // whole text and nothing else.
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace cl
