# podstorm_unity_build(TARGET [BATCH n])
#
# Compiles a target's C++ sources in batches: each batch is one generated file that includes
# n of them, so the headers they share (the standard library, GoogleTest, the engine's) are parsed
# and their inline functions compiled once a batch instead of once a file. On two cores this is
# most of a fresh build's time.
#
# The batches name their sources relative to the project folder (CMake's own unity build writes
# absolute paths): a clone at another path writes the same text, so its batches are still found in
# the compiler cache. Sources with compile definitions of their own (the asset folder's path) and
# those marked SKIP_UNITY_BUILD_INCLUSION are compiled alone, as before.
#
# Every file of a batch shares one translation unit, so names at namespace scope must be unique
# across it, anonymous namespaces included. PODSTORM_UNITY=OFF compiles every file alone (a
# compile_commands.json with one entry per source, for tools that read it).
function(podstorm_unity_build target)
  if(NOT PODSTORM_UNITY)
    return()
  endif()
  cmake_parse_arguments(U "" "BATCH" "" ${ARGN})
  if(NOT U_BATCH)
    set(U_BATCH 8)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(members)
  set(member_paths)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(skip ${path} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions ${path} COMPILE_DEFINITIONS)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE inside)
    if(skip OR definitions OR NOT inside)
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    list(APPEND members ${relative})
    list(APPEND member_paths ${path})
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()

  set(batches)
  set(index 0)
  set(content "")
  set(in_batch 0)
  foreach(relative IN LISTS members)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL U_BATCH)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
      # Rewritten only when its list changes, so a new configure does not rebuild every batch.
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}")
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}")
    list(APPEND batches ${file})
  endif()

  # The sources stay in the target (editors list them) but are compiled through their batch.
  set_source_files_properties(${member_paths} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
