# The Gecode headers and libraries that velmora2 is built on, as the imported
# target velmora2::gecode. Used by the build and by the installed package, so
# that a host program finds the same libraries.
if(NOT TARGET velmora2::gecode)
  find_path(VELMORA2_GECODE_INCLUDE_DIR gecode/kernel.hh REQUIRED)
  set(_velmora2_gecode_libraries)
  # In link order: each library after those that use it.
  foreach(_part minimodel float int search kernel support)
    find_library(VELMORA2_GECODE_${_part}_LIBRARY gecode${_part} REQUIRED)
    list(APPEND _velmora2_gecode_libraries ${VELMORA2_GECODE_${_part}_LIBRARY})
  endforeach()
  add_library(velmora2::gecode INTERFACE IMPORTED)
  set_target_properties(velmora2::gecode PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA2_GECODE_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${_velmora2_gecode_libraries}")
  unset(_velmora2_gecode_libraries)
endif()
