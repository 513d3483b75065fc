# The portable Windows archive (cpack -G ZIP): one folder that runs wherever it is
# unpacked, its parameter files writable beside the programs:
#   the five programs and gyro_export.exe, the shipped files and the texture;
#   Qt's DLLs, its platform and style plugins, its Russian texts and a qt.conf that
#   points Qt at them; the compiler's runtime DLLs (the POSIX-threads flavour, the
#   one Qt was built with); the software OpenGL Qt falls back to without a graphics
#   driver (opengl32sw.dll, Mesa, with the DLLs it needs), when it is given;
#   the user guide, also as a web page.
install(TARGETS ${GYRO_PROGRAMS} gyro_export RUNTIME DESTINATION .)
get_property(shipped GLOBAL PROPERTY GYRO_SHIPPED_FILES)
install(FILES ${shipped} DESTINATION .)

set(qt_prefix ${QT6_INSTALL_PREFIX})
foreach(module Core Gui Widgets OpenGL)
  install(FILES ${qt_prefix}/bin/Qt6${module}.dll DESTINATION .)
endforeach()
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(DIRECTORY ${qt_prefix}/plugins/styles/ DESTINATION styles FILES_MATCHING PATTERN "*.dll")
set(GYRO_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Qt's translations (host package qt6-translations-l10n)")
install(FILES ${GYRO_QT_TRANSLATIONS}/qtbase_ru.qm DESTINATION translations)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)

# The compiler's runtime, found beside the compiler that built the programs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(GYRO_WINPTHREAD libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
foreach(dll ${libstdcxx} ${libgcc} ${GYRO_WINPTHREAD})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "The compiler's runtime DLL ${dll} is not there")
  endif()
endforeach()
# Stripped copies: the compiler's own carry their symbols (libstdc++ 24 MB, 2 MB without).
find_program(GYRO_MINGW_STRIP x86_64-w64-mingw32-strip REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/runtime)
foreach(dll ${libstdcxx} ${libgcc} ${GYRO_WINPTHREAD})
  get_filename_component(name ${dll} NAME)
  execute_process(COMMAND ${GYRO_MINGW_STRIP} --strip-unneeded -o ${CMAKE_BINARY_DIR}/runtime/${name} ${dll}
                  RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "Cannot strip ${dll}")
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/runtime/${name} DESTINATION .)
endforeach()

# Mesa's software OpenGL, built once by scripts/build-mesa-windows.sh: its
# opengl32.dll under the name Qt loads a software OpenGL by.
set(GYRO_SOFTWARE_OPENGL "" CACHE PATH "Folder of Mesa's opengl32.dll for Windows and the DLLs it needs")
if(GYRO_SOFTWARE_OPENGL)
  install(FILES ${GYRO_SOFTWARE_OPENGL}/opengl32.dll DESTINATION . RENAME opengl32sw.dll)
  install(FILES ${GYRO_SOFTWARE_OPENGL}/libgallium_wgl.dll ${GYRO_SOFTWARE_OPENGL}/libglapi.dll
                ${GYRO_SOFTWARE_OPENGL}/zlib1.dll DESTINATION .)
endif()

# The guide as a web page, which Windows opens (it has no reader for Markdown): made
# with Python's markdown (Debian's python3-markdown) where there is one.
find_program(GYRO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(GYRO_PYTHON NAMES python3 python)
set(guide_html_made OFF)
if(GYRO_PYTHON)
  execute_process(COMMAND ${GYRO_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown OUTPUT_QUIET ERROR_QUIET)
  if(no_markdown EQUAL 0)
    set(guide_html_made ON)
  endif()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION doc)
if(guide_html_made)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/guide.html
    COMMAND ${GYRO_PYTHON} ${PROJECT_SOURCE_DIR}/tools/guide_html/guide_html.py
            ${PROJECT_SOURCE_DIR}/docs/guide.md ${CMAKE_BINARY_DIR}/guide.html
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/tools/guide_html/guide_html.py)
  add_custom_target(guide_html ALL DEPENDS ${CMAKE_BINARY_DIR}/guide.html)
  install(FILES ${CMAKE_BINARY_DIR}/guide.html DESTINATION doc)
else()
  message(STATUS "The guide goes without its web page: no Python with markdown")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION doc)

set(CPACK_PACKAGE_NAME gyro-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
include(CPack)
