# Gives the menu entry (KIND desktop) or the listing (KIND xml) in FILE keys for languages
# whose speakers read another's words: Portuguese outside Brazil reads pt_BR's, Hong Kong's
# Traditional Chinese zh_TW's. Desktops look a key up by the session's language and then by
# its language alone, so without them pt_PT and zh_HK sessions would see English.
# Usage: cmake -DFILE=path -DKIND=desktop|xml -P LanguageAliases.cmake
file(READ "${FILE}" text)
foreach(pair "pt_BR=pt" "zh_TW=zh_HK")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(KIND STREQUAL "desktop")
    string(REGEX REPLACE "\n([A-Za-z]+)\\[${from}\\]=([^\n]*)" "\n\\1[${from}]=\\2\n\\1[${to}]=\\2"
           text "${text}")
  else()
    string(REGEX REPLACE "\n( *)<([a-z]+) xml:lang=\"${from}\">([^\n]*)</([a-z]+)>"
           "\n\\1<\\2 xml:lang=\"${from}\">\\3</\\4>\n\\1<\\2 xml:lang=\"${to}\">\\3</\\4>"
           text "${text}")
    # The listing's <languages> names those readers' languages too.
    string(REGEX REPLACE "\n( *)<lang>${from}</lang>" "\n\\1<lang>${from}</lang>\n\\1<lang>${to}</lang>"
           text "${text}")
  endif()
endforeach()
file(WRITE "${FILE}" "${text}")
