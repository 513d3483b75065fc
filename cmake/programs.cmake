# The programs of the suite and how a program is built from its folder.

# Called from a program's folder through its family's helper. The program's name
# and namespace come from its line in the list; its shipped files are the *.dat
# files of its folder, each named after it. Its Qt-free core becomes
# <namespace>_core (CORE sources over the family's core, and the program's
# description made here: name, shipped files built in, description); the files are
# copied beside the executables (and installed); with the windows,
# <namespace>_windows (WINDOWS sources over the family's windows) and the
# executable, and the menu entry from the folder's menu_entry.desktop.in.
#   DESCRIBED       the family's describedProgram<> arguments, in the namespace
#   WINDOWS_FIELD   WindowedProgram's field for the family's windows description
function(gyro_program family)
  cmake_parse_arguments(ARG "" "DESCRIBED;WINDOWS_FIELD" "CORE;WINDOWS" ${ARGN})
  set(GYRO_FAMILY ${family})
  set(GYRO_DESCRIBED "${ARG_DESCRIBED}")
  set(GYRO_WINDOWS_FIELD ${ARG_WINDOWS_FIELD})
  set(ns ${GYRO_NAMESPACE})
  file(GLOB files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.dat)
  _gyro_shipped_entries("${files}" GYRO_SHIPPED_ENTRIES)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${ns}_program.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program_description.cpp.in ${generated} @ONLY)
  add_library(${ns}_core STATIC ${ARG_CORE} ${generated})
  target_link_libraries(${ns}_core PUBLIC ${family}_core)
  list(JOIN files " " files_text)
  set_property(GLOBAL APPEND PROPERTY GYRO_PROGRAM_MANIFEST "${GYRO_PROGRAM} ${family} ${files_text}")
  foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" file_id)
    gyro_install_default_file(default_${file_id} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(NOT GYRO_GUI)
    return()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windowed_program.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${ns}_windowed.cpp @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/main.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${ns}_main.cpp @ONLY)
  configure_file(menu_entry.desktop.in ${CMAKE_BINARY_DIR}/applications/gyro_suite-${GYRO_PROGRAM}.desktop @ONLY)
  add_library(${ns}_windows STATIC ${ARG_WINDOWS} ${CMAKE_CURRENT_BINARY_DIR}/${ns}_windowed.cpp)
  target_link_libraries(${ns}_windows PUBLIC ${ns}_core ${family}_windows)
  add_executable(${GYRO_PROGRAM} ${CMAKE_CURRENT_BINARY_DIR}/${ns}_main.cpp)
  target_link_libraries(${GYRO_PROGRAM} PRIVATE ${ns}_windows)
  set_target_properties(${GYRO_PROGRAM} PROPERTIES WIN32_EXECUTABLE ON)   # no console window on Windows
endfunction()

# The shipped files' bytes as C++ entries of kernel::ShippedFile: the nominal values
# a user's edited copy is compared with, and restored from.
function(_gyro_shipped_entries files out)
  set(entries "")
  foreach(file IN LISTS files)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR bytes "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(APPEND entries "        {\"${file}\", std::string_view(\"${escaped}\", ${bytes})},\n")
  endforeach()
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# gyro_programs(FOLDER NAMESPACE ...): the suite's programs, each a folder named as
# its executable with its C++ namespace. Builds each folder and the lists that
# everything else reads: gyro_program_list (the Qt-free descriptions, namespace
# ::description()), with the windows gyro_program_windows (namespace
# ::windowedProgram()), and for scripts programs.txt in the build folder, a line per
# program: its name, its family and its shipped files. Sets GYRO_PROGRAMS to the
# executables' names.
macro(gyro_programs)
  set(GYRO_PROGRAMS)
  set(_gyro_namespaces)
  set(_gyro_args ${ARGN})
  while(_gyro_args)
    list(POP_FRONT _gyro_args GYRO_PROGRAM GYRO_NAMESPACE)
    list(APPEND GYRO_PROGRAMS ${GYRO_PROGRAM})
    list(APPEND _gyro_namespaces ${GYRO_NAMESPACE})
    add_subdirectory(${GYRO_PROGRAM})
  endwhile()
  _gyro_program_lists("${_gyro_namespaces}")
  get_property(_gyro_manifest GLOBAL PROPERTY GYRO_PROGRAM_MANIFEST)
  list(JOIN _gyro_manifest "\n" _gyro_manifest)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt CONTENT "${_gyro_manifest}\n")
endmacro()

function(_gyro_program_lists namespaces)
  set(declarations "")
  set(entries "")
  set(core_libraries "")
  set(windows_libraries "")
  foreach(ns IN LISTS namespaces)
    string(APPEND declarations "namespace ${ns} { @KIND@ }\n")
    string(APPEND entries "    &${ns}::@FUNCTION@(),\n")
    list(APPEND core_libraries ${ns}_core)
    list(APPEND windows_libraries ${ns}_windows)
  endforeach()

  set(text "// Made by CMake from the list of programs in CMakeLists.txt.\n#include \"common/kernel/program.h\"\n\n")
  string(APPEND text "${declarations}\nnamespace kernel {\n\nstd::span<const ProgramDescription* const> programs()\n{\n")
  string(APPEND text "    static const ProgramDescription* const list[] = {\n${entries}    };\n    return list;\n}\n\n} // namespace kernel\n")
  string(REPLACE "@KIND@" "const kernel::ProgramDescription& description();" text "${text}")
  string(REPLACE "@FUNCTION@" "description" text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/program_list.cpp CONTENT "${text}" @ONLY)
  add_library(gyro_program_list STATIC ${CMAKE_BINARY_DIR}/program_list.cpp)
  target_link_libraries(gyro_program_list PUBLIC ${core_libraries})

  if(NOT GYRO_GUI)
    return()
  endif()
  set(text "// Made by CMake from the list of programs in CMakeLists.txt.\n#include \"common/shell/windowed_program.h\"\n\n")
  string(APPEND text "${declarations}\nnamespace shell {\n\nstd::span<const WindowedProgram* const> windowedPrograms()\n{\n")
  string(APPEND text "    static const WindowedProgram* const list[] = {\n${entries}    };\n    return list;\n}\n\n} // namespace shell\n")
  string(REPLACE "@KIND@" "const shell::WindowedProgram& windowedProgram();" text "${text}")
  string(REPLACE "@FUNCTION@" "windowedProgram" text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/program_windows_list.cpp CONTENT "${text}" @ONLY)
  add_library(gyro_program_windows STATIC ${CMAKE_BINARY_DIR}/program_windows_list.cpp)
  target_link_libraries(gyro_program_windows PUBLIC gyro_program_list ${windows_libraries})
endfunction()
