# Per package: the Debian package installs under /usr; the archive keeps its own
# top folder, wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
