option(TAVU_SANITIZE "Build with ASan and UBSan" OFF)
option(TAVU_OPTIMISE "Optimise everything" OFF)
option(TAVU_FUZZ "Add coverage for libFuzzer and build the fuzz target" OFF)
option(TAVU_DEVELOPER_TOOLS "Build the developer console and the GM tools" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Thin archives: a one-file change doesn't copy a whole layer again.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Battle arithmetic must round the same everywhere, and server numbers may overflow.
add_compile_options(-ffp-contract=off -fwrapv)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -gline-tables-only)
# std::stable_sort in libstdc++ 12 calls a function that it has itself deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL FMT_SHARED)
add_link_options(-fuse-ld=mold)

if(TAVU_DEVELOPER_TOOLS)
  add_compile_definitions(TAVU_DEVELOPER_TOOLS=1)
else()
  add_compile_definitions(TAVU_DEVELOPER_TOOLS=0)
endif()

if(TAVU_OPTIMISE)
  add_compile_options(-O2)
endif()
if(TAVU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAVU_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
