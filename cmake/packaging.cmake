# Installation and the Debian package: the programs into bin/, their manual
# pages, gzipped, into share/man/man1/, the sample database into
# share/kinreach/sample/ and the documents, with the copyright file and the
# changelog, into share/doc/kinreach/.
# `cmake --install BUILD [--prefix DIR]` installs; `cpack` in BUILD makes the
# .deb.
include(GNUInstallDirs)

set(KINREACH_DOCS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/docs)
set(KINREACH_SAMPLE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/kinreach/sample)
set(KINREACH_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kinreach)
# What the build makes for installing only: the gzipped pages, the documents
# as installed, the changelog.
set(KINREACH_PACKAGE_BUILD_DIR ${CMAKE_BINARY_DIR}/package)

set(KINREACH_PACKAGE_MAINTAINER "Kinreach developers <kinreach-devel@example.org>"
    CACHE STRING "Name and mail address of the package's maintainer")

find_program(KINREACH_GZIP gzip REQUIRED)

# Writes CONTENT to FILE, leaving FILE alone when it holds CONTENT already.
function(kinreach_write_file file content)
  file(WRITE ${file}.new "${content}")
  configure_file(${file}.new ${file} COPYONLY)
  file(REMOVE ${file}.new)
endfunction()

# A copy of SOURCE gzipped as Debian wants it (best compression, no name or
# time stamp inside), OUTPUT being SOURCE's name with .gz in DIRECTORY.
function(kinreach_gzip source directory output_variable)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${directory}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${directory}/${name}
    COMMAND ${KINREACH_GZIP} -9nf ${directory}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(${output_variable} ${directory}/${name}.gz PARENT_SCOPE)
endfunction()

set(KINREACH_PROGRAMS kinreach kinreach-import kinreach-export kinreach-count kinreach-find kinreach-mkdb)
set(KINREACH_PACKAGE_GZIPPED)
foreach(program ${KINREACH_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kinreach_gzip(${KINREACH_DOCS_DIR}/${program}.1 ${KINREACH_PACKAGE_BUILD_DIR}/man1 page)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND KINREACH_PACKAGE_GZIPPED ${page})
endforeach()

# The sample database as the build writes it.
get_directory_property(KINREACH_BUILT_SAMPLE_FILES DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/sample
                       DEFINITION KINREACH_SAMPLE_FILES)
install(FILES ${KINREACH_BUILT_SAMPLE_FILES} DESTINATION ${KINREACH_SAMPLE_INSTALL_DIR})

# The documents stand side by side in share/doc/kinreach/, so the README's
# names of docs/... lose their folder there.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/README.md readme)
string(REGEX REPLACE "([`(])docs/" "\\1" readme "${readme}")
kinreach_write_file(${KINREACH_PACKAGE_BUILD_DIR}/doc/README.md "${readme}")
file(GLOB KINREACH_USER_DOCS CONFIGURE_DEPENDS ${KINREACH_DOCS_DIR}/*.md)
install(FILES ${KINREACH_PACKAGE_BUILD_DIR}/doc/README.md ${KINREACH_USER_DOCS}
        DESTINATION ${KINREACH_DOC_INSTALL_DIR})

# The copyright file in the machine-readable form, its licence text taken from
# LICENSE: every line indented by one space, an empty line as " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" grant)
string(SUBSTRING "${licence}" ${grant} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
kinreach_write_file(${KINREACH_PACKAGE_BUILD_DIR}/doc/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Kinreach
Upstream-Contact: ${KINREACH_PACKAGE_MAINTAINER}

Files: *
Copyright: 2026 Kinreach developers
License: Expat

License: Expat
 ${licence}
")

# The changelog of the native package, one entry for this version, dated the
# day of the build (or of SOURCE_DATE_EPOCH).
string(TIMESTAMP changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
kinreach_write_file(${KINREACH_PACKAGE_BUILD_DIR}/changelog
"kinreach (${PROJECT_VERSION}) unstable; urgency=medium

  * Kinreach ${PROJECT_VERSION}: kinreach, kinreach-import, kinreach-export,
    kinreach-count, kinreach-find and kinreach-mkdb, with their manual pages and the sample
    database.

 -- ${KINREACH_PACKAGE_MAINTAINER}  ${changelog_date}
")
kinreach_gzip(${KINREACH_PACKAGE_BUILD_DIR}/changelog ${KINREACH_PACKAGE_BUILD_DIR}/doc changelog)
list(APPEND KINREACH_PACKAGE_GZIPPED ${changelog})
install(FILES ${KINREACH_PACKAGE_BUILD_DIR}/doc/copyright ${changelog} DESTINATION ${KINREACH_DOC_INSTALL_DIR})
add_custom_target(package_files ALL DEPENDS ${KINREACH_PACKAGE_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kinreach)
set(CPACK_PACKAGE_VENDOR "Kinreach developers")
set(CPACK_PACKAGE_CONTACT ${KINREACH_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count the generations of ancestors in a PAF genealogy database")
# The package's long description, one line of the control file a line.
set(CPACK_PACKAGE_DESCRIPTION
    "Kinreach reads a genealogy database kept in the fixed-record files\n\
INDIV2.DAT, MARR2.DAT and NAME2.DAT and, for one starting individual,\n\
counts how many generations of ancestors it holds and how many ancestors\n\
stand in each generation beside the number the generation could hold.\n\
It is an 80 x 25 colour text-screen program for any common terminal,\n\
driven by keys and the mouse wheel. The report goes to the screen, to\n\
the print spooler (lpr) or to a text file.\n\
kinreach-import turns a GEDCOM file into such a database and\n\
kinreach-export such a database into a GEDCOM file; kinreach-count\n\
explains, generation by generation, why an ancestry falls short of the\n\
ancestors it could hold, as a table, CSV, JSON or an SVG chart;\n\
kinreach-find lists the individuals of a given name, sex, date or place;\n\
and kinreach-mkdb makes a database from a readable description.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KINREACH_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-bsd | lpr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
