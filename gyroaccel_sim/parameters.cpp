/*
 * Static tables that define the inputs and outputs as data: one row for each input parameter, then
 * the captions of the result series. Rows carry no index, so row i must describe the Param
 * enumerator of value i: OM is 8, stands ninth and has Edit9. Inserting or moving a row needs the
 * same change in the enum and the EditN names. The long double column is the unit factor: 10 m/s²
 * in By is 10000000 µm/s², -1 µg in massAdd is -0.000001 g, and rows without a conversion hold
 * 0.0. The fourth column is text, since some entries are ranges (0-4) or use a decimal comma.
 */
#include "gyroaccel_sim/parameters.h"

using namespace kernel;
using namespace table_family;

namespace gyroaccel {

// Lengths are micrometres and masses grams inside the model: base velocities are
// scaled from metres, the mass addition from micrograms.
const ParameterRow parameterRows[parameterCount] = {
    {"calcStep", "Шаг расчета, с", "s", "0.00001", 0.0L, {FloatFormat::fixed, 8, 5}, "%8.5f,\n", "Edit1"},
    {"printStep", "Шаг печати, с", "s", "0.00001", 0.0L, {FloatFormat::fixed, 8, 5}, "%8.5f,\n", "Edit2"},
    {"stopTime", "Время остановки счета,с", "s", "0.3", 0.0L, {FloatFormat::general, 4, 4}, "%5.5f,\n", "Edit3"},
    {"dampNom", "Номинальное демпфирование по Х, Y г/c", "g/s", "0,01", 0.0L, {FloatFormat::general, 6, 0}, "%5.5f,\n", "Edit4"},
    {"massNom", "Номинальная масса колеблющегося чувствительного элемента, г", "g", "0,00001", 0.0L, {FloatFormat::fixed, 7, 5}, "%5.8f,\n", "Edit5"},
    {"stiffNom", "Номинальная жесткость упругих элементов ЧЭ, г/c^2", "g/s²", "394.384", 0.0L, {FloatFormat::general, 8, 6}, "%8.8f,\n", "Edit6"},
    {"forceAmp", "Амплитуда вынуждающей силы (0 для акселером) г мкм/c^2", "g·µm/s²", "1256", 0.0L, {FloatFormat::general, 8, 6}, "%8.8f,\n", "Edit7"},
    {"forceFreq", "Частота вынуждающей силы,  1/c", "1/s", "6280-62800", 0.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit8"},
    {"OM", "Угловая скорость вращения основания, 1/c", "1/s", "0-4", 0.0L, {FloatFormat::general, 5, 0}, "%8.8f,\n", "Edit9"},
    {"dampAdd", "Технологич или темпер-ная добавка к номинал. демпфир по Y, Х г/c", "g/s", "0,001", 0.0L, {FloatFormat::general, 5, 0}, "%8.8f,\n", "Edit10"},
    {"massAdd", "Технологическая  добавка к массе М10, мкг", "µg", "-1", 0.000001L, {FloatFormat::general, 8, 8}, "%8.8f,\n", "Edit11"},
    {"stiffAdd", "Технологич или темпер-ная добавка к жесткости С10 упругих элементов ЧЭ  г/c^2", "g/s²", "39.4384", 0.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit12"},
    {"cmShiftY", "Технологическое или температурное смещение ЦМ ЧЭ по Y мкм ", "µm", "0", 0.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit13"},
    {"cmShiftX", "Технологическое или температурное смещение ЦМ ЧЭ по Х мкм ", "µm", "0", 0.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit14"},
    {"cmShiftZ", "Технологическое или температурное смещение ЦМ ЧЭ по Z мкм ", "µm", "0", 0.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit15"},
    {"Vx0", "Vx0 Постоянная составл скорости Vx=Vx0+Bx*t+Ax*sin(qx*t) м/c ", "m/s", "0", 1000000.0L, {FloatFormat::general, 6, 0}, "%8.8f,\n", "Edit16"},
    {"Bx", "Вх ускорение для акселерометра м/c^2 ", "m/s²", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%8.8f,\n", "Edit17"},
    {"Ax", "Ах амплитуда гармонич изменения скорости  м/c ", "m/s", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%8.8f,\n", "Edit18"},
    {"qx", "qx частота гармон изменения скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%8.8f,\n", "Edit19"},
    {"Vy0", "Vy0 Постоянная составл скорости Vy=Vy0+By*t+Ay*sin(qy*t) м/c ", "m/s", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit20"},
    {"By", "By  ускорение  для акселерометра м/c^2 ", "m/s²", "10", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit21"},
    {"Ay", "Ay  амплитуда гармон измен скорости  м/c ", "m/s", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit22"},
    {"qy", "qy частота гармон изменения скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit23"},
    {"Vz0", "Vz0 Постоянная составл скорости Vz=Vz0+Bz*t+Az*sin(qz*t) м/c ", "m/s", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit24"},
    {"Bz", "Bz  ускорение  для акселерометра м/c^2 ", "m/s²", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit25"},
    {"Az", "Az  амплитуда гармон измен скорости  м/c ", "m/s", "0", 1000000.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit26"},
    {"qz", "qz частота гармон изменения скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit27"},
    {"OMx0", "OMx0 постоян составл углов скор OMx=OMx0+Ex*t+Dx*sin(rx*t) 1/c", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit28"},
    {"Ex", "Ex углов ускорение  1/c^2 ", "1/s²", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit29"},
    {"Dx", "Dx  амплитуда гармон измен углов скорости  1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit30"},
    {"rx", "rx  частота гармон измен углов скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%8.6f,\n", "Edit31"},
    {"OMy0", "OMy0 постоян составл углов скор OMy=OMy0+Ey*t+Dy*sin(ry*t) 1/c", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%8.5f,\n", "Edit32"},
    {"Ey", "Ey углов ускорение  1/c^2 ", "1/s²", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit33"},
    {"Dy", "Dy  амплитуда гармон измен углов скорости  1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit34"},
    {"ry", "ry  частота гармон измен углов скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit35"},
    {"EE", "EE угл ускор в выраж измер углов скор OMz=OM+EE*t+DD*sin(rr*t) 1/c^2", "1/s²", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit36"},
    {"DD", "DD  амплитуда гармон измен углов скорости  1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.6f,\n", "Edit37"},
    {"rr", "rr  частота гармон измен углов скорости 1/c ", "1/s", "0", 0.0L, {FloatFormat::fixed, 8, 0}, "%5.5f,\n", "Edit38"},
};

// Captions by position in the order of the series enum: Y, X, their derivatives ("с точкой" means
// "with a dot"), then the drift. The result views pick series by bare number, 4 being the drift,
// so a change of order here has to be made in the enum and in those numbers as well.
const char* const seriesNames[seriesCount] = {"Y", "X", "Y с точкой", "X с точкой", "OMEGA Дрейф"};

} // namespace gyroaccel
