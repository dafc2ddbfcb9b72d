# Installing Corvana as a desktop application, and its Debian package.
#
# `cmake --install build --prefix P` lays out P/bin/corvana, the starter templates in
# P/share/corvana/templates (an installed shell keeps its own files in the user's data
# folder and seeds its templates from there), the desktop entry, the .cvn file type,
# the icons, the AppStream metadata and the manual page. `cpack -G DEB` (scripts/package.sh)
# turns the same tree into corvana_<version>_<arch>.deb.
include(GNUInstallDirs)

set(CORVANA_HOMEPAGE "https://corvana.example/" CACHE STRING
  "Corvana's web address; the AppStream metadata names it and its screenshots/ pictures")
set(CORVANA_PACKAGE_MAINTAINER "Corvana maintainers <maintainers@corvana.example>" CACHE STRING
  "The Maintainer field of the Debian package")

set(PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(APP_ICON "${CMAKE_SOURCE_DIR}/frontend/public/favicon.svg")
set(MIME_ICON "${PACKAGING}/icons/application-x-corvana-report.svg")
set(CORVANA_ICON_SIZES 16 24 32 48 64 128 256 512)
file(GLOB CORVANA_STARTER_TEMPLATES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/frontend/templates/samples/*.cvn")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${APP_ICON}" "${MIME_ICON}" "${PACKAGING}/corvana.1" "${PACKAGING}/corvana.metainfo.xml.in")

# The generated files are made while configuring, so an install never depends on which
# targets were built. Debian wants manual pages gzipped at the highest level, without a
# name or time stamp in the header (-n keeps the package reproducible).
configure_file("${PACKAGING}/corvana.metainfo.xml.in" "${PACKAGING_OUT}/corvana.metainfo.xml" @ONLY)
execute_process(COMMAND gzip -9 -n -c "${PACKAGING}/corvana.1"
  OUTPUT_FILE "${PACKAGING_OUT}/corvana.1.gz" RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip of the manual page failed")
endif()
# The package's changelog entry takes the date of the newest release in the metadata.
file(READ "${PACKAGING}/corvana.metainfo.xml.in" metainfo)
string(REGEX MATCH "<release version=\"[^\"]*\" date=\"([0-9-]+)\"" release "${metainfo}")
execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_1} 12:00" OUTPUT_VARIABLE release_date
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE "${PACKAGING_OUT}/changelog" "corvana (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${PROJECT_VERSION}.\n\n -- ${CORVANA_PACKAGE_MAINTAINER}  ${release_date}\n")
execute_process(COMMAND gzip -9 -n -c "${PACKAGING_OUT}/changelog" OUTPUT_FILE "${PACKAGING_OUT}/changelog.gz")

# PNG icons rendered from the SVG artwork, with rsvg-convert, else ImageMagick; without
# either only the scalable icons are installed.
find_program(RSVG_CONVERT rsvg-convert)
find_program(IMAGEMAGICK_CONVERT convert)
function(corvana_render_icon svg png size)
  if(EXISTS "${png}" AND "${png}" IS_NEWER_THAN "${svg}")
    return()
  endif()
  if(RSVG_CONVERT)
    execute_process(COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${svg}" RESULT_VARIABLE failed)
  else()
    execute_process(COMMAND "${IMAGEMAGICK_CONVERT}" -background none -density 1200 "${svg}"
      -resize ${size}x${size} "${png}" RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "rendering ${svg} at ${size} pixels failed")
  endif()
endfunction()
if(RSVG_CONVERT OR IMAGEMAGICK_CONVERT)
  foreach(size IN LISTS CORVANA_ICON_SIZES)
    set(dir "${PACKAGING_OUT}/icons/${size}x${size}")
    file(MAKE_DIRECTORY "${dir}/apps" "${dir}/mimetypes")
    corvana_render_icon("${APP_ICON}" "${dir}/apps/corvana.png" ${size})
    corvana_render_icon("${MIME_ICON}" "${dir}/mimetypes/application-x-corvana-report.png" ${size})
  endforeach()
else()
  message(WARNING "Neither rsvg-convert nor ImageMagick found: only the scalable icons are installed")
endif()

# Installing and packaging take what is built and never start a build of their own
# (scripts/package.sh builds first), so a package can be made beside other builds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(share "${CMAKE_INSTALL_DATADIR}")
install(TARGETS corvana RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES ${CORVANA_STARTER_TEMPLATES} DESTINATION "${share}/corvana/templates")
install(FILES "${PACKAGING}/corvana.desktop" DESTINATION "${share}/applications")
install(FILES "${PACKAGING}/corvana-mime.xml" DESTINATION "${share}/mime/packages" RENAME corvana.xml)
install(FILES "${PACKAGING_OUT}/corvana.metainfo.xml" DESTINATION "${share}/metainfo")
install(FILES "${PACKAGING_OUT}/corvana.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${APP_ICON}" DESTINATION "${share}/icons/hicolor/scalable/apps" RENAME corvana.svg)
install(FILES "${MIME_ICON}" DESTINATION "${share}/icons/hicolor/scalable/mimetypes")
if(RSVG_CONVERT OR IMAGEMAGICK_CONVERT)
  install(DIRECTORY "${PACKAGING_OUT}/icons/" DESTINATION "${share}/icons/hicolor")
endif()
install(FILES "${PACKAGING}/copyright" "${PACKAGING_OUT}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The Debian package. Its library dependencies come from dpkg-shlibdeps, run when the
# package is made over the executable and, where the desktop host is a module the
# executable carries inside it (so no packaged file shows its libraries), over that
# module too. The print fonts are needed; Chromium is only for printing through the browser.
set(package_binaries "$<TARGET_FILE:corvana>")
if(TARGET corvana_desktop)
  string(APPEND package_binaries " $<TARGET_FILE:corvana_desktop>")
endif()
set(lazy_library_paths "")
foreach(library IN LISTS LAZY_LIBRARY_FILES)
  get_filename_component(real "${library}" REALPATH)
  list(APPEND lazy_library_paths "${real}")
endforeach()
file(GENERATE OUTPUT "${PACKAGING_OUT}/package-depends.cmake" CONTENT "# Made by cmake/Install.cmake; read by cpack.
set(work \"\${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps\")
file(MAKE_DIRECTORY \"\${work}/debian\")
file(TOUCH \"\${work}/debian/control\")
execute_process(COMMAND dpkg-shlibdeps -O ${package_binaries} WORKING_DIRECTORY \"\${work}\"
  OUTPUT_VARIABLE found ERROR_VARIABLE problems RESULT_VARIABLE failed)
string(REGEX MATCH \"shlibs:Depends=([^\\n]*)\" found \"\${found}\")
if(failed OR NOT CMAKE_MATCH_1)
  message(FATAL_ERROR \"dpkg-shlibdeps failed: \${problems}\")
endif()
set(depends \"fonts-liberation, \${CMAKE_MATCH_1}\")
# Libraries loaded on first use are in no binary's needs: their packages are named by the files.
foreach(library ${lazy_library_paths})
  execute_process(COMMAND dpkg-query -S \"\${library}\" OUTPUT_VARIABLE owner RESULT_VARIABLE failed)
  if(failed OR NOT owner MATCHES \"^([^:, ]+)\")
    message(FATAL_ERROR \"no package holds \${library}\")
  endif()
  string(APPEND depends \", \${CMAKE_MATCH_1}\")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\${depends}\")
")
set(CPACK_PROJECT_CONFIG_FILE "${PACKAGING_OUT}/package-depends.cmake")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvana)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Corvana")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "banded report designer")
set(CPACK_PACKAGE_DESCRIPTION "Corvana designs banded reports: report, page and group headers and footers
around a detail band, with text, image, barcode, line and shape elements that
draw on datasets, parameters and formulas. Reports are previewed page by page,
printed to PDF and exported to Excel. A .cvn report opens in Corvana from the
file manager.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The installed tree, the desktop files, the file type, storage of an installed shell
# and the package's install and removal; skipped (exit 77) where a tool is missing.
if(CORVANA_TESTS)
  add_test(NAME Install.DesktopIntegration
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/install_test.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(Install.DesktopIntegration PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
