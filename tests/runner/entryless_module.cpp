// A library where a vessel module should be that has none of a module's
// entry points.
extern "C" int notAVesselModule() { return 0; }
