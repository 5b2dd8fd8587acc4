# cmake -DSOURCE=<tree> -DCASE=<Tree|fault;fault...> -DGENERATOR=<generator> -DCXX=<compiler>
#       [-DWORK=<folder>] -P layers_scratch.cmake
# Lays out a scratch tree in WORK/src whose entries link to the tree's, with files of its own (the
# faults), configures it in WORK/build and checks the outcome: the tree configures, the faults fail
# the configuration, each with its message. Without WORK the scratch is a fresh folder in the temp
# folder (TMPDIR), removed at the end.

cmake_minimum_required(VERSION 3.20)

set(eigene_ablage FALSE)
if(NOT WORK)
  set(ablage "$ENV{TMPDIR}")
  if(NOT ablage OR NOT IS_DIRECTORY "${ablage}")
    set(ablage /tmp)
  endif()
  string(RANDOM LENGTH 10 zufall)
  set(WORK "${ablage}/kd-layers-${zufall}")
  set(eigene_ablage TRUE)
endif()

# kd_ende(<message>): the scratch removed when it is our own, then the check fails with the message.
macro(kd_ende text)
  if(eigene_ablage)
    file(REMOVE_RECURSE "${WORK}")
  endif()
  message(FATAL_ERROR "${text}")
endmacro()

# kd_fall(<case> <file> <text> <expected> [<file2> <text2>]): for the case asked (CASE) the file of
# the scratch tree's own for a fault, what it holds (the original's text before it, when there is
# one), the message the configuration must fail with, and a second file in the same folder (a header
# it includes, the whole text).
function(kd_fall name file text expected)
  if(name STREQUAL CASE)
    set(file2 "")
    set(text2 "")
    if(ARGC GREATER 4)
      set(file2 "${ARGV4}")
      set(text2 "${ARGV5}")
    endif()
    foreach(v file text file2 text2 expected)
      set(${v} "${${v}}" PARENT_SCOPE)
    endforeach()
    set(gefunden TRUE PARENT_SCOPE)
  endif()
endfunction()

