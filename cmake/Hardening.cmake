# Release builds are hardened the way Debian builds its packages (dpkg-buildflags with
# hardening=+all): fortified libc calls, stack protector, format checks, full RELRO with
# immediate binding. The sanitizer and fuzz builds keep their own flags: fortify hides the
# calls AddressSanitizer watches.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                      -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
