# One place for compile flags that every target of the project shares.
add_library(verotile_options INTERFACE)
target_compile_options(verotile_options INTERFACE -Wall -Wextra)
if(VEROTILE_WERROR)
  target_compile_options(verotile_options INTERFACE -Werror)
endif()
if(VEROTILE_SANITIZE)
  target_compile_options(verotile_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(verotile_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(verotile_options INTERFACE ${PROJECT_SOURCE_DIR})
if(NOT EMSCRIPTEN)
  # Debug sections compressed: a test build with debug information takes a third of the
  # disk (the test executables each carry their own copy), and gdb reads them as they are.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-gz VEROTILE_HAS_GZ)
  if(VEROTILE_HAS_GZ)
    target_compile_options(verotile_options INTERFACE -gz)
    target_link_options(verotile_options INTERFACE -gz)
  endif()
endif()
if(EMSCRIPTEN)
  # The stored-record readers report damaged files by exceptions, which a browser build
  # must catch too.
  target_compile_options(verotile_options INTERFACE -fexceptions)
  target_link_options(verotile_options INTERFACE -fexceptions)
  # What its standard library lacks of C++20.
  target_include_directories(verotile_options SYSTEM BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web/include)
  target_compile_options(verotile_options INTERFACE "SHELL:-include verotile_web_compat.h"
    -Wno-deprecated-experimental-coroutine)
endif()
