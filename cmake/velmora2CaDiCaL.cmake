# The CaDiCaL header and library behind velmora2's clause searches, as the
# imported target velmora2::cadical. Used by the build and by the installed
# package: the static velmora2 library leaves CaDiCaL for the host's link.
if(NOT TARGET velmora2::cadical)
  find_path(VELMORA2_CADICAL_INCLUDE_DIR cadical.hpp REQUIRED)
  find_library(VELMORA2_CADICAL_LIBRARY cadical REQUIRED)
  add_library(velmora2::cadical INTERFACE IMPORTED)
  set_target_properties(velmora2::cadical PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA2_CADICAL_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${VELMORA2_CADICAL_LIBRARY}")
endif()
