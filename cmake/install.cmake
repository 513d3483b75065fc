# The installed suite, for `cmake --install` and the packages:
#   lib/gyro_suite/   the programs, gyro_export, the shipped parameter files and the
#                     texture, side by side (the programs read and write beside
#                     their executable);
#   bin/              a link to each program;
#   share/applications, share/icons/hicolor   a menu entry and icons per program;
#   share/doc/gyro_suite                       the user guide.
set(GYRO_APP_DIR lib/gyro_suite)
set(GYRO_INSTALLED ${GYRO_PROGRAMS} gyro_export)

install(TARGETS ${GYRO_INSTALLED} RUNTIME DESTINATION ${GYRO_APP_DIR})
get_property(shipped GLOBAL PROPERTY GYRO_SHIPPED_FILES)
install(FILES ${shipped} DESTINATION ${GYRO_APP_DIR})
foreach(program IN LISTS GYRO_INSTALLED)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ../${GYRO_APP_DIR}/${program} \"\${bin}/${program}\" SYMBOLIC)")
endforeach()

install(DIRECTORY ${CMAKE_BINARY_DIR}/applications/ DESTINATION share/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION share/doc/gyro_suite)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION share/doc/gyro_suite)

# Packages: a portable archive (unpack anywhere and run bin/<program>; the files
# beside the programs stay writable) and a Debian package installed under /usr,
# whose dependencies are the libraries the programs link.
set(CPACK_PACKAGE_NAME gyro-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "gyro_suite")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Тренажеры гироскопических приборов: ММГ, гироскоп направления, гиромаятник")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_generators.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "gyro_suite developers <gyro-suite@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' fonts; a GL driver (software rendering at least) and Qt's own Russian
# texts are recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Тренажеры гироскопических приборов для учебных занятий
Пять программ: гироскоп-акселерометр ЛИРАКС, ММГ карданного и камертонного типа,
указатель направления ортодромии и гиромаятник. Каждая рассчитывает движение
прибора методом Рунге-Кутты и показывает его графиками, фазовым портретом и
объемной картиной.")
include(CPack)
