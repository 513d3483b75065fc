# The portable Windows archive (cpack -G ZIP): one folder that runs wherever it is
# unpacked, its parameter files writable beside the programs:
#   the five programs and gyro_export.exe, the shipped files and the texture;
#   Qt's DLLs, its platform and style plugins, its Russian texts and a qt.conf that
#   points Qt at them; the compiler's runtime DLLs (the POSIX-threads flavour, the
#   one Qt was built with); the user guide.
install(TARGETS ${GYRO_PROGRAMS} gyro_export RUNTIME DESTINATION .)
get_property(shipped GLOBAL PROPERTY GYRO_SHIPPED_FILES)
install(FILES ${shipped} DESTINATION .)

set(qt_prefix ${QT6_INSTALL_PREFIX})
foreach(module Core Gui Widgets OpenGL OpenGLWidgets)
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

install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION doc)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION doc)

set(CPACK_PACKAGE_NAME gyro-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
include(CPack)
