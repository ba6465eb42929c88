# Coverage instrumentation for a fuzzing build (VQ_FUZZ=ON), set before the sources are added.
# clang: libFuzzer's own; gcc: -fsanitize-coverage=trace-pc, which the mutation loop of
# fuzz/driver.cpp reads. Without VQ_FUZZ the fuzz targets still build, uninstrumented, and
# replay their corpus as a test.
set(VQ_LIBFUZZER OFF)
if(VQ_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(VQ_LIBFUZZER ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  else()
    add_compile_options(-fsanitize-coverage=trace-pc)
  endif()
endif()
