# Stops when a source of FOLDER includes a header of a folder at its own layer or above, or, outside
# ZVK_SQL_FOLDERS, a header of Qt SQL or SQLite, directly or through a header of those folders
# (layers.cmake).
#   cmake -DROOT=<source root> -DFOLDER=<folder below it> [-DSTAMP=<file touched when it passes>] -P check_layers.cmake
# Quoted and angled includes alike, and relative ones ("../x/y.h") by where they lead.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT ROOT OR NOT FOLDER)
  message(FATAL_ERROR "check_layers: ROOT and FOLDER are required")
endif()

# The layer of every known folder, by its index in ZVK_LAYERS.
set(level 0)
set(known_folders)
foreach(layer IN LISTS ZVK_LAYERS)
  string(REPLACE " " ";" folders_of_layer "${layer}")
  foreach(folder IN LISTS folders_of_layer)
    set(layer_of_${folder} ${level})
    list(APPEND known_folders ${folder})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()
# Longest first, so that "platform/data" wins over a shorter folder that starts the same.
list(SORT known_folders COMPARE STRING ORDER DESCENDING)

if(NOT DEFINED layer_of_${FOLDER})
  message(FATAL_ERROR "check_layers: ${FOLDER} is in no layer of cmake/layers.cmake")
endif()
set(own_layer ${layer_of_${FOLDER}})

# The below-layer folders, for the message.
set(allowed)
foreach(folder IN LISTS known_folders)
  if(layer_of_${folder} LESS own_layer)
    list(APPEND allowed ${folder})
  endif()
endforeach()
list(SORT allowed)
string(REPLACE ";" ", " allowed "${allowed}")
if(allowed STREQUAL "")
  set(allowed "no other folder")
endif()

set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")

# The included name of an include line.
function(included_of line out)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
  set(${out} "${included}" PARENT_SCOPE)
endfunction()

# Where an include of the source leads, relative to ROOT: beside the source first, as the compiler
# looks, then from the root.
function(target_of source included out)
  get_filename_component(source_dir ${source} DIRECTORY)
  get_filename_component(beside "${source_dir}/${included}" ABSOLUTE)
  if(EXISTS "${beside}" OR included MATCHES "^\\.\\.?/")
    set(target "${beside}")
  else()
    get_filename_component(target "${ROOT}/${included}" ABSOLUTE)
  endif()
  file(RELATIVE_PATH target ${ROOT} "${target}")
  set(${out} "${target}" PARENT_SCOPE)
endfunction()

# The known folder a path relative to ROOT lies in; empty for none (a system header).
function(folder_of target out)
  set(${out} "" PARENT_SCOPE)
  foreach(folder IN LISTS known_folders)
    string(LENGTH "${folder}/" prefix_length)
    string(SUBSTRING "${target}" 0 ${prefix_length} prefix)
    if(prefix STREQUAL "${folder}/")
      set(${out} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Whether an included name is a header of Qt SQL (by its module folder, its class headers "QSql…",
# its module headers "QtSql…" and their file names "qsql….h", "qtsql….h") or of SQLite.
function(is_sql_header included out)
  get_filename_component(name "${included}" NAME)
  if(included MATCHES "(^|/)QtSql(/|$)"
     OR name MATCHES "^(QSql[A-Za-z]*|QtSql[A-Za-z]*|qt?sql[a-z_-]*\\.h|sqlite3[a-z]*\\.h)$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The include line of Qt SQL or SQLite that a header of ZVK_SQL_FOLDERS brings in, itself or through
# other headers of those folders, with the header it stands in ("platform/data/x.h: #include <QSqlQuery>");
# empty when it brings in none.
function(sql_brought_in header out)
  set(pending "${header}")
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    list(APPEND seen "${current}")
    file(STRINGS "${ROOT}/${current}" lines REGEX "${include_line}")
    foreach(line IN LISTS lines)
      included_of("${line}" included)
      is_sql_header("${included}" sql)
      if(sql)
        string(STRIP "${line}" shown_line)
        set(${out} "${current}: ${shown_line}" PARENT_SCOPE)
        return()
      endif()
      target_of("${ROOT}/${current}" "${included}" target)
      folder_of("${target}" folder)
      if(folder IN_LIST ZVK_SQL_FOLDERS AND EXISTS "${ROOT}/${target}" AND NOT target IN_LIST seen
         AND NOT target IN_LIST pending)
        list(APPEND pending "${target}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB sources ${ROOT}/${FOLDER}/*.cpp ${ROOT}/${FOLDER}/*.h)
set(faults)
set(sql_faults)
foreach(source IN LISTS sources)
  file(STRINGS ${source} include_lines REGEX "${include_line}")
  file(RELATIVE_PATH shown_source ${ROOT} ${source})
  foreach(line IN LISTS include_lines)
    string(STRIP "${line}" shown_line)
    included_of("${line}" included)
    target_of("${source}" "${included}" target)
    folder_of("${target}" folder)
    if(folder AND NOT folder STREQUAL FOLDER AND NOT layer_of_${folder} LESS own_layer)
      list(APPEND faults "${shown_source}: ${shown_line} points up: ${folder} is not below ${FOLDER}")
    elseif(NOT FOLDER IN_LIST ZVK_SQL_FOLDERS)
      is_sql_header("${included}" sql)
      if(sql)
        list(APPEND sql_faults "${shown_source}: ${shown_line} is a header of Qt SQL or SQLite")
      elseif(folder IN_LIST ZVK_SQL_FOLDERS AND EXISTS "${ROOT}/${target}")
        sql_brought_in("${target}" brought)
        if(brought)
          list(APPEND sql_faults "${shown_source}: ${shown_line} brings in Qt SQL or SQLite (${brought})")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

set(stopped "")
if(faults)
  list(JOIN faults "\n  " listed)
  string(APPEND stopped "An include points up the layers (cmake/layers.cmake):\n  ${listed}\n"
                        "${FOLDER} may include only: ${allowed}.\n")
endif()
if(sql_faults)
  list(JOIN sql_faults "\n  " listed)
  list(JOIN ZVK_SQL_FOLDERS ", " sql_folders)
  string(APPEND stopped "An include reaches the database past ${sql_folders} (cmake/layers.cmake):\n  ${listed}\n"
                        "Only ${sql_folders} includes Qt SQL or SQLite, and ${FOLDER} reaches the database through its functions.\n")
endif()
if(stopped)
  string(STRIP "${stopped}" stopped)
  message(FATAL_ERROR "${stopped}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
