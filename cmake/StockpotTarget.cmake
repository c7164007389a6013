# Common compile settings for every target of the project.
function(stockpot_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  stockpot_settings(${target})
endfunction()
