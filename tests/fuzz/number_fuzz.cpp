// Fuzz target: numbers as typed into the windows (a table row, the graphs' time
// field) in both locales, and a variant file line's value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/kernel/number_format.h"
#include "direction_gyro/core/parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const kernel::NumberSeparators& separators : {kernel::russianSeparators(), kernel::englishSeparators()}) {
        try {
            const double value = kernel::parseNumber(kernel::Trim(text), separators);
            // What the windows show of a value reads back to it.
            if (std::isfinite(value)) {
                const std::string shown = kernel::formatNumber(value, kernel::FloatFormat::general, 17, 0, separators);
                if (kernel::parseNumber(shown, separators) != value)
                    std::abort();
            }
        } catch (const kernel::ConversionError&) {
        }
    }
    (void)direction_gyro::lineValue(text);
    return 0;
}
