# The links on the PATH of an installation ("cmake --install", the Debian package).
#
# Layout (GNUInstallDirs; with prefix /usr on Debian, libdir is lib/<multiarch>):
#   <libdir>/qm8300/                 the installation tree: Version.ini, language/mysetup.ini
#                                    (+ the mark per-user-settings), V600/ with the programs,
#                                    pictures, Init templates and the user guide
#   <bindir>/qm8300, QM_8300, QM_8300Svc   relative links to the programs; each program finds
#                                    its installation from its own real path
#   <datadir>/...                    menu entries, MIME type, icon, AppStream metainfo,
#                                    manual pages, bash completion
# The Debian package (debian/) installs this with prefix /usr.

# Relative links, so that the tree works under any prefix and DESTDIR: made here in the build
# tree and installed as links.
set(links_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${links_dir})
foreach(program qm8300 QM_8300 QM_8300Svc)
    file(RELATIVE_PATH target /prefix/${CMAKE_INSTALL_BINDIR}
         /prefix/${QM_INSTALL_TREE}/${QM_VERSION_FOLDER}/${program})
    if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
        set(target ${CMAKE_INSTALL_FULL_LIBDIR}/qm8300/${QM_VERSION_FOLDER}/${program})
    endif()
    file(REMOVE ${links_dir}/${program})
    file(CREATE_LINK ${target} ${links_dir}/${program} SYMBOLIC)
    install(FILES ${links_dir}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
