#include <string>

#include <gtest/gtest.h>

#include "direction_gyro/core/editable_text.h"

using namespace direction_gyro;

TEST(EditableText, UneditedTextWritesBackEveryByte)
{
    const std::string files[] = {
        "0.001, Шаг расчета, с\r\n0.01, Шаг печати\r\n",           // UTF-8, CR LF
        "\xEF\xBB\xBF" "1, a\n2, b",                                // BOM, no final break
        "1, \xD8\xE0\xE3 \xF0\xE0\xF1\xF7\xE5\xF2\xE0\r\n2,\r3,\n",   // Windows-1251, mixed breaks
        "",
        "\x98\xFF\x80,\r\n",                                        // every high byte survives
    };
    for (const std::string& bytes : files) {
        const EditableText text = toEditable(bytes);
        EXPECT_EQ(fromEditable(text, text.utf8), bytes);
    }
}

TEST(EditableText, ShowsLegacyCyrillicAsText)
{
    const EditableText text = toEditable("1, \xD8\xE0\xE3\r\n");
    EXPECT_EQ(text.encoding, TextEncoding::cp1251);
    EXPECT_EQ(text.utf8, "1, Шаг\n");
}

TEST(EditableText, EditedLinesKeepTheirBreaksAndNewOnesTakeTheUsualOne)
{
    const EditableText text = toEditable("1, a\r\n2, b\r\n3, c\n");
    EXPECT_EQ(text.utf8, "1, a\n2, b\n3, c\n");
    // Line 1 changed, a line added at the end.
    EXPECT_EQ(fromEditable(text, "1, a\n7, b\n3, c\n4, d\n"), "1, a\r\n7, b\r\n3, c\n4, d\r\n");
    // A Windows-1251 file stays in its code page; what it cannot hold becomes "?".
    const EditableText legacy = toEditable("1, \xD8\xE0\xE3\r\n");
    EXPECT_EQ(fromEditable(legacy, "2, Шаг Ω\n"), "2, \xD8\xE0\xE3 ?\r\n");
    // A new file from an empty editor.
    EXPECT_EQ(fromEditable(toEditable(""), "1, a\n2, b"), "1, a\n2, b");
}
