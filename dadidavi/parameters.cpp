/*
 * Supplies the table of input parameters and the display names of the recorded series for the
 * gyroscope. Rows are found by position: the Param enumerators index them, so baseRate, whose
 * value is 13, selects the fourteenth row, the one with Edit14. Adding, removing or moving a row
 * therefore needs the same change in the enum. The array is sized by parameterCount, so a surplus
 * row fails to compile, while a missing one silently leaves a zero-initialised row at the end.
 * Default values are text, written with either a point or a comma as the decimal mark. The
 * header's extern declarations give these const arrays external linkage.
 */
#include "dadidavi/parameters.h"

using namespace kernel;
using namespace table_family;

namespace dadidavi {

// Micrometre, microgram, second and degree Celsius throughout. stiffFi, stiffY1 and
// stiffY2 are replaced by their resonance values at the start of every run.
const ParameterRow parameterRows[parameterCount] = {
    {"calcStep", "Шаг расчета, с", "s", "0.000003", 0.0L, {FloatFormat::fixed, 6, 6}, "%6.6e,\n", "Edit1"},
    {"printStep", "Шаг печати, с", "s", "0,00003", 0.0L, {FloatFormat::fixed, 6, 6}, "%6.6e,\n", "Edit2"},
    {"stopTime", "Время остановки счета,с", "s", "0,119", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit3"},
    {"halfWidth", "Полуширина колеблющегося ЧЭ  мкм", "µm", "500", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit4"},
    {"axisDistance", "Расстояние от выходной оси до оси подвеса колеблющегося ЧЭ мкм", "µm", "1500", 0.0L, {FloatFormat::general, 5, 5}, "%5.5f,\n", "Edit5"},
    {"expansionCoef", "Температурный коэффициент линейного расширения 1/^C", "1/°C", "0,0000042", 0.0L, {FloatFormat::fixed, 8, 8}, "%8.8e,\n", "Edit6"},
    {"modulusTempCoef", "Температурный коэффициент модуля упругости E  1/^C ", "1/°C", "0.000001", 0.0L, {FloatFormat::fixed, 8, 8}, "%8.8e,\n", "Edit7"},
    {"poissonRatio", "Коэффициент Пуассона поперечной деформации", "—", "0,2", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit8"},
    {"frictionX1", "Коэффициент вязкого трения по X1 мкг/c", "µg/s", "49500", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit9"},
    {"frictionX2", "Коэффициент вязкого трения по X2 мкг/c", "µg/s", "49500", 0.0L, {FloatFormat::general, 5, 0}, "%5.6f,\n", "Edit10"},
    {"frictionFi", "Коэффициент вязкого трения по Fi мкг мкм^2/c", "µg·µm²/s", "1150000000", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit11"},
    {"forceAmp", "Амплитуда вынуждающей силы мкг мкм/c^2 (0.062 миллиНьют)", "µg·µm/s²", "62000000000", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit12"},
    {"forceFreq", "Частота вынуждающей силы  1/c", "1/s", "62800", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit13"},
    {"baseRate", "Угловая скорость вращения основания 1/c", "1/s", "1", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit14"},
    {"tempDelta", "Мксимальное значение абсолютного температурного перепада ^C", "°C", "0", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit15"},
    {"tempDeltaX", "Максимальное значение температурного перепада по X ^C", "°C", "0", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit16"},
    {"mass1", "Масса первого колеблющегося ЧЭ  мкг", "µg", "39,4", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit17"},
    {"mass2", "Масса второго колеблющегося ЧЭ  мкг", "µg", "39,4", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit18"},
    {"massFrameParts", "Масса  элементов рамки ММГ  мкг", "µg", "1,2", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit19"},
    {"stiffFi", "(выбир в программе из усл резон) номинальная жесткость по FI мкг мкм^2/c^2", "µg·µm²/s²", "951Е15", 0.0L, {FloatFormat::general, 5, 0}, "%5.6f,\n", "Edit20"},
    {"stiffX1", "Номинальная жесткость по X первого  ЧЭ мкг/c^2", "µg/s²", "1554Е8", 0.0L, {FloatFormat::general, 5, 0}, "%8.8e,\n", "Edit21"},
    {"stiffX2", "Номинальная жесткость по X второго  ЧЭ мкг/c^2", "µg/s²", "1554Е8", 0.0L, {FloatFormat::general, 5, 0}, "%8.8e,\n", "Edit22"},
    {"stiffY1", "(выбир в программе из усл резон) номинальная жесткость по Y первого  ЧЭ мкг/c^2", "µg/s²", "6448Е8", 0.0L, {FloatFormat::general, 5, 0}, "%8.8e,\n", "Edit23"},
    {"stiffY2", "Номинальная жесткость по Y второго  ЧЭ мкг/c^2", "µg/s²", "6448Е8", 0.0L, {FloatFormat::general, 5, 0}, "%8.8e,\n", "Edit24"},
    {"frictionY1", "Коэффициент вязкого трения по Y1 мкг/c ", "µg/s", "90000", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit25"},
    {"frictionY2", "Коэффициент вязкого трения по Y2 мкг/c ", "µg/s", "90000", 0.0L, {FloatFormat::general, 5, 0}, "%5.6f,\n", "Edit26"},
    {"elongFrameX", "Технологическое удлинение по X по обе стороны рамки  мкм", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit27"},
    {"elongElemX", "Технологическое удлинение по X первого и второго ЧЭ мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit28"},
    {"cmShiftY1", "Технологическое смещение центра масс по Y первого  ЧЭ мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit29"},
    {"cmShiftY2", "Технологическое смещение центра масс по Y второго  ЧЭ мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit30"},
};

// The order is that of the series enum, and "с точкой" (with a dot) marks a rate: entry 9 is
// series::FiDot and reads "Fi с точкой". The views description picks series by plain numbers, 8
// for Fi, 9 for its rate and 10 for the drift, so a reordering here has to be carried into the
// enum and into those numbers as well, which the compiler does not check. A name left out of the
// middle would shift the ones after it and leave a null pointer in the last entry; a twelfth name
// would not compile.
const char* const seriesNames[seriesCount] = {
    "X1", "X2", "Y1", "Y2", "X1 с точкой", "X2 с точкой", "Y1 с точкой", "Y2 с точкой",
    "Fi", "Fi с точкой", "OMEGA Дрейф"};

} // namespace dadidavi
