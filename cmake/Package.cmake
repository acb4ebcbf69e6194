# `make package`: a Debian package of everything the install rules install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik-font)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvik Font developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bitmap font files for embedded displays, from host fonts")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvik Font draws a repertoire of characters (ASCII, GB2312, GBK, Shift-JIS,
the Unicode BMP, or the distinct characters of a custom text) with a font
installed on the host and writes them into one binary font file with
4-bit anti-aliased glyph bitmaps for a small display.
.
The package holds the desktop program, orvik-font, and its headless command
line, orvik-font-cli, which writes byte for byte the same files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The Qt 5 runtime comes from dpkg-shlibdeps; the fonts are what the default family
# "宋体" is drawn with on Linux: UMing first (its ideographs fit the default cell), Noto CJK
# as the fallback and for scripts UMing lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
