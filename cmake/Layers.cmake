# One layer: a shared library whose include root is the current folder. Its subfolders add the sources.
function(nv_add_layer name)
    add_library(${name} SHARED)
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
    if(NOT NV_SANITIZERS)
        # The sanitizers' runtime is in the program, so only a plain build can ask for this.
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()

# Links the platform layer against libraries known to pkg-config.
function(nv_platform_uses)
    foreach(module IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${module} prefix)
        if(NOT TARGET PkgConfig::${prefix})
            pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${module})
        endif()
        target_link_libraries(nv-Platform PRIVATE PkgConfig::${prefix})
    endforeach()
endfunction()
