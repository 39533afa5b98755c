# tavu_libraries: every third-party library that the engine and the practice server wrap.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM_LIBRARIES REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_mixer glesv2 freetype2 tinygltf
  libcurl openssl libzip liblzf pugixml simdjson muparser sqlite3 fmt icu-uc icu-i18n imgui)

# These ship no pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(tavu_libraries INTERFACE)
target_include_directories(tavu_libraries SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(tavu_libraries INTERFACE
  PkgConfig::SYSTEM_LIBRARIES Threads::Threads Recast Detour DetourTileCache boost_json bz2)

# The desktop's secret service. Only the engine's keyring sees its headers, which change no other file's build.
pkg_check_modules(SECRET REQUIRED libsecret-1)
