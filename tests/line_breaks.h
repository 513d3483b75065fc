// Text with the line breaks a table parameter file has on this system: "\r\n" on
// Windows, "\n" elsewhere.
#pragma once

#include <string>

inline std::string withSystemLineBreaks(std::string text)
{
#ifdef _WIN32
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
#else
    return text;
#endif
}
