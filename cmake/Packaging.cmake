# The Debian package, made by CPack from the install rules ("./dev package").
#
# Layout (QM_PACKAGE=ON, prefix "/"):
#   /opt/qm8300/                     the installation tree: Version.ini, language/mysetup.ini
#                                    (+ the mark per-user-settings), V600/ with the programs,
#                                    pictures, Init templates and the user guide
#   /usr/bin/qm8300, QM_8300, QM_8300Svc   links to the programs; each program finds its
#                                    installation from its own real path
#   /usr/share/...                   menu entries, MIME type, icons, AppStream metainfo,
#                                    manual page, bash completion
# Dependencies come from the programs' shared libraries (dpkg-shlibdeps).
if(NOT QM_PACKAGE)
    return()
endif()

set(QM_PACKAGE_ROOT /${QM_INSTALL_TREE})

# The commands on the PATH: links into the version folder, made here and installed as links.
set(links_dir ${CMAKE_BINARY_DIR}/package-links)
file(MAKE_DIRECTORY ${links_dir})
set(path_programs qm8300 QM_8300 QM_8300Svc)
foreach(program ${path_programs})
    file(REMOVE ${links_dir}/${program})
    file(CREATE_LINK ${QM_PACKAGE_ROOT}/${QM_VERSION_FOLDER}/${program} ${links_dir}/${program}
         SYMBOLIC)
    install(FILES ${links_dir}/${program} DESTINATION usr/bin)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qm8300)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Programming software for the KAVEL QM-8300 10-metre transceiver")
set(CPACK_PACKAGE_DESCRIPTION
    "QM_8300 reads the radio's memory over the serial cable, edits the channel groups A-F,\n\
the optional features and the embedded message, saves and opens .dat data files and writes\n\
the radio. QM_8300Svc, the factory information tool, edits the radio's information record.\n\
qm8300 is the same engine on the command line. English and Chinese.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QM-8300 software team <qm8300@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # qm8300_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese texts need a CJK font; Qt's own dialog buttons are translated by the l10n package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
