# Run by CPack before packing (the staged files get one fixed time: SOURCE_DATE_EPOCH, else the
# last commit's) and after it (the zip rewritten in name order with that time and without the
# access and change times that CPack's zip writer adds to each entry).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${CPACK_TARVELO_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR epoch STREQUAL "")
    set(epoch 0)
  endif()
endif()

if(NOT DEFINED CPACK_PACKAGE_FILES)
  execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@${epoch}" {} +
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the staged files' times")
  endif()
  return()
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    find_program(strip_nondeterminism strip-nondeterminism REQUIRED)
    execute_process(COMMAND "${strip_nondeterminism}" --type zip --timestamp "${epoch}" "${package}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip-nondeterminism could not normalise ${package}")
    endif()
  endif()
endforeach()
