#pragma once

#include <string>

namespace kernel {

// Why a file call failed, in Russian, with the system's own words in brackets
// for whoever looks the error up: "нет такого файла или папки (No such file or directory)".
std::string systemReason(int error);

} // namespace kernel
