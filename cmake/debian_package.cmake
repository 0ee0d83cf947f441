# `cpack -G DEB` in the build folder packs what `cmake --install` installs,
# under /usr (its default), as armsim_VERSION_ARCH.deb. Its Depends come from
# the libraries the binaries link (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_PACKAGE_CONTACT "armsim maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Robotic arms for a space station, on a headless simulator host")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
