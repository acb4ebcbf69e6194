# `make package`: a Debian package of everything the install rules install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik-font)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

# The Debian changelog's latest entry names the version and who made the package: the
# Maintainer field is taken from there, and a new version needs an entry first. The version
# is the project's and a Debian revision, as the changelog.Debian.gz it ships goes with.
set(debian_dir ${CMAKE_CURRENT_LIST_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${debian_dir}/changelog ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${debian_dir}/changelog changelog)
string(REGEX MATCH "^orvik-font \\(([^)]+)-([^)-]+)\\)" _ "${changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "cmake/debian/changelog: its latest entry is not of version "
                        "${PROJECT_VERSION} with a Debian revision (${PROJECT_VERSION}-1): add one")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
string(REGEX MATCH "\n -- ([^\n]+ <[^>\n]+>)  " _ "${changelog}")
set(ORVIK_MAINTAINER ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_CONTACT ${ORVIK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORVIK_MAINTAINER})

# /usr/share/doc/orvik-font/copyright, in Debian's machine-readable format, carries LICENSE
# (MIT, which Debian calls Expat): its copyright line, then its text as continuation lines.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n+(.*)" _ "${licence}")
set(ORVIK_COPYRIGHT ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " ORVIK_LICENSE_TEXT " ${licence_text}")
configure_file(${debian_dir}/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orvik-font)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright DESTINATION ${doc_dir})

# The changelog is the package's alone, compressed as Debian keeps it.
set(changelog_gz ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
orvik_gzip(${debian_dir}/changelog ${changelog_gz})
add_custom_target(orvik_debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)

# The package holds what `make install` installs (rules without a component) and that.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bitmap font files for embedded displays, from host fonts")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvik Font draws a repertoire of characters (ASCII, GB2312, GBK, Shift-JIS,
the Unicode BMP, or the distinct characters of a custom text) with a font
installed on the host and writes them into one binary font file with
4-bit anti-aliased glyph bitmaps for a small display.
.
The package holds the desktop program, orvik-font, and its headless command
line, orvik-font-cli, which writes byte for byte the same files; and the
sources of the display-side reader, in strict C99 for firmware, with an
example program that draws a text with a font file, orvik-font-text2pgm.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The Qt 5 runtime comes from dpkg-shlibdeps; the fonts are what the default family
# "宋体" is drawn with on Linux: UMing first (its ideographs fit the default cell), Noto CJK
# as the fallback and for scripts UMing lacks. Qt's translations put Qt's own dialogs (file,
# font, message box buttons) in the window's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qttranslations5-l10n")

set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