# kd_case(<case>): file, text, file2, text2 and expected of the fault named <case>.
function(kd_case CASE)
  set(gefunden FALSE)
  kd_fall(SatelliteLinksMainProgram reports/orte/CMakeLists.txt "target_link_libraries(Orte PRIVATE kd_core)\n"
          "the satellite Orte must not link the main program's library kd_core")
  kd_fall(WidgetsIncludeInBase base/layers_probe.cpp "#include <QWidget>\n"
          "base/layers_probe.cpp \\(kd_base, no windows\\) includes the window-toolkit header QWidget")
  kd_fall(WidgetsLinkInBase base/CMakeLists.txt "target_link_libraries(kd_base PUBLIC Qt6::Widgets)\n"
          "kd_base has no windows but links Qt6::Widgets")
  kd_fall(SqliteIncludeInBase base/layers_probe.h "#include <sqlite3.h>\n"
          "base/layers_probe.h includes sqlite3.h outside platform/db")
  kd_fall(SqliteIncludeAnywhere genealogy/layers_probe.h "#include <sqlite3.h>\n"
          "genealogy/layers_probe.h includes sqlite3.h outside platform/db")
  kd_fall(AngleIncludeOfWindowHeader base/layers_probe.cpp "#include <ui/ui.h>\n"
          "base/layers_probe.cpp \\(kd_base, no windows\\) includes platform/ui/ui.h, a header of a window library")
  # a header no target names, reached through an include, is scanned as the source's own
  kd_fall(HeaderNamedByNoTarget base/layers_probe.cpp "#include \"layers_probe.inc\"\n"
          "base/layers_probe.inc \\(kd_base, no windows\\) includes the window-toolkit header QWidget"
          base/layers_probe.inc "#include <QWidget>\n")
  kd_fall(SatelliteIncludesMainHeader reports/orte/orte.cpp "#include \"main/core/container.h\"\n"
          "reports/orte/orte.cpp \\(a satellite's source\\) includes main/core/container.h, a header of the main program")
  kd_fall(CoreIncludesWindowFolder main/core/layers_probe.cpp "#include \"main/commands/sev_menu.h\"\n"
          "main/core/layers_probe.cpp includes main/commands/sev_menu.h, a header of main/commands \\(main/core lies below it\\)")
  # the person records' computations are window-free: no header of the main program's core
  kd_fall(RecordsIncludeCore main/records/layers_probe.cpp "#include \"main/core/container.h\"\n"
          "main/records/layers_probe.cpp \\(kd_records, no windows\\) includes main/core/container.h, a header of a window library")
  kd_fall(RecordsLinkCore main/CMakeLists.txt "target_link_libraries(kd_records PUBLIC kd_core)\n"
          "kd_records has no windows but links Qt6::Widgets")
  kd_fall(BaseIncludesGenealogy base/layers_probe.cpp "#include \"genealogy/datum.h\"\n"
          "base/layers_probe.cpp includes genealogy/datum.h, a header of a layer above its own")
  kd_fall(GenealogyIncludesReportFrame genealogy/layers_probe.h "#include \"reportframe/dokument.h\"\n"
          "genealogy/layers_probe.h includes reportframe/dokument.h, a header of a layer above its own")
  kd_fall(PlatformIncludesBase platform/print/layers_probe.cpp "#include \"base/ini.h\"\n"
          "platform/print/layers_probe.cpp includes base/ini.h, a header of a layer above its own")
  kd_fall(IncludeThroughMacro base/layers_probe.cpp "#define KOPF <sqlite3.h>\n#include KOPF\n"
          "base/layers_probe.cpp includes through a macro \\(#include KOPF\\)")
  kd_fall(PrivateDbHeaderInBase base/layers_probe.cpp "#include \"db/internal.h\"\n"
          "base/layers_probe.cpp includes platform/db/internal.h, a private header of platform/db")
  kd_fall(OnlineClientIncludesCore main/onlineclient/layers_probe.cpp "#include \"main/core/container.h\"\n"
          "main/onlineclient/layers_probe.cpp includes main/core/container.h, a header of main/core \\(main/onlineclient lies below it\\)")
  # the start-up lies above the core and every window
  kd_fall(CoreIncludesStart main/core/layers_probe_start.cpp "#include \"main/start/startup.h\"\n"
          "main/core/layers_probe_start.cpp includes main/start/startup.h, a header of main/start \\(main/core lies below it\\)")
  kd_fall(BackupIncludesCore main/sicherung/layers_probe.cpp "#include \"main/core/container.h\"\n"
          "main/sicherung/layers_probe.cpp includes main/core/container.h, a header of main/core \\(main/sicherung lies below it\\)")
  # the print output reads the tips through Druckausgabe::Tipquelle, not the tips window
  kd_fall(PrintOutputIncludesTips main/druck/layers_probe.h "#include \"main/tipps/tipform.h\"\n"
          "main/druck/layers_probe.h includes main/tipps/tipform.h, a header of main/tipps \\(main/druck lies below it\\)")
  kd_fall(TipsIncludeCommands main/tipps/layers_probe.cpp "#include <main/commands/sev_menu.h>\n"
          "main/tipps/layers_probe.cpp includes main/commands/sev_menu.h, a header of main/commands \\(main/tipps lies below it\\)")
  kd_fall(DialogsIncludeCharts main/dialoge/layers_probe.cpp "#include \"main/charts/formen.h\"\n"
          "main/dialoge/layers_probe.cpp includes main/charts/formen.h, a header of main/charts \\(main/dialoge lies below it\\)")
  # record tables are written through the record layer only: a kind's table, a link table (from
  # the family database's layout), any case, a table named in brackets
  kd_fall(RecordWriteInReport reports/orte/layers_probe.cpp
          "// kd.execute(QStringLiteral(\"UPDATE Daten SET Titel = ?1\"))\n"
          "reports/orte/layers_probe.cpp writes a record table outside the record layer \\(UPDATE Daten ")
  kd_fall(LinkTableWriteInMain main/records/layers_probe_schreiben.cpp
          "const char* s = \"DELETE FROM Quellen_DS WHERE Quelle = ?1\"\n"
          "main/records/layers_probe_schreiben.cpp writes a record table outside the record layer \\(DELETE FROM Quellen_DS ")
  kd_fall(RecordWriteInRepairTool tools/dbrepair/layers_probe.cpp
          "const char* s = \"insert or replace into [familie] (Counter) VALUES (?1)\"\n"
          "tools/dbrepair/layers_probe.cpp writes a record table outside the record layer \\(insert or replace into \\[familie\\]")
  kd_fall(UnknownProgram reports/orte/CMakeLists.txt "add_executable(orte_probe main.cpp)\n"
          "orte_probe is an executable of no known kind")
  if(NOT gefunden)
    message(FATAL_ERROR "unknown case ${CASE}")
  endif()
  foreach(v file text file2 text2 expected)
    set(${v} "${${v}}" PARENT_SCOPE)
  endforeach()
endfunction()


