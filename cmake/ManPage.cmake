# Writes the manual page varnel(1) from the program's own --help and --version, so the page can
# never say something the program does not:
#   cmake -DPROGRAM=path/to/varnel -DOUTPUT=path/to/varnel.1 -P ManPage.cmake
# The lines of the usage up to its first blank line are the synopsis; what follows describes.
foreach(var PROGRAM OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
    endif()
endforeach()

function(ask_program option result)
    execute_process(COMMAND "${PROGRAM}" ${option}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR out STREQUAL "")
        message(FATAL_ERROR "${PROGRAM} ${option} failed (${rc}): ${err}")
    endif()
    set(${result} "${out}" PARENT_SCOPE)
endfunction()

ask_program(--help help)
ask_program(--version version)
string(STRIP "${version}" version)
string(REGEX MATCH "[0-9][0-9.]*" number "${version}")

# roff takes a backslash as an escape, a line starting with a dot or an apostrophe as a request,
# and a plain hyphen as a breakable one; minus signs of options are written as such.
function(roff_line line result)
    string(REPLACE "\\" "\\e" line "${line}")
    string(REPLACE "-" "\\-" line "${line}")
    if(line MATCHES "^[.']")
        set(line "\\&${line}")
    endif()
    set(${result} "${line}" PARENT_SCOPE)
endfunction()

string(REGEX REPLACE "\n+$" "" help "${help}")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(part usage)
foreach(line IN LISTS lines)
    if(part STREQUAL "usage" AND line MATCHES "^Usage:")
        continue()
    endif()
    if(part STREQUAL "usage" AND line STREQUAL "")
        set(part description)
        continue()
    endif()
    roff_line("${line}" line)
    if(part STREQUAL "usage")
        string(APPEND synopsis "${line}\n")
    elseif(line STREQUAL "")
        string(APPEND description ".PP\n")
    else()
        string(APPEND description "${line}\n")
    endif()
endforeach()
if(synopsis STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help gave no usage lines")
endif()

set(page ".TH VARNEL 1 \"\" \"${version}\" \"User Commands\"
.SH NAME
varnel \\- point of sale and back office of a small retail store
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
Started without a command, \\fBvarnel\\fR opens its windows on the store directory: the
first\\-run window when it holds no store yet, the log\\-in screen otherwise. The commands work
on the store without a display and end with a non\\-zero status when they fail.
.PP
${description}.SH VERSION
${number}
")
file(WRITE "${OUTPUT}" "${page}")
