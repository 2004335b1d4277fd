# Writes a short man page from a tool's own --help, so the page says what the
# tool says and cannot drift from it.
#
#   cmake -DTOOL=path -DNAME=name -DSUMMARY=text -DVERSION=x.y -DOUTPUT=file -P ManPage.cmake
foreach(variable TOOL NAME SUMMARY VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ManPage.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} --help
  OUTPUT_VARIABLE help ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${NAME} --help failed (${status}): ${errors}")
endif()

# roff reads a backslash as an escape and a line starting with a dot or a
# quote as a request: keep both as text. Minus signs stay minus signs.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REPLACE "-" "\\-" summary "${SUMMARY}")
string(TOUPPER "${NAME}" title)

set(others dazeze-adjust dazeze-service dazeze-job dazeze-vprinter)
list(REMOVE_ITEM others ${NAME})
list(TRANSFORM others APPEND "(1)")
list(JOIN others ", " see_also)
string(REPLACE "-" "\\-" see_also "${see_also}")
string(REPLACE "-" "\\-" name "${NAME}")

file(WRITE ${OUTPUT}
".TH ${title} 1 \"\" \"dazeze ${VERSION}\" \"User Commands\"
.SH NAME
${name} \\- ${summary}
.SH DESCRIPTION
The text below is what
.B ${name} \\-\\-help
prints.
.PP
.nf
${help}.fi
.SH FILES
.TP
.I $XDG_STATE_HOME/dazeze/vprinter
the virtual printers' state (default
.IR ~/.local/state/dazeze/vprinter ;
.B DAZEZE_VPRINTER_DIR
overrides it)
.TP
.I PREFIX/share/dazeze/CD\\-R2.prn
the prepared CD\\-R check print, where the installation put it; looked for
first in the working directory, beside the program, then in
.I ../share/dazeze
from the program's directory,
.I $XDG_DATA_HOME/dazeze
and
.I dazeze
in each of
.B $XDG_DATA_DIRS
.SH VERSION
${VERSION}
.SH SEE ALSO
${see_also}
")
