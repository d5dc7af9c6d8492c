// Every sound of the game. Nobody calls the manager: the game sends "sound" events
// {id, stop} over the EventBus, and the manager plays them from the table
// "Ssound.json" ({event, filename, loop, volume} records), following the player's
// options Music and Sound ("optionChanged" {name, value}).
//
// Channels: 1 the music (the file "music"), 2 "S_DRAW_PLAY" (the one sound that a
// request can stop), 3 to 15 every other sound in rotation. An id plays once at a
// time: a request for an id that still plays is dropped.
#pragma once
#include <functional>
#include <string>

namespace tindora {

namespace SoundManager {

// How the manager reads the player's options Music and Sound, which are kept above
// it; the options install their reader when they are first used. Until then an
// option reads as the options' default: on, or off in a DEBUG build.
void setOptionReader(std::function<bool(const std::string& name)> reader);

// Reads the table, registers the listeners and starts the music when the option
// Music is on. Idempotent.
void load();

void startMusic();
void stopMusic();
bool isMusicOn();
bool isSoundEnabled();

}  // namespace SoundManager

}  // namespace tindora
