# Shared target settings: warnings on for the project's own code.
function(qm_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QM_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Collects the .cpp and .h files of the given folders (relative to src/, not recursive),
# leaving out main.cpp.
function(qm_sources out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp
             ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# A layer of the source tree: a static library of the given folders of src/ that links only
# the layers named after LINKS.
#
#   qm_layer(qm_model FOLDERS model LINKS qm_common)
#
# The layer's headers are reachable only through an include root of its own,
# build/layers/<target>/, which holds a link per folder ("model" -> src/model). A library
# sees its own root and, through LINKS, the roots of the layers below it, never those above:
# an upward #include does not compile.
function(qm_layer target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LINKS" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    foreach(folder ${ARG_FOLDERS})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT EXISTS ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    qm_sources(sources ${ARG_FOLDERS})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    qm_warnings(${target})
    if(ARG_FOLDERS MATCHES "widgets")
        qm_precompiled_headers(${target} widgets)
    else()
        qm_precompiled_headers(${target} core)
    endif()
endfunction()

# A program of the installation: built straight into the version folder of the stage. Call it
# after the program's target_link_libraries: a program that links windows gets the widgets
# kind of precompiled headers.
function(qm_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
    install(TARGETS ${target} RUNTIME DESTINATION ${QM_INSTALL_TREE}/${QM_VERSION_FOLDER})
    qm_warnings(${target})
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "widgets")
        qm_precompiled_headers(${target} widgets)
    else()
        qm_precompiled_headers(${target} core)
    endif()
endfunction()

# Precompiled headers (QM_PRECOMPILED_HEADERS; ./dev test turns them on): the Qt, standard
# library and GoogleTest headers that most files include are parsed once for each kind of
# target instead of once for every file. Each kind is built by its holder and reused by the
# other targets of the kind:
#   core       window-free libraries, programs, tools, benchmarks, fuzz replays (QtCore);
#              holder qm_common
#   widgets    window libraries and the desktop programs; holder qm_common_widgets
#   test       test programs of window-free code (GoogleTest, QtTest); holder qm_test_support
#   test_gui   test programs with windows; holder qm_test_main_gui
# A header that a target cannot use as it was built (its macros differ) is an error
# (-Winvalid-pch with -Werror), so no target falls back to parsing silently. The headers
# stay included where they are used: a build without them checks that every file includes
# what it needs.
set(QM_PCH_core
    <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList>
    <QTimer> <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>)
set(QM_PCH_widgets
    ${QM_PCH_core} <QAction> <QApplication> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
    <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPushButton> <QVBoxLayout>
    <QWidget>)
# Not <QTest> in the test kind: it reads QT_GUI_LIB, which a window-free test program that
# links QtGui (through the report) defines and the holder does not.
set(QM_PCH_test ${QM_PCH_core} <QProcess> <QTemporaryDir> <gtest/gtest.h>)
set(QM_PCH_test_gui ${QM_PCH_widgets} <QProcess> <QTemporaryDir> <QTest> <gtest/gtest.h>)
set(QM_PCH_HOLDER_core qm_common)
set(QM_PCH_HOLDER_widgets qm_common_widgets)
set(QM_PCH_HOLDER_test qm_test_support)
set(QM_PCH_HOLDER_test_gui qm_test_main_gui)

function(qm_precompiled_headers target kind)
    if(NOT QM_PRECOMPILED_HEADERS)
        return()
    endif()
    if(target STREQUAL QM_PCH_HOLDER_${kind})
        target_precompile_headers(${target} PRIVATE ${QM_PCH_${kind}})
    else()
        target_precompile_headers(${target} REUSE_FROM ${QM_PCH_HOLDER_${kind}})
    endif()
    # Loading a precompiled header costs about a second: more than the moc output of a
    # target needs, which is mostly empty.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
