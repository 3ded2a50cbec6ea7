# Read by CPack for each generator: the installer is named -setup.exe beside the zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
# The zip holds one folder; the installer installs the files themselves.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The installer replaces and the uninstaller removes only a sample with these bytes.
  file(SHA256 "${CPACK_TARVELO_SAMPLE}" CPACK_TARVELO_SAMPLE_SHA256)
endif()
