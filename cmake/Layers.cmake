# The layer rules of the suite, checked once every target is defined (kd_layer_rules is deferred to
# the end of the root CMakeLists.txt). Each broken rule fails the configuration:
# - every executable is a program laid out by kd_program, a test (tests/), a benchmark (bench/) or
#   a build tool named below; any other executable is refused;
# - no satellite (a program outside the program folder's root) links a main-program library, that
#   is a library defined below main/ (the computations they share live in genealogy/);
# - only the window libraries named below link a window toolkit (Qt Widgets, directly or through
#   another library);
# - the sources of the other libraries include no window-toolkit header and no header of a window
#   library;
# - no source outside platform/db includes the SQLite header (a test loading the text extension
#   into a plain connection excepted), anywhere in the tree;
# - a satellite's sources and those of the libraries it links include no header of main/;
# - the folders of main/ below its windows (named below, from the bottom: the online client, the
#   backup, the core, the rich-text entry and folder chooser, the print output, the tips) include headers of main/ only from themselves and
#   the folders before them: none of a window folder above (the commands, records, charts, the
#   start ...);
# - the layers platform/ < base/ < genealogy/ < the rest: no file includes a header of a layer
#   above its own;
# - the private headers of a folder (named below) are included in that folder only;
# - every include names its header as written (no include through a macro), so that the rules see it;
# - no file outside the record layer (base/saetze) writes a record table (UPDATE, INSERT, REPLACE or
#   DELETE on a table of a kind of record or a link table, named in the layer's notifier and the
#   family database's layout), but those named below.
# An include names one of our headers in quotes or in angle brackets; the headers a source
# includes are scanned as its own are, whether a target names them or not.

# The libraries with windows. Every other library of the suite is window-free.
set(KD_WINDOW_LIBRARIES
  # platform: window helpers, rich-text box and toolbar, wizard; print preview and print dialogs;
  # the chart control
  kd_ui kd_printui kd_chart
  # the main program
  kd_onlineclient kd_sicherung kd_core kd_dialoge kd_druck kd_tipps kd_start kd_commands kd_charts kd_records_windows kd_online kd_reference kd_letters kd_pruefung_fenster
  # the report frame's windows and the satellites' windows
  kd_reportframe kd_kinlist_auswahl kd_lists_auswahl kd_dokumente_fenster kd_ereignisse_fenster
  kd_bilder_fenster kd_altersstatistik_auswahl kd_linein kd_lineout kd_dbswap_fenster kd_glossar_fenster
  kd_dbrepair_fenster kd_update_fenster kd_jahrestage_fenster kd_personenliste_fenster
  kd_chronik_auswahl kd_ortschronik_auswahl)

# Executables that are neither programs, tests nor benchmarks: generators run by the build.
set(KD_BUILD_TOOLS kd_mkdb kd_vorlagen kd_stammbaum)

# The layers in their order from the bottom (a file belongs to the longest folder that holds it);
# every other folder of the tree lies above them. The window helpers platform/ui lie above base/:
# they install its user-interaction boxes and translate windows by its texts.
set(KD_LAYERS platform base platform/ui genealogy)

# The folders of main/ below its windows, from the bottom: each includes headers of main/ only from
# itself and the folders before it.
set(KD_MAIN_LOWER_FOLDERS main/onlineclient main/sicherung main/core main/dialoge main/druck main/tipps)

# Headers that are not part of their folder's interface: included only by the folder's own files.
set(KD_PRIVATE_HEADERS platform/db/internal.h platform/db/bulk.h platform/db/functions.h)

# Where a record table is written outside the record layer base/saetze: the engine (platform/db),
# the import's bulk writer (gedcom/import), the family database's upgrade with its schema steps,
# the glossary's own database (its Quellen_DS is the glossary's table), the build-time generator
# of the shipped databases (data/tools), tests and benchmarks.
set(KD_RECORD_WRITE_ALLOWED platform/db gedcom/import/anweisung.cpp base/aktualisierung.cpp bibliothek/glossary/austausch.cpp
    bibliothek/glossary/glossar.cpp data/tools tests bench)

# The one file outside platform/db that includes the SQLite header.
set(KD_SQLITE_HEADER_ALLOWED tests/platform/test_db_plain_sqlite.cpp)

# Qt modules of the window toolkit: linking one of them is linking Qt Widgets; their headers are
# window-toolkit headers.
set(KD_WINDOW_QT_MODULES Widgets PrintSupport MultimediaWidgets SvgWidgets OpenGLWidgets Charts)

