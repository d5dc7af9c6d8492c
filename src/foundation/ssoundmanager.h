// Every sound of the game. Nobody calls the manager: the game sends "sound" events
// {id, stop} over the EventBus, and the manager plays them from the table
// "Ssound.json" ({event, filename, loop, volume} records), following the player's
// options Music and Sound ("optionChanged" {name, value}).
//
// Channels: 1 the music (the file "music"), 2 "S_DRAW_PLAY" (the one sound that a
// request can stop), 3 to 15 every other sound in rotation. An id plays once at a
// time: a request for an id that still plays is dropped.
#pragma once

namespace SoundManager {

// Reads the table, registers the listeners and starts the music when the option
// Music is on. Idempotent.
void load();

void startMusic();
void stopMusic();
bool isMusicOn();
bool isSoundEnabled();

}  // namespace SoundManager
