# Common compile settings for every target of the project.
function(stockpot_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wpedantic -Wconversion -Wsign-conversion
                                           -Wold-style-cast -Wnon-virtual-dtor ${STOCKPOT_WEB_WARNINGS})
  if(STOCKPOT_FUZZ)
    # Every library is built with the fuzzer's coverage; only the targets link its main. Of
    # UndefinedBehaviorSanitizer's checks, clang 14 cannot compile the call-type check together
    # with the coverage counters in coroutines ("Cannot represent a difference across
    # sections"); it alone is left out.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(STOCKPOT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(STOCKPOT_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# A library made of every source file below DIR (new files are picked up without editing CMake).
# EXCLUDE names sub-folders of DIR that are left out (they build as targets of their own).
function(stockpot_library target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(sub IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  add_library(${target} STATIC ${sources})
  stockpot_include_root(${target} "${dir}")
  stockpot_settings(${target})
endfunction()

# Gives a library an include root of its own that holds only its folder: a link in the build tree,
# build/include/TARGET/<the folder's path below BASE (default: src/)>, to the folder. Includes keep
# their form ("engine/core/App.h"), and a target sees the headers of exactly the libraries it
# links, so an include of a library it does not use fails to compile.
#   stockpot_include_root(TARGET DIR [BASE FOLDER])
function(stockpot_include_root target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "BASE" "")
  if(NOT arg_BASE)
    set(arg_BASE "${CMAKE_SOURCE_DIR}/src")
  endif()
  file(RELATIVE_PATH folder "${arg_BASE}" "${dir}")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${dir}" "${root}/${folder}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
