/*
 * Resets the shell's statics first, then the play scene's backup-block index.
 */
#include "play/PlayStatics.h"

#include "play/BlockController.h"
#include "shell/Game.h"

void ResetPlayStatics() {
    Game::ResetStatics();
    BlockController::mCurBackupBlockIndex = 0;
}
