// Fuzz target: a direction gyro's variant file, read for both variants, and the
// text its messages show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "direction_gyro/core/parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace direction_gyro;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (GimbalVariant variant : {GimbalVariant::without, GimbalVariant::with}) {
        DirectionGyroParams params;
        params.P[calcStep] = 1.0f;
        int badLine = -1;
        const auto error = parseParameters(text, "fuzz.dat", variant, params, &badLine);
        // A refused file leaves the values as they were.
        if (error && params.P[calcStep] != 1.0f)
            std::abort();
    }
    (void)visibleText(text);
    return 0;
}
