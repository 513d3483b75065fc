// Fuzz target: the editor's view of a variant file. Bytes the user did not edit are
// written back exactly as they were read, whatever they are; an edit never breaks
// the way back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "direction_gyro/core/editable_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace direction_gyro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const EditableText shown = toEditable(bytes);
    if (fromEditable(shown, shown.utf8) != bytes)
        std::abort();
    // Edits: a line added, the text cut in half (possibly inside a character).
    (void)fromEditable(shown, shown.utf8 + "\n1, добавлено");
    (void)fromEditable(shown, std::string_view(shown.utf8).substr(0, shown.utf8.size() / 2));
    return 0;
}
