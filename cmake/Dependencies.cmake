# Every outside library the project links, found once. scripts/setup installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
# The fast checked parse of JSON from outside (platform/core JsonReader), kept out of headers.
find_package(simdjson 3.0 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(PahoMqttCpp REQUIRED)
find_package(utf8cpp REQUIRED)

foreach(mod
    libcurl libplist-2.0 sqlite3 icu-uc icu-i18n libssl libcrypto zlib opencore-amrnb
    libqrencode zbar gumbo duktape libpng libjpeg cairo pangocairo fontconfig cpp-httplib libgif7 libmosquitto)
  string(MAKE_C_IDENTIFIER "${mod}" var)
  string(TOUPPER "${var}" var)
  pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${mod})
endforeach()
# Short names for the imported targets: PkgConfig::ICU_UC, PkgConfig::LIBCURL, ...

# ov_archive_when_asked(TARGET...): a program whose OV_LINK_ARCHIVES property
# is on links these libraries' static archives (where installed beside the
# shared ones) instead of the shared libraries; every other program keeps the
# shared ones. Only for libraries that nothing loaded later brings in as a
# shared library too: a second copy of SQLite in one process would break its
# file locks.
function(ov_archive_when_asked)
  foreach(imported IN LISTS ARGN)
    get_property(libraries TARGET ${imported} PROPERTY INTERFACE_LINK_LIBRARIES)
    set(links "")
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE "\\.so$" ".a" archive "${library}")
      if(NOT archive STREQUAL library AND EXISTS "${archive}")
        set(library "$<IF:$<BOOL:$<TARGET_PROPERTY:OV_LINK_ARCHIVES>>,${archive},${library}>")
      endif()
      list(APPEND links "${library}")
    endforeach()
    set_property(TARGET ${imported} PROPERTY INTERFACE_LINK_LIBRARIES "${links}")
  endforeach()
endfunction()
ov_archive_when_asked(PkgConfig::SQLITE3 PkgConfig::ICU_UC PkgConfig::ICU_I18N PkgConfig::GUMBO)

# Standalone Asio (header only, libasio-dev): the login library's binary TCP channel.
find_path(OV_ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(ov_asio INTERFACE)
target_include_directories(ov_asio SYSTEM INTERFACE "${OV_ASIO_INCLUDE_DIR}")
target_compile_definitions(ov_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(ov_asio INTERFACE Threads::Threads)

# The icon font the build draws the app's icons with (tools/art).
find_file(OV_ICON_FONT_FILE fontawesome-webfont.ttf
  PATHS /usr/share/fonts/truetype/font-awesome NO_DEFAULT_PATH REQUIRED)
# The colour emoji font the renderer falls back to for emoji keys and texts.
find_file(OV_EMOJI_FONT_FILE NotoColorEmoji.ttf
  PATHS /usr/share/fonts/truetype/noto NO_DEFAULT_PATH REQUIRED)

# Loaded on first use instead of at start-up (cmake/LazyLibraries.cmake).
include(LazyLibraries)
ov_lazy_link(PkgConfig::CAIRO LIBRARIES cairo)
ov_lazy_link(PkgConfig::PANGOCAIRO LIBRARIES pangocairo-1.0 pango-1.0 gobject-2.0 cairo)
ov_lazy_link(PkgConfig::FONTCONFIG LIBRARIES fontconfig)
ov_lazy_link(PkgConfig::ZBAR LIBRARIES zbar)
ov_lazy_link(PkgConfig::LIBCURL LIBRARIES curl)
# Small libraries a launch seldom needs: each still cost the loader a file to
# map and its relocations at every start.
ov_lazy_link(PkgConfig::LIBMOSQUITTO LIBRARIES mosquitto)
ov_lazy_link(PkgConfig::LIBQRENCODE LIBRARIES qrencode)
ov_lazy_link(PkgConfig::LIBGIF7 LIBRARIES gif)
ov_lazy_link(PkgConfig::OPENCORE_AMRNB LIBRARIES opencore-amrnb)
ov_lazy_link(PkgConfig::LIBJPEG LIBRARIES jpeg)
# OpenSSL: a start uses it for at most a digest or two (libcurl loads it with
# itself when a request goes out); tests and tools that use more of it keep it
# linked.
ov_lazy_link_as_needed(PkgConfig::LIBSSL LIBRARIES ssl)
ov_lazy_link_as_needed(PkgConfig::LIBCRYPTO LIBRARIES crypto)
