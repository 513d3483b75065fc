# cmake -DSOURCE=... -DDESTINATION=... -P copy_if_absent.cmake
if(NOT EXISTS "${DESTINATION}")
  get_filename_component(dir "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
