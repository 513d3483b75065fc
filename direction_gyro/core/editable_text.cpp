/*
 * Converts a file's bytes to UTF-8 text for editing and back again. toEditable detects the
 * encoding, splits off the line breaks and keeps both in EditableText; fromEditable needs that
 * same object to restore them around the edited text. Bytes that are not valid UTF-8 are taken as
 * Windows-1251, where each byte has its own code point, so untouched text converts back exactly.
 */
#include "direction_gyro/core/editable_text.h"

#include <algorithm>
#include <array>
#include <map>

namespace direction_gyro {

namespace {

// Code points of bytes 0x80..0xFF in Windows-1251; the one undefined byte (0x98)
// keeps its C1 code point so that it survives a round trip.
constexpr std::array<char16_t, 128> cp1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Walks the string one sequence at a time: the lead byte gives the number of continuation bytes
// and the top bits of the code point. Empty input counts as valid.
bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is rejected before it is read.
        if (i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // No overlong forms, surrogates or code points past U+10FFFF.
        static constexpr char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF, for example, decode to 0x2F, which is below the two-byte minimum 0x80,
        // and are refused.
        if (cp < smallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    // Two bytes per character is only an estimate: code points from 0x800 up, such as 0x20AC, take
    // three, and the string then grows.
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? b : cp1251[b - 0x80]);
    }
    return out;
}

// Decodes valid UTF-8 (the edited text always is) into code points.
std::u32string codePoints(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    for (const char32_t cp : codePoints(utf8)) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // The cast keeps the low 16 bits, so U+10410 would match the entry 0x0410 and become byte
        // 0xC0; the 0xFFFF test below turns it into "?" instead.
        const auto at = std::find(cp1251.begin(), cp1251.end(), static_cast<char16_t>(cp));
        out += cp <= 0xFFFF && at != cp1251.end() ? static_cast<char>(0x80 + (at - cp1251.begin())) : '?';
    }
    return out;
}

} // namespace

// For example, "a\r\nb" gives the text "a\nb" and the breaks "\r\n" and "".
EditableText toEditable(std::string_view bytes)
{
    EditableText result;
    std::string_view body = bytes;
    // A byte-order mark counts only when the rest is valid UTF-8; otherwise its three bytes stay
    // in the body and are read as Windows-1251 characters.
    if (body.substr(0, kBom.size()) == kBom && isValidUtf8(body.substr(kBom.size()))) {
        result.encoding = TextEncoding::utf8WithBom;
        body.remove_prefix(kBom.size());
    } else if (!isValidUtf8(body)) {
        result.encoding = TextEncoding::cp1251;
    }
    // Split at CR LF, LF or CR; the text joins the lines with "\n".
    std::string lines;
    // Splitting before decoding works for each encoding, because CR and LF are the same single
    // bytes in all of them and never occur inside a multi-byte UTF-8 sequence.
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n')
            continue;
        const std::size_t length = body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n' ? 2 : 1;
        lines.append(body.substr(start, i - start));
        lines += '\n';
        result.breaks.emplace_back(body.substr(i, length));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
        i += length - 1;
        start = i + 1;
    }
    lines.append(body.substr(start));
    result.breaks.emplace_back();   // after the last line, which may be empty
    result.utf8 = result.encoding == TextEncoding::cp1251 ? cp1251ToUtf8(lines) : lines;
    return result;
}

std::string fromEditable(const EditableText& original, std::string_view editedUtf8)
{
    std::map<std::string, int> counts;
    for (const std::string& b : original.breaks)
        if (!b.empty())
            ++counts[b];
    std::string usual = "\n";
    int most = 0;
    // The map is sorted and the comparison strict, so on a tie "\n" wins over "\r", and "\r" over
    // "\r\n".
    for (const auto& [b, n] : counts)
        if (n > most) {
            most = n;
            usual = b;
        }

    std::string text;
    std::size_t line = 0, start = 0;
    // Running to i == size() writes out the last line, which has no "\n" after it and so gets no
    // break.
    for (std::size_t i = 0; i <= editedUtf8.size(); ++i) {
        if (i < editedUtf8.size() && editedUtf8[i] != '\n')
            continue;
        text.append(editedUtf8.substr(start, i - start));
        if (i < editedUtf8.size()) {
            // Breaks are matched by line number, not by content. The original's last line has an
            // empty break, so text added after it uses the usual one.
            const bool known = line < original.breaks.size() && !original.breaks[line].empty();
            text += known ? original.breaks[line] : usual;
        }
        ++line;
        start = i + 1;
    }
    switch (original.encoding) {
    case TextEncoding::utf8: return text;
    case TextEncoding::utf8WithBom: return std::string(kBom) + text;
    case TextEncoding::cp1251: return utf8ToCp1251(text);
    }
    // Reached only if the encoding holds a value outside the enumerators.
    return text;
}

} // namespace direction_gyro
