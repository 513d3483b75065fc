// One row per parameter of a table-window instrument: the single description from
// which the parameter window, the file reader and writer and the model's indices
// are all taken.
#pragma once

#include <span>
#include <vector>


namespace table_family {

struct ParameterRow {
    const char* identifier;  // name used by the model
    const char* label;       // caption of the row in the parameter window
    const char* unit;        // unit of the label, of the file and of the edit
    const char* nominal;     // fixed caption of the "Номинал" column
    long double scale;       // factor applied to the held value after loading; 0 for none
    const char* writtenAs;   // printf-style record format of the file, e.g. "%8.5f,\n"
};

// The held parameters, in file order, single precision.
using ParameterSet = std::vector<float>;
using ParameterRows = std::span<const ParameterRow>;

} // namespace table_family
