# Writes the player stylesheet's published form: the rules as written, without
# comments and blank lines, every line ending in CR LF. Run by
# tunedock_build_player_web with SOURCE and OUTPUT.
file(READ "${SOURCE}" text)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
# What a comment leaves of its line, and the lines between rules.
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
string(REGEX REPLACE "^\n+" "" text "${text}")
if(text MATCHES "[^\n]$")
    string(APPEND text "\n")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
