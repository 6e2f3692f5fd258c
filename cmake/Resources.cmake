# Resources compiled into the executables. Any CMakeLists may declare one with
# tessaloom_resource(TYPE ID FILE [DEPENDS target...]); the table is generated
# once, after every folder has been read, by tessaloom_generate_resources().

function(tessaloom_resource type id file)
    cmake_parse_arguments(RES "" "" "DEPENDS" ${ARGN})
    get_filename_component(abs "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY TESSALOOM_RESOURCE_LINES "${type}|${id}|${abs}")
    set_property(GLOBAL APPEND PROPERTY TESSALOOM_RESOURCE_FILES "${abs}")
    if(RES_DEPENDS)
        set_property(GLOBAL APPEND PROPERTY TESSALOOM_RESOURCE_TARGETS ${RES_DEPENDS})
    endif()
endfunction()

function(tessaloom_generate_resources)
    get_property(lines GLOBAL PROPERTY TESSALOOM_RESOURCE_LINES)
    get_property(files GLOBAL PROPERTY TESSALOOM_RESOURCE_FILES)
    get_property(targets GLOBAL PROPERTY TESSALOOM_RESOURCE_TARGETS)
    set(list_file "${CMAKE_BINARY_DIR}/resources.list")
    string(REPLACE ";" "\n" content "${lines}")
    file(WRITE "${list_file}.in" "${content}\n")
    configure_file("${list_file}.in" "${list_file}" COPYONLY)
    set(out "${CMAKE_BINARY_DIR}/resources_table.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND tessaloom-resource-embed "${out}" "${list_file}"
        DEPENDS "$<TARGET_FILE:tessaloom-resource-embed>" "${list_file}" ${files} ${targets}
        COMMENT "Embedding resources"
        VERBATIM)
    add_library(tessaloom_resources STATIC "${out}")
    # The table needs the entry's type only (platform/system/resources.h),
    # nothing of the platform's code: the platform links the table, not back.
    target_include_directories(tessaloom_resources PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()
