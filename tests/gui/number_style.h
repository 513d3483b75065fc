// What a window says, gathered from its labels, buttons, group titles, tables,
// lists and read-only texts (not its entry fields, which keep their own formats),
// and the one style of numbers the suite writes in them: the locale's decimal
// separator, the exponent written one way (1,2E-7), no float noise.
#pragma once

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/views/graphs_window.h"
#include "common/views/measures_window.h"

struct ShownText {
    std::string where;
    QString text;
};

inline std::vector<ShownText> shownTexts(const QWidget& window)
{
    std::vector<ShownText> texts{{window.objectName().toStdString() + " (title)", window.windowTitle()}};
    // Only its own: a dialog it owns is a window of its own.
    auto add = [&](const QWidget* o, const QString& text) {
        if (!text.isEmpty() && o->window() == &window)
            texts.push_back({window.objectName().toStdString() + "/" + o->objectName().toStdString(), text});
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        add(label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button, button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        add(box, box->title());
    for (const QTableWidget* table : window.findChildren<QTableWidget*>())
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    add(table, item->text());
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        for (int r = 0; r < list->count(); ++r)
            add(list, list->item(r)->text());
    for (const QTextEdit* edit : window.findChildren<QTextEdit*>())
        if (edit->isReadOnly())
            add(edit, edit->toPlainText());
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>())
        if (edit->isReadOnly())
            add(edit, edit->toPlainText());
    return texts;
}

// Every number in the texts written in the one style for `locale`; the texts
// `asTheyStand` (captions the instrument's description gives) are left as they are.
inline void expectOneNumberStyle(const std::vector<ShownText>& texts, const QLocale& locale,
                                 const QStringList& asTheyStand = {})
{
    const bool comma = locale.decimalPoint() == QStringLiteral(",");
    // A decimal point between digits where the locale writes a comma (not a version
    // or a date: those have two points), a comma followed by other than three digits
    // where it writes a point.
    const QRegularExpression wrongSeparator(comma ? QStringLiteral("(?<![\\d.])\\d+\\.\\d+(?![\\d.])")
                                                  : QStringLiteral("\\d,(\\d{1,2}|\\d{4,})(?!\\d)"));
    const QRegularExpression lowerExponent(QStringLiteral("\\d[eE][+]|\\de[-]?\\d|\\d[eE]-?0\\d"));
    const QRegularExpression noise(QStringLiteral("\\d[.,]\\d*(0{6,}[1-9]|9{7,}\\d)"));
    for (const ShownText& t : texts) {
        // File names and paths say what they say.
        if (asTheyStand.contains(t.text))
            continue;
        QString text = t.text;
        text.remove(QRegularExpression(QStringLiteral("\\S+\\.(dat|csv|png|pdf|odt|txt|bmp|exe)\\b")));
        text.remove(QRegularExpression(QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4}")));   // a date
        EXPECT_FALSE(wrongSeparator.match(text).hasMatch())
            << t.where << ": a decimal separator the locale does not use in \"" << t.text.toStdString() << "\"";
        EXPECT_FALSE(lowerExponent.match(text).hasMatch())
            << t.where << ": an exponent written another way in \"" << t.text.toStdString() << "\"";
        EXPECT_FALSE(noise.match(text).hasMatch()) << t.where << ": float noise in \"" << t.text.toStdString() << "\"";
    }
}

// What a program's windows say after a run: each window shown in turn, then the
// graphs' key and the measures of the shown stretch.
inline std::vector<ShownText> textsAfterARun(std::initializer_list<QWidget*> windows, views::GraphsWindow& graphs)
{
    std::vector<ShownText> texts;
    for (QWidget* window : windows) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        const std::vector<ShownText> shown = shownTexts(*window);
        texts.insert(texts.end(), shown.begin(), shown.end());
    }
    graphs.panel->Repaint();
    const views::Key& key = graphs.key();
    texts.push_back({"key", key.time});
    for (const views::KeyRow& row : key.rows)
        texts.push_back({"key", row.caption + " " + row.value});
    const views::MeasuresWindow measures(graphs.measuredSpan(), graphs.measuredCurves());
    const std::vector<ShownText> measured = shownTexts(measures);
    texts.insert(texts.end(), measured.begin(), measured.end());
    return texts;
}
