// The mini-games as the windows cache knows them: loading registers the matcher,
// the tracing game and the shaker, each built at its first request and kept.
#pragma once

namespace tindora::MiniGames {

// Idempotent.
void load();

}  // namespace tindora::MiniGames
