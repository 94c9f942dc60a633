# The hardening every build of the game gets, so that the game benchmarked and tested is
# the game players get. On Linux these are the flags Debian builds its packages with
# (dpkg-buildflags with every hardening feature on, with the stack clash and control-flow
# protection that later releases add to it); on Windows what MinGW-w64 offers of them. Sanitizer and fuzzing builds leave out the fortified functions, whose checks
# would hide the very accesses the sanitizers report; unoptimised builds cannot have them.
set(HOFWELT_FORTIFY
  $<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>,$<NOT:$<BOOL:${HOFWELT_SANITIZE}>>,$<NOT:$<BOOL:${HOFWELT_TSAN}>>,$<NOT:$<BOOL:${HOFWELT_FUZZ}>>>)

if(MINGW)
  # The stack protector's runtime (libssp) comes with the static link of everything else.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong>"
    "$<${HOFWELT_FORTIFY}:-D_FORTIFY_SOURCE=2>")
  # Binutils sets these by default today; said here so the exe keeps them whatever it is
  # linked with: relocatable at a random, 64-bit address, data never executable.
  add_link_options(-fstack-protector-strong
    -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
elseif(EMSCRIPTEN)
  # A page runs in the browser's WebAssembly sandbox, which keeps code out of reach of the
  # data and checks the type of every indirect call: the native flags below have nothing
  # to protect there, and Emscripten takes none of the linker's.
elseif(NOT MSVC)  # MSVC's defaults already protect the stack and randomise the layout
  # Position-independent executables, also where the compiler does not make them by
  # default; every library of ours is a static one linked into them. A compiler may
  # define _FORTIFY_SOURCE itself, and at another level.
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-fPIE;-fstack-protector-strong;-fstack-clash-protection;-fcf-protection;-Wformat;-Werror=format-security>"
    "$<${HOFWELT_FORTIFY}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-pie -Wl,-z,relro -Wl,-z,now)
endif()
