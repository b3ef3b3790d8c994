#pragma once

#include "platform/SharedLibraries.h"
#include "platform/Text.h"

// The skinning kit's library as the program carries it and writes it out.
inline constexpr const char *kSkinKitFileName = "SkinH_EL.dll";
// The kit's routine that attaches a skin file (path, password) to the
// program's windows.
inline constexpr const char *kSkinKitRoutineName = "SkinH_Attach_Ex";

// The kit's attach routine as installSkinKit bound it; empty when the kit
// could not be loaded, and the program then keeps its plain look.
extern platform::TwoTextRoutine skinAttachRoutine;

// Writes the kit's library into the library folder unless a file of its
// name is there already, and binds its attach routine from that file when
// it holds the kit this program carries.
void installSkinKit();
