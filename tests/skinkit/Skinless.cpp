// A shared library of the kit's file name that lacks its attach routine.
extern "C" __attribute__((visibility("default"))) int SkinH_Detach() { return 0; }
