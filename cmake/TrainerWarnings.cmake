# Warnings as errors for the project's own targets only; Qt's and GoogleTest's headers come in
# as system headers and are not judged.
function(trainer_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Werror
    # GCC 12 at -O3 (Release) reports std::string's own copies as overlapping (GCC bug 105329).
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    # GCC before 14 reports every member that a designated initialiser leaves out, although it
    # takes its default; the form's design is written in designated initialisers.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,14>>:-Wno-missing-field-initializers>)
endfunction()
