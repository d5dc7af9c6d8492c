#include "foundation/systemconstants.h"

std::string getVersion() { return "1.0.0"; }
