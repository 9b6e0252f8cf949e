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
endfunction()

# A program of the installation: built straight into the version folder of the stage.
function(qm_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
    install(TARGETS ${target} RUNTIME DESTINATION ${QM_INSTALL_TREE}/${QM_VERSION_FOLDER})
    qm_warnings(${target})
endfunction()
