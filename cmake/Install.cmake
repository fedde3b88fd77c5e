# `cmake --install` gives the three libraries, their headers and a CMake package:
#
#     find_package(nv-FilterUtilities REQUIRED)
#     target_link_libraries(my-filter PRIVATE nv::nv-FilterUtilities)

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# A layer's public headers are those that export something, the further ones named, and all that these and the public
# headers of the layers above it include.
# `wanted` collects the includes from one layer to the next.
function(nv_install_layer name)
    get_target_property(root ${name} SOURCE_DIR)
    file(GLOB_RECURSE headers RELATIVE ${root} ${root}/*.h)
    set(pending ${wanted})
    foreach(header IN LISTS headers)
        file(STRINGS ${root}/${header} exports REGEX "NV_[A-Z_]+_API")
        if(exports OR header IN_LIST ARGN)
            list(APPEND pending ${header})
        endif()
    endforeach()

    set(destination ${CMAKE_INSTALL_INCLUDEDIR}/${name})
    while(pending)
        list(POP_BACK pending header)
        if(NOT header IN_LIST headers)
            list(APPEND wanted ${header})
        elseif(NOT header IN_LIST installed)
            list(APPEND installed ${header})
            cmake_path(GET header PARENT_PATH folder)
            install(FILES ${root}/${header} DESTINATION ${destination}/${folder})
            file(STRINGS ${root}/${header} includes REGEX "^#include \"")
            list(TRANSFORM includes REPLACE "^#include \"([^\"]+)\".*" "\\1")
            list(APPEND pending ${includes})
        endif()
    endwhile()
    list(REMOVE_DUPLICATES wanted)
    set(wanted ${wanted} PARENT_SCOPE)

    set_target_properties(${name} PROPERTIES INSTALL_RPATH $ORIGIN)
    install(TARGETS ${name} EXPORT nv-FilterUtilities INCLUDES DESTINATION ${destination})
endfunction()

nv_install_layer(nv-FilterUtilities annotations/XpsUnits.h)
nv_install_layer(nv-Utilities LowLevelFacilities/Keyword.h)
nv_install_layer(nv-Platform)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/nv-FilterUtilities)
install(EXPORT nv-FilterUtilities NAMESPACE nv:: FILE nv-FilterUtilitiesConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(nv-FilterUtilitiesConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/nv-FilterUtilitiesConfigVersion.cmake DESTINATION ${package_folder})