# kd_all_targets(<out>): every target defined in the source tree.
function(kd_all_targets out)
  set(result "")
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(targets DIRECTORY "${d}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND result ${targets})
    get_property(subs DIRECTORY "${d}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kd_under(<path> <folder> <out>): whether path lies in the source folder (relative to the root).
function(kd_under path folder out)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${path}")
  if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# kd_layer_rank(<path> <out>): the rank in KD_LAYERS of the layer a file (relative to the root)
# belongs to, the longest folder of the list that holds it; above them all when none does.
function(kd_layer_rank path out)
  list(LENGTH KD_LAYERS rank)
  set(best "")
  foreach(layer ${KD_LAYERS})
    string(LENGTH "${layer}" len)
    string(LENGTH "${best}" bestlen)
    if((path MATCHES "^${layer}/") AND len GREATER bestlen)
      set(best "${layer}")
      list(FIND KD_LAYERS ${layer} rank)
    endif()
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# kd_window_headers(<out>): the names of the window toolkit's headers ("QWidget", "qwidget.h").
function(kd_window_headers out)
  get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(root "")
  foreach(d ${dirs})
    if(d MATCHES "^(.*)/QtCore$")
      set(root "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(names "")
  foreach(m ${KD_WINDOW_QT_MODULES})
    if(root AND IS_DIRECTORY "${root}/Qt${m}")
      file(GLOB headers RELATIVE "${root}/Qt${m}" "${root}/Qt${m}/*")
      list(APPEND names ${headers})
    endif()
  endforeach()
  # Headers the toolkit forwards from Qt Gui or Core are none of its own.
  foreach(m Core Gui)
    if(root AND IS_DIRECTORY "${root}/Qt${m}")
      file(GLOB headers RELATIVE "${root}/Qt${m}" "${root}/Qt${m}/*")
      if(headers)
        list(REMOVE_ITEM names ${headers})
      endif()
    endif()
  endforeach()
  # Without the toolkit's folder the common ones still count.
  list(APPEND names QWidget QDialog QApplication QMainWindow QPrinter QPrintDialog)
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# kd_resolve_include(<file> <included> <quoted> <out>): the source-tree file an include names,
# relative to the root ("" when it is none of ours): beside the including file (quoted only), at
# the root or below platform/.
function(kd_resolve_include file included quoted out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(bases "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/platform")
  # an answer once found holds for the configuration (by folder for a quoted include)
  set(key "KD_RESOLVED <${included}>")
  if(quoted)
    list(PREPEND bases "${dir}")
    set(key "KD_RESOLVED ${dir} \"${included}\"")
  endif()
  get_property(known GLOBAL PROPERTY "${key}" SET)
  if(known)
    get_property(rel GLOBAL PROPERTY "${key}")
    set(${out} "${rel}" PARENT_SCOPE)
    return()
  endif()
  set(rel "")
  foreach(base ${bases})
    if(EXISTS "${base}/${included}" AND NOT IS_DIRECTORY "${base}/${included}")
      get_filename_component(abs "${base}/${included}" ABSOLUTE)
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "${key}" "${rel}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# kd_target_files(<target> <out>): the target's C++ sources and headers, absolute.
function(kd_target_files target out)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(result "")
  if(srcs)
    foreach(s ${srcs})
      if(s MATCHES "\\$<" OR NOT s MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      get_filename_component(abs "${s}" ABSOLUTE BASE_DIR "${dir}")
      list(APPEND result "${abs}")
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kd_parse_include(<line> <out_name> <out_quoted>): the header an include line names as written
# ("" when it names none: an include through a macro), and whether in quotes.
function(kd_parse_include line out_name out_quoted)
  set(${out_name} "" PARENT_SCOPE)
  set(${out_quoted} FALSE PARENT_SCOPE)
  if(line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
    set(${out_name} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(${out_quoted} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# kd_includes(<file> <out_names> <out_own>): the names a file includes as written, and the
# source-tree files (relative to the root) of those that are ours, in either style. Each file is
# read once a configuration; the rules ask again for the same files.
function(kd_includes file out_names out_own)
  get_property(done GLOBAL PROPERTY "KD_INCLUDES_DONE ${file}")
  if(done)
    get_property(names GLOBAL PROPERTY "KD_INCLUDES_NAMES ${file}")
    get_property(own GLOBAL PROPERTY "KD_INCLUDES_OWN ${file}")
    set(${out_names} ${names} PARENT_SCOPE)
    set(${out_own} ${own} PARENT_SCOPE)
    return()
  endif()
  set(names "")
  set(own "")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    kd_parse_include("${line}" inc quoted)
    if(NOT inc)
      continue()
    endif()
    list(APPEND names "${inc}")
    kd_resolve_include("${file}" "${inc}" ${quoted} o)
    if(o)
      list(APPEND own "${o}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "KD_INCLUDES_DONE ${file}" TRUE)
  set_property(GLOBAL PROPERTY "KD_INCLUDES_NAMES ${file}" "${names}")
  set_property(GLOBAL PROPERTY "KD_INCLUDES_OWN ${file}" "${own}")
  set(${out_names} ${names} PARENT_SCOPE)
  set(${out_own} ${own} PARENT_SCOPE)
endfunction()

# kd_with_headers(<files> <seen> <out>): the files and, transitively, every header of ours they
# include (absolute paths), but those already marked as looked at under the name seen (a fresh
# name for none); the files returned are marked under it.
function(kd_with_headers files seen out)
  set(result "")
  set(todo ${files})
  while(todo)
    list(POP_FRONT todo f)
    get_property(looked GLOBAL PROPERTY "KD_SEEN ${seen} ${f}")
    if(looked OR NOT EXISTS "${f}")
      continue()
    endif()
    set_property(GLOBAL PROPERTY "KD_SEEN ${seen} ${f}" TRUE)
    list(APPEND result "${f}")
    kd_includes("${f}" names own)
    foreach(o ${own})
      list(APPEND todo "${CMAKE_SOURCE_DIR}/${o}")
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kd_layer_rules)
  set_property(GLOBAL PROPERTY KD_LINKS_FINAL TRUE)
  kd_all_targets(targets)
  get_property(programs GLOBAL PROPERTY KD_PROGRAMS)
  get_property(satellites GLOBAL PROPERTY KD_SATELLITES)
  set(errors "")

  # Libraries by kind, and every executable known. Tests, benchmarks and the precompiled headers'
  # owners may link anything.
  set(libraries "")
  set(main_libraries "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    kd_under("${dir}" tests in_tests)
    kd_under("${dir}" bench in_bench)
    if(in_tests OR in_bench OR t MATCHES "^kd_pch_")
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE")
      if(NOT (t IN_LIST programs OR t IN_LIST KD_BUILD_TOOLS))
        list(APPEND errors "${t} is an executable of no known kind (lay a program out with kd_program, or name a build tool in cmake/Layers.cmake)")
      endif()
    elseif(type MATCHES "LIBRARY$")
      list(APPEND libraries ${t})
      kd_under("${dir}" main in_main)
      if(in_main)
        list(APPEND main_libraries ${t})
      endif()
    endif()
  endforeach()
  foreach(w ${KD_WINDOW_LIBRARIES})
    if(NOT TARGET ${w})
      list(APPEND errors "the window library ${w} is named in cmake/Layers.cmake but not defined")
      continue()
    endif()
    kd_link_closure(${w} closure)
    if(NOT Qt6::Widgets IN_LIST closure)
      list(APPEND errors "the window library ${w} links no window toolkit (take it off the list in cmake/Layers.cmake)")
    endif()
  endforeach()

  # Satellites link no main-program library.
  foreach(s ${satellites})
    kd_link_closure(${s} closure)
    foreach(l ${main_libraries})
      if(l IN_LIST closure)
        list(APPEND errors "the satellite ${s} must not link the main program's library ${l}")
      endif()
    endforeach()
  endforeach()

  # Window-free libraries link no window toolkit.
  set(window_qt "")
  foreach(m ${KD_WINDOW_QT_MODULES})
    if(TARGET Qt6::${m})
      get_target_property(aliased Qt6::${m} ALIASED_TARGET)
      list(APPEND window_qt Qt6::${m})
      if(aliased)
        list(APPEND window_qt ${aliased})
      endif()
    endif()
  endforeach()
  set(window_free "")
  foreach(l ${libraries})
    if(l IN_LIST KD_WINDOW_LIBRARIES)
      continue()
    endif()
    list(APPEND window_free ${l})
    kd_link_closure(${l} closure)
    foreach(q ${window_qt})
      if(q IN_LIST closure)
        set(via "")
        foreach(c ${closure})
          if(c IN_LIST KD_WINDOW_LIBRARIES)
            set(via " (through ${c})")
            break()
          endif()
        endforeach()
        list(APPEND errors "${l} has no windows but links ${q}${via} (a library with windows is named in cmake/Layers.cmake)")
        break()
      endif()
    endforeach()
  endforeach()

  # Window-free sources include no window-toolkit header and no header of a window library.
  kd_window_headers(banned)
  set(window_files "")
  foreach(w ${KD_WINDOW_LIBRARIES})
    if(TARGET ${w})
      kd_target_files(${w} files)
      foreach(f ${files})
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${f}")
        list(APPEND window_files "${rel}")
      endforeach()
    endif()
  endforeach()
  foreach(l ${window_free})
    kd_target_files(${l} files)
    kd_with_headers("${files}" window_free files)
    foreach(f ${files})
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${f}")
      # a header of a window library reached through the includes is that library's own
      if(rel IN_LIST window_files)
        continue()
      endif()
      kd_includes("${f}" names own)
      foreach(inc ${names})
        string(REGEX REPLACE "^Qt[A-Za-z]+/" "" bare "${inc}")
        string(REGEX MATCH "^Qt[A-Za-z]+" module "${inc}")
        string(REGEX REPLACE "^Qt" "" module "${module}")
        if(bare IN_LIST banned OR (module AND module IN_LIST KD_WINDOW_QT_MODULES))
          list(APPEND errors "${rel} (${l}, no windows) includes the window-toolkit header ${inc}")
        endif()
      endforeach()
      foreach(o ${own})
        if(o IN_LIST window_files)
          list(APPEND errors "${rel} (${l}, no windows) includes ${o}, a header of a window library")
        endif()
      endforeach()
    endforeach()
  endforeach()

  # A satellite and the libraries it links include no header of the main program.
  set(files "")
  set(looked "")
  foreach(s ${satellites})
    kd_link_closure(${s} closure)
    foreach(t ${s} ${closure})
      if(t IN_LIST looked OR NOT TARGET ${t} OR t IN_LIST main_libraries OR t MATCHES "::")
        continue()
      endif()
      list(APPEND looked ${t})
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        kd_target_files(${t} tf)
        list(APPEND files ${tf})
      endif()
    endforeach()
  endforeach()
  kd_with_headers("${files}" satellites files)
  foreach(f ${files})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${f}")
    if(rel MATCHES "^main/")
      continue()
    endif()
    kd_includes("${f}" names own)
    foreach(o ${own})
      if(o MATCHES "^main/")
        list(APPEND errors "${rel} (a satellite's source) includes ${o}, a header of the main program")
      endif()
    endforeach()
  endforeach()

  # The folders of main/ below its windows include no header of a folder of main/ above their own
  # (the main window reaches the commands through the dispatcher the composition root installs).
  # Every file of a folder counts, named by a target or not.
  set(allowed "")
  foreach(lower ${KD_MAIN_LOWER_FOLDERS})
    list(APPEND allowed ${lower})
    file(GLOB_RECURSE lower_files RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${lower}/*.cpp"
         "${CMAKE_SOURCE_DIR}/${lower}/*.h")
    foreach(rel ${lower_files})
      kd_includes("${CMAKE_SOURCE_DIR}/${rel}" names own)
      foreach(o ${own})
        if(o MATCHES "^(main/[^/]+)/" AND NOT CMAKE_MATCH_1 IN_LIST allowed)
          list(APPEND errors "${rel} includes ${o}, a header of ${CMAKE_MATCH_1} (${lower} lies below it)")
        endif()
      endforeach()
    endforeach()
  endforeach()

  # Every file of the tree (but build folders and hidden ones): the SQLite header stays in
  # platform/db (elsewhere db::Statement), no include goes up a layer or into another folder's
  # private header, none goes through a macro.
  file(GLOB areas RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/*")
  set(top "")
  foreach(area ${areas})
    if(area MATCHES "^\\." OR NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${area}" OR EXISTS "${CMAKE_SOURCE_DIR}/${area}/CMakeCache.txt")
      continue()
    endif()
    list(APPEND top ${area})
  endforeach()
  file(GLOB rootfiles RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/*.h ${CMAKE_SOURCE_DIR}/*.c)
  # The record tables, from the record layer's notifier (a kind's table) and the family database's
  # layout (the link tables, "..._DS"): a statement that writes one, as its text starts.
  file(READ "${CMAKE_SOURCE_DIR}/base/saetze/melder.cpp" melder_text)
  file(READ "${CMAKE_SOURCE_DIR}/base/schema.cpp" schema_text)
  string(REGEX MATCHALL "\\{Satzart::[A-Za-z]+, \"[A-Za-z_]+\"\\}" arten "${melder_text}")
  set(record_tables "")
  foreach(a ${arten})
    string(REGEX REPLACE ".*\"([A-Za-z_]+)\".*" "\\1" t "${a}")
    list(APPEND record_tables "${t}")
  endforeach()
  string(REGEX MATCHALL "\"[A-Za-z]+_DS\"" links "${schema_text}")
  foreach(l ${links})
    string(REPLACE "\"" "" t "${l}")
    list(APPEND record_tables "${t}")
  endforeach()
  list(REMOVE_DUPLICATES record_tables)
  list(LENGTH record_tables n_record_tables)
  if(n_record_tables LESS 12)
    list(APPEND errors "the record tables could not be read from base/saetze/melder.cpp and base/schema.cpp")
  endif()
  # Case-insensitive for the table: one class per letter.
  set(tables_re "")
  foreach(t ${record_tables})
    set(t_ci "")
    string(LENGTH "${t}" tl)
    math(EXPR last "${tl} - 1")
    foreach(i RANGE ${last})
      string(SUBSTRING "${t}" ${i} 1 c)
      string(TOLOWER "${c}" cl)
      string(TOUPPER "${c}" cu)
      if(cl STREQUAL cu)
        string(APPEND t_ci "${c}")
      else()
        string(APPEND t_ci "[${cu}${cl}]")
      endif()
    endforeach()
    list(APPEND tables_re "${t_ci}")
  endforeach()
  list(JOIN tables_re "|" tables_alt)
  set(kw_update "[Uu][Pp][Dd][Aa][Tt][Ee]")
  set(kw_into "([Ii][Nn][Ss][Ee][Rr][Tt]|[Rr][Ee][Pp][Ll][Aa][Cc][Ee])([ \t]+[Oo][Rr][ \t]+[A-Za-z]+)?[ \t]+[Ii][Nn][Tt][Oo]")
  set(kw_delete "[Dd][Ee][Ll][Ee][Tt][Ee][ \t]+[Ff][Rr][Oo][Mm]")
  set(record_write_re "(${kw_update}|${kw_into}|${kw_delete})[ \t]+(\"|\\[)?(main\\.)?(${tables_alt})(\"|\\])?([^A-Za-z0-9_]|$)")
  foreach(area ${top} .)
    if(area STREQUAL ".")
      set(files ${rootfiles})
    else()
      file(GLOB_RECURSE files FOLLOW_SYMLINKS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${area}/*.cpp
           ${CMAKE_SOURCE_DIR}/${area}/*.h ${CMAKE_SOURCE_DIR}/${area}/*.c ${CMAKE_SOURCE_DIR}/${area}/*.hpp)
    endif()
    foreach(f ${files})
      # a record table written outside the record layer
      set(schreiben_erlaubt FALSE)
      foreach(a base/saetze ${KD_RECORD_WRITE_ALLOWED})
        if(f STREQUAL a OR f MATCHES "^${a}/")
          set(schreiben_erlaubt TRUE)
        endif()
      endforeach()
      if(NOT schreiben_erlaubt)
        file(STRINGS ${CMAKE_SOURCE_DIR}/${f} schreibzeilen REGEX "${record_write_re}")
        foreach(z ${schreibzeilen})
          string(REGEX MATCH "${record_write_re}" befehl "${z}")
          list(APPEND errors "${f} writes a record table outside the record layer (${befehl}): call base/saetze")
        endforeach()
      endif()
      file(STRINGS ${CMAKE_SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include")
      if(NOT lines)
        continue()
      endif()
      # the layer of the file: its rank in KD_LAYERS, or above them all
      kd_layer_rank("${f}" rank)
      get_filename_component(folder "${f}" DIRECTORY)
      foreach(line ${lines})
        kd_parse_include("${line}" inc quoted)
        if(NOT inc)
          string(STRIP "${line}" line)
          list(APPEND errors "${f} includes through a macro (${line}): name the header as written")
          continue()
        endif()
        if(inc MATCHES "^sqlite3" AND NOT f MATCHES "^platform/db/" AND NOT f IN_LIST KD_SQLITE_HEADER_ALLOWED)
          list(APPEND errors "${f} includes sqlite3.h outside platform/db (use db::Statement)")
        endif()
        kd_resolve_include("${CMAKE_SOURCE_DIR}/${f}" "${inc}" ${quoted} o)
        if(NOT o)
          continue()
        endif()
        if(o IN_LIST KD_PRIVATE_HEADERS)
          get_filename_component(ofolder "${o}" DIRECTORY)
          if(NOT folder STREQUAL ofolder)
            list(APPEND errors "${f} includes ${o}, a private header of ${ofolder}")
          endif()
        endif()
        kd_layer_rank("${o}" orank)
        if(orank GREATER rank)
          list(APPEND errors "${f} includes ${o}, a header of a layer above its own")
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Layer rules broken:\n  ${text}")
  endif()
  list(LENGTH programs np)
  list(LENGTH window_free nf)
  message(STATUS "Layer rules hold: ${np} programs, ${nf} libraries without windows")
endfunction()
