# The project's version, for the Linux build and the Windows build alike: the
# runner says it, and the packages and the add-on's zip carry it.
set(ARM_VERSION 0.9.0)
