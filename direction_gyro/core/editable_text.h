// A variant file as the text editor shows it, and the way back: the file's bytes
// become text with "\n" between lines, and an edited text is written with the
// file's own encoding and line breaks, so that what the user did not touch keeps
// its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace direction_gyro {

enum class TextEncoding {
    utf8,          // valid UTF-8 (plain ASCII too)
    utf8WithBom,   // the same after a byte-order mark
    cp1251,        // anything else: read as the Windows Cyrillic code page, byte for byte
};

struct EditableText {
    std::string utf8;                   // the text shown, lines joined by "\n"
    TextEncoding encoding = TextEncoding::utf8;
    std::vector<std::string> breaks;    // the file's break after each of its lines; "" after the last
};

EditableText toEditable(std::string_view bytes);

// The bytes of `editedUtf8` ("\n" between lines) in the original's encoding: line i
// ends with the original's break after its line i, a line the original did not
// have with the original's most frequent break ("\n" for an empty file).
// Characters the code page cannot hold are written as "?".
std::string fromEditable(const EditableText& original, std::string_view editedUtf8);

} // namespace direction_gyro
