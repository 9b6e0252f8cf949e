# Shared target settings: warnings on for the project's own code.
function(qm_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QM_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Collects the .cpp files of the given folders (relative to src/), leaving out main.cpp.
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

# A program of the installation: built straight into the version folder of the stage.
function(qm_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
    install(TARGETS ${target} RUNTIME DESTINATION ${QM_VERSION_FOLDER})
    qm_warnings(${target})
endfunction()

# A static library of the given sources (an interface library while the folder is empty).
function(qm_library target sources)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${ARGN})
        qm_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARGN})
    endif()
endfunction()
