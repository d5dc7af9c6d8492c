// Writes the empty database that a first launch copies into the documents
// directory: the game's own tables, made by the game's own code, and no rows.
//   tindora_emptydatabase OUT
#include <cstdio>
#include <iostream>
#include <string>

#include "data/dpersistancemanager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tindora_emptydatabase OUT\n";
        return 2;
    }
    const std::string out = argv[1];
    // Made beside its place and renamed over it: a build stopped half-way leaves no half file.
    const std::string temp = out + ".making";
    for (const char* end : {"", "-wal", "-shm", "-journal"}) std::remove((temp + end).c_str());
    if (!tindora::PersistanceManager::makeEmptyDatabase(temp)) return 1;
    if (std::rename(temp.c_str(), out.c_str()) != 0) {
        std::perror(out.c_str());
        return 1;
    }
    return 0;
}
