# Writes a C++ source file that builds the bytes of a file into the program,
# so that it needs no data file at run time. Run at build time as
#   cmake -DINPUT=<file> -DOUTPUT=<.cpp> -DHEADER=<include> -DFUNCTION=<name> -P EmbedText.cmake
# The source includes HEADER and defines `std::string_view FUNCTION()`, which
# returns the bytes of INPUT exactly as they are in the file.
foreach(var INPUT OUTPUT HEADER FUNCTION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedText.cmake needs -D${var}=...")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
# Sixteen bytes a line, each as 0xNN.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)

# A 0 byte ends the array, so that an empty file still gives a valid one.
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${name} by EmbedText.cmake.
#include \"${HEADER}\"

namespace {

constexpr unsigned char kBytes[] = {
    ${bytes}0x00};

} // namespace

std::string_view ${FUNCTION}() {
    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes - 1};
}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
