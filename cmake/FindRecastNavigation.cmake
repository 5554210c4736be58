# Recast and Detour as imported targets: RecastNavigation::Recast, ::Detour, ::DetourCrowd.
# Debian's librecast-dev ships neither a CMake package nor a pkg-config file, so the headers and
# libraries are looked up here; a source build that installs its own package config is used first.
find_package(recastnavigation CONFIG QUIET)
if(TARGET RecastNavigation::Recast AND TARGET RecastNavigation::Detour AND TARGET RecastNavigation::DetourCrowd)
  set(RecastNavigation_FOUND TRUE)
  return()
endif()

find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast)
foreach(lib Recast Detour DetourCrowd)
  find_library(RecastNavigation_${lib}_LIBRARY ${lib})
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS RecastNavigation_INCLUDE_DIR
  RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY)

if(RecastNavigation_FOUND)
  foreach(lib Recast Detour DetourCrowd)
    if(NOT TARGET RecastNavigation::${lib})
      add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${lib} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()
mark_as_advanced(RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY
  RecastNavigation_DetourCrowd_LIBRARY)
