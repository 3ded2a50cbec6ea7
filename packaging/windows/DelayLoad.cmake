# cmake -DDLLTOOL=... -DAR=... -DOUTPUT=lib<name>.a -DDEFS=a.def;b.def -P DelayLoad.cmake
#
# Makes a delay-load import library from the .def files of one or more DLLs: a program linked
# with it calls the DLL through stubs that load it at the first call, with the search rules in
# force then, instead of the loader looking for it beside the program at start. Several DLLs
# (the API sets behind one MinGW library) go into one archive, under the name of the library
# they stand in for.
cmake_minimum_required(VERSION 3.25)

get_filename_component(work "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME_WE)
set(work "${work}/${name}.parts")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(parts)
foreach(def IN LISTS DEFS)
  get_filename_component(part "${def}" NAME_WE)
  # dlltool writes its temporary objects into the working folder, named by the prefix, which is
  # also what the archive's members are called: one per DLL keeps them apart.
  execute_process(
    COMMAND "${DLLTOOL}" --deterministic-libraries --temp-prefix "${part}"
      --input-def "${def}" --output-delaylib "${work}/${part}.a"
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dlltool failed on ${def}")
  endif()
  list(APPEND parts "${work}/${part}.a")
endforeach()

list(LENGTH parts count)
if(count EQUAL 1)
  file(COPY_FILE "${parts}" "${OUTPUT}")
else()
  # ar's MRI script joins the archives whole, members in the order given.
  set(script "create ${OUTPUT}\n")
  foreach(part IN LISTS parts)
    string(APPEND script "addlib ${part}\n")
  endforeach()
  string(APPEND script "save\nend\n")
  file(WRITE "${work}/join.mri" "${script}")
  file(REMOVE "${OUTPUT}")
  execute_process(COMMAND "${AR}" -M INPUT_FILE "${work}/join.mri" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ar could not join ${parts}")
  endif()
endif()
