# Warnings as errors for the project's own targets only; Qt's and GoogleTest's headers come in
# as system headers and are not judged.
function(trainer_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Werror)
endfunction()
