#pragma once

// Names the application, gives it its version and sets the icon of its windows.
// The display name stays unset: Qt would append it to the window's caption.
void applyProgramIdentity();
