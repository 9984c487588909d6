#pragma once
// The templates and the CMR workbook in the Qt resource system.

// Registers the resources again; needed only where the resource objects
// reach a program through a static library, whose unused objects the
// linker may drop. Registering twice does no harm.
void LNotaInitResources();
