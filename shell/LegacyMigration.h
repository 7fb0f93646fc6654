#pragma once

// Loads the user data document at start-up. On a device's first start with the document
// (none exists yet) where the older binary records lie, what they hold is carried into
// it: from "userdata" the hint count, the practice size, picture and its source, and the
// tutorial flag; from "setting" the music, sound and overlay switches. The records stay
// as they are; one that cannot be read is kept as ".bad" and the defaults stand.
void LoadUserDataCarryingLegacyRecords();
