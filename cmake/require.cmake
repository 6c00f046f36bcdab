# Options that cannot be built stop the configure and name all that is missing, in one line,
# rather than leaving their part out.

# Each requirement reads "VARIABLE=what is missing", VARIABLE being a find result that is false
# when the thing is not there.
function(orvelle_require purpose hint)
  set(missing)
  foreach(requirement IN LISTS ARGN)
    string(FIND "${requirement}" "=" split)
    string(SUBSTRING "${requirement}" 0 ${split} variable)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${requirement}" ${split} -1 what)
    if(NOT ${variable})
      list(APPEND missing "${what}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    # Indented, CMake prints the sentence as one line rather than wrapping it.
    message(FATAL_ERROR " ${purpose} needs what is missing here: ${missing}. ${hint}")
  endif()
endfunction()

function(orvelle_require_programs purpose hint)
  set(requirements)
  foreach(program IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "ORVELLE_PROGRAM_${program}" variable)
    find_program(${variable} ${program})
    list(APPEND requirements "${variable}=${program}")
  endforeach()
  orvelle_require("${purpose}" "${hint}" ${requirements})
endfunction()
