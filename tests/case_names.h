// Readable names for parameterised test cases: the case's index, then its values
// as words of letters and digits (a minus sign reads "m", "." reads "p"), so that a case is
// found by name and keeps it from build to build.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

inline std::string identifierOf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool beforeNumber = i + 1 < text.size() && (std::isdigit(static_cast<unsigned char>(text[i + 1])) ||
                                                           text[i + 1] == '.' || text[i + 1] == 'i');
        if (c < 128 && std::isalnum(c))
            out += static_cast<char>(c);
        else if (c == '-' && beforeNumber)   // a minus sign
            out += 'm';
        else if (c == '.')
            out += 'p';
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

template <class... Parts>
std::string caseName(std::size_t index, const Parts&... parts)
{
    std::ostringstream text;
    text << index;
    ((text << '_' << parts), ...);
    return identifierOf(text.str());
}

// A name generator for cases whose parameter is a C string.
inline std::string textCaseName(const testing::TestParamInfo<const char*>& info)
{
    return caseName(info.index, info.param);
}
