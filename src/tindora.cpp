// The executable: hands the command line to the launch.
int main() { return 0; }
