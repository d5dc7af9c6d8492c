// Protected storage for credentials: a secret is sealed (AES-256-GCM) under a key
// that lives outside the documents directory, in the user's configuration folder
// ($XDG_CONFIG_HOME/tindora, else ~/.config/tindora), created on first use with
// mode 0600. Sealed texts are printable and safe to store anywhere.
#pragma once
#include <optional>
#include <string>

namespace platform::credentials {

// The sealed form of `secret`; nothing (with a line on standard error that never
// holds the secret) when the key cannot be made or read.
std::optional<std::string> seal(const std::string& secret);

// The secret of a sealed text; nothing when the text is not sealed, was sealed
// under another key or was altered.
std::optional<std::string> open(const std::string& sealed);

// True when the text has the form of a sealed secret.
bool isSealed(const std::string& text);

// The path of the key file (for tests and the report of a failure).
std::string keyPath();

}  // namespace platform::credentials
