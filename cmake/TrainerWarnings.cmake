# The project's own targets are judged by every warning; Qt's and GoogleTest's headers come in as
# system headers and are not. Warnings are errors where the compiler is the one the project is
# tested with: scripts/test, scripts/lint and CI turn TRAINER_WERROR on. A newcomer's build
# (scripts/run, build-web, release) shows them, but a newer compiler's new warning does not stop it.
option(TRAINER_WERROR "Treat the project's warnings as errors" OFF)
function(trainer_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual $<$<BOOL:${TRAINER_WERROR}>:-Werror>
    # GCC 12 at -O3 (Release) reports std::string's own copies as overlapping (GCC bug 105329).
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    # GCC before 14 reports every member that a designated initialiser leaves out, although it
    # takes its default; the form's design is written in designated initialisers.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,14>>:-Wno-missing-field-initializers>)
endfunction()
