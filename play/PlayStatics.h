#pragma once

// Puts every static store of the game back as in a new process: the shell's and the
// services' (through the game object's reset) and the play scene's own.
void ResetPlayStatics();
