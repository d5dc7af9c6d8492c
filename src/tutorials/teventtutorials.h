// Explains a rule of the game the first time the player meets it. One such rule:
// the first time a tool wears down to a worse state, the tool-damage explanation
// shows, once ever ("toolBreakTutorialComplete"). Only the first tool change of a
// run counts: a repair first uses up the run's chance.
#pragma once

namespace tindora {

namespace EventTutorials {
// Builds the instance: listens to "toolStatus" unless the explanation was shown
// before; idempotent.
void load();
// Whether it still waits for this run's first tool change.
bool listening();
}  // namespace EventTutorials

}  // namespace tindora
