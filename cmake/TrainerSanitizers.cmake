# Builds every target of the tree with the sanitizers named in TRAINER_SANITIZE, such as
# "address,undefined", so the whole test suite can run under them in a build folder of its own.
# Undefined behaviour stops the program instead of printing and going on, so a test that meets it
# fails; the standard library's own bounds checks are switched on as well.
set(TRAINER_SANITIZE "" CACHE STRING
  "Sanitizers for every target, as -fsanitize takes them (e.g. address,undefined); empty for none")

# Coverage instrumentation for libFuzzer on every target, so the fuzzer is guided by the core's
# branches; only clang has it.
option(TRAINER_FUZZ "Build the fuzzer of the exercise core (clang only)" OFF)

if(TRAINER_SANITIZE)
  add_compile_options(-fsanitize=${TRAINER_SANITIZE} -fno-sanitize-recover=all
    -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TRAINER_SANITIZE})
endif()

if(TRAINER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TRAINER_FUZZ needs clang (libFuzzer): configure with "
      "-DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
