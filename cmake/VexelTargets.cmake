# One static library per folder. Sources are globbed so that a new file needs no
# edit here; classes register themselves with the archive from static
# initialisers, so everything that links these libraries links them whole.
function(vexel_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    vexel_link_whole(${name} ${ARG_DEPS} SCOPE PUBLIC)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # A folder whose first code has not arrived yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    vexel_link_whole(${name} ${ARG_DEPS} SCOPE INTERFACE)
  endif()
endfunction()

# Links our libraries whole, so that self-registering classes are never dropped.
# Every link to one of them must go through here: CMake refuses to mix a whole
# and a plain link of the same library.
function(vexel_link_whole target)
  cmake_parse_arguments(ARG "" "SCOPE" "" ${ARGN})
  if(NOT ARG_SCOPE)
    set(ARG_SCOPE PRIVATE)
  endif()
  foreach(lib ${ARG_UNPARSED_ARGUMENTS})
    set(type "")
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
    endif()
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} ${ARG_SCOPE} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${target} ${ARG_SCOPE} ${lib})
    endif()
  endforeach()
endfunction()

# tests/<folder>/*.cpp become one GoogleTest executable.
function(vexel_add_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vexel_testsupport GTest::gtest GTest::gmock)
  vexel_link_whole(${name} ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE VEXEL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
