// Fuzz target: a table program's parameter file as read (comma-separated floats),
// and written back in every program's row formats. What is written reads back to
// text that writes the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dadidavi/parameters.h"
#include "gimbal_sim/parameters.h"
#include "gyroaccel_sim/parameters.h"
#include "table_family/core/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (table_family::ParameterRows rows : {table_family::ParameterRows(gyroaccel::parameterRows),
                                             table_family::ParameterRows(gimbal::parameterRows),
                                             table_family::ParameterRows(dadidavi::parameterRows)}) {
        std::vector<float> values(rows.size(), 0.0f);
        const int read = table_family::scanCommaSeparated(text, values);
        if (read < 0 || read > static_cast<int>(values.size()))
            std::abort();
        const std::string written = table_family::formatParameterFile(rows, values);
        std::vector<float> back(rows.size(), 0.0f);
        table_family::scanCommaSeparated(written, back);
        if (table_family::formatParameterFile(rows, back) != written)
            std::abort();
    }
    return 0;
}
