// The executable: hands the command line to the platform, which runs the launch.
#include "app/main.h"
#include "platform/app.h"

int main(int argc, char** argv) { return platform::runApp(argc, argv, tindora::Main::launch); }
