/*
 * Holds the parameter table that gives meaning to the plain indices of Param, and the captions of
 * the recorded series. A row belongs to a parameter by position alone, so its place must match the
 * enum: moving one without the other makes the model read a different quantity. The array bound
 * rejects a surplus row, but a missing one would compile and leave an empty row at the end. The
 * numeric texts mix decimal point and comma, as in 0.0001 and 0,3999, so whatever reads them has
 * to accept both. Including the header also gives these const arrays external linkage.
 */
#include "gimbal_sim/parameters.h"

using namespace kernel;
using namespace table_family;

namespace gimbal {

// Every value enters the model in the unit of its label: gram, micrometre, second.
// There is no Edit31: the last three rows use Edit32 to Edit34.
const ParameterRow parameterRows[parameterCount] = {
    {"calcStep", "Шаг расчета, с", "s", "0.0001", 0.0L, {FloatFormat::fixed, 6, 5}, "%6.6f,\n", "Edit1"},
    {"printStep", "Шаг печати, с", "s", "0,0001", 0.0L, {FloatFormat::fixed, 6, 5}, "%6.6f,\n", "Edit2"},
    {"stopTime", "Время остановки счета,с", "s", "0,3999", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit3"},
    {"dampAlfa", "Демпфирование по ALFA г mkm^2/c", "g·µm²/s", "1000", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit4"},
    {"dampBeta", "Демпфирование по BETA г mkm^2/c", "g·µm²/s", "1000", 0.0L, {FloatFormat::general, 5, 5}, "%5.5f,\n", "Edit5"},
    {"torqueAmp", "Амплитуда вынуждающего момента, г mkm^2/c^2", "g·µm²/s²", "120000", 0.0L, {FloatFormat::general, 6, 6}, "%8.8f,\n", "Edit6"},
    {"torqueFreq", "Частота вынуждающего момента,  1/c", "1/s", "6280", 0.0L, {FloatFormat::general, 6, 6}, "%8.8f,\n", "Edit7"},
    {"baseRate", "Угловая скорость вращения основания 1/c", "1/s", "1", 0.0L, {FloatFormat::general, 6, 6}, "%5.5f,\n", "Edit8"},
    {"massElem", "Масса ЧЭ, г", "g", "0.00001", 0.0L, {FloatFormat::number, 8, 6}, "%10.5f,\n", "Edit9"},
    {"massFrame", "Масса рамки, г", "g", "0.00001", 0.0L, {FloatFormat::number, 8, 6}, "%10.6f,\n", "Edit10"},
    {"inertiaElemX", "Номинальный момент инерции ЧЭ относительно X, г mkm^2", "g·µm²", "5", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit11"},
    {"inertiaElemY", "Номинальный момент инерции ЧЭ относительно Y, г mkm^2", "g·µm²", "5", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit12"},
    {"inertiaElemZ", "Номинальный момент инерции ЧЭ относительно Z, г mkm^2", "g·µm²", "5", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit13"},
    {"inertiaFrameX", "Номинальный момент инерции рамки относительно X, г mkm^2", "g·µm²", "17.5", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit14"},
    {"inertiaFrameY", "Номинальный момент инерции рамки относительно Y, г mkm^2", "g·µm²", "17.5", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit15"},
    {"inertiaFrameZ", "Номинальный момент инерции рамки относительно Z, г mkm^2", "g·µm²", "17.5", 0.0L, {FloatFormat::general, 6, 0}, "%5.6f,\n", "Edit16"},
    {"dInertiaElemX", "Температурн или технологич изменение момента инерции ЧЭ отн X, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit17"},
    {"dInertiaElemY", "Температурн или технологич изменение момента инерции ЧЭ отн Y, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit18"},
    {"dInertiaElemZ", "Температурн или технологич изменение момента инерции ЧЭ отн Z, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit19"},
    {"dInertiaFrameX", "Температурн или технологич изменение момента инерции рамки отн X, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 5, 0}, "%5.6f,\n", "Edit20"},
    {"dInertiaFrameY", "Температурн или технологич изменение момента инерции рамки отн Y, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 5, 0}, "%8.8f,\n", "Edit21"},
    {"dInertiaFrameZ", "Температурн или технологич изменение момента инерции рамки отн Z, г mkm^2", "g·µm²", "0", 0.0L, {FloatFormat::general, 5, 0}, "%8.8f,\n", "Edit22"},
    {"stiffFrame", "Номинальная жесткость упругих элементов рамки, г mkm^2/c^2", "g·µm²/s²", "887364000", 0.0L, {FloatFormat::general, 10, 8}, "%10.8f,\n", "Edit23"},
    {"stiffElem", "Номинальная жесткость упругих элементов ЧЭ, г mkm^2/c^2", "g·µm²/s²", "197192000", 0.0L, {FloatFormat::general, 10, 8}, "%10.8f,\n", "Edit24"},
    {"dStiffFrame", "Температур или технол изменение жесткости упругих элементов рамки, г mkm^2/c^2", "g·µm²/s²", "0", 0.0L, {FloatFormat::general, 5, 0}, "%5.5f,\n", "Edit25"},
    {"dStiffElem", "Температур или технол изменение жесткости упругих элементов ЧЭ, г mkm^2/c^2", "g·µm²/s²", "0", 0.0L, {FloatFormat::general, 10, 8}, "%10.6f,\n", "Edit26"},
    {"dDampAlfa", "ТЕМПЕР или ТЕХНОЛ ИЗМЕН ДЕМПФИРОВАНИЯ по ALFA г mkm^2/c", "g·µm²/s", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit27"},
    {"dDampBeta", "ТЕМПЕР или ТЕХНОЛ ИЗМЕН ДЕМПФИРОВАНИЯ по BETA г mkm^2/c", "g·µm²/s", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit28"},
    {"cmShiftFrameY", "Технологическое или температурное смещение ЦМ рамки по Y мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.5f,\n", "Edit29"},
    {"cmShiftElemX", "Технологическое или температурное смещение ЦМ ЧЭ по Х мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit30"},
    {"cmShiftElemZ", "Технологическое или температурное смещение ЦМ ЧЭ по Z мкм ", "µm", "0", 0.0L, {FloatFormat::general, 3, 0}, "%5.6f,\n", "Edit32"},
    {"baseAccelX", "Cоставляющая УСКОРЕНИЯ ОСНОВАНИЯ по X мкм/c^2 ", "µm/s²", "9800000", 0.0L, {FloatFormat::general, 8, 8}, "%5.5f,\n", "Edit33"},
    {"baseAccelZ", "Cоставляющая УСКОРЕНИЯ ОСНОВАНИЯ по Z мкм/c^2", "µm/s²", "9800000", 0.0L, {FloatFormat::general, 8, 8}, "%5.6f,\n", "Edit34"},
};

// The order is that of the series enum, which Model::record() uses to place its values; a caption
// out of place would label another curve. The view description refers to the same series by plain
// numbers, with drift as 4, so inserting a series before it means changing those numbers too. A
// caption left out would compile and leave a null pointer in the last place.
const char* const seriesNames[seriesCount] = {"Beta", "Alfa", "Beta с точкой", "Alfa с точкой", "OMEGA Дрейф"};

} // namespace gimbal
