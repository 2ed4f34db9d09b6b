# Writes OUT, a C++ file that holds the text of every level's level.json (LEVELS: the folders
# game/levels/<folder>, comma-separated; SOURCE_DIR: game/), so that the code and its data are
# built together and no build of the game can meet a table from another: no file to ship, to
# find at run time or to lose. Run as a script (cmake -P).
string(REPLACE "," ";" LEVELS "${LEVELS}")
set(delimiter "level_json")
set(cases "")
set(names "")
foreach(folder IN LISTS LEVELS)
  string(APPEND names "\"${folder}\", ")
  file(READ "${SOURCE_DIR}/levels/${folder}/level.json" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "game/levels/${folder}/level.json holds the text )${delimiter}\"")
  endif()
  string(APPEND cases
         "  if (folder == \"${folder}\") return R\"${delimiter}(${text})${delimiter}\";\n")
endforeach()
file(WRITE "${OUT}.new"
  "// Generated from game/levels/*/level.json by cmake/EmbedLevelData.cmake: do not edit.\n"
  "#include \"game/level/level_data.h\"\n\n"
  "namespace cradle {\n\n"
  "std::string_view levelDataText(std::string_view folder) {\n"
  "${cases}"
  "  return {};\n"
  "}\n\n"
  "std::span<const std::string_view> levelDataFolders() {\n"
  "  static constexpr std::string_view kFolders[] = {${names}};\n"
  "  return kFolders;\n"
  "}\n\n"
  "}  // namespace cradle\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
