# Installation and the Debian package: the programs into bin/, their manual
# pages into share/man/man1/, the sample database into share/kinreach/sample/
# and the documents into share/doc/kinreach/.
# `cmake --install BUILD [--prefix DIR]` installs; `cpack` in BUILD makes the
# .deb.
include(GNUInstallDirs)

set(KINREACH_DOCS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/docs)
set(KINREACH_SAMPLE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/kinreach/sample)
set(KINREACH_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kinreach)

# Installs an executable target of the build with its manual page.
function(kinreach_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${KINREACH_DOCS_DIR}/${target}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

foreach(program kinreach kinreach-import kinreach-count kinreach-find)
  kinreach_install_program(${program})
endforeach()

# The sample database as the build writes it.
get_directory_property(KINREACH_BUILT_SAMPLE_FILES DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/sample
                       DEFINITION KINREACH_SAMPLE_FILES)
install(FILES ${KINREACH_BUILT_SAMPLE_FILES} DESTINATION ${KINREACH_SAMPLE_INSTALL_DIR})

# The documents a user of the installed programs reads: who is who in the
# sample database, and the importer's page.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${KINREACH_DOCS_DIR}/sample-database.md
        ${KINREACH_DOCS_DIR}/gedcom-import.md
        DESTINATION ${KINREACH_DOC_INSTALL_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kinreach)
set(CPACK_PACKAGE_VENDOR "Kinreach developers")
set(CPACK_PACKAGE_CONTACT "Kinreach developers")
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
kinreach-import turns a GEDCOM file into such a database; kinreach-count\n\
explains, generation by generation, why an ancestry falls short of the\n\
ancestors it could hold, as a table, CSV, JSON or an SVG chart; and\n\
kinreach-find lists the individuals of a given name, sex, date or place.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kinreach developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-bsd | lpr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