# CASE is "Tree" (the sources as they are must configure) or a list of faults: the scratch tree
# holds them all at once, and the configuration must fail naming each of them.
set(faults "")
if(NOT CASE STREQUAL "Tree")
  set(faults ${CASE})
endif()
set(written "")     # the scratch tree's own files
set(own_text "")    # per own file (by its index in written): what is appended to the original
set(whole "")       # own files written whole (no original before them)
set(expected_all "")
foreach(c ${faults})
  kd_case(${c})
  foreach(pair "file;text;FALSE" "file2;text2;TRUE")
    list(GET pair 0 fv)
    list(GET pair 1 tv)
    list(GET pair 2 is_whole)
    if(NOT ${fv})
      continue()
    endif()
    set(path "${${fv}}")
    string(MAKE_C_IDENTIFIER "${path}" key)
    if(NOT path IN_LIST written)
      list(APPEND written "${path}")
      set(content_${key} "")
    endif()
    if(is_whole)
      list(APPEND whole "${path}")
    endif()
    string(APPEND content_${key} "${${tv}}")
  endforeach()
  list(APPEND expected_all "${c}=${expected}")
endforeach()

# The folders that hold an own file are real folders of the scratch tree; every other entry links
# to the sources.
set(real_dirs "")
foreach(path ${written})
  set(d "${path}")
  while(d MATCHES "/")
    get_filename_component(d "${d}" DIRECTORY)
    list(APPEND real_dirs "${d}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES real_dirs)

# mirror(<rel>): the folder rel of the sources ("" for the root) laid out in the scratch tree.
function(mirror rel)
  if(rel)
    set(from "${SOURCE}/${rel}")
    set(to "${src}/${rel}")
    set(prefix "${rel}/")
  else()
    set(from "${SOURCE}")
    set(to "${src}")
    set(prefix "")
  endif()
  file(MAKE_DIRECTORY "${to}")
  file(GLOB entries RELATIVE "${from}" "${from}/*")
  foreach(e ${entries})
    if(e MATCHES "^\\." OR EXISTS "${from}/${e}/CMakeCache.txt" OR "${prefix}${e}" IN_LIST written)
      continue()
    endif()
    if("${prefix}${e}" IN_LIST real_dirs)
      mirror("${prefix}${e}")
    else()
      file(CREATE_LINK "${from}/${e}" "${to}/${e}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

set(src "${WORK}/src")
file(REMOVE_RECURSE "${src}")
mirror("")
file(REAL_PATH "${src}" realsrc)
foreach(path ${written})
  # A fault is written into the scratch tree only, never through a link into the sources.
  get_filename_component(dir "${src}/${path}" DIRECTORY)
  file(REAL_PATH "${dir}" real)
  if(IS_SYMLINK "${src}/${path}" OR NOT real MATCHES "^${realsrc}(/|$)")
    kd_ende("${path} of the scratch tree would lie in the sources")
  endif()
  string(MAKE_C_IDENTIFIER "${path}" key)
  set(original "")
  if(EXISTS "${SOURCE}/${path}" AND NOT path IN_LIST whole)
    file(READ "${SOURCE}/${path}" original)
  endif()
  file(WRITE "${src}/${path}" "${original}\n${content_${key}}")
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${src}" -B "${WORK}/build" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_BUILD_TYPE=Release -DKINDREL_TESTS=OFF -DKINDREL_BENCH=OFF -DKINDREL_PCH=OFF
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(eigene_ablage)
  file(REMOVE_RECURSE "${WORK}")
endif()
if(NOT faults)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Layer rules hold")
    message(FATAL_ERROR "The tree breaks the layer rules:\n${err}")
  endif()
  message(STATUS "Tree: the layer rules hold")
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "The configuration passed with the faults ${faults}")
endif()
if(NOT err MATCHES "Layer rules broken")
  message(FATAL_ERROR "The configuration failed, but not on the layer rules:\n${err}")
endif()
set(missed "")
foreach(e ${expected_all})
  string(REGEX MATCH "^([^=]+)=(.*)$" parts "${e}")
  set(name "${CMAKE_MATCH_1}")
  set(pattern "${CMAKE_MATCH_2}")
  if(err MATCHES "${pattern}")
    message(STATUS "${name}: refused as expected")
  else()
    list(APPEND missed "${name} (${pattern})")
  endif()
endforeach()
if(missed)
  list(JOIN missed "\n  " text)
  message(FATAL_ERROR "The configuration did not refuse:\n  ${text}\nIt said:\n${err}")
endif()
