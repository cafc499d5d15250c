include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Before a library of ours compiles, its folder's includes are checked against the layers
# (layers.cmake): an include that points up, or one of Qt SQL or SQLite outside the folders that
# own the database, stops the build, naming the file and the include. The headers of those folders
# count too, as a header of theirs may bring SQL in.
function(zvk_check_layers name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sql_folder IN LISTS ZVK_SQL_FOLDERS)
    file(GLOB sql_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${sql_folder}/*.h)
    list(APPEND srcs ${sql_headers})
  endforeach()
  list(REMOVE_DUPLICATES srcs)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${srcs} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
    COMMENT "Checking the includes of ${folder} against the layers"
    VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()

# One static library per source folder; the sources are whatever .cpp/.h the folder holds,
# so adding a file needs no edit here.
# DEPS are linked PUBLIC, PRIVATE_DEPS only to the library itself (its headers hand none of them out).
function(zvk_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zvk_check_layers(${name})
endfunction()

# One test executable per tests/<folder>, run by CTest with the offscreen platform.
function(zvk_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE zvk_test_support ${ARG_DEPS} GTest::gtest Qt6::Test)
  add_dependencies(${name} starter_db)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
