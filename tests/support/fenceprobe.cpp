// Built only by the test tindora_test_fence, as a data test would be: it includes a
// header of the world, above the layer it links, and so must not compile.
#include "world/events.h"

int main() { return 0; }
