# Warnings for the project's own targets; third-party headers come in as system includes.
function(player_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough -Werror=return-type)
endfunction()
