// The scene camera: moves and zooms `scene` with the touches on `sceneScroller`.
// One or more fingers pan by the movement of their centroid, two or more also pinch
// about it; a drag may overshoot the scene's bounds by 100 px and springs back on
// release, and a quick release glides on with a damped speed.
//
// The camera never reports a touch as handled: a touch that does not move reaches
// the level's listeners on `scene` whole, while a drag is taken for the camera at its
// first movement, so the level never sees its end. A gesture ends when any finger
// ends or is cancelled; the remaining fingers start a new one.
#pragma once

namespace tindora::SceneMoveHandler {

// Turns the camera on and listens on `sceneScroller`, once however often it is called.
void init();
// Ends the gesture under way, then turns the camera on or off; while off, touches pass
// through to the scene untouched (the move strategy drags objects that way).
void setEnabled(bool flag);
bool enabled();
// Ends a glide or spring-back under way, so that a scene placed anew (a switch of
// island centres it on the character) stays where it was put.
void stop();

struct Bounds {
    double xMin, xMax, yMin, yMax;
};
// Where the scene's position may rest, from `sceneWidth`, `sceneHeight` and the
// scene's current scale.
Bounds bounds();

}  // namespace tindora::SceneMoveHandler
