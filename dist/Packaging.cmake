# The Debian package: `cpack -G DEB` in the build folder, or
# `cmake --build build --target package`, makes orvanel_<version>_<arch>.deb
# from the install rules, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora <packages@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calendar wallpapers with Chinese lunar dates")
# Lines kept under 80 columns: dpkg shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION [[
Orvanel lays a calendar box over a background picture and draws the
current month onto it: a Sunday-first grid with the day numbers and, under
each, the Chinese lunar day. It saves the result as a BMP file and sets it
as the desktop wallpaper. Typeface, size, weight and colours are yours to
choose; the user interface is in Chinese.

The command-line tool orvanel-cli looks days up in the Chinese calendar
(lunar date, solar terms, festivals, era) and makes today's wallpaper
without a window, for example from a timer.]])
# Written to CPackConfig.cmake as they are here (backslashes, newlines).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Release binaries carry their symbol tables; the package does not need them.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE http://www.velmora.example)
# The shared libraries (Qt, the C++ runtime) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese glyphs are a Depends, not a Recommends: the wallpaper itself is
# Chinese text (weekday heads, lunar days and month names), and "宋体" is
# mapped to the Noto CJK families by name. Without them Qt draws boxes, so
# the program's one product would be broken. Qt's image plugins read WebP
# and TIFF pictures, which the picture dialog offers; the shared-library
# scan does not find plugins, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-image-formats-plugins")
# Qt's own dialogs (file dialog, Yes/No buttons) in Chinese; the program
# works without it, in English buttons. The system's certificate
# authorities, by which a holiday feed over https is checked; without them
# such a feed is refused and says why.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, ca-certificates")
# The wallpaper setter of bare X sessions, and Qt's native Wayland backend
# (without it Qt runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "feh, qt6-wayland")

# `package_source` packs the sources, never a build folder or editor files.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "/build/" "/build-[^/]*/" "/out/" "\\.swp$" "/\\.cache/")

include(CPack)
