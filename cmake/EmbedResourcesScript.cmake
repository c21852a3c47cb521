# Writes the C++ table of embedded resources; run by tunedock_embed_resources.
file(STRINGS "${MANIFEST}" lines)
set(arrays "")
set(rows "")
set(index 0)
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 type)
    list(GET fields 1 name)
    list(GET fields 2 file)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    # A zero byte after the data keeps empty files valid arrays.
    string(APPEND arrays "// ${file}\nconst std::uint8_t kResource${index}[] = {\n${bytes}0x00};\n")
    string(APPEND rows "    {\"${type}\", \"${name}\", kResource${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the resource manifest; do not edit.\n"
"#include \"platform/embedded_resource.h\"\n\n"
"namespace tunedock {\nnamespace {\n${arrays}}  // namespace\n\n"
"const EmbeddedResource kEmbeddedResources[] = {\n${rows}};\n"
"const std::size_t kEmbeddedResourceCount = ${index};\n\n}  // namespace tunedock\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
