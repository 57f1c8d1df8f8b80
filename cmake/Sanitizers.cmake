# Two checking builds, each in a build folder of its own:
#   QUENZAR_SANITIZE  every target under AddressSanitizer (leak checks
#                     included) and UndefinedBehaviorSanitizer; `make test-asan`
#   QUENZAR_FUZZ      the same, plus libFuzzer coverage, and the harnesses of
#                     fuzz/; clang only; `make fuzz`
option(QUENZAR_SANITIZE "Build every target with ASan, UBSan and LSan" OFF)
option(QUENZAR_FUZZ "Build the libFuzzer harnesses of fuzz/ (needs clang++)" OFF)

if(QUENZAR_SANITIZE OR QUENZAR_FUZZ)
  # Undefined behaviour stops the program like an address error does, so no
  # report can scroll past a passing test.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUENZAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENZAR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback from every library; only the harnesses link libFuzzer's main().
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
